// The four built-in textures: names, sizes, pixel blocks and marked thumbnails.
#include <gtest/gtest.h>

#include "content/content_store.h"
#include "gfxutil/gfxutil.h"
#include "shell/builtin_textures.h"

namespace {

struct BuiltinCase {
    int slot;
    const char* name;
    int size;
    int colour;
    int marked;  // thumbnail pixels set to 255
    // A few of the marked pixels (row, column), and one unmarked pixel of the pattern.
    int markRows[3];
    int markColumns[3];
};

TEST(BuiltinTextures, SlotsAndThumbnails) {
    const BuiltinCase cases[] = {
        {128, "*---", 32, 224, 13, {22, 22, 22}, {16, 22, 28}},
        {129, "*PLAYER", 8, 2, 32, {18, 26, 19}, {18, 26, 27}},
        {130, "*MAP", 64, 12, 93, {14, 30, 29}, {14, 30, 22}},
        {131, "*STATION", 128, 240, 59, {18, 26, 20}, {22, 28, 16}},
    };
    content::clearTextureTable(content::store);
    // Taken after the table is cleared, so the difference at the end holds just what the creation
    // allocates.
    int32_t before = gfx::allocatedBytes;
    shell::createBuiltinTextures(content::store);
    int32_t pixelBytes = 0;
    for (const BuiltinCase& c : cases) {
        SCOPED_TRACE(c.name);
        const content::Texture& t = content::store.textures[c.slot];
        char name[content::NAME_LENGTH + 1];
        content::nameText(t.name, name);
        EXPECT_STREQ(name, c.name);
        EXPECT_EQ(t.hasImage, 1);
        EXPECT_EQ(t.width, c.size);
        EXPECT_EQ(t.height, c.size);
        ASSERT_NE(t.pixels, nullptr);
        pixelBytes += c.size * c.size;
        // ASSERT stops at the first wrong pixel, where EXPECT could print up to 16384 failures for
        // the largest texture.
        for (int i = 0; i < c.size * c.size; i++) ASSERT_EQ(t.pixels[i], c.colour) << i;
        int marked = 0;
        for (int row = 0; row < content::THUMBNAIL_SIZE; row++)
            for (int column = 0; column < content::THUMBNAIL_SIZE; column++) {
                int pixel = t.thumbnail[row * content::THUMBNAIL_SIZE + column];
                // Marks can be told from the pattern because 255 is none of the four colours.
                // Pixels without a mark show the texture colour in every fourth column and 0
                // between.
                if (pixel == 255) {
                    marked++;
                    continue;
                }
                ASSERT_EQ(pixel, column % 4 == 0 ? c.colour : 0) << row << "," << column;
            }
        EXPECT_EQ(marked, c.marked);
        // The listed positions must all be marked, which fixes where the mark lies and not just
        // how many pixels it has.
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(t.thumbnail[c.markRows[k] * content::THUMBNAIL_SIZE + c.markColumns[k]], 255)
                << c.markRows[k] << "," << c.markColumns[k];
    }
    // The pixel blocks add up to 1024 + 64 + 4096 + 16384 = 21568 bytes. Thumbnails add nothing to
    // the counted memory.
    EXPECT_EQ(gfx::allocatedBytes - before, pixelBytes);
    for (int slot = 128; slot < 132; slot++) gfx::countedRelease(content::store.textures[slot].pixels);
    // The slot just before the first built-in texture must stay untouched.
    EXPECT_EQ(content::store.textures[127].hasImage, 0);
}

}  // namespace
