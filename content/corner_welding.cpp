// Corner welding: every corner of a live polygon is linked to the first corner at the
// same position in the nearest earlier live polygon. The fast form hashes the positions
// in one pass; the plain form searches backwards for each corner and stays as the
// measure the fast one is checked against.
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

// What the welding knows of one position, found by hashing it: the last polygon met
// there (with its first corner at that position) and the polygon met there before it.
struct PlaceEntry {
    int32_t x, y, z;
    int32_t latestPolygon;  // -1: the slot is unused
    int32_t latestCorner;
    int32_t earlierPolygon;  // -1: none yet
    int32_t earlierCorner;
};

constexpr int PLACE_SLOTS = 1 << 16;  // at least twice the corners of a full table
static_assert(PLACE_SLOTS >= 2 * POLYGON_CAPACITY * CORNERS);

uint32_t placeHash(const Vertex& v) {
    uint32_t h = static_cast<uint32_t>(v.x) * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(v.y) * 0x85EBCA77u + (h >> 15);
    h ^= static_cast<uint32_t>(v.z) * 0xC2B2AE3Du + (h >> 13);
    return (h ^ (h >> 16)) & (PLACE_SLOTS - 1);
}

PlaceEntry& placeOf(PlaceEntry* places, const Vertex& v) {
    for (uint32_t slot = placeHash(v);; slot = (slot + 1) & (PLACE_SLOTS - 1)) {
        PlaceEntry& entry = places[slot];
        if (entry.latestPolygon < 0) {
            entry = PlaceEntry{v.x, v.y, v.z, -1, 0, -1, 0};
            return entry;
        }
        if (entry.x == v.x && entry.y == v.y && entry.z == v.z) return entry;
    }
}

}  // namespace

// Walks the polygons upwards: the polygon met last at a corner's position, other than
// its own, is the nearest earlier one, and its first corner there is the one the search
// would find.
void weldVertices(ContentStore& s) {
    PlaceEntry* places = nullptr;
    gfx::countedAllocate(places, static_cast<int32_t>(sizeof(PlaceEntry) * PLACE_SLOTS));
    for (int i = 0; i < PLACE_SLOTS; ++i) places[i].latestPolygon = -1;
    for (int p = 0; p < weldedPolygons(s); ++p) {
        Polygon& polygon = s.polygons[p];
        if (!isLive(polygon)) continue;
        for (int k = 0; k < CORNERS; ++k) {
            PlaceEntry& place = placeOf(places, polygon.vertices[k]);
            if (place.latestPolygon != p) {
                place.earlierPolygon = place.latestPolygon;
                place.earlierCorner = place.latestCorner;
                place.latestPolygon = p;
                place.latestCorner = k;
            }
            if (place.earlierPolygon >= 0) polygon.vertexLinks[k] = linkTo(place.earlierPolygon, place.earlierCorner);
        }
    }
    gfx::countedRelease(places);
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
