// The wall rules of a WAD map import: which parts (lower, middle, upper) of each side of
// a line become walls and at which heights, and how a line's flags become polygon flags.
#pragma once
#include <cstdint>

#include "import/wad_format.h"

namespace importer {

enum WallPart { WALL_LOWER = 0, WALL_MIDDLE = 1, WALL_UPPER = 2, WALL_PARTS = 3 };

// One present side of a line with its sector.
struct MapSide {
    SideDef def;
    SectorDef sector;
    int32_t sectorRef;  // -1 - sector index
};

// A vertical span in map heights: from bottom up by height.
struct WallSpan {
    int32_t bottom;
    int32_t height;
};

// The walls of one side: a part is made when its name is not empty.
struct SideWalls {
    char names[WALL_PARTS][WAD_NAME_LENGTH + 1];
    WallSpan spans[WALL_PARTS];
};

struct LineWalls {
    SideWalls front;
    SideWalls back;
    int32_t budget;  // polygons the line may make, counted before any is made
};

// Plans the walls of a line from its present sides (nullptr for a missing side).
void planLineWalls(const MapSide* front, const MapSide* back, LineWalls& walls);

// Polygon bits that a line's flags give one wall part.
struct WallFlags {
    int32_t drawFlags;
    int32_t shadingBits;  // transparent bit of shading
    int32_t texVBits;     // mirror bit of texV
};

WallFlags translateLineFlags(uint32_t lineFlags, WallPart part);

}  // namespace importer
