// Height rules of one-sided and two-sided lines, and the line flag translation.
#include "import/wad_walls.h"

#include <cstdlib>
#include <initializer_list>
#include <cstring>

namespace importer {

namespace {

// Line flag bits cleared before a part's flags are translated, and bits forced on.
constexpr uint32_t LOWER_CLEARED = 13;
constexpr uint32_t MIDDLE_CLEARED = 16;
constexpr uint32_t MIDDLE_FORCED = 8;
constexpr uint32_t UPPER_CLEARED = 21;

constexpr uint32_t LINE_TRANSPARENT = 4;   // sets the transparent bit of shading
constexpr uint32_t LINE_UNMIRRORED = 8;    // when clear, the texture is mirrored in v
constexpr uint32_t LINE_MIRRORED = 16;     // when set, the texture is mirrored in v

// The draw flags a line flag bit gives a wall when it is set (or, for whenSet false,
// when it is clear).
struct FlagRule {
    uint32_t lineBit;
    bool whenSet;
    int32_t drawFlags;
};
constexpr FlagRule DRAW_FLAG_RULES[] = {
    {1, true, 32}, {2, true, 16}, {32, false, 2 | 8}, {64, true, 4}, {128, false, 128}, {256, true, 1},
};

constexpr int32_t TRANSPARENT_SHADING_BIT = 1 << 24;
constexpr int32_t MIRROR_BIT = static_cast<int32_t>(0x80000000u);

// The whole span between a sector's floor and ceiling.
WallSpan sectorSpan(const SectorDef& sector) {
    int32_t bottom = sector.floorHeight < sector.ceilingHeight ? sector.floorHeight
                                                               : sector.ceilingHeight;
    return WallSpan{bottom, abs(sector.ceilingHeight - sector.floorHeight)};
}

void takeNames(const MapSide& side, SideWalls& walls) {
    strcpy(walls.names[WALL_LOWER], side.def.lower);
    strcpy(walls.names[WALL_MIDDLE], side.def.middle);
    strcpy(walls.names[WALL_UPPER], side.def.upper);
}

void dropName(SideWalls& walls, WallPart part) {
    walls.names[part][0] = '\0';
}

int32_t namedParts(const SideWalls& walls) {
    int32_t count = 0;
    for (int part = 0; part < WALL_PARTS; ++part) count += walls.names[part][0] != '\0';
    return count;
}

void planOneSided(const MapSide& side, SideWalls& walls) {
    takeNames(side, walls);
    dropName(walls, WALL_LOWER);
    dropName(walls, WALL_UPPER);
    walls.spans[WALL_MIDDLE] = sectorSpan(side.sector);
}

// A lower wall where the other floor is higher: it takes the bottom of the span.
void planLower(SideWalls& walls, WallSpan& span, int32_t rise) {
    if (rise <= 0) {
        dropName(walls, WALL_LOWER);
        return;
    }
    walls.spans[WALL_LOWER] = WallSpan{span.bottom, rise};
    span.bottom += rise;
    span.height -= rise;
}

// An upper wall where the other ceiling is lower: it takes the top of the span.
void planUpper(SideWalls& walls, WallSpan& span, int32_t drop) {
    if (drop <= 0) {
        dropName(walls, WALL_UPPER);
        return;
    }
    span.height -= drop;
    walls.spans[WALL_UPPER] = WallSpan{span.bottom + span.height, drop};
}

void planTwoSided(const MapSide& front, const MapSide& back, LineWalls& walls) {
    takeNames(front, walls.front);
    takeNames(back, walls.back);
    WallSpan f = sectorSpan(front.sector);
    WallSpan b = sectorSpan(back.sector);
    if (f.bottom + f.height < b.bottom || b.bottom + b.height < f.bottom) {
        for (SideWalls* side : {&walls.front, &walls.back}) {
            dropName(*side, WALL_LOWER);
            dropName(*side, WALL_UPPER);
        }
    } else {
        const SectorDef& fs = front.sector;
        const SectorDef& bs = back.sector;
        planLower(walls.front, f, bs.floorHeight - fs.floorHeight);
        planLower(walls.back, b, fs.floorHeight - bs.floorHeight);
        planUpper(walls.front, f, fs.ceilingHeight - bs.ceilingHeight);
        planUpper(walls.back, b, bs.ceilingHeight - fs.ceilingHeight);
    }
    walls.front.spans[WALL_MIDDLE] = f;
    walls.back.spans[WALL_MIDDLE] = b;
    if (f.height <= 0) dropName(walls.front, WALL_MIDDLE);
    if (b.height <= 0) dropName(walls.back, WALL_MIDDLE);
}

}  // namespace

void planLineWalls(const MapSide* front, const MapSide* back, LineWalls& walls) {
    memset(&walls, 0, sizeof(walls));
    if (front != nullptr && back != nullptr) {
        planTwoSided(*front, *back, walls);
        walls.budget = namedParts(walls.front) + namedParts(walls.back);
    } else if (front != nullptr) {
        planOneSided(*front, walls.front);
        walls.budget = 1;
    } else if (back != nullptr) {
        planOneSided(*back, walls.back);
        walls.budget = 1;
    }
}

WallFlags translateLineFlags(uint32_t lineFlags, WallPart part) {
    uint32_t f = lineFlags;
    if (part == WALL_LOWER) f &= ~LOWER_CLEARED;
    if (part == WALL_MIDDLE) f = (f & ~MIDDLE_CLEARED) | MIDDLE_FORCED;
    if (part == WALL_UPPER) f &= ~UPPER_CLEARED;
    WallFlags out{0, 0, 0};
    for (const FlagRule& rule : DRAW_FLAG_RULES) {
        if (((f & rule.lineBit) != 0) == rule.whenSet) out.drawFlags |= rule.drawFlags;
    }
    if (f & LINE_TRANSPARENT) out.shadingBits |= TRANSPARENT_SHADING_BIT;
    if (!(f & LINE_UNMIRRORED) || (f & LINE_MIRRORED)) out.texVBits |= MIRROR_BIT;
    return out;
}

}  // namespace importer
