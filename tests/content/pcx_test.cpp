// PCX decoding and texture images: header checks, runs that would overflow a plane
// line, truncated data, texel conversion, the texture size and name rules, duplicates,
// thumbnails, releasing, and a 24-bit PCX written by ImageMagick when it is installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "content/pcx.h"
#include "content/texture_images.h"
#include "content_fixture.h"

namespace content_test {
namespace {

using namespace content;

// Splits the picture at column 2 and row 2 into white, blue, red and green, clockwise from the top
// left except that red is bottom left and green bottom right. The split does not scale with the
// size: an 8 x 8 picture gets only two white columns and is mostly green.
Rgb quadrants(int x, int y) {
    if (y < 2) return x < 2 ? Rgb{255, 255, 255} : Rgb{0, 0, 255};
    return x < 2 ? Rgb{255, 0, 0} : Rgb{0, 255, 0};
}

TEST(PcxDecode, PlanesCombineIntoFiveSixFivePixels) {
    Bytes file = makePcx(4, 4, quadrants);
    gfx::ImageBuffer image{};
    int32_t width = 0;
    ASSERT_TRUE(decodePcx(file.data(), static_cast<int64_t>(file.size()), image, &width));
    EXPECT_EQ(width, 4);
    EXPECT_EQ(image.height, 4);
    // Pixels are indexed with image.width as the row stride. Index 3 is the blue corner (0x001F),
    // 2 * width is the first red pixel (0xF800) and 3 * width + 3 is the green corner (0x07E0), so
    // a mix-up of planes or rows shows in at least one of them.
    EXPECT_EQ(image.pixels[0], 0xFFFF);
    EXPECT_EQ(image.pixels[3], 0x001F);
    EXPECT_EQ(image.pixels[2 * image.width], 0xF800);
    EXPECT_EQ(image.pixels[3 * image.width + 3], 0x07E0);
    gfx::releaseImageBuffer(image);
}

TEST(PcxDecode, RunPastTheLineEndIsCutAtTheLine) {
    // 2 x 1 image; the red line is one run of 63 values, far longer than the line.
    Bytes file = makePcx(2, 1, [](int, int) { return Rgb{0, 0, 0}; });
    // Keeps the 128-byte header for a 2 x 1 picture and drops the generated pixel data, so that
    // the hand-made runs below take its place.
    file.resize(128);
    // A byte with its two top bits set is a run whose length is in the low six bits: 0xFF gives 63
    // times 0xF8 for red, 0xC2 0x00 gives two zeros for green and 0xC2 0xFC gives two values for
    // blue. Both 0xF8 and 0xFC shift down to 31, a full five-bit channel.
    const uint8_t data[] = {0xFF, 0xF8, 0xC2, 0x00, 0xC2, 0xFC};
    file.insert(file.end(), data, data + sizeof data);
    gfx::ImageBuffer image{};
    ASSERT_TRUE(decodePcx(file.data(), static_cast<int64_t>(file.size()), image));
    // The cut run does not spill into the green line: green comes from its own data.
    EXPECT_EQ(image.pixels[0], 0xF800 | 0x001F);
    // The second pixel must match the first: if the 61 surplus red values ran on, green would no
    // longer be zero.
    EXPECT_EQ(image.pixels[1], 0xF800 | 0x001F);
    gfx::releaseImageBuffer(image);
}

TEST(PcxDecode, MalformedFilesAreRefused) {
    // Each row damages its own fresh copy of a valid 4 x 4 file, so one refusal cannot hide behind
    // the damage of another row. Lambdas without captures convert to the plain function pointer.
    struct Row {
        const char* name;
        void (*damage)(Bytes&);
    };
    // Offsets are those of the PCX header, with 16-bit fields stored low byte first. Byte 4 is the
    // low half of xMin, byte 9 the high half of xMax, which becomes at least 0xFF00 or 65280, byte
    // 65 the plane count and bytes 66 and 67 the bytes per line.
    const Row rows[] = {
        {"truncated pixel data", [](Bytes& b) { b.resize(b.size() - 3); }},
        {"header only", [](Bytes& b) { b.resize(128); }},
        {"short header", [](Bytes& b) { b.resize(100); }},
        {"manufacturer", [](Bytes& b) { b[0] = 11; }},
        {"encoding", [](Bytes& b) { b[2] = 0; }},
        {"eight-bit planes", [](Bytes& b) { b[65] = 1; }},
        {"xMax below xMin", [](Bytes& b) { b[4] = 9; }},
        {"too large", [](Bytes& b) { b[9] = 0xFF; }},
        {"no bytes per line", [](Bytes& b) { b[66] = b[67] = 0; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bytes file = makePcx(4, 4, quadrants);
        row.damage(file);
        gfx::ImageBuffer image{};
        EXPECT_FALSE(decodePcx(file.data(), static_cast<int64_t>(file.size()), image));
        // A refused decode must not leave a buffer behind, because callers such as this loop do
        // not release after a failure.
        EXPECT_FALSE(image.allocated);
    }
}

TEST(PcxDecode, TexelsTakeTheTopBitsOfEachColour) {
    struct Row {
        uint16_t pixel;
        uint8_t texel;
    };
    // A texel holds three bits of red, three of green and two of blue, from the top down. Full
    // blue 0x001F therefore becomes 3, full red 0xF800 becomes 0xE0 and full green 0x07E0 becomes
    // 0x1C.
    const Row rows[] = {{0xFFFF, 255}, {0x001F, 3}, {0xF800, 0xE0}, {0x07E0, 0x1C}, {0x0000, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pixel);
        EXPECT_EQ(pixelToTexel(row.pixel), row.texel);
    }
}

using TextureImages = ContentFiles;

TEST_F(TextureImages, OnlySquarePowerOfTwoSidesFrom8To256) {
    struct Row {
        int width, height;
        bool accepted;
    };
    // 8 and 256 are the inclusive limits. 64 x 32 fails for not being square, 512 and 4 for lying
    // outside the limits, and 12 x 12 lies inside them but is no power of two.
    const Row rows[] = {{64, 32, false}, {256, 256, true}, {512, 512, false},
                        {8, 8, true},    {4, 4, false},    {12, 12, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
        // The rows overwrite the same file and load the same name, so nothing may stay loaded from
        // one row to the next.
        writeFile(at("GRAFIKA/SIZE.pcx"), makePcx(row.width, row.height, quadrants));
        int slot = loadTextureImage("SIZE");
        EXPECT_EQ(slot >= 0, row.accepted);
        if (slot >= 0) {
            EXPECT_EQ(store.textures[slot].width, row.width);
            // Without this the next row would be refused as a duplicate name whatever its size,
            // and the count check below would fail.
            releaseAllTextures();
        }
        EXPECT_EQ(store.textureCount, 0);
    }
}

TEST_F(TextureImages, TexelsNameAndThumbnail) {
    // The colours split at 4 here, in the middle of the 8 x 8 picture, because the shared helper
    // always splits at 2.
    writeFile(at("GRAFIKA/QUAD.pcx"), makePcx(8, 8, [](int x, int y) {
                  return y < 4 ? (x < 4 ? Rgb{255, 255, 255} : Rgb{0, 0, 255})
                               : (x < 4 ? Rgb{255, 0, 0} : Rgb{0, 255, 0});
              }));
    // The request differs from the file name in the case of both name and extension, and still has
    // to find the file.
    ASSERT_EQ(loadTextureImage("quad.PCX"), 0);
    const Texture& t = store.textures[0];
    // Names hold at most eight characters; the ninth place is for the terminating zero.
    char name[9];
    nameText(t.name, name);
    EXPECT_STREQ(name, "QUAD");
    EXPECT_EQ(t.hasImage, 1);
    EXPECT_EQ(t.animated, 0);
    // These are one-byte texels in row order with a stride of 8: index 7 is the right end of the
    // first row (blue), 56 the left end of the last row (red) and 63 the last texel (green).
    EXPECT_EQ(t.pixels[0], 255);
    EXPECT_EQ(t.pixels[7], 3);
    EXPECT_EQ(t.pixels[8 * 7], 0xE0);
    EXPECT_EQ(t.pixels[63], 0x1C);
    // Thumbnail entry (y, x) samples row y * 8 / 44, column x * 8 / 44.
    EXPECT_EQ(t.thumbnail[0], 255);
    EXPECT_EQ(t.thumbnail[21], 255);   // column 21 * 8 / 44 = 3
    EXPECT_EQ(t.thumbnail[22], 3);     // column 4
    // The thumbnail is 44 x 44, and its last entry samples row and column 43 * 8 / 44 = 7, so the
    // integer division never reaches past the picture.
    EXPECT_EQ(t.thumbnail[43 * 44 + 43], 0x1C);
    EXPECT_EQ(store.textureCount, 1);
}

TEST_F(TextureImages, AnimationFramesAndNames) {
    writeTexture("ANIM/FIRE3.pcx", 16);
    writeTexture("ANIM/SMOKE.pcx", 16);
    writeTexture("LONGTEXTURENAME.pcx", 16);
    struct Row {
        const char* load;
        const char* stored;
        int animated;
    };
    // FIRE3 loses its final digit and counts as animated, while SMOKE from the same directory does
    // not, so the digit decides and not the directory. The stored name also drops the directory
    // and is cut to eight characters, as LONGTEXT shows.
    const Row rows[] = {{"ANIM\\FIRE3", "FIRE", 1},
                        {"ANIM\\SMOKE", "SMOKE", 0},
                        {"longtexturename", "LONGTEXT", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.load);
        int slot = loadTextureImage(row.load);
        ASSERT_GE(slot, 0);
        char name[9];
        nameText(store.textures[slot].name, name);
        EXPECT_STREQ(name, row.stored);
        EXPECT_EQ(store.textures[slot].animated, row.animated);
    }
}

TEST_F(TextureImages, RefusedLoadsChangeNothing) {
    writeTexture("WALL.pcx", 32);
    ASSERT_EQ(loadTextureImage("WALL"), 0);
    // A plain copy of the struct, so the later memcmp covers the pixels pointer too: a refused
    // load that replaced the block would be noticed even with equal texels.
    Texture before = store.textures[0];
    // The first two are duplicates, one of them spelt in another case and with its extension. The
    // last three are paths that climb out of the texture directory or start at the root, with
    // either kind of slash.
    const char* refused[] = {"WALL", "wall.pcx", "", "MISSING", "../GRAFIKA/WALL",
                             "/etc/passwd", "ANIM\\..\\..\\WALL"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(loadTextureImage(name), -1);
        EXPECT_EQ(store.textureCount, 1);
        EXPECT_EQ(store.textures[1].hasImage, 0);
        EXPECT_EQ(memcmp(&store.textures[0], &before, sizeof(Texture)), 0);
    }
    // Naming a free slot does not get round the duplicate rule, and slot 5 must stay without a
    // pixel block.
    EXPECT_EQ(loadTextureImage("WALL", 5), -1);
    EXPECT_EQ(store.textures[5].pixels, nullptr);
}

TEST_F(TextureImages, GivenSlotAndReleaseAll) {
    writeTexture("A.pcx", 8);
    writeTexture("B.pcx", 8);
    ASSERT_EQ(loadTextureImage("A", 3), 3);
    // The count is the highest used slot plus one, so filling slot 3 of an empty table gives 4
    // although slots 0 to 2 are still free.
    EXPECT_EQ(store.textureCount, 4);
    // Without a given slot the load takes the first free one, here the gap at 0.
    ASSERT_EQ(loadTextureImage("B"), 0);
    // Polygon 0 refers to a texture that is about to go. The release has to move it to the first
    // built-in texture and zero its texture offsets, or it would point at an empty slot.
    store.polygons[0].textureIndex = 3;
    store.polygons[0].texU = 12;
    store.polygons[0].texV = 8;
    store.polygonCount = 1;
    releaseAllTextures();
    EXPECT_EQ(store.textureCount, 0);
    EXPECT_EQ(store.textures[3].hasImage, 0);
    EXPECT_EQ(store.textures[3].pixels, nullptr);
    EXPECT_EQ(store.polygons[0].textureIndex, FIRST_BUILTIN_TEXTURE);
    EXPECT_EQ(store.polygons[0].texU, 0);
    EXPECT_EQ(store.polygons[0].texV, 0);
    // Polygon 1 lies beyond polygonCount and must keep its free mark; giving it a texture index
    // would make the slot look used.
    EXPECT_EQ(store.polygons[1].textureIndex, FREE_TEXTURE_INDEX);
}

bool imageMagickPresent() {
    FILE* p = popen("convert -version 2>/dev/null", "r");
    if (p == nullptr) return false;
    char line[256] = {};
    // Looks for the word in the first output line instead of trusting that a command named convert
    // exists, since other programs carry that name. The strstr is reached only when a line was
    // read.
    bool found = fgets(line, sizeof line, p) != nullptr && strstr(line, "ImageMagick") != nullptr;
    pclose(p);
    return found;
}

TEST_F(TextureImages, TwentyFourBitPcxWrittenByImageMagick) {
    if (!imageMagickPresent()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    // A 16 x 16 PPM with a different colour in every pixel, converted to PCX.
    const char header[] = "P6\n16 16\n255\n";
    Bytes ppm(header, header + strlen(header));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The largest values are 15 * 16 = 240 and 30 * 8 = 240, so none wraps in a byte. Red
            // follows x and green follows y, which exposes swapped axes or planes.
            ppm.push_back(static_cast<uint8_t>(x * 16));
            ppm.push_back(static_cast<uint8_t>(y * 16));
            ppm.push_back(static_cast<uint8_t>((x + y) * 8));
        }
    }
    writeFile(at("source.ppm"), ppm);
    // TrueColor asks for three colour planes; otherwise the writer may choose a palette for so few
    // colours. The quotes keep paths with spaces whole for the shell.
    std::string command = "convert '" + at("source.ppm") + "' -type TrueColor '" +
                          at("GRAFIKA/MAGICK.pcx") + "'";
    ASSERT_EQ(system(command.c_str()), 0);
    ASSERT_EQ(loadTextureImage("MAGICK"), 0);
    const Texture& t = store.textures[0];
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            int r = x * 16, g = y * 16, b = (x + y) * 8;
            // Packs the source colour to 5-6-5 bits as the decoder should. For x = 3, y = 5 the
            // colour 48, 80, 64 gives 0x3288, and the texel is 0x29. pixelToTexel is used on the
            // expected side, so this loop tests the decoding while the conversion has its own
            // test.
            uint16_t pixel = static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
            ASSERT_EQ(t.pixels[y * 16 + x], pixelToTexel(pixel));
        }
    }
}

}  // namespace
}  // namespace content_test
