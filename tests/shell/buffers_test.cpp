// The long-lived buffers: sizes, the row table and the counted memory they take.
#include <gtest/gtest.h>

#include "gfxutil/gfxutil.h"
#include "shell/buffers.h"

namespace {

TEST(Buffers, AllocateFillsTheRowTableAndReleaseGivesEverythingBack) {
    int32_t before = gfx::allocatedBytes;
    shell::allocateViewBuffers();
    shell::allocatePasteBuffer();
    ASSERT_NE(shell::frameBuffer, nullptr);
    ASSERT_NE(shell::itemClipboard, nullptr);
    ASSERT_NE(shell::pasteTextBuffer, nullptr);
    EXPECT_EQ(gfx::allocatedBytes - before,
              304380 + 8192 + 4 + 16384);
    EXPECT_EQ(shell::viewRowTable[0], shell::frameBuffer + 56 + 317 * 956);
    EXPECT_EQ(shell::viewRowTable[317], shell::frameBuffer + 56);
    EXPECT_EQ(shell::viewRowTable[100] - shell::viewRowTable[101], 956);
    // The whole top row and the last byte of the block are writable.
    shell::viewRowTable[0][955] = 1;
    shell::frameBuffer[shell::FRAME_BUFFER_BYTES - 1] = 1;
    shell::releaseBuffers();
    EXPECT_EQ(gfx::allocatedBytes, before);
    EXPECT_EQ(shell::frameBuffer, nullptr);
    EXPECT_EQ(shell::viewRowTable[0], nullptr);
    shell::releaseBuffers();  // nothing held: nothing happens
    EXPECT_EQ(gfx::allocatedBytes, before);
}

}  // namespace
