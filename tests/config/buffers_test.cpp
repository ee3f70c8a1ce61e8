// The long-lived buffers: sizes, the row table and the counted memory they take.
#include <gtest/gtest.h>

#include "gfxutil/gfxutil.h"
#include "config/buffers.h"

namespace {

TEST(Buffers, AllocateFillsTheRowTableAndReleaseGivesEverythingBack) {
    int32_t before = gfx::allocatedBytes;
    config::allocateViewBuffers();
    config::allocatePasteBuffer();
    ASSERT_NE(config::frameBuffer, nullptr);
    ASSERT_NE(config::itemClipboard, nullptr);
    ASSERT_NE(config::pasteTextBuffer, nullptr);
    EXPECT_EQ(gfx::allocatedBytes - before,
              304380 + 8192 + 4 + 16384);
    EXPECT_EQ(config::viewRowTable[0], config::frameBuffer + 56 + 317 * 956);
    EXPECT_EQ(config::viewRowTable[317], config::frameBuffer + 56);
    EXPECT_EQ(config::viewRowTable[100] - config::viewRowTable[101], 956);
    // The whole top row and the last byte of the block are writable.
    config::viewRowTable[0][955] = 1;
    config::frameBuffer[config::FRAME_BUFFER_BYTES - 1] = 1;
    config::releaseBuffers();
    EXPECT_EQ(gfx::allocatedBytes, before);
    EXPECT_EQ(config::frameBuffer, nullptr);
    EXPECT_EQ(config::viewRowTable[0], nullptr);
    config::releaseBuffers();  // nothing held: nothing happens
    EXPECT_EQ(gfx::allocatedBytes, before);
}

}  // namespace
