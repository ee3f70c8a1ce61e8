// The sector edges of a WAD map import: every sector's boundary as chained edges, one
// SectorInfo per sector with its heights and flats, the neighbour across each edge of
// a sloped sector, and the ordering by sector that the floor builder walks.
#pragma once
#include <cstdint>

#include "import/wad_format.h"

namespace importer {

constexpr int MAX_SECTOR_EDGES = 16383;
constexpr int SECTOR_EDGE_STORAGE = 16384;
constexpr int MAX_SECTOR_INFOS = 4095;
constexpr int SECTOR_INFO_STORAGE = 4096;
constexpr int32_t NO_NEIGHBOUR = -1;
constexpr int32_t SLOPED_TAG_VALUE = -1;  // tag value of a sector tagged SLOPED_SECTOR_TAG
constexpr int32_t SLOPED_SECTOR_TAG = 777;
constexpr int32_t NO_FLOOR_SECTOR_TAG = 666;

// A point of the map plane: x, and z = the map's y.
struct MapPoint {
    int32_t x;
    int32_t z;
};

// A sector's values as its first edge brought them in.
struct SectorInfo {
    int32_t sectorRef;  // -1 - sector index
    uint8_t light;      // low byte of the light level
    uint8_t special;    // low byte of the special
    int32_t tagValue;   // low byte of the tag, or SLOPED_TAG_VALUE
    char floorFlat[WAD_NAME_LENGTH + 1];
    char ceilingFlat[WAD_NAME_LENGTH + 1];
    int32_t floorY;    // -floor height
    int32_t ceilingY;  // -ceiling height
};

struct SectorEdge {
    MapPoint start;
    MapPoint end;
    int32_t sectorRef;  // of the sector the edge bounds
    int32_t info;       // index of that sector's SectorInfo
    int32_t acrossRef;  // sloped sectors: sectorRef of the sector across, else 0
    int32_t neighbour;  // SectorInfo across the edge after resolveNeighbours, or NO_NEIGHBOUR
};

struct SectorEdgeTables {
    SectorEdge edges[SECTOR_EDGE_STORAGE];
    int32_t edgeCount;
    SectorInfo infos[SECTOR_INFO_STORAGE];
    int32_t infoCount;
};

bool isSloped(const SectorInfo& info);

// Adds an edge of the sector described by own, chained behind the first edge of that
// sector ending at start or before the first one starting at end, else at the end.
// acrossRef is the sectorRef on the line's other side, 0 for none. False when the edge
// or SectorInfo table is full.
bool addSectorEdge(SectorEdgeTables& tables, MapPoint start, MapPoint end,
                   const SectorInfo& own, int32_t acrossRef);

// Turns the across-references of sloped sectors' edges into SectorInfo indices of
// sectors that are not sloped themselves.
void resolveNeighbours(SectorEdgeTables& tables);

// Orders the edges by sector index ascending; edges of one sector keep their order.
void sortSectorEdges(SectorEdgeTables& tables);

}  // namespace importer
