// Image buffers: derived fields, counted pixel block, clearing and filling.
#include <gtest/gtest.h>

#include <cstring>

#include "gfxutil/gfxutil.h"

namespace {

TEST(ImageBuffer, DerivedFieldsFollowWidthAndHeight) {
    struct Row {
        int32_t width, height;
        int32_t evenWidth, lastColumn, halfWidth, rowBytes, byteSize, halfHeight, lastRow;
    };
    // Width is rounded up to an even number and the other fields follow from that: 45 becomes 46,
    // with 46 * 2 = 92 bytes per row and 92 * 20 = 1840 in all. Half the height rounds down. For 0
    // x 0 the last column and row are -1, and the buffer still owns a block.
    const Row rows[] = {
        {45, 20, 46, 45, 23, 92, 1840, 10, 19},
        {64, 64, 64, 63, 32, 128, 8192, 32, 63},
        {1, 1, 2, 1, 1, 4, 4, 0, 0},
        {2, 3, 2, 1, 1, 4, 12, 1, 2},
        {0, 0, 0, -1, 0, 0, 0, 0, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << " x " << row.height);
        const int32_t before = gfx::allocatedBytes;
        // Must start zeroed: creating releases an older block when the buffer says it has one, so
        // a stray flag would free a stray pointer.
        gfx::ImageBuffer buffer{};
        gfx::createImageBuffer(buffer, row.width, row.height, true);
        EXPECT_TRUE(buffer.allocated);
        EXPECT_NE(buffer.pixels, nullptr);
        EXPECT_EQ(buffer.width, row.evenWidth);
        EXPECT_EQ(buffer.lastColumn, row.lastColumn);
        EXPECT_EQ(buffer.halfWidth, row.halfWidth);
        EXPECT_EQ(buffer.rowBytes, row.rowBytes);
        EXPECT_EQ(buffer.byteSize, row.byteSize);
        EXPECT_EQ(buffer.height, row.height);
        EXPECT_EQ(buffer.halfHeight, row.halfHeight);
        EXPECT_EQ(buffer.lastRow, row.lastRow);
        EXPECT_EQ(gfx::allocatedBytes, before + row.byteSize);
        for (int32_t i = 0; i < row.byteSize / 2; ++i) ASSERT_EQ(buffer.pixels[i], 0) << i;
        gfx::releaseImageBuffer(buffer);
        EXPECT_FALSE(buffer.allocated);
        EXPECT_EQ(gfx::allocatedBytes, before);
    }
}

TEST(ImageBuffer, CreatingAgainReleasesTheOldBlock) {
    const int32_t before = gfx::allocatedBytes;
    gfx::ImageBuffer buffer{};
    gfx::createImageBuffer(buffer, 16, 16, false);
    gfx::createImageBuffer(buffer, 8, 2, false);
    // Only the second picture counts, 8 * 2 pixels of two bytes each, which is 32.
    EXPECT_EQ(gfx::allocatedBytes, before + 32);
    gfx::releaseImageBuffer(buffer);
    gfx::releaseImageBuffer(buffer);  // a second release does nothing
    EXPECT_EQ(gfx::allocatedBytes, before);
}

// Every size from 0 to 20 bytes, on a block of exactly that size so that a write past
// the end shows under the address sanitizer.
TEST(ImageBuffer, FillWritesTheValueIntoEveryPixelOfAnySize) {
    const uint16_t value = 0xA1B2;
    for (int32_t size = 0; size <= 20; ++size) {
        SCOPED_TRACE(size);
        gfx::ImageBuffer buffer{};
        // Built by hand because createImageBuffer rounds the width up and gives only multiples of
        // four bytes, never the odd sizes tested here.
        gfx::countedAllocate(buffer.pixels, size);
        // Marks the block as owned, so that releaseImageBuffer gives it back and the total stays
        // balanced.
        buffer.allocated = true;
        buffer.byteSize = size;
        memset(buffer.pixels, 0, static_cast<size_t>(size));
        gfx::fillImageBuffer(buffer, value);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(buffer.pixels);
        // Visits whole pixels only. With size 5 it checks bytes 0 to 3 and leaves byte 4 to the
        // odd case below.
        for (int32_t i = 0; i + 1 < size; i += 2) {
            uint16_t pixel;
            memcpy(&pixel, bytes + i, 2);
            EXPECT_EQ(pixel, value) << "byte " << i;
        }
        if (size % 2 == 1) {
            // The odd last byte gets the low half of 0xA1B2, which comes first in memory on a
            // little-endian machine.
            EXPECT_EQ(bytes[size - 1], 0xB2);
        }
        gfx::releaseImageBuffer(buffer);
    }
}

TEST(ImageBuffer, FillOfCreatedBuffer) {
    gfx::ImageBuffer buffer{};
    gfx::createImageBuffer(buffer, 45, 3, false);
    gfx::fillImageBuffer(buffer, 0xF800);
    // Runs over 46 * 3 = 138 pixels, so the column added by rounding 45 up must be filled too.
    for (int32_t i = 0; i < buffer.byteSize / 2; ++i) ASSERT_EQ(buffer.pixels[i], 0xF800) << i;
    gfx::releaseImageBuffer(buffer);
}

}  // namespace
