// Counted memory: the total follows every allocation, resize and release.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "gfxutil/gfxutil.h"

namespace {

TEST(CountedMemory, AllocateResizeReleaseMoveTheTotal) {
    // The total is shared by the whole process, so each check is relative to its value at the
    // start and not to zero.
    const int32_t before = gfx::allocatedBytes;
    uint8_t* block = nullptr;
    gfx::countedAllocate(block, 1000);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(gfx::allocatedBytes, before + 1000);
    memset(block, 0x5A, 1000);

    // Called with an existing block, the same function resizes it, and the total moves by the
    // difference: 1000 bytes leave and 3000 come in.
    gfx::countedAllocate(block, 3000);
    EXPECT_EQ(gfx::allocatedBytes, before + 3000);
    EXPECT_EQ(block[999], 0x5A);  // resizing keeps the content
    memset(block, 0, 3000);

    gfx::countedAllocate(block, 10);
    EXPECT_EQ(gfx::allocatedBytes, before + 10);

    // Takes the pointer by reference and sets it to null, which is what makes the second release
    // below harmless.
    gfx::countedRelease(block);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(gfx::allocatedBytes, before);
    gfx::countedRelease(block);  // releasing none does nothing
    EXPECT_EQ(gfx::allocatedBytes, before);
}

TEST(CountedMemory, SeveralBlocksAddUp) {
    const int32_t before = gfx::allocatedBytes;
    uint16_t* a = nullptr;
    char* b = nullptr;
    char* empty = nullptr;
    gfx::countedAllocate(a, 64);
    gfx::countedAllocate(b, 4096);
    // A size of zero still yields a real block that adds nothing to the total, and it has to be
    // released like the others.
    gfx::countedAllocate(empty, 0);
    EXPECT_NE(empty, nullptr);
    EXPECT_EQ(gfx::allocatedBytes, before + 64 + 4096);
    gfx::countedRelease(a);
    EXPECT_EQ(gfx::allocatedBytes, before + 4096);
    gfx::countedRelease(b);
    gfx::countedRelease(empty);
    EXPECT_EQ(gfx::allocatedBytes, before);
}

TEST(CountedMemory, TemporaryBlocksAreNotCounted) {
    const int32_t before = gfx::allocatedBytes;
    void* block = gfx::allocTempBlock(500);
    ASSERT_NE(block, nullptr);
    memset(block, 1, 500);
    EXPECT_EQ(gfx::allocatedBytes, before);
    gfx::freeTempBlock(block);
    gfx::freeTempBlock(nullptr);
    EXPECT_EQ(gfx::allocatedBytes, before);
}

void boxToStderr(const char* caption, const char* text) {
    // EXPECT_EXIT compares its pattern with the child's stderr, so the box text is printed there.
    fprintf(stderr, "box: %s %s\n", caption, text);
}

TEST(CountedMemoryDeathTest, ImpossibleSizeEndsWithMemoryErrorAndExitZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    gfx::errorBoxHook = boxToStderr;
    // Caption and text come from the message table, which has to be filled before the failing
    // allocation asks for them.
    gfx::loadLibraryMessages();
    uint8_t* block = nullptr;
    // The failure does not return to the caller: it shows the box and ends the process with code
    // 0, hence the child process of a death test.
    EXPECT_EXIT(gfx::countedAllocate(block, -1), ::testing::ExitedWithCode(0),
                "box: MEMORY ERROR ! Not enough memory to run this application !");
}

}  // namespace
