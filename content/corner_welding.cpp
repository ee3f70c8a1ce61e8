// Corner welding: every corner of a live polygon is linked to the first corner at the
// same position in the nearest earlier live polygon. The fast form sorts all corners by
// position once; the plain form searches backwards for each corner and stays as the
// measure the fast one is checked against.
#include <algorithm>

#include "content/compaction.h"
#include "gfxutil/gfxutil.h"

namespace content {

namespace {

constexpr uint32_t LINK_POLYGON_STEP = 1u << LINK_POLYGON_SHIFT;
constexpr int CORNERS = 4;

bool samePosition(const Vertex& a, const Vertex& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool isLive(const Polygon& polygon) {
    return polygon.textureIndex != FREE_TEXTURE_INDEX;
}

int weldedPolygons(const ContentStore& s) {
    return s.polygonCount < POLYGON_CAPACITY ? s.polygonCount : POLYGON_CAPACITY;
}

uint32_t linkTo(int polygon, int corner) {
    return static_cast<uint32_t>(polygon) * LINK_POLYGON_STEP + static_cast<uint32_t>(corner + 1);
}

// Link to the first corner at the position of v in the live polygons before p, nearest
// first; 0 when there is none.
uint32_t findEarlierCorner(const ContentStore& s, int p, const Vertex& v) {
    for (int q = p - 1; q >= 0; --q) {
        const Polygon& other = s.polygons[q];
        if (!isLive(other)) continue;
        for (int m = 0; m < CORNERS; ++m) {
            if (samePosition(other.vertices[m], v)) return linkTo(q, m);
        }
    }
    return 0;
}

// One corner of a live polygon; corner = polygon * 4 + corner number 0..3.
struct PlacedCorner {
    int32_t x, y, z;
    int32_t corner;
};

bool before(const PlacedCorner& a, const PlacedCorner& b) {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    if (a.z != b.z) return a.z < b.z;
    return a.corner < b.corner;
}

bool samePlace(const PlacedCorner& a, const PlacedCorner& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Within one position, sorted by polygon and corner: each polygon's corners link to the
// first corner of the polygon listed just before it there.
void linkPosition(ContentStore& s, const PlacedCorner* run, int count) {
    int earlier = -1;  // first entry of the previous polygon at this position
    int current = 0;   // first entry of the polygon being linked
    for (int i = 0; i < count; ++i) {
        int polygon = run[i].corner / CORNERS;
        if (i > 0 && polygon != run[current].corner / CORNERS) {
            earlier = current;
            current = i;
        }
        if (earlier < 0) continue;
        int target = run[earlier].corner;
        s.polygons[polygon].vertexLinks[run[i].corner % CORNERS] = linkTo(target / CORNERS, target % CORNERS);
    }
}

}  // namespace

void weldVertices(ContentStore& s) {
    PlacedCorner* corners = nullptr;
    gfx::countedAllocate(corners, static_cast<int32_t>(sizeof(PlacedCorner) * POLYGON_CAPACITY * CORNERS));
    int count = 0;
    for (int p = 0; p < weldedPolygons(s); ++p) {
        if (!isLive(s.polygons[p])) continue;
        for (int k = 0; k < CORNERS; ++k) {
            const Vertex& v = s.polygons[p].vertices[k];
            corners[count++] = PlacedCorner{v.x, v.y, v.z, p * CORNERS + k};
        }
    }
    std::sort(corners, corners + count, before);
    for (int first = 0; first < count;) {
        int end = first + 1;
        while (end < count && samePlace(corners[end], corners[first])) ++end;
        linkPosition(s, corners + first, end - first);
        first = end;
    }
    gfx::countedRelease(corners);
}

void weldVerticesPlain(ContentStore& s) {
    for (int p = weldedPolygons(s) - 1; p >= 1; --p) {
        Polygon& polygon = s.polygons[p];
        if (!isLive(polygon)) continue;
        for (int k = 0; k < CORNERS; ++k) {
            uint32_t link = findEarlierCorner(s, p, polygon.vertices[k]);
            if (link != 0) polygon.vertexLinks[k] = link;
        }
    }
}

}  // namespace content
