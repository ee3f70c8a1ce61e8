// The WAD map import: reading and checking the file, walking the lines into walls and
// sector edges, then floors and ceilings and the welding of shared corners.
//
// Sections: [Lines] the sides of one line and its walls, [Walk] all lines in order,
// [Import] the stages of one import.
#include "import/wad_map_import.h"

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <new>

#include "content/compaction.h"
#include "content/content_store.h"
#include "import/import_paths.h"
#include "import/sector_edges.h"
#include "import/wad_floors.h"
#include "import/wad_format.h"
#include "import/wad_polygon.h"
#include "import/wad_walls.h"
#include "platform/files.h"
#include "config/directories.h"
#include "session/view_session.h"

namespace importer {

namespace {

constexpr const char* WAD_EXTENSION = ".wad";
constexpr int32_t LOW_BYTE = 0xFF;

enum WalkResult { WALK_DONE, WALK_STOPPED, WALK_FAILED };

// [Lines] -------------------------------------------------------------------------------

// One line with its end points and present sides.
struct MapLine {
    LineDef def;
    MapPoint start;
    MapPoint end;
    MapSide sides[2];  // front, back
    bool present[2];
};

// Reads side number index and its sector; false when either lies outside its lump.
bool readSide(const WadMap& map, uint32_t index, MapSide& side) {
    if (!readSideDef(map, index, side.def)) return false;
    if (!readSectorDef(map, side.def.sector, side.sector)) return false;
    side.sectorRef = -1 - side.def.sector;
    return true;
}

bool readLine(const WadMap& map, int32_t index, MapLine& line) {
    MapVertex a;
    MapVertex b;
    readLineDef(map, index, line.def);
    if (!readMapVertex(map, line.def.startVertex, a)) return false;
    if (!readMapVertex(map, line.def.endVertex, b)) return false;
    line.start = MapPoint{a.x, a.y};
    line.end = MapPoint{b.x, b.y};
    uint32_t sideIndex[2] = {line.def.frontSide, line.def.backSide};
    for (int s = 0; s < 2; ++s) {
        line.present[s] = sideIndex[s] != NO_SIDEDEF;
        if (line.present[s] && !readSide(map, sideIndex[s], line.sides[s])) return false;
    }
    return true;
}

SectorInfo sectorInfoOf(const MapSide& side) {
    SectorInfo info{};
    const SectorDef& sector = side.sector;
    info.sectorRef = side.sectorRef;
    info.light = static_cast<uint8_t>(sector.light);
    info.special = static_cast<uint8_t>(sector.special);
    info.tagValue = sector.tag == SLOPED_SECTOR_TAG ? SLOPED_TAG_VALUE : (sector.tag & LOW_BYTE);
    snprintf(info.floorFlat, sizeof info.floorFlat, "%s", sector.floorFlat);
    snprintf(info.ceilingFlat, sizeof info.ceilingFlat, "%s", sector.ceilingFlat);
    info.floorY = -sector.floorHeight;
    info.ceilingY = -sector.ceilingHeight;
    return info;
}

// The shading level of a wall part: the line's tag (at most 64) for the middle wall of
// a two-sided line, else full.
int32_t wallLevel(const MapLine& line, WallPart part) {
    bool twoSided = line.present[0] && line.present[1];
    if (part != WALL_MIDDLE || !twoSided) return WAD_FULL_LEVEL;
    return line.def.tag < WAD_FULL_LEVEL ? static_cast<int32_t>(line.def.tag) : WAD_FULL_LEVEL;
}

// Makes one wall quad from a to b over span; false when no polygon record is left.
bool makeWall(const MapLine& line, const MapSide& side, const SideWalls& walls, WallPart part,
              MapPoint a, MapPoint b, const TextureMappingTable& mapping) {
    const WallSpan& span = walls.spans[part];
    int32_t top = -(span.bottom + span.height);
    int32_t bottom = -span.bottom;
    content::Vertex corners[4] = {{a.x, top, a.z, 0},
                                  {b.x, top, b.z, 0},
                                  {b.x, bottom, b.z, 0},
                                  {a.x, bottom, a.z, 0}};
    WallFlags flags = translateLineFlags(line.def.flags, part);
    WadPolygonFields fields{walls.names[part],
                            side.def.xOffset,
                            side.def.yOffset | flags.texVBits,
                            wallLevel(line, part) | WAD_TILED_SHADING | flags.shadingBits,
                            flags.drawFlags,
                            line.present[1] ? line.sides[1].sectorRef : 0,
                            WALL_COLOURS,
                            line.def.special << ATTRIBUTE_NUMBER_SHIFT};
    return placeWadPolygon(corners, fields, mapping) != NO_FREE_POLYGON;
}

// The walls of side s (lower, middle, upper) and then its sector edge, the back side
// running from the line's end to its start. False when a wall or edge cannot be made.
bool makeSide(const MapLine& line, int s, const SideWalls& walls, SectorEdgeTables& edges,
              const TextureMappingTable& mapping) {
    const MapSide& side = line.sides[s];
    MapPoint a = s == 0 ? line.start : line.end;
    MapPoint b = s == 0 ? line.end : line.start;
    for (WallPart part : {WALL_LOWER, WALL_MIDDLE, WALL_UPPER}) {
        if (walls.names[part][0] == '\0') continue;
        if (!makeWall(line, side, walls, part, a, b, mapping)) return false;
    }
    if (side.sector.tag == NO_FLOOR_SECTOR_TAG) return true;
    int other = 1 - s;
    int32_t acrossRef = line.present[other] ? line.sides[other].sectorRef : 0;
    return addSectorEdge(edges, a, b, sectorInfoOf(side), acrossRef);
}

// [Walk] --------------------------------------------------------------------------------

WalkResult walkLines(const WadMap& map, SectorEdgeTables& edges,
                     const TextureMappingTable& mapping) {
    for (int32_t i = 0; i < map.lines.recordCount; ++i) {
        MapLine line{};
        if (!readLine(map, i, line)) return WALK_FAILED;
        LineWalls walls;
        planLineWalls(line.present[0] ? &line.sides[0] : nullptr,
                      line.present[1] ? &line.sides[1] : nullptr, walls);
        if (content::store.polygonCount + walls.budget >= content::MAX_POLYGONS) {
            return WALK_FAILED;
        }
        const SideWalls* sideWalls[2] = {&walls.front, &walls.back};
        for (int s = 0; s < 2; ++s) {
            if (!line.present[s]) continue;
            if (!makeSide(line, s, *sideWalls[s], edges, mapping)) return WALK_STOPPED;
        }
    }
    return WALK_DONE;
}

}  // namespace

// [Import] ------------------------------------------------------------------------------

namespace {

bool importMapImage(const uint8_t* file, int64_t size, const TextureMappingTable& mapping) {
    WadMap map;
    if (!findFirstWadMap(file, size, map)) return false;
    std::unique_ptr<SectorEdgeTables> edges(new (std::nothrow) SectorEdgeTables);
    if (!edges) return false;
    edges->edgeCount = 0;
    edges->infoCount = 0;
    startPlacingWadPolygons();
    WalkResult walk = walkLines(map, *edges, mapping);
    for (bool& dirty : view::session.viewDirty) dirty = true;
    if (walk == WALK_FAILED) return false;
    resolveNeighbours(*edges);
    sortSectorEdges(*edges);
    buildSectorFloors(*edges, mapping);
    content::weldVertices();
    return true;
}

}  // namespace

// The texture names of a map repeat; one lookup batch reads the graphics folder once.
bool importWadMapImage(const uint8_t* file, int64_t size, const TextureMappingTable& mapping) {
    platform::beginLookupBatch();
    bool imported = importMapImage(file, size, mapping);
    platform::endLookupBatch();
    return imported;
}

bool importWadMap(const char* name) {
    char wadPath[config::WORK_PATH_CAPACITY];
    char mappingPath[config::WORK_PATH_CAPACITY];
    if (!importFilePath(config::objectDir, IMPORT_FOLDER, name, WAD_EXTENSION, wadPath) ||
        !importFilePath(config::objectDir, IMPORT_FOLDER, name, "", mappingPath)) {
        return false;
    }
    uint8_t* file = nullptr;
    int64_t size = 0;
    if (!platform::readWholeFile(wadPath, &file, &size)) return false;
    std::unique_ptr<TextureMappingTable> mapping(new (std::nothrow) TextureMappingTable);
    bool imported = false;
    if (mapping) {
        readMappingFile(mappingPath, *mapping);
        imported = importWadMapImage(file, size, *mapping);
    }
    platform::freeFileData(file);
    return imported;
}

}  // namespace importer
