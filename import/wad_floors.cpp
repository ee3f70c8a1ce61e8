// Cutting each sector's chained edges into groups of up to four and making a floor and
// a ceiling quad of each group.
#include "import/wad_floors.h"

#include <initializer_list>

#include "import/wad_polygon.h"

namespace importer {

namespace {

constexpr int GROUP_EDGES = 4;
constexpr int QUAD_CORNERS = 4;

// The corner points of one group of edges and, per corner, the sector whose heights it
// takes.
struct FloorQuad {
    MapPoint points[QUAD_CORNERS];
    const SectorInfo* heights[QUAD_CORNERS];
};

MapPoint midpoint(MapPoint a, MapPoint b) {
    return MapPoint{(a.x + b.x) / 2, (a.z + b.z) / 2};
}

bool samePoint(MapPoint a, MapPoint b) {
    return a.x == b.x && a.z == b.z;
}

// Corners of a group of 2..4 edges starting at edges[0]. Three edges that close on
// themselves would repeat the first corner; the fourth corner then lies halfway along
// the closing edge instead.
void groupPoints(const SectorEdge* edges, int count, MapPoint* points) {
    for (int k = 0; k < count && k < QUAD_CORNERS; ++k) points[k] = edges[k].start;
    if (count == 3) {
        MapPoint end = edges[2].end;
        points[3] = samePoint(end, points[0]) ? midpoint(points[2], end) : end;
    } else if (count == 2) {
        points[2] = edges[1].end;
        points[3] = midpoint(points[0], edges[1].end);
    }
}

// The sector across a group edge, or nullptr when the edge is missing or has none.
const SectorInfo* across(const SectorEdgeTables& tables, const SectorEdge* edges, int count,
                         int k) {
    if (k < 0 || k >= count || edges[k].neighbour == NO_NEIGHBOUR) return nullptr;
    return &tables.infos[edges[k].neighbour];
}

FloorQuad groupQuad(const SectorEdgeTables& tables, const SectorEdge* edges, int count) {
    FloorQuad quad{};
    groupPoints(edges, count, quad.points);
    const SectorInfo& own = tables.infos[edges[0].info];
    for (int k = 0; k < QUAD_CORNERS; ++k) {
        quad.heights[k] = &own;
        if (!isSloped(own)) continue;
        const SectorInfo* starting = across(tables, edges, count, k);
        const SectorInfo* ending = across(tables, edges, count, k == 0 ? count - 1 : k - 1);
        if (starting != nullptr) {
            quad.heights[k] = starting;
        } else if (ending != nullptr) {
            quad.heights[k] = ending;
        }
    }
    return quad;
}

content::Vertex corner(const FloorQuad& quad, int k, bool ceiling) {
    const SectorInfo* s = quad.heights[k];
    return content::Vertex{quad.points[k].x, ceiling ? s->ceilingY : s->floorY,
                           quad.points[k].z, 0};
}

// Makes the floor (corners 0, 1, 2, 3) and the ceiling (0, 3, 2, 1) of a group; false
// when no polygon record is left.
bool placeGroup(const FloorQuad& quad, const SectorInfo& own, const TextureMappingTable& mapping) {
    constexpr int CEILING_ORDER[QUAD_CORNERS] = {0, 3, 2, 1};
    int32_t offset = isSloped(own) ? 0 : own.tagValue;
    for (bool ceiling : {false, true}) {
        content::Vertex corners[QUAD_CORNERS];
        for (int k = 0; k < QUAD_CORNERS; ++k) {
            corners[k] = corner(quad, ceiling ? CEILING_ORDER[k] : k, ceiling);
        }
        int32_t number = ceiling ? own.special : own.light;
        WadPolygonFields fields{ceiling ? own.ceilingFlat : own.floorFlat,
                                offset,
                                offset,
                                WAD_FULL_LEVEL,
                                FLAT_DRAW_FLAGS,
                                own.sectorRef,
                                FLAT_COLOURS,
                                number << ATTRIBUTE_NUMBER_SHIFT};
        if (placeWadPolygon(corners, fields, mapping) == NO_FREE_POLYGON) return false;
    }
    return true;
}

// The quads of one sector's run of edges; false when no polygon record is left.
bool buildRun(const SectorEdgeTables& tables, const SectorEdge* edges, int count,
              const TextureMappingTable& mapping) {
    const SectorInfo& own = tables.infos[edges[0].info];
    for (int first = 0; count - first >= 2; first += GROUP_EDGES) {
        int group = count - first < GROUP_EDGES ? count - first : GROUP_EDGES;
        if (!placeGroup(groupQuad(tables, edges + first, group), own, mapping)) return false;
    }
    return true;
}

}  // namespace

void buildSectorFloors(const SectorEdgeTables& tables, const TextureMappingTable& mapping) {
    int32_t first = 0;
    while (first < tables.edgeCount) {
        int32_t end = first + 1;
        while (end < tables.edgeCount && tables.edges[end].sectorRef == tables.edges[first].sectorRef) {
            ++end;
        }
        if (!buildRun(tables, tables.edges + first, end - first, mapping)) return;
        first = end;
    }
}

}  // namespace importer
