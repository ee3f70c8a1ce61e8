// The 3-3-2 palette colours and the shade table.
#include <gtest/gtest.h>

#include "config/palette.h"

namespace {

TEST(Palette, Colours) {
    struct ColourCase {
        int index;
        uint32_t rgb;
    };
    // An index holds red in its top three bits, green in the next three and blue in the low two.
    // 0x49 is 010 010 01: red and green 2 give 2 * 36 = 0x48 each and blue 1 gives 0x55, hence
    // 0x484855.
    const ColourCase cases[] = {
        {0, 0x000000},   {1, 0x000055},   {3, 0x0000FF},   {4, 0x002400},
        {28, 0x00FC00},  {32, 0x240000},  {224, 0xFC0000}, {0x49, 0x484855},
        {254, 0xFCFCAA}, {255, 0xFCFCFF},
    };
    config::fillPaletteRgb();
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(config::paletteRgb[c.index], c.rgb);
    }
    EXPECT_EQ(config::paletteIndex(7, 7, 3), 255);
    EXPECT_EQ(config::paletteIndex(2, 2, 1), 0x49);
}

TEST(Palette, ShadeTable) {
    struct ShadeCase {
        int level;
        int colour;
        int shaded;
    };
    // Each channel is darkened on its own and packed again. Colour 255 at level 1 goes from 7, 7,
    // 3 to 5, 5, 2, and 5 * 32 + 5 * 4 + 2 is 182.
    const ShadeCase cases[] = {
        {1, 255, 182}, {15, 255, 36}, {1, 224, 160}, {4, 224, 96}, {2, 28, 16},
        {1, 3, 2},     {4, 3, 1},     {3, 109, 36},  {7, 146, 36}, {15, 0, 0},
    };
    config::fillShadeTable();
    for (int c = 0; c < config::PALETTE_COLOURS; c++) ASSERT_EQ(config::shadeTable[0][c], c);
    for (const ShadeCase& s : cases) {
        SCOPED_TRACE(testing::Message() << "level " << s.level << " colour " << s.colour);
        EXPECT_EQ(config::shadeTable[s.level][s.colour], s.shaded);
    }
    // Darker levels never brighten a channel.
    for (int level = 1; level < config::SHADE_LEVELS; level++)
        for (int c = 0; c < config::PALETTE_COLOURS; c++) {
            // The masks cut out red, green and blue in place. Both sides keep the same bit
            // positions, so the masked values compare like the channels themselves.
            int now = config::shadeTable[level][c];
            int before = config::shadeTable[level - 1][c];
            ASSERT_LE(now & 0xE0, before & 0xE0);
            ASSERT_LE(now & 0x1C, before & 0x1C);
            ASSERT_LE(now & 0x03, before & 0x03);
        }
}

}  // namespace
