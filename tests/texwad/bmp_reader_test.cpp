// Tests of the BMP reader: accepted images land top row first, every malformed
// header or body is refused with its console word.
#include "texwad/bmp_reader.h"

#include "texwad_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace texwad_test;

namespace {

// Holds the outcome of one read. The word is a copy in a std::string, so EXPECT_EQ compares text
// and not pointers. An empty word alone does not mean success: some refusals have none, which is
// why ok is kept beside it.
struct ReadResult {
    bool ok;
    std::string word;
};

// Goes through a real file because loadBmp takes a path. The image belongs to the caller, which
// may pass the same one to several reads.
ReadResult readBytes(const TempFolder& folder, const std::vector<uint8_t>& bytes, texwad::BmpImage& image)
{
    std::string path = folder.path + "/image.bmp";
    writeFile(path, bytes);
    texwad::BmpFailure failure = texwad::loadBmp(path.c_str(), image);
    return {failure == texwad::BmpFailure::NONE, texwad::bmpFailureWord(failure)};
}

void expectPixels(const texwad::BmpImage& read, const TestImage& source)
{
    // The sizes are asserted before the loops, which take their bounds from source. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(read.width, source.width);
    ASSERT_EQ(read.height, source.height);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) ASSERT_EQ(read.pixels[y][x], source.at(x, y)) << x << "," << y;
}

void set32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    // Lowest byte first, the byte order of BMP header fields: 0x80000000 is stored as 00 00 00 80.
    for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}

} // namespace

TEST(BmpReader, ReadsBothRowOrdersTopRowFirst)
{
    TempFolder folder;
    texwad::BmpImage image{};
    TestImage source = patternImage(16, 5, 3);
    for (bool topFirst : {false, true}) {
        SCOPED_TRACE(topFirst ? "stored top row first" : "stored bottom row first");
        ReadResult result = readBytes(folder, makeBmp(source, topFirst), image);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.word, "");
        expectPixels(image, source);
    }
}

// The pixels start behind the counted colour table, whatever the header's
// pixel-data offset claims.
TEST(BmpReader, SkipsTheColourTableItsHeaderCounts)
{
    TempFolder folder;
    texwad::BmpImage image{};
    TestImage source = patternImage(8, 3, 1);
    // With 16 colours the table ends at 54 + 64 = 118, the true start of the pixels. The other two
    // offsets are false: 0 points at the signature, and 1078 is where the pixels would start
    // behind a full table of 256 colours.
    for (uint32_t dataOffset : {54u + 16 * 4, 0u, 54u + 256 * 4}) {
        SCOPED_TRACE(dataOffset);
        std::vector<uint8_t> bytes = makeBmp(source, false, 16);
        set32(bytes, 10, dataOffset);
        ReadResult result = readBytes(folder, bytes, image);
        EXPECT_TRUE(result.ok);
        expectPixels(image, source);
    }
}

TEST(BmpReader, AcceptsTheLargestSize)
{
    TempFolder folder;
    texwad::BmpImage image{};
    // The height is the last one accepted: the table of malformed files has 129 refused.
    TestImage source = patternImage(256, 128, 2);
    EXPECT_TRUE(readBytes(folder, makeBmp(source), image).ok);
    expectPixels(image, source);
}

TEST(BmpReader, RefusesMalformedFilesWithTheirWord)
{
    using Edit = std::function<void(std::vector<uint8_t>&)>;
    // The edit takes the bytes by reference because it may change their number as well as their
    // values.
    struct Case {
        const char* what;
        Edit edit;
        const char* word;
    };
    // Captures by value, since the returned Edit runs after this call has ended and its parameters
    // are gone.
    auto field32 = [](size_t at, uint32_t value) { return Edit([=](auto& b) { set32(b, at, value); }); };
    auto field16 = [](size_t at, uint16_t value) {
        return Edit([=](auto& b) { b[at] = uint8_t(value); b[at + 1] = uint8_t(value >> 8); });
    };
    // Cases that cut the body also rewrite the size field at offset 2. The 16 x 4 image takes 54 +
    // 1024 + 64 = 1142 bytes; without its last byte it has 1141, and a field still saying 1142
    // would give "Header" instead of "Read". Height 5 needs 80 pixel bytes where 64 exist. A count
    // of 0xFFFFFFFF colours at 4 bytes each exceeds 32 bits, so a wrapped product would look
    // small.
    const Case cases[] = {
        {"empty file", [](auto& b) { b.clear(); }, ""},
        {"53-byte header", [](auto& b) { b.resize(53); }, ""},
        {"signature BA", [](auto& b) { b[1] = 'A'; }, "Header"},
        {"size field one more", [](auto& b) { set32(b, 2, uint32_t(b.size() + 1)); }, "Header"},
        {"size field one less", [](auto& b) { set32(b, 2, uint32_t(b.size() - 1)); }, "Header"},
        {"information header 12", field32(14, 12), "Header"},
        {"information header 124", field32(14, 124), "Header"},
        {"width 0", field32(18, 0), "Format"},
        {"width 250", field32(18, 250), "Format"},
        {"width 264", field32(18, 264), "Format"},
        {"width -2147483648", field32(18, 0x80000000u), "Format"},
        {"height 0", field32(22, 0), "Format"},
        {"height 129", field32(22, 129), "Format"},
        {"height -129", field32(22, uint32_t(-129)), "Format"},
        {"planes 2", field16(26, 2), "Format"},
        {"4-bit depth", field16(28, 4), "Format"},
        {"24-bit depth", field16(28, 24), "Format"},
        {"RLE8 compression", field32(30, 1), "Format"},
        {"last row short", [](auto& b) { b.pop_back(); set32(b, 2, uint32_t(b.size())); }, "Read"},
        {"no pixel rows", [](auto& b) { b.resize(54 + 1024); set32(b, 2, uint32_t(b.size())); }, "Read"},
        {"colour table beyond the file", field32(46, 0xFFFFFFFFu), "Read"},
        {"height larger than the rows", field32(22, 5), "Read"},
    };
    TempFolder folder;
    texwad::BmpImage image{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so that each file carries only its own defect.
        std::vector<uint8_t> bytes = makeBmp(patternImage(16, 4, 5));
        c.edit(bytes);
        ReadResult result = readBytes(folder, bytes, image);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.word, c.word);
    }
}

TEST(BmpReader, MissingFileSaysOpen)
{
    TempFolder folder;
    texwad::BmpImage image{};
    // Calls loadBmp directly because readBytes would create the file first.
    texwad::BmpFailure failure = texwad::loadBmp((folder.path + "/absent.bmp").c_str(), image);
    EXPECT_NE(failure, texwad::BmpFailure::NONE);
    EXPECT_EQ(std::string(texwad::bmpFailureWord(failure)), "Open");
}

// Random damage to header bytes and length: whatever comes, the reader either
// refuses the file or returns an image within the accepted sizes.
TEST(BmpReader, SurvivesDamagedFiles)
{
    TempFolder folder;
    texwad::BmpImage image{};
    // The fixed seed repeats the same damage on each run, so a failing round can be reproduced.
    std::mt19937 random(1234);
    const std::vector<uint8_t> good = makeBmp(patternImage(32, 8, 2));
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> bytes = good;
        // Must come before the cut below: the index runs up to 53 and needs the whole header
        // present. The same byte may be hit twice.
        for (int k = 0; k < 4; ++k) bytes[random() % 54] = uint8_t(random());
        // The remainder is below the current size, so this always shortens the file, possibly to
        // nothing.
        if (random() % 2) bytes.resize(random() % bytes.size());
        if (random() % 2) set32(bytes, 2, uint32_t(bytes.size()));
        // Puts back the low byte of the bit depth in some rounds, so that damage there does not
        // end the read before later checks are reached.
        if (bytes.size() >= 30 && random() % 2) bytes[28] = 8;
        ReadResult result = readBytes(folder, bytes, image);
        // A refusal is a valid result here, whatever its word; only accepted images have sizes to
        // check.
        if (!result.ok) continue;
        SCOPED_TRACE(round);
        EXPECT_GE(image.width, 1);
        EXPECT_LE(image.width, texwad::MAX_IMAGE_WIDTH);
        EXPECT_GE(image.height, 1);
        EXPECT_LE(image.height, texwad::MAX_IMAGE_HEIGHT);
    }
}
