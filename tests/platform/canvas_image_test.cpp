// Image blocks: header and row layout, exact round trips, nearest colours, saved files.
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "tests/platform/headless_fixture.h"

using namespace platform;

namespace {

class CanvasImageTest : public HeadlessCanvas {};

// Low byte first. The top byte is widened before the shift, since as an int a value of 128 or more
// would be shifted into the sign bit.
uint32_t read32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

void paintEveryIndex() {
    for (int y = 0; y < CANVAS_HEIGHT; y++) {
        // 7 has no factor in common with 256, so 256 neighbouring pixels of a row take each
        // palette index once. The step of 3 per row makes swapped or shifted rows visible.
        for (int x = 0; x < CANVAS_WIDTH; x++) putPixel(x, y, (x * 7 + y * 3) & 255);
    }
}

TEST_F(CanvasImageTest, BlockHasBitmapHeaderAndBottomUpPaddedRows) {
    paintEveryIndex();
    // Both edges count: 10 to 110 is 101 pixels and 20 to 69 is 50 rows. A row of 101 x 3 = 303
    // bytes is padded to 304, a multiple of 4.
    const int width = 101, height = 50, stride = 304;
    ASSERT_EQ(imageSize(10, 20, 110, 69), IMAGE_PIXELS_OFFSET + stride * height);
    std::vector<uint8_t> block(size_t(imageSize(10, 20, 110, 69)));
    getImage(10, 20, 110, 69, block.data());
    EXPECT_EQ(block[0], 'B');
    EXPECT_EQ(block[1], 'M');
    // These are the places of the BMP header: the pixel offset at 10, the width at 18, the height
    // at 22 and the bits per pixel at 28.
    EXPECT_EQ(read32(&block[10]), uint32_t(IMAGE_PIXELS_OFFSET));
    EXPECT_EQ(read32(&block[18]), uint32_t(width));
    EXPECT_EQ(read32(&block[22]), uint32_t(height));
    EXPECT_EQ(block[28], 24);
    // The rectangle's top-left pixel is the first pixel of the last row, blue first.
    uint32_t rgb = paletteEntry(pixel(10, 20));
    const uint8_t* topLeft = &block[IMAGE_PIXELS_OFFSET + (height - 1) * stride];
    EXPECT_EQ(topLeft[0], rgb & 0xFF);
    EXPECT_EQ(topLeft[1], (rgb >> 8) & 0xFF);
    EXPECT_EQ(topLeft[2], (rgb >> 16) & 0xFF);
}

TEST_F(CanvasImageTest, GetAndPutRoundTripExactlyForEveryPalette) {
    struct Row {
        const char* name;
        bool customPalette;
    };
    const Row rows[] = {{"default 3-3-2 palette", false}, {"scrambled palette", true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.customPalette) {
            // The low byte grows by 5 per entry, and 5 is odd, so the 256 entries have different
            // colours. The exact round trip needs this: two equal entries could not be told apart
            // when colours are mapped back to indices.
            for (int i = 0; i < PALETTE_SIZE; i++) setPaletteEntry(i, uint32_t(i * 0x010305 + 0x20) & 0xFFFFFF);
        }
        paintEveryIndex();
        // A copy, because canvasPixels points at the live canvas that is cleared below.
        std::vector<uint8_t> original(canvasPixels(), canvasPixels() + CANVAS_WIDTH * CANVAS_HEIGHT);
        std::vector<uint8_t> block(size_t(imageSize(0, 0, CANVAS_WIDTH - 1, CANVAS_HEIGHT - 1)));
        getImage(0, 0, CANVAS_WIDTH - 1, CANVAS_HEIGHT - 1, block.data());
        clearViewport();
        putImage(0, 0, block.data());
        EXPECT_EQ(std::memcmp(original.data(), canvasPixels(), original.size()), 0);
    }
}

TEST_F(CanvasImageTest, PutMapsForeignColoursToTheNearestEntryAndClips) {
    putPixel(0, 0, 0xFF);  // default palette: 0xFF is (252, 252, 255)
    std::vector<uint8_t> block(size_t(imageSize(0, 0, 1, 0)));
    getImage(0, 0, 1, 0, block.data());
    // Blue drops from 255 to 250, which is no palette entry, and 0xFF stays the nearest one.
    block[IMAGE_PIXELS_OFFSET] = 250;  // blue
    // Bytes 3 to 5 are the second pixel, with blue 1, green 2 and red 3: almost black, so it maps
    // to entry 0.
    block[IMAGE_PIXELS_OFFSET + 3] = 1;
    block[IMAGE_PIXELS_OFFSET + 4] = 2;
    block[IMAGE_PIXELS_OFFSET + 5] = 3;
    putImage(CANVAS_WIDTH - 1, 10, block.data());
    EXPECT_EQ(pixel(CANVAS_WIDTH - 1, 10), 0xFF);
    // One is the pixel painted at (0, 0), the other the one just put in the last column.
    EXPECT_EQ(countColour(0xFF), 2);  // the second pixel fell off the canvas
    putImage(0, 20, block.data());
    EXPECT_EQ(pixel(1, 20), 0);
}

TEST_F(CanvasImageTest, BlocksFarOffTheCanvasReadBlackAndPutNothing) {
    paintEveryIndex();
    std::vector<uint8_t> before(canvasPixels(), canvasPixels() + CANVAS_WIDTH * CANVAS_HEIGHT);
    // The viewport's corner is not 0 here: 327 added to 2147483640 passes the largest int, so the
    // offset must not be added in 32 bits.
    setViewport(327, 3, 644, 320, false);
    const int far = 2147483640;
    // From far - 3 to far is 4 pixels, in 2 rows. The block has its full size although none of it
    // lies on the canvas.
    std::vector<uint8_t> block(size_t(imageSize(far - 3, -far, far, -far + 1)));
    getImage(far - 3, -far, far, -far + 1, block.data());
    EXPECT_EQ(read32(&block[18]), 4u);
    for (size_t i = IMAGE_PIXELS_OFFSET; i < block.size(); i++) ASSERT_EQ(block[i], 0) << i;
    putImage(far, 0, block.data());
    putImage(0, far, block.data());
    putImage(-far, -far, block.data());
    EXPECT_EQ(std::memcmp(before.data(), canvasPixels(), before.size()), 0);
}

TEST_F(CanvasImageTest, SavedCanvasIsABitmapFile) {
    char path[] = "/tmp/vk_canvas_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // mkstemp creates the file and opens it. Only the name is needed, as saveCanvasImage writes by
    // path.
    close(fd);
    putPixel(0, CANVAS_HEIGHT - 1, 3);
    ASSERT_TRUE(saveCanvasImage(path));
    uint8_t* bytes = nullptr;
    int64_t size = 0;
    ASSERT_TRUE(readWholeFile(path, &bytes, &size));
    // No row padding is counted, which is right only while the canvas width is a multiple of 4.
    EXPECT_EQ(size, IMAGE_PIXELS_OFFSET + CANVAS_HEIGHT * CANVAS_WIDTH * 3);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(read32(&bytes[2]), uint32_t(size));
    EXPECT_EQ(bytes[IMAGE_PIXELS_OFFSET], paletteEntry(3) & 0xFF);  // bottom-left pixel first
    freeFileData(bytes);
    std::remove(path);
}

}  // namespace
