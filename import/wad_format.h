// Reading the first map of a Doom-format WAD held in memory: the header and directory
// checks, the choice of the map's four lumps, and the decoding of their records. Every
// record is read through a bounds-checked reader; an index outside its lump is refused.
#pragma once
#include <cstdint>

namespace importer {

constexpr int WAD_HEADER_BYTES = 12;
constexpr int WAD_DIRECTORY_ENTRY_BYTES = 16;
constexpr int WAD_NAME_LENGTH = 8;
constexpr int64_t WAD_BUFFER_BYTES = 2097152;  // the directory and the map lumps each fit
constexpr int MAX_MAP_RECORDS = 4096;          // records of one map lump at most

constexpr int LINEDEF_BYTES = 14;
constexpr int SIDEDEF_BYTES = 30;
constexpr int SECTOR_BYTES = 26;
constexpr int MAP_VERTEX_BYTES = 4;

constexpr uint16_t NO_SIDEDEF = 0xFFFF;

// One map lump: its bytes inside the file and the number of whole records in it.
struct WadLump {
    const uint8_t* data;
    int32_t recordCount;
};

// The four lumps of the first map of a file.
struct WadMap {
    WadLump lines;
    WadLump sides;
    WadLump sectors;
    WadLump vertices;
};

// Checks the header and directory of a WAD image and finds the lumps of its first map
// (the first MAP01 or E1M1 marker). False for any malformed or unusable file.
bool findFirstWadMap(const uint8_t* file, int64_t size, WadMap& map);

struct LineDef {
    int32_t startVertex;
    int32_t endVertex;
    uint32_t flags;
    uint8_t special;  // low byte of the special
    uint32_t tag;
    uint32_t frontSide;  // NO_SIDEDEF = none
    uint32_t backSide;
};

// Texture and flat names are upper-cased and zero-terminated; "-" is stored as empty.
struct SideDef {
    uint8_t xOffset;  // low byte of the offset
    uint8_t yOffset;
    char upper[WAD_NAME_LENGTH + 1];
    char lower[WAD_NAME_LENGTH + 1];
    char middle[WAD_NAME_LENGTH + 1];
    int32_t sector;
};

struct SectorDef {
    int32_t floorHeight;
    int32_t ceilingHeight;
    char floorFlat[WAD_NAME_LENGTH + 1];
    char ceilingFlat[WAD_NAME_LENGTH + 1];
    int32_t light;
    int32_t special;
    int32_t tag;
};

struct MapVertex {
    int32_t x;
    int32_t y;
};

// Each returns false when index lies outside the lump.
bool readLineDef(const WadMap& map, int64_t index, LineDef& line);
bool readSideDef(const WadMap& map, int64_t index, SideDef& side);
bool readSectorDef(const WadMap& map, int64_t index, SectorDef& sector);
bool readMapVertex(const WadMap& map, int64_t index, MapVertex& vertex);

}  // namespace importer
