// Tests of patch encoding: exact column bytes for the telling shapes, and the
// computed size matching what is written for any image.
#include "texwad/patch_encoder.h"

#include "reference_patch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr uint8_t GUARD = 0xAB;

texwad::BmpImage blankImage(int width, int height)
{
    texwad::BmpImage image{};
    image.width = width;
    image.height = height;
    return image;
}

// Encodes into a buffer one byte longer than patchSize and checks that byte stays
// untouched and that the encoder reports that size.
std::vector<uint8_t> encode(const texwad::BmpImage& image)
{
    size_t size = size_t(texwad::patchSize(image));
    std::vector<uint8_t> out(size + 1, GUARD);
    EXPECT_EQ(texwad::encodePatch(image, out.data()), int64_t(size));
    EXPECT_EQ(out[size], GUARD) << "wrote past patchSize";
    out.pop_back();
    return out;
}

int32_t read32(const std::vector<uint8_t>& bytes, size_t at)
{
    int32_t value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

int16_t read16(const std::vector<uint8_t>& bytes, size_t at)
{
    int16_t value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

std::vector<uint8_t> column(const std::vector<uint8_t>& patch, int width, int x)
{
    size_t start = size_t(read32(patch, 8 + size_t(x) * 4));
    size_t end = x + 1 < width ? size_t(read32(patch, 8 + size_t(x + 1) * 4)) : patch.size();
    return std::vector<uint8_t>(patch.begin() + long(start), patch.begin() + long(end));
}

} // namespace

TEST(PatchEncoder, HeaderHoldsSizeAndOffsets)
{
    std::vector<uint8_t> patch = encode(blankImage(64, 128));
    EXPECT_EQ(read16(patch, 0), 64);
    EXPECT_EQ(read16(patch, 2), 128);
    EXPECT_EQ(read16(patch, 4), 32);
    EXPECT_EQ(read16(patch, 6), 123);
}

TEST(PatchEncoder, TransparentImageGivesEmptyColumns)
{
    std::vector<uint8_t> patch = encode(blankImage(16, 8));
    ASSERT_EQ(patch.size(), 8u + 16 * 4 + 16);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(column(patch, 16, x), std::vector<uint8_t>{0xFF}) << x;
}

TEST(PatchEncoder, FullColumnIsOnePost)
{
    texwad::BmpImage image = blankImage(256, 128);
    for (int y = 0; y < 128; ++y) std::memset(image.pixels[y], 9, 256);
    std::vector<uint8_t> patch = encode(image);
    std::vector<uint8_t> expected = {0, 128, 0};
    expected.insert(expected.end(), 128, 9);
    expected.insert(expected.end(), {0, 0xFF});
    for (int x : {0, 1, 255}) EXPECT_EQ(column(patch, 256, x), expected) << x;
    EXPECT_EQ(patch.size(), 8u + 256 * 4 + 256 * expected.size());
}

TEST(PatchEncoder, ZerosSplitPosts)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> pixels; // one column, top to bottom
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"0 5 5 0 7", {0, 5, 5, 0, 7}, {1, 2, 0, 5, 5, 0, 4, 1, 0, 7, 0, 0xFF}},
        {"3 0 0 0 4", {3, 0, 0, 0, 4}, {0, 1, 0, 3, 0, 4, 1, 0, 4, 0, 0xFF}},
        {"1 2 3 0 0", {1, 2, 3, 0, 0}, {0, 3, 0, 1, 2, 3, 0, 0xFF}},
        {"alternating", {6, 0, 6, 0, 6}, {0, 1, 0, 6, 0, 2, 1, 0, 6, 0, 4, 1, 0, 6, 0, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        texwad::BmpImage image = blankImage(8, int(c.pixels.size()));
        for (size_t y = 0; y < c.pixels.size(); ++y) image.pixels[y][3] = c.pixels[y];
        std::vector<uint8_t> patch = encode(image);
        EXPECT_EQ(column(patch, 8, 3), c.bytes);
        EXPECT_EQ(column(patch, 8, 2), std::vector<uint8_t>{0xFF});
    }
}

// Random images of every kind of density and size, down to a single row and the
// widest, tallest image: the encoder writes exactly the reference bytes, and the
// computed size holds for them. Pixels past the image's width and height
// hold junk, which must not leak into the patch.
TEST(PatchEncoder, MatchesTheReferenceOnRandomImages)
{
    struct Density {
        const char* what;
        int zeroPercent;
    };
    const Density densities[] = {{"opaque", 0}, {"few holes", 3}, {"half", 50}, {"mostly clear", 95}, {"clear", 100}};
    const int sizes[][2] = {{8, 1}, {8, 2}, {16, 7}, {64, 64}, {72, 65}, {128, 63}, {256, 128}, {256, 127}, {8, 128}};
    std::mt19937 random(22);
    for (const Density& density : densities)
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::string(density.what) + " " + std::to_string(size[0]) + "x" + std::to_string(size[1]));
            texwad::BmpImage image = blankImage(size[0], size[1]);
            for (auto& row : image.pixels)
                for (uint8_t& pixel : row) pixel = uint8_t(random() % 255 + 1);
            for (int y = 0; y < size[1]; ++y)
                for (int x = 0; x < size[0]; ++x)
                    if (int(random() % 100) < density.zeroPercent) image.pixels[y][x] = 0;
            std::vector<uint8_t> expected = texwad_test::referencePatch(image);
            EXPECT_EQ(encode(image), expected);
        }
}
