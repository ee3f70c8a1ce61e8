// Malformed WAD files: every damaged header, directory, lump or reference is refused,
// and nothing is read outside the file.
#include "import/wad_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "content/content_store.h"
#include "import/wad_map_import.h"
#include "tests/import/import_fixtures.h"

using namespace importfix;

namespace {

// Lumps of the test map in directory order.
enum { MARKER, THINGS, LINEDEFS, SIDEDEFS, VERTEXES, SECTORS };

// The room has one sector, and its vertexes, lines and sides are numbered 0 to 3. The damage rows
// rely on this when they pick an index that does not exist.
TMap room() {
    return polygonRoom({{0, 0}, {64, 0}, {64, 64}, {0, 64}}, TSector{0, 128, "F", "C"});
}

// The bytes go in as the host orders them, which matches the little-endian WAD fields only on a
// little-endian machine.
void set32(Bytes& wad, size_t at, int32_t value) {
    memcpy(&wad[at], &value, 4);
}

int32_t get32(const Bytes& wad, size_t at) {
    int32_t value;
    memcpy(&value, &wad[at], 4);
    return value;
}

// The header keeps the directory offset at byte 8. An entry takes 16 bytes: lump offset at 0, size
// at 4 and name at 8, so lump 2 starts 32 bytes into the directory.
size_t entryAt(const Bytes& wad, int lump) {
    return static_cast<size_t>(get32(wad, 8)) + 16 * static_cast<size_t>(lump);
}

// All eight bytes are replaced, so a short name leaves no tail of the old one: X over MAP01 must
// not become XAP01. The name may have at most eight characters, or it would overrun padded.
void rename(Bytes& wad, int lump, const char* name) {
    char padded[8] = {};
    memcpy(padded, name, strlen(name));
    memcpy(&wad[entryAt(wad, lump) + 8], padded, 8);
}

// Record field of the map's lumps, at byte offset within record index of lump.
void setLumpWord(Bytes& wad, int lump, int recordBytes, int index, int offset, uint16_t value) {
    size_t at = static_cast<size_t>(get32(wad, entryAt(wad, lump))) + recordBytes * index + offset;
    memcpy(&wad[at], &value, 2);
}

bool importBytes(const Bytes& wad) {
    importer::TextureMappingTable mapping{};
    return importer::importWadMapImage(wad.data(), static_cast<int64_t>(wad.size()), mapping);
}

// One way of spoiling a good file, with the number of polygons that the refused import may leave
// in the store.
struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
    int polygonsLeft;  // walls of earlier lines stay when a later line fails
};

TEST(WadFormat, DamagedFilesAreRefused) {
    const Damage rows[] = {
        {"empty", [](Bytes& w) { w.clear(); }, 0},
        {"shorter than the header", [](Bytes& w) { w.resize(11); }, 0},
        {"wrong identification", [](Bytes& w) { w[0] = 'X'; }, 0},
        {"no lumps", [](Bytes& w) { set32(w, 4, 0); }, 0},
        {"negative lump count", [](Bytes& w) { set32(w, 4, -1); }, 0},
        {"huge lump count", [](Bytes& w) { set32(w, 4, 0x7FFFFFFF); }, 0},
        {"directory larger than the buffer", [](Bytes& w) { set32(w, 4, 131073); }, 0},
        {"negative directory offset", [](Bytes& w) { set32(w, 8, -16); }, 0},
        {"directory offset past the end",
         [](Bytes& w) { set32(w, 8, static_cast<int32_t>(w.size()) + 1); }, 0},
        {"directory cut short", [](Bytes& w) { w.pop_back(); }, 0},
        {"no map marker", [](Bytes& w) { rename(w, MARKER, "MAP02"); }, 0},
        {"marker behind the lumps",
         [](Bytes& w) {
             // The marker name still occurs, but in the last directory entry, so no map lumps
             // follow it.
             rename(w, MARKER, "X");
             rename(w, SECTORS, "MAP01");
         },
         0},
        {"missing sectors lump", [](Bytes& w) { rename(w, SECTORS, "SECTORZ"); }, 0},
        {"linedefs shorter than a record", [](Bytes& w) { set32(w, entryAt(w, LINEDEFS) + 4, 13); }, 0},
        {"vertexes shorter than a record", [](Bytes& w) { set32(w, entryAt(w, VERTEXES) + 4, 3); }, 0},
        {"lump size lies past the end",
         [](Bytes& w) { set32(w, entryAt(w, SIDEDEFS) + 4, static_cast<int32_t>(w.size())); }, 0},
        {"more than 4096 records claimed",
         [](Bytes& w) { set32(w, entryAt(w, LINEDEFS) + 4, 14 * 4097); }, 0},
        {"negative lump size", [](Bytes& w) { set32(w, entryAt(w, SECTORS) + 4, -26); }, 0},
        {"negative lump offset", [](Bytes& w) { set32(w, entryAt(w, SECTORS), -4); }, 0},
        {"lump offset past the end",
         [](Bytes& w) { set32(w, entryAt(w, VERTEXES), static_cast<int32_t>(w.size()) - 2); }, 0},
        {"linedefs overlapping the header", [](Bytes& w) { set32(w, entryAt(w, LINEDEFS), 0); }, 0},
        {"first line names a missing vertex",
         [](Bytes& w) { setLumpWord(w, LINEDEFS, 14, 0, 2, 99); }, 0},
        {"first line names a negative vertex",
         [](Bytes& w) { setLumpWord(w, LINEDEFS, 14, 0, 0, 0x8000); }, 0},
        {"first line names a missing side",
         [](Bytes& w) { setLumpWord(w, LINEDEFS, 14, 0, 10, 50); }, 0},
        {"first side names a missing sector",
         [](Bytes& w) { setLumpWord(w, SIDEDEFS, 30, 0, 28, 7); }, 0},
        {"first side names a negative sector",
         [](Bytes& w) { setLumpWord(w, SIDEDEFS, 30, 0, 28, 0xFFFF); }, 0},
        {"third line names a missing back side",
         [](Bytes& w) { setLumpWord(w, LINEDEFS, 14, 2, 12, 4); }, 2},
    };
    for (const Damage& row : rows) {
        SCOPED_TRACE(row.name);
        // The store is global and the last row leaves two polygons, so it is emptied for each row.
        // The file is rebuilt as well, to keep damages from adding up.
        freshContent();
        Bytes wad = wadOf(room());
        row.apply(wad);
        EXPECT_FALSE(importBytes(wad));
        EXPECT_EQ(content::store.polygonCount, row.polygonsLeft);
    }
}

// Here the 4097 line records really are in the file, so the limit itself must refuse them and not
// a size that runs past the end.
TEST(WadFormat, MoreThan4096RecordsInALumpAreRefused) {
    freshContent();
    TMap map = room();
    while (map.lines.size() < 4097) map.lines.push_back(map.lines[0]);
    EXPECT_FALSE(importBytes(wadOf(map)));
    EXPECT_EQ(content::store.polygonCount, 0);
}

TEST(WadFormat, EveryTruncationIsRefusedBeforeAnyPolygon) {
    freshContent();
    Bytes whole = wadOf(room());
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        // The copy holds exactly the bytes kept, so a read behind the cut leaves the vector
        // instead of finding the rest of the good file.
        Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(importBytes(cut));
        EXPECT_EQ(content::store.polygonCount, 0);
    }
}

TEST(WadFormat, RandomlyDamagedFilesNeverReadOutsideTheFile) {
    // The fixed seed makes a failing round repeat with the same bytes.
    std::mt19937 random(7);
    Bytes whole = wadOf(room());
    for (int round = 0; round < 300; ++round) {
        freshContent();
        Bytes wad = whole;
        int changes = 1 + static_cast<int>(random() % 8);
        // One to eight bytes change, or fewer when a position is drawn twice.
        for (int i = 0; i < changes; ++i) wad[random() % wad.size()] = static_cast<uint8_t>(random());
        // The result is ignored because a changed byte may only touch a name and leave the file
        // importable. Whatever was built must still keep to the polygon budget and have distinct
        // corners.
        importBytes(wad);
        EXPECT_LE(content::store.polygonCount, content::MAX_POLYGONS);
        EXPECT_TRUE(noEqualCorners());
    }
}

TEST(WadFormat, RecordsAreDecodedWithNamesUpperCasedAndDashEmpty) {
    TMap map = room();
    // MIDDLE12 fills all eight bytes of its field, so the file holds no terminator for it and the
    // reader has to add one.
    map.sides[0] = TSide{"-", "low", "MIDDLE12", 0, 300, -1};
    map.sectors[0] = TSector{-8, 200, "flat", "-", 0x1A0, 0x109, 777};
    Bytes wad = wadOf(map);
    importer::WadMap found;
    ASSERT_TRUE(importer::findFirstWadMap(wad.data(), static_cast<int64_t>(wad.size()), found));
    EXPECT_EQ(found.lines.recordCount, 4);
    importer::SideDef side;
    ASSERT_TRUE(importer::readSideDef(found, 0, side));
    EXPECT_STREQ(side.upper, "");
    EXPECT_STREQ(side.lower, "LOW");
    EXPECT_STREQ(side.middle, "MIDDLE12");
    // Only the low byte of an offset is kept: 300 becomes 44, and -1 becomes 255 in the next
    // check.
    EXPECT_EQ(side.xOffset, 300 & 0xFF);
    EXPECT_EQ(side.yOffset, 0xFF);
    importer::SectorDef sector;
    ASSERT_TRUE(importer::readSectorDef(found, 0, sector));
    EXPECT_EQ(sector.floorHeight, -8);
    EXPECT_STREQ(sector.floorFlat, "FLAT");
    EXPECT_STREQ(sector.ceilingFlat, "");
    EXPECT_EQ(sector.tag, 777);
    importer::LineDef line;
    // Four lines have indexes 0 to 3, so 4 is the first one past the end. The readers check both
    // ends of the range themselves, as the vertex index -1 shows.
    EXPECT_FALSE(importer::readLineDef(found, 4, line));
    importer::MapVertex vertex;
    EXPECT_FALSE(importer::readMapVertex(found, -1, vertex));
}

}  // namespace
