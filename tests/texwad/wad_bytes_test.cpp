// The WAD bytes are pinned: folders of one image each give exactly the WADs whose
// hashes are recorded below (made before the tool was made faster), and a set of 536
// images of 256 x 128 with holes, more than one 16 MB output window holds, is packed
// whole with every lump byte for byte the reference encoding, back to back in scan order.
#include "reference_patch.h"
#include "texwad_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

using namespace texwad_test;

namespace {

// 64-bit FNV-1a with its standard start value and prime. Each byte is mixed in before the
// multiplication, and the pinned hashes depend on that order.
uint64_t fnv1a(const std::vector<uint8_t>& bytes)
{
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (uint8_t byte : bytes) hash = (hash ^ byte) * 0x100000001b3ULL;
    return hash;
}

// The pinned hashes rest on these exact images. The standard fixes the output of mt19937 for a
// seed, and taking remainders keeps clear of the distribution classes, whose results differ
// between libraries.
TestImage randomImage(int width, int height, int zeroPercent, unsigned seed)
{
    std::mt19937 random(seed);
    TestImage image = filledImage(width, height, 0);
    // A zero pixel uses up one draw and another pixel two, so changing zeroPercent shifts the rest
    // of the image. Nonzero pixels run from 1 to 255; 0 percent gives no zero pixel and 100
    // percent nothing else.
    for (uint8_t& pixel : image.pixels) pixel = int(random() % 100) < zeroPercent ? 0 : uint8_t(random() % 255 + 1);
    return image;
}

texwad::BmpImage asBmpImage(const TestImage& source)
{
    texwad::BmpImage image{};
    image.width = source.width;
    image.height = source.height;
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) image.pixels[y][x] = source.at(x, y);
    return image;
}

TEST(TexwadWadBytes, OneImageFoldersGiveThePinnedWads)
{
    struct Row {
        const char* what;
        std::vector<uint8_t> texture;
        std::vector<uint8_t> flat;
        uint64_t textureWad;
        uint64_t flatWad;
    };
    // The hash covers the whole file, so a change of lump order, padding or encoding shows here.
    // The two all-zero flats, one filled and one drawn at 100 percent, share one hash.
    const Row rows[] = {
        {"opaque 256x128 and a flat", makeBmp(filledImage(256, 128, 9)), makeBmp(patternImage(64, 64, 1)),
         0xd28ed1998077eeaeULL, 0x64b371e0cccd95eaULL},
        {"holes 256x128", makeBmp(patternImage(256, 128, 3)), makeBmp(filledImage(64, 64, 0)), 0x9809886a4e55c950ULL, 0x19da1f0579e8500bULL},
        {"half clear 72x65", makeBmp(randomImage(72, 65, 50, 1)), makeBmp(randomImage(64, 64, 10, 2)), 0x1c8357c9314b6474ULL,
         0x2cf62e84f0348804ULL},
        {"one row 8x1", makeBmp(filledImage(8, 1, 200)), makeBmp(randomImage(64, 64, 90, 3)), 0x512fb42e467fe122ULL, 0xcc363d67fe5a3d0bULL},
        {"top row first, 16 colours", makeBmp(randomImage(64, 40, 5, 4), true, 16),
         makeBmp(randomImage(64, 64, 0, 5), true, 16), 0xa946ecd41ed4465bULL, 0xcb1bafa7ea620407ULL},
        {"clear 256x127", makeBmp(filledImage(256, 127, 0)), makeBmp(randomImage(64, 64, 100, 6)), 0x6d1160079479de45ULL, 0x19da1f0579e8500bULL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempFolder folder;
        makeFolder(folder.path + "/textury");
        makeFolder(folder.path + "/flats");
        writeFile(folder.path + "/textury/one.bmp", row.texture);
        writeFile(folder.path + "/flats/one.bmp", row.flat);
        runTool(folder.path);
        EXPECT_EQ(fnv1a(readFile(folder.path + "/velkortx.wad")), row.textureWad);
        EXPECT_EQ(fnv1a(readFile(folder.path + "/zeredoda.wad")), row.flatWad);
    }
}

TEST(TexwadWadBytes, ManyLargeImagesArePackedWholeAsTheReferenceEncodesThem)
{
    constexpr int IMAGES = 536;
    TempFolder folder;
    makeFolder(folder.path + "/textury");
    makeFolder(folder.path + "/flats");
    std::vector<TestImage> sources;
    for (int i = 0; i < IMAGES; ++i) {
        // Odd images have the pattern and even ones random holes of 0 to 6 percent, such as 1
        // percent for image 8.
        sources.push_back(i % 2 ? patternImage(256, 128, i) : randomImage(256, 128, i % 7, unsigned(i)));
        writeFile(folder.path + "/textury/t" + std::to_string(i) + ".bmp", makeBmp(sources.back()));
    }
    std::string console = runTool(folder.path);
    // Both the refusal of an image and the failure of a WAD for want of room have this word in
    // their line.
    EXPECT_EQ(console.find("RAM"), std::string::npos);
    WadFile wad = readWad(folder.path + "/velkortx.wad");
    ASSERT_TRUE(wad.ok);
    ASSERT_EQ(wad.directory.size(), size_t(IMAGES) + 4);
    std::vector<WadLump> patches(wad.directory.begin() + 3, wad.directory.end() - 1);
    std::sort(patches.begin(), patches.end(), [](auto& a, auto& b) { return a.offset < b.offset; });
    // Makes sure the patches really reach beyond the size of one output window, the case this test
    // is for.
    ASSERT_GT(patches.back().offset + patches.back().size, texwad::OUTPUT_BUFFER_SIZE);
    int32_t next = 12;
    for (const WadLump& patch : patches) {
        SCOPED_TRACE(patch.name);
        // Lump T123 was made from image 123, so the number after the letter finds the source
        // whatever the scan order.
        std::vector<uint8_t> expected = referencePatch(asBmpImage(sources[size_t(std::stoi(patch.name.substr(1)))]));
        ASSERT_EQ(patch.offset, next);
        ASSERT_EQ(size_t(patch.size), expected.size());
        // The sizes have been found equal by now, so the comparison stays inside the expected
        // bytes.
        ASSERT_EQ(std::memcmp(wad.bytes.data() + patch.offset, expected.data(), expected.size()), 0);
        next += patch.size;
    }
    EXPECT_EQ(wad.directory[0].offset, next) << "TEXTURE1 follows the last patch";
}

} // namespace
