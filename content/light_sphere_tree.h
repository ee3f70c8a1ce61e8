// A tree of bounding spheres over the world polygons, four spheres to a node, so that a
// line of light visits only the polygons near it and tests four spheres at once.
#pragma once
#include <cstdint>

#include "content/content_store.h"

namespace content {

constexpr int SPHERE_LANES = 4;  // also the corners of a polygon
constexpr int SPHERE_NODE_CAPACITY = POLYGON_CAPACITY;  // every node holds at least two lanes or the root's one

// Four spheres in single precision (aligned for four-lane arithmetic), grown outwards so that each holds what it bounds
// also after rounding; an unused lane has a radius that no test passes.
struct alignas(16) SphereNode {
    float x[SPHERE_LANES];
    float y[SPHERE_LANES];
    float z[SPHERE_LANES];
    float radius[SPHERE_LANES];
    // A node index (>= 0) or a polygon: -1 - its index in the table.
    int32_t link[SPHERE_LANES];
};

// The four corners of a polygon in single precision, one per lane.
struct alignas(16) CornerLanes {
    float x[SPHERE_LANES];
    float y[SPHERE_LANES];
    float z[SPHERE_LANES];
};

struct SphereTree {
    SphereNode nodes[SPHERE_NODE_CAPACITY];  // nodes[0] is the root when polygonCount > 0
    int32_t nodeCount;
    int32_t polygonCount;
    CornerLanes corners[POLYGON_CAPACITY];  // of the world polygons, by table index
    // The largest coordinate of any corner, in world units: the single precision
    // arithmetic on the spheres is off by a small fraction of it.
    double largestCoordinate;
};

// Builds the tree over the world polygons of s.
void buildSphereTree(const ContentStore& s, SphereTree& tree);

}  // namespace content
