// Building the bounding-sphere tree of the world polygons: each node splits its
// polygons in four at the medians of their centres along the longest sides of their
// boxes; a group of one polygon becomes a lane of its own.
#include "content/light_sphere_tree.h"

#include <algorithm>
#include <cmath>

#include "content/light_lines.h"

namespace content {

namespace {

// Gathers the world polygons with their box middles and corners, then splits the list recursively
// into nodes of up to four spheres. Each split reorders only its own stretch of the shared index
// list, so a node's polygons stay contiguous. The light counting walks the result from node 0,
// following links of 0 or more to child nodes and reading negative ones as polygons.
constexpr int AXES = 3;
// A radius this negative fails the depth test of the walk for every line, so an unused lane is
// never entered and its link of 0 never leads back to the root.
constexpr float NO_SPHERE = -1e30f;

struct Sphere {
    double centre[AXES];
    double radius;
};

struct Building {
    const ContentStore& s;
    SphereTree& tree;
    int32_t polygons[POLYGON_CAPACITY];  // world polygon indices, reordered by the splits
    double centres[POLYGON_CAPACITY][AXES];  // box middles, by table index
};

void cornerOf(const Vertex& v, double out[AXES]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// The sphere around the middle of the corners' box that holds every corner.
Sphere boundPolygons(const Building& b, int first, int count) {
    // count must be at least 1, or the box stays infinite and has no middle. Corners (0, 0), (6,
    // 0), (6, 8), (0, 8) in one plane give the centre (3, 4) and radius 5.
    double low[AXES] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    double high[AXES] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    double p[AXES];
    for (int i = first; i < first + count; ++i)
        for (const Vertex& v : b.s.polygons[b.polygons[i]].vertices) {
            cornerOf(v, p);
            for (int a = 0; a < AXES; ++a) {
                low[a] = std::min(low[a], p[a]);
                high[a] = std::max(high[a], p[a]);
            }
        }
    Sphere sphere;
    for (int a = 0; a < AXES; ++a) sphere.centre[a] = (low[a] + high[a]) * 0.5;
    double farthest = 0.0;
    for (int i = first; i < first + count; ++i)
        for (const Vertex& v : b.s.polygons[b.polygons[i]].vertices) {
            cornerOf(v, p);
            double d = 0.0;
            for (int a = 0; a < AXES; ++a) d += (p[a] - sphere.centre[a]) * (p[a] - sphere.centre[a]);
            farthest = std::max(farthest, d);
        }
    sphere.radius = std::sqrt(farthest);
    return sphere;
}

// Splits [first, first + count) at its median along the longest side of the centres' box.
int splitHalves(Building& b, int first, int count) {
    double low[AXES] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    double high[AXES] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (int i = first; i < first + count; ++i)
        for (int a = 0; a < AXES; ++a) {
            low[a] = std::min(low[a], b.centres[b.polygons[i]][a]);
            high[a] = std::max(high[a], b.centres[b.polygons[i]][a]);
        }
    int axis = 0;
    for (int a = 1; a < AXES; ++a) {
        if (high[a] - low[a] > high[axis] - low[axis]) axis = a;
    }
    // Halving by count, not by position, leaves both sides non-empty from two polygons up, even
    // when all centres coincide, so the recursion always ends.
    int half = count / 2;
    std::nth_element(b.polygons + first, b.polygons + first + half, b.polygons + first + count,
                     [&b, axis](int32_t p, int32_t q) { return b.centres[p][axis] < b.centres[q][axis]; });
    return half;
}

// The float lane holding the sphere: the centre rounded, the radius grown by the rounding.
void setLane(SphereNode& node, int lane, const Sphere& sphere, int32_t link) {
    float c[AXES];
    double moved = 0.0;
    for (int a = 0; a < AXES; ++a) {
        c[a] = static_cast<float>(sphere.centre[a]);
        // The sum of the axis shifts is never less than the distance the centre moved. nextafter
        // then makes up for the cast rounding the radius down; a sphere too small could hide a
        // polygon that the plain counting counts.
        moved += std::fabs(c[a] - sphere.centre[a]);
    }
    node.x[lane] = c[0];
    node.y[lane] = c[1];
    node.z[lane] = c[2];
    node.radius[lane] = std::nextafter(static_cast<float>(sphere.radius + moved), HUGE_VALF);
    node.link[lane] = link;
}

int buildNode(Building& b, int first, int count) {
    // The index is taken before any child is built, which makes the first call's node the root, 0.
    int index = b.tree.nodeCount++;
    SphereNode& node = b.tree.nodes[index];
    for (int lane = 0; lane < SPHERE_LANES; ++lane) {
        node.x[lane] = node.y[lane] = node.z[lane] = 0.0f;
        node.radius[lane] = NO_SPHERE;
        node.link[lane] = 0;
    }
    int starts[SPHERE_LANES + 1];
    int lanes = count;
    if (count <= SPHERE_LANES) {
        for (int i = 0; i <= count; ++i) starts[i] = first + i;
    } else {
        lanes = SPHERE_LANES;
        // The whole range must be split before its halves. Ten polygons from 0 give starts 0, 2,
        // 5, 7, 10, so groups of 2, 3, 2 and 3.
        int half = splitHalves(b, first, count);
        starts[0] = first;
        starts[2] = first + half;
        starts[4] = first + count;
        starts[1] = first + splitHalves(b, first, half);
        starts[3] = starts[2] + splitHalves(b, starts[2], count - half);
    }
    for (int lane = 0; lane < lanes; ++lane) {
        int from = starts[lane];
        int n = starts[lane + 1] - from;
        Sphere sphere = boundPolygons(b, from, n);
        // The -1 keeps polygon 0 apart from node 0: polygon 0 becomes -1 and polygon 5 becomes -6.
        int32_t link = n == 1 ? -1 - b.polygons[from] : buildNode(b, from, n);
        setLane(b.tree.nodes[index], lane, sphere, link);
    }
    return index;
}

}  // namespace

void buildSphereTree(const ContentStore& s, SphereTree& tree) {
    Building b{s, tree, {}, {}};
    tree.polygonCount = 0;
    tree.nodeCount = 0;
    tree.largestCoordinate = 0.0;
    for (int i = 0; i < countedPolygons(s); ++i) {
        if (!isWorldPolygon(s.polygons[i])) continue;
        // Must be listed before boundPolygons runs, which finds the polygon through this list.
        // Centres and corners are stored by table index i instead, as the splits move list
        // entries.
        b.polygons[tree.polygonCount++] = i;
        Sphere own = boundPolygons(b, tree.polygonCount - 1, 1);
        for (int a = 0; a < AXES; ++a) b.centres[i][a] = own.centre[a];
        for (int k = 0; k < SPHERE_LANES; ++k) {
            double p[AXES];
            cornerOf(s.polygons[i].vertices[k], p);
            // The fast counting sizes its rounding allowance from this maximum, so every listed
            // corner has to enter it.
            for (double c : p) tree.largestCoordinate = std::max(tree.largestCoordinate, std::fabs(c));
            tree.corners[i].x[k] = static_cast<float>(p[0]);
            tree.corners[i].y[k] = static_cast<float>(p[1]);
            tree.corners[i].z[k] = static_cast<float>(p[2]);
        }
    }
    // Without world polygons there is no root; the fast counting then hands out no bands, so node
    // 0 is not read.
    if (tree.polygonCount > 0) buildNode(b, 0, tree.polygonCount);
}

}  // namespace content
