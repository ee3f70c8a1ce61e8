// Adding, chaining, resolving and ordering the sector edges of a WAD map import.
#include "import/sector_edges.h"

#include <algorithm>
#include <cstring>

namespace importer {

namespace {

// Builds the edge table in three stages. Edges arrive singly through addSectorEdge, which records
// a sector's info on first sight and inserts the edge beside one it touches. Once all are in,
// resolveNeighbours fills in the neighbours and sortSectorEdges groups the edges by sector. Infos
// are only ever appended, so the indices stored in the edges stay valid throughout.
bool samePoint(MapPoint a, MapPoint b) {
    return a.x == b.x && a.z == b.z;
}

// Index of the SectorInfo with this sectorRef, or -1.
int32_t findInfo(const SectorEdgeTables& tables, int32_t sectorRef) {
    for (int32_t i = 0; i < tables.infoCount; ++i) {
        if (tables.infos[i].sectorRef == sectorRef) return i;
    }
    return -1;
}

// Where a new edge of sectorRef from start to end goes so that it joins its chain.
int32_t chainPosition(const SectorEdgeTables& tables, int32_t sectorRef, MapPoint start,
                      MapPoint end) {
    // Only the first touching edge in table order decides. With A-B and C-D stored, adding B-C
    // matches the end of A-B and lands at index 1, between the two.
    for (int32_t i = 0; i < tables.edgeCount; ++i) {
        const SectorEdge& edge = tables.edges[i];
        if (edge.sectorRef != sectorRef) continue;
        if (samePoint(edge.end, start)) return i + 1;
        if (samePoint(edge.start, end)) return i;
    }
    return tables.edgeCount;
}

}  // namespace

bool isSloped(const SectorInfo& info) {
    return info.tagValue == SLOPED_TAG_VALUE;
}

bool addSectorEdge(SectorEdgeTables& tables, MapPoint start, MapPoint end,
                   const SectorInfo& own, int32_t acrossRef) {
    if (tables.edgeCount >= MAX_SECTOR_EDGES) return false;
    int32_t info = findInfo(tables, own.sectorRef);
    if (info < 0) {
        if (tables.infoCount >= MAX_SECTOR_INFOS) return false;
        info = tables.infoCount++;
        tables.infos[info] = own;
    }
    int32_t at = chainPosition(tables, own.sectorRef, start, end);
    // The ranges overlap, hence memmove; when at equals edgeCount nothing moves.
    memmove(&tables.edges[at + 1], &tables.edges[at],
            sizeof(SectorEdge) * static_cast<size_t>(tables.edgeCount - at));
    // 0 can stand for no sector because a sectorRef is -1 - index, at most -1.
    tables.edges[at] = SectorEdge{start, end, own.sectorRef, info,
                                  isSloped(own) ? acrossRef : 0, NO_NEIGHBOUR};
    ++tables.edgeCount;
    return true;
}

void resolveNeighbours(SectorEdgeTables& tables) {
    if (tables.edgeCount < 2 || tables.infoCount < 1) return;
    for (int32_t e = 0; e < tables.edgeCount; ++e) {
        SectorEdge& edge = tables.edges[e];
        edge.neighbour = NO_NEIGHBOUR;
        if (edge.acrossRef == 0) continue;
        for (int32_t i = 0; i < tables.infoCount; ++i) {
            const SectorInfo& info = tables.infos[i];
            if (info.sectorRef == edge.acrossRef && !isSloped(info)) {
                edge.neighbour = i;
                break;
            }
        }
    }
}

void sortSectorEdges(SectorEdgeTables& tables) {
    std::stable_sort(tables.edges, tables.edges + tables.edgeCount,
                     [](const SectorEdge& a, const SectorEdge& b) {
                         // References fall as indices rise: sector 0 is -1 and sector 5 is -6, so
                         // the larger reference goes first. The sort must be stable or the chains
                         // would be scrambled.
                         return a.sectorRef > b.sectorRef;
                     });
}

}  // namespace importer
