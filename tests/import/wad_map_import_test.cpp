// WAD map import: walls, sector edges, floors and ceilings of small maps built here.
#include "import/wad_map_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "content/content_store.h"
#include "tests/import/import_fixtures.h"
#include "platform/files.h"
#include "session/view_session.h"

using namespace importfix;
using content::store;

namespace {

// Stands in a line's back side field for no side, which makes the line one-sided.
constexpr uint16_t NONE = 0xFFFF;

// Imports maps straight from memory with an empty mapping table, so texture names pass through
// unchanged. Content lives in a global store, which is why every test starts by resetting it.
class WadMapImport : public ::testing::Test {
protected:
    void SetUp() override { freshContent(); }

    bool importMap(const TMap& map) {
        Bytes wad = wadOf(map);
        importer::TextureMappingTable mapping{};
        return importer::importWadMapImage(wad.data(), static_cast<int64_t>(wad.size()), mapping);
    }
};

// Refers to the live record in the store, so a later import changes what it shows.
const content::Polygon& polygon(int i) {
    return store.polygons[i];
}

// Heights are negated on import and the map's y becomes z: a ceiling at 128 over map point (64, 0)
// is the corner (64, -128, 0).
void expectCorner(const content::Vertex& v, int x, int y, int z) {
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

// Top and bottom y of a wall (corner 0 is at the top, corner 2 at the bottom).
void expectWallSpan(int i, int top, int bottom) {
    SCOPED_TRACE(i);
    EXPECT_EQ(polygon(i).vertices[0].y, top);
    EXPECT_EQ(polygon(i).vertices[1].y, top);
    EXPECT_EQ(polygon(i).vertices[2].y, bottom);
    EXPECT_EQ(polygon(i).vertices[3].y, bottom);
}

// The values 160 and 9 come back shifted left by eight, as the attributes of the floor and of the
// ceiling.
TSector sector(int16_t floor, int16_t ceiling, int16_t tag = 0) {
    return TSector{floor, ceiling, "FLOOR", "CEIL", 160, 9, tag};
}

TMap square(int16_t size, TSector s) {
    return polygonRoom({{0, 0}, {size, 0}, {size, size}, {0, size}}, s);
}

// One line from (0,0) to (64,0) between two sectors, every texture named.
TMap twoSidedLine(TSector front, TSector back, uint16_t tag = 0) {
    // Each sector gets a single edge, too few for a floor or ceiling, so the polygon counts in the
    // tests using this map are walls only.
    TMap map;
    map.vertices = {{0, 0}, {64, 0}};
    map.sectors = {front, back};
    map.sides = {TSide{"UP", "LO", "MID", 0}, TSide{"UP", "LO", "MID", 1}};
    map.lines = {TLine{0, 1, 0, 1, 0, 0, tag}};
    return map;
}

TEST_F(WadMapImport, SquareRoomGivesFourWallsAFloorAndAReversedCeiling) {
    ASSERT_TRUE(importMap(square(64, sector(0, 128))));
    // Four walls come first, in line order, then the floor at 4 and the ceiling at 5. Later tests
    // count on this order when they pick records by number.
    ASSERT_EQ(store.polygonCount, 6);
    expectCorner(polygon(0).vertices[0], 0, -128, 0);
    expectCorner(polygon(0).vertices[1], 64, -128, 0);
    expectCorner(polygon(0).vertices[2], 64, 0, 0);
    expectCorner(polygon(0).vertices[3], 0, 0, 0);
    const content::Polygon& wall = polygon(0);
    // With no image for the texture name the index is 128.
    EXPECT_EQ(wall.textureIndex, 128);
    EXPECT_EQ(wall.shading, 64 | (1 << 16));
    EXPECT_EQ(wall.drawFlags, 138);
    EXPECT_EQ(wall.colours, 0x100FF);
    // The group tells the kinds of surface apart: 0 for the wall of a one-sided line, -2 for walls
    // of a two-sided line and -1 for the floor.
    EXPECT_EQ(wall.fillStyle, 1);
    EXPECT_EQ(wall.group, 0);
    EXPECT_EQ(wall.script, -1);

    // The last line's edge chains in front of the first, so the floor starts at (0, 64).
    const content::Polygon& floor = polygon(4);
    const content::Polygon& ceiling = polygon(5);
    expectCorner(floor.vertices[0], 0, 0, 64);
    expectCorner(floor.vertices[1], 0, 0, 0);
    expectCorner(floor.vertices[2], 64, 0, 0);
    expectCorner(floor.vertices[3], 64, 0, 64);
    // The ceiling keeps the floor's first corner and runs through the others backwards, so it
    // faces the opposite way. Its corner 1 lies above floor corner 3, at (64, -128, 64).
    const int reversed[4] = {0, 3, 2, 1};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        expectCorner(ceiling.vertices[k], floor.vertices[reversed[k]].x, -128,
                     floor.vertices[reversed[k]].z);
    }
    EXPECT_EQ(floor.drawFlags, 138);
    EXPECT_EQ(floor.colours, 0x200FE);
    EXPECT_EQ(floor.shading, 64);
    EXPECT_EQ(floor.group, -1);
    EXPECT_EQ(floor.attributes, 160 << 8);
    EXPECT_EQ(ceiling.attributes, 9 << 8);
    // Welded: the second wall's top start corner is the first wall's top end corner.
    EXPECT_EQ(polygon(1).vertexLinks[0], (0u << 16) + 2);
    EXPECT_TRUE(view::session.viewDirty[0] && view::session.viewDirty[1]);
}

TEST_F(WadMapImport, TwoSidedLineMakesLowerMiddleUpperInFrontAndMiddleBehind) {
    // The front sector spans 0 to 128 and the back one 32 to 96. In front the steps 0 to 32 and 96
    // to 128 become the lower and upper walls, and the shared opening 32 to 96 the middle. The
    // back side sees no step, so only its middle is made.
    ASSERT_TRUE(importMap(twoSidedLine(sector(0, 128), sector(32, 96), 20)));
    ASSERT_EQ(store.polygonCount, 4);
    expectWallSpan(0, -32, 0);     // front lower
    expectWallSpan(1, -96, -32);   // front middle
    expectWallSpan(2, -128, -96);  // front upper
    expectWallSpan(3, -96, -32);   // back middle, from the line's end to its start
    EXPECT_EQ(polygon(3).vertices[0].x, 64);
    EXPECT_EQ(polygon(1).shading & 0xFF, 20);  // a two-sided middle takes the line tag
    EXPECT_EQ(polygon(0).shading & 0xFF, 64);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(polygon(i).group, -2);
}

TEST_F(WadMapImport, TwoSidedMiddleLevelIsTheTagLimitedTo64) {
    ASSERT_TRUE(importMap(twoSidedLine(sector(0, 128), sector(32, 96), 300)));
    // The limit applies to the whole tag. Keeping just the low byte of 300 would give 44 instead.
    EXPECT_EQ(polygon(1).shading & 0xFF, 64);
}

// The sectors span 0 to 64 and 100 to 200, so there is no shared opening. Each side's middle wall
// then covers its own sector from floor to ceiling, and the gap between them gets no lower or
// upper wall.
TEST_F(WadMapImport, SectorsThatDoNotOverlapGetOnlyMiddleWalls) {
    ASSERT_TRUE(importMap(twoSidedLine(sector(0, 64), sector(100, 200))));
    ASSERT_EQ(store.polygonCount, 2);
    expectWallSpan(0, -64, 0);
    expectWallSpan(1, -200, -100);
}

// Equal heights leave no step for lower or upper walls, so the unnamed middles were the only
// candidates. An import that makes no polygon still succeeds.
TEST_F(WadMapImport, DashNamesMakeNoWall) {
    TMap map = twoSidedLine(sector(0, 128), sector(0, 128));
    map.sides[0].middle = "-";
    map.sides[1].middle = "-";
    ASSERT_TRUE(importMap(map));
    EXPECT_EQ(store.polygonCount, 0);
}

TEST_F(WadMapImport, Tag666SectorHasWallsButNoFloorOrCeiling) {
    ASSERT_TRUE(importMap(square(64, sector(0, 128, 666))));
    EXPECT_EQ(store.polygonCount, 4);
}

TEST_F(WadMapImport, Tag777SectorRampsBetweenItsNeighbours) {
    // Sector 0 (tagged 777) lies between sector 1 (floor 0) to the west and sector 2
    // (floor 64) to the east.
    TMap map;
    map.vertices = {{64, 0}, {128, 0}, {128, 64}, {64, 64}};
    map.sectors = {sector(32, 128, 777), sector(0, 128), sector(64, 128)};
    // The three names are upper, lower and middle. Only the two outer walls, on sides 0 and 3, are
    // textured; the openings to the neighbours stay without walls.
    map.sides = {TSide{"", "", "W", 0}, TSide{"", "", "", 0}, TSide{"", "", "", 2},
                 TSide{"", "", "W", 0}, TSide{"", "", "", 0}, TSide{"", "", "", 1}};
    // The line at x = 128 has sector 2 behind it and the line at x = 64 has sector 1. These back
    // sides are what gives the ramp its two heights.
    map.lines = {TLine{0, 1, 0, NONE}, TLine{1, 2, 1, 2}, TLine{2, 3, 3, NONE},
                 TLine{3, 0, 4, 5}};
    ASSERT_TRUE(importMap(map));
    const content::Polygon* floor = nullptr;
    for (int i = 0; i < store.polygonCount; ++i) {
        // The ceiling has the same colours value, so the search stops at the first match, which is
        // the floor because floors are written before ceilings.
        if (polygon(i).group == -1 && polygon(i).drawFlags == 138 && polygon(i).colours == 0x200FE) {
            floor = &polygon(i);
            break;
        }
    }
    // Has to be an ASSERT, since the loop below dereferences the pointer.
    ASSERT_NE(floor, nullptr);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        // The corners take the heights of the neighbours, 0 in the west and 64 (y = -64) in the
        // east. The sector's own floor height of 32 appears nowhere.
        EXPECT_EQ(floor->vertices[k].y, floor->vertices[k].x == 64 ? 0 : -64);
    }
    EXPECT_EQ(floor->texU, 0);
}

TEST_F(WadMapImport, ThreeEdgeSectorTakesItsFourthCornerHalfwayAlongTheClosingEdge) {
    ASSERT_TRUE(importMap(polygonRoom({{0, 0}, {64, 0}, {0, 64}}, sector(0, 128))));
    ASSERT_EQ(store.polygonCount, 5);
    const content::Polygon& floor = polygon(3);
    expectCorner(floor.vertices[0], 0, 0, 64);
    expectCorner(floor.vertices[1], 0, 0, 0);
    expectCorner(floor.vertices[2], 64, 0, 0);
    // The closing edge runs from (64, 0) to (0, 64) in map coordinates, and its midpoint is (32,
    // 32). Repeating a corner instead would break the rule that the corners of a polygon differ.
    expectCorner(floor.vertices[3], 32, 0, 32);
    EXPECT_TRUE(noEqualCorners());
}

TEST_F(WadMapImport, SixEdgeSectorGivesAFourEdgeQuadAndATwoEdgeQuad) {
    ASSERT_TRUE(importMap(polygonRoom({{0, 0}, {64, 0}, {96, 32}, {64, 64}, {0, 64}, {-32, 32}},
                                      sector(0, 128))));
    // Six walls, then a floor and a ceiling for each of the two runs of edges. The second run's
    // floor is therefore polygon 6 + 2 = 8.
    ASSERT_EQ(store.polygonCount, 6 + 4);
    EXPECT_TRUE(noEqualCorners());
    // Edges run (-32,32) (0,0) (64,0) (96,32) | (64,64) (0,64) back to (-32,32).
    const content::Polygon& second = polygon(8);
    expectCorner(second.vertices[0], 64, 0, 64);
    expectCorner(second.vertices[1], 0, 0, 64);
    expectCorner(second.vertices[2], -32, 0, 32);
    // The run starts at (64, 64) and ends at (-32, 32), and halfway between them lies (16, 48).
    expectCorner(second.vertices[3], 16, 0, 48);  // halfway from the run's start to its end
}

TEST_F(WadMapImport, ZeroHeightWallsAreNotMade) {
    // A closed door: floor and ceiling at one height leave walls without height.
    ASSERT_TRUE(importMap(square(64, sector(0, 0))));
    // Only the floor and the ceiling remain. A wall with its top and bottom at one height would
    // have corners 0 and 3 in the same place.
    EXPECT_EQ(store.polygonCount, 2);
    EXPECT_TRUE(noEqualCorners());
}

TEST_F(WadMapImport, FirstMapOfSeveralIsUsed) {
    std::vector<TLump> lumps = mapLumps("E1M1", square(64, sector(0, 128)));
    std::vector<TLump> second = mapLumps("E1M2", square(256, sector(0, 128)));
    lumps.insert(lumps.end(), second.begin(), second.end());
    // The markers have the ExMy form here and the file calls itself an IWAD; both are accepted as
    // well as MAP01.
    Bytes wad = wadImage(lumps, "IWAD");
    importer::TextureMappingTable mapping{};
    ASSERT_TRUE(importer::importWadMapImage(wad.data(), static_cast<int64_t>(wad.size()), mapping));
    // The first wall ends at 64 in the first map and would end at 256 in the second.
    EXPECT_EQ(polygon(0).vertices[1].x, 64);
}

TEST_F(WadMapImport, PolygonsBelongToTheCurrentObject) {
    view::session.currentObject = 3;
    ASSERT_TRUE(importMap(square(64, sector(0, 128))));
    for (int i = 0; i < store.polygonCount; ++i) EXPECT_EQ(polygon(i).ownerObject, 3);
}

// Fills the first count polygon records with unrelated live polygons.
void occupyPolygons(int count) {
    for (int i = 0; i < count; ++i) {
        content::Polygon& p = store.polygons[i];
        // A record counts as taken while its texture index is not FREE_TEXTURE_INDEX. The corners
        // differ in z, so these fillers also pass the check for equal corners.
        p.textureIndex = 128;
        for (int k = 0; k < 4; ++k) p.vertices[k] = content::Vertex{500, 200, 500 - k, 0};
    }
    store.polygonCount = count;
}

TEST_F(WadMapImport, FreedRecordsAreFilledFirstAndTheCountCoversTheLastPolygon) {
    occupyPolygons(10);
    store.polygons[2].textureIndex = content::FREE_TEXTURE_INDEX;
    store.polygons[7].textureIndex = content::FREE_TEXTURE_INDEX;
    // The six polygons go into records 2 and 7, then 10 to 13. The count is one past the last
    // record used, 13 + 1 = 14, and not the number of polygons added to the old count.
    ASSERT_TRUE(importMap(square(64, sector(0, 128))));
    EXPECT_EQ(polygon(2).colours, 0x100FF);
    EXPECT_EQ(polygon(7).colours, 0x100FF);
    EXPECT_EQ(polygon(13).colours, 0x200FE);  // the ceiling, in the last record used
    EXPECT_EQ(store.polygonCount, 14);
}

TEST_F(WadMapImport, LinePassingTheBudgetFailsAndKeepsEarlierWallsWithoutFloors) {
    // Walls have to leave the count below 4096. The first line brings it to 4095, and the second
    // would reach 4096, so it is refused although one record is still free.
    occupyPolygons(4094);
    EXPECT_FALSE(importMap(square(64, sector(0, 128))));
    EXPECT_EQ(store.polygonCount, 4095);
    EXPECT_EQ(polygon(4094).colours, 0x100FF);  // the first line's wall
    EXPECT_EQ(polygon(4094).vertexLinks[0], 0u);  // no welding after a failure
}

TEST_F(WadMapImport, FullPolygonTableStopsTheFloorsAndStillSucceeds) {
    // Four walls bring the count to 4095, just within the limit for lines. The floor may take the
    // last record, and a ceiling without a place is dropped without failing the import.
    occupyPolygons(4091);
    ASSERT_TRUE(importMap(square(64, sector(0, 128))));
    EXPECT_EQ(store.polygonCount, 4096);
    EXPECT_EQ(polygon(4095).colours, 0x200FE);  // the floor made it, the ceiling did not
}

TEST_F(WadMapImport, MappingFileAndTextureFilesAreUsed) {
    // METAL is already loaded as texture 0, so names mapped to it must find that entry and not add
    // another.
    fakeTexture(0, "METAL", 64);
    TSector s = sector(0, 128);
    s.floorFlat = "floor4_8";
    TMap map = polygonRoom({{0, 0}, {64, 0}, {64, 64}, {0, 64}}, s, "FLOOR4_8");
    map.sides[1].middle = "BRICK";   // found as GRAFIKA/brick.pcx
    map.sides[2].middle = "SUB/X";   // a name reaching into another folder
    std::string folder = programFolder();
    writeFile(folder + "/OBJEKTY/import/room.wad", wadOf(map));
    // The mapping file has the map's name without an extension. Its lines end in CR LF, which must
    // not become part of the name METAL, and the line without a comma is skipped.
    writeText(folder + "/OBJEKTY/import/room", "floor4_8,metal\r\nnocomma\r\n");
    writeFile(folder + "/GRAFIKA/brick.pcx", pcxImage(8, 0x40));
    mkdir((folder + "/GRAFIKA/SUB").c_str(), 0755);
    // The file does exist, so the 128 expected for polygon 2 shows that the name itself is
    // refused.
    writeFile(folder + "/GRAFIKA/SUB/X.pcx", pcxImage(8, 0x40));
    ASSERT_TRUE(importer::importWadMap("room"));
    ASSERT_EQ(store.polygonCount, 6);
    EXPECT_EQ(polygon(0).textureIndex, 0);
    EXPECT_EQ(polygon(3).textureIndex, 0);
    EXPECT_EQ(polygon(4).textureIndex, 0);    // the floor flat, mapped too
    EXPECT_EQ(polygon(5).textureIndex, 128);  // the ceiling flat has no image
    ASSERT_EQ(polygon(1).textureIndex, 1);
    // Stored names have up to eight characters, and the ninth place is for the terminator.
    char name[9];
    content::nameText(store.textures[1].name, name);
    EXPECT_STREQ(name, "BRICK");
    EXPECT_EQ(polygon(2).textureIndex, 128);
    // METAL and the newly loaded BRICK; names without an image add no texture.
    EXPECT_EQ(store.textureCount, 2);
}

TEST_F(WadMapImport, MissingFileFails) {
    EXPECT_FALSE(importer::importWadMap("nothing"));
}

}  // namespace

// --- maps made by other tools ---------------------------------------------------------

namespace {

const char* const FREEDOOM_FILES[] = {"/usr/share/games/doom/freedoom1.wad",
                                      "/usr/share/games/doom/freedoom2.wad"};

// Looks only at the shape of the name, ExMy or MAPxx, and does not check that the remaining
// characters are digits.
bool isMapMarker(const std::string& name) {
    bool episodic = name.size() == 4 && name[0] == 'E' && name[2] == 'M';
    bool numbered = name.size() == 5 && name.compare(0, 3, "MAP") == 0;
    return episodic || numbered;
}

std::string lumpName(const uint8_t* entry) {
    std::string name(reinterpret_cast<const char*>(entry + 8), 8);
    // A name of eight characters has no terminator. find then returns npos, and substr keeps the
    // whole name.
    return name.substr(0, name.find('\0'));
}

int32_t read32(const Bytes& file, size_t at) {
    int32_t value;
    memcpy(&value, &file[at], 4);
    return value;
}

// Each map of an IWAD as a PWAD of its own whose marker is MAP01.
std::vector<std::pair<std::string, Bytes>> everyMap(const Bytes& iwad) {
    std::vector<std::pair<std::string, Bytes>> maps;
    int32_t count = read32(iwad, 4);
    size_t directory = static_cast<size_t>(read32(iwad, 8));
    for (int32_t i = 0; i < count; ++i) {
        std::string name = lumpName(&iwad[directory + 16 * i]);
        if (!isMapMarker(name)) continue;
        // Every map gets the marker MAP01 whatever it was called; the old name is returned beside
        // the file for use in failure messages.
        std::vector<TLump> lumps = {{"MAP01", {}}};
        // Takes at most eleven entries after the marker and stops early at the next marker, so the
        // lumps of two maps do not mix.
        for (int32_t j = i + 1; j < count && j <= i + 11; ++j) {
            const uint8_t* entry = &iwad[directory + 16 * j];
            std::string lump = lumpName(entry);
            if (isMapMarker(lump)) break;
            size_t offset = static_cast<size_t>(read32(iwad, directory + 16 * j));
            size_t size = static_cast<size_t>(read32(iwad, directory + 16 * j + 4));
            // Offset and size are used as they stand, so the source has to be a well-formed IWAD.
            lumps.push_back({lump, Bytes(iwad.begin() + offset, iwad.begin() + offset + size)});
        }
        maps.push_back({name, wadImage(lumps)});
    }
    return maps;
}

// True when a map lump holds more records than the import takes.
bool overRecordLimit(const Bytes& wad) {
    const std::pair<const char*, int> kinds[] = {{"LINEDEFS", 14}, {"SIDEDEFS", 30}, {"SECTORS", 26}, {"VERTEXES", 4}};
    int32_t count = read32(wad, 4);
    size_t directory = static_cast<size_t>(read32(wad, 8));
    for (int32_t i = 0; i < count; ++i) {
        for (const auto& kind : kinds) {
            // The division drops an incomplete last record, so 14 * 4096 + 13 bytes of lines still
            // count as 4096 and only a full 4097th record passes the limit.
            if (lumpName(&wad[directory + 16 * i]) == kind.first &&
                read32(wad, directory + 16 * i + 4) / kind.second > 4096) {
                return true;
            }
        }
    }
    return false;
}

Bytes readIwad(const char* path) {
    Bytes iwad;
    FILE* file = fopen(path, "rb");
    // A file that cannot be opened gives an empty result, which the graphics folder test takes as
    // its sign to skip.
    if (file == nullptr) return iwad;
    uint8_t block[65536];
    size_t got;
    while ((got = fread(block, 1, sizeof block, file)) > 0) iwad.insert(iwad.end(), block, block + got);
    fclose(file);
    return iwad;
}

TEST(WadMapImportRealFiles, EveryFreedoomMapImportsWithinTheBudget) {
    int mapsSeen = 0;
    for (const char* path : FREEDOOM_FILES) {
        Bytes iwad = readIwad(path);
        for (const auto& [name, wad] : everyMap(iwad)) {
            SCOPED_TRACE(std::string(path) + " " + name);
            ++mapsSeen;
            // Without a reset the polygons of one map would use up the budget of the next.
            freshContent();
            importer::TextureMappingTable mapping{};
            bool imported = importer::importWadMapImage(wad.data(), static_cast<int64_t>(wad.size()), mapping);
            EXPECT_LE(store.polygonCount, content::MAX_POLYGONS);
            EXPECT_TRUE(noEqualCorners());
            if (imported) {
                EXPECT_GT(store.polygonCount, 0);
            } else if (!overRecordLimit(wad)) {
                // Refused only because a line's walls would pass the polygon budget.
                EXPECT_GE(store.polygonCount + 6, content::MAX_POLYGONS);
            }
        }
    }
    if (mapsSeen == 0) GTEST_SKIP() << "the freedoom package is not installed";
}

// The walls and flats of a map name the same textures again and again; with a full
// graphics folder each lookup must not read the folder afresh.
TEST(WadMapImportRealFiles, AMapImportReadsTheGraphicsFolderOnce) {
    Bytes iwad = readIwad(FREEDOOM_FILES[1]);
    if (iwad.empty()) GTEST_SKIP() << "the freedoom package is not installed";
    freshContent();
    // The 500 files make a listing of the folder long, so reading it again for each lookup would
    // be costly.
    for (int i = 0; i < 500; ++i) {
        char name[32];
        snprintf(name, sizeof name, "/GRAFIKA/WALL%03d.pcx", i);
        writeFile(programFolder() + name, Bytes(16, 0));
    }
    // The file is stored as MAP01.wad and asked for as map01, so the import must find it
    // regardless of case.
    writeFile(programFolder() + "/OBJEKTY/import/MAP01.wad", everyMap(iwad).at(0).second);
    // The counter is a running total, so only its growth during the import counts.
    int64_t reads = platform::directoryReadCount();
    EXPECT_TRUE(importer::importWadMap("map01"));
    EXPECT_GT(store.polygonCount, 1000);
    // More than 1000 polygons look up textures, so a folder read for each lookup would go far past
    // 100. The margin leaves room for the few reads that finding the files takes.
    EXPECT_LT(platform::directoryReadCount() - reads, 100);
}

}  // namespace
