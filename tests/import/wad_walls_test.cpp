// Line flag translation of the WAD import's walls.
#include "import/wad_walls.h"

#include <gtest/gtest.h>

namespace {

using importer::WallPart;

// Only the top bit is set, so as an int32_t this is the lowest negative value. The rows compare it
// with texVBits as a whole, which means any other bit set there fails the test too.
constexpr int32_t MIRROR = static_cast<int32_t>(0x80000000u);
constexpr int32_t TRANSPARENT = 1 << 24;

TEST(WadWalls, LineFlagsBecomePolygonFlagsPerPart) {
    struct Row {
        uint32_t flags;
        WallPart part;
        int32_t drawFlags;
        int32_t shading;
        int32_t texV;
    };
    // Read the single-flag rows against the 138 of flags 0, which is 128 + 8 + 2. 0x01 adds 32 and
    // gives 170, 0x20 drops 8 and 2 and leaves 128, and 0x80 drops 128 and leaves 10.
    const Row rows[] = {
        {0, importer::WALL_MIDDLE, 138, 0, 0},
        {0, importer::WALL_LOWER, 138, 0, MIRROR},
        {0, importer::WALL_UPPER, 138, 0, MIRROR},
        {0x1FF, importer::WALL_LOWER, 21, 0, MIRROR},
        {0x1FF, importer::WALL_MIDDLE, 53, TRANSPARENT, 0},
        {0x1FF, importer::WALL_UPPER, 21, 0, 0},
        {0x10, importer::WALL_MIDDLE, 138, 0, 0},
        {0x18, importer::WALL_LOWER, 138, 0, MIRROR},
        {0x01, importer::WALL_MIDDLE, 170, 0, 0},
        {0x20, importer::WALL_MIDDLE, 128, 0, 0},
        {0x80, importer::WALL_MIDDLE, 10, 0, 0},
        {0x140, importer::WALL_MIDDLE, 143, 0, 0},
    };
    for (const Row& row : rows) {
        // The flags print in decimal, so a failure in the 0x1FF rows reads "flags 511".
        SCOPED_TRACE(testing::Message() << "flags " << row.flags << " part " << row.part);
        importer::WallFlags out = importer::translateLineFlags(row.flags, row.part);
        EXPECT_EQ(out.drawFlags, row.drawFlags);
        EXPECT_EQ(out.shadingBits, row.shading);
        EXPECT_EQ(out.texVBits, row.texV);
    }
}

}  // namespace
