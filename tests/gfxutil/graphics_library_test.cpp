// Start-up of the library, the cursor state and the fatal error.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "gfxutil/gfxutil.h"

namespace {

// Written by recordCursor, which is a plain function pointer hook and so cannot carry its own
// state.
int cursorCalls = 0;
bool lastCursorState = false;

void recordCursor(bool shown) {
    ++cursorCalls;
    lastCursorState = shown;
}

TEST(GraphicsLibrary, InitSetsDirectoryMessagesTablesAndCursor) {
    // Spoils the entry for 90 degrees, so that finding 1 afterwards proves that the start-up
    // filled the table.
    gfx::sinTable[90] = 0.0f;
    gfx::initGraphicsLibrary();
    std::string dir = gfx::programDir;
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), gfx::PATH_SEPARATOR);
    EXPECT_STREQ(gfx::libraryMessages[gfx::MSG_MEMORY_CAPTION], "MEMORY ERROR !");
    EXPECT_FLOAT_EQ(gfx::sinTable[90], 1.0f);
    EXPECT_TRUE(gfx::cursorShown());
    EXPECT_TRUE(gfx::processorHasSimd());
}

TEST(GraphicsLibrary, CursorCallsDoNotStack) {
    gfx::cursorHook = recordCursor;
    // Brings the cursor into a known state before counting starts, because an earlier test may
    // have left it either way.
    gfx::setCursorShown(true);
    cursorCalls = 0;
    gfx::setCursorShown(true);
    EXPECT_EQ(cursorCalls, 0);
    gfx::setCursorShown(false);
    gfx::setCursorShown(false);
    // Only a change of state reaches the hook: hiding twice is one call, and a single show then
    // brings the cursor back.
    EXPECT_EQ(cursorCalls, 1);
    EXPECT_FALSE(lastCursorState);
    EXPECT_FALSE(gfx::cursorShown());
    gfx::setCursorShown(true);
    EXPECT_EQ(cursorCalls, 2);
    EXPECT_TRUE(lastCursorState);
}

void boxToStderr(const char* caption, const char* text) {
    fprintf(stderr, "box shown: %s / %s (cursor %d)\n", caption, text, gfx::cursorShown());
}

TEST(GraphicsLibraryDeathTest, FatalErrorShowsTheBoxAndExitsWithZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    gfx::errorBoxHook = boxToStderr;
    gfx::cursorHook = recordCursor;
    // Hidden first, so that the 1 printed by the box hook shows that fatalError turned the cursor
    // on before opening the box.
    gfx::setCursorShown(false);
    EXPECT_EXIT(gfx::fatalError("CAPTION", "the text"), ::testing::ExitedWithCode(0),
                "box shown: CAPTION / the text \\(cursor 1\\)");
}

}  // namespace
