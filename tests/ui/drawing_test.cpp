// Drawing helpers, names and key polling.
#include <cstring>

#include "content/content_store.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "ui/drawing.h"
#include "ui/keyboard.h"
#include "ui/names.h"
#include "session/view_session.h"
#include "ui_fixture.h"

using namespace ui;

namespace {

// Checks the drawing helpers by the pixels they leave on the canvas, and the name and key helpers
// by what they return. Tests paint a known colour first or count a colour in a region before and
// after a call, so that drawing too much shows as well as drawing too little.
class DrawingTest : public ui_test::UiTest {};

TEST_F(DrawingTest, EmptyTextDrawsNothing) {
    // Cleared by hand so the test can see whether drawText sets it: empty text must not ask for a
    // new frame.
    view::session.frameDirty = false;
    drawText(10, 10, "", 255, -1, platform::FACE_SANS, 16, 0, 0, 0);
    EXPECT_FALSE(view::session.frameDirty);
    drawText(10, 10, "Hi", 255, -1, platform::FACE_SANS, 16, 0, 0, 0);
    EXPECT_TRUE(view::session.frameDirty);
    EXPECT_GT(countColourIn(255, 0, 0, 100, 40), 0);
}

TEST_F(DrawingTest, PanelTitleIsLeftOutWhenTooWide) {
    setMessages({{5, "A title far too wide for this panel"}, {6, "Ok"}});
    drawPanel(10, 10, 60, 60, 5);
    EXPECT_EQ(pixel(40, 15), 255);                            // title bar
    // The title bar has colour 255 and its text colour 0, so any pixel of 0 in this strip would
    // belong to a title.
    EXPECT_EQ(countColourIn(0, 11, 11, 69, 28), 0);           // no title text
    EXPECT_EQ(pixel(40, 50), 1);                              // panel fill
    drawPanel(100, 10, 60, 60, 6);
    EXPECT_GT(countColourIn(0, 101, 11, 159, 28), 0);
    // Both panels below are too small to be drawn at all, so the count of the fill colour in their
    // region must not change.
    int before = countColourIn(1, 200, 0, 300, 100);
    drawPanel(200, 10, 60, 30, 6);                            // too low for a title
    drawPanel(200, 10, 15, 60, NO_TITLE);                     // too narrow
    EXPECT_EQ(countColourIn(1, 200, 0, 300, 100), before);
}

TEST_F(DrawingTest, OneSavedRegionAtATime) {
    clearRect(0, 0, 50, 50, 7);
    ASSERT_TRUE(saveScreenRegion(0, 0, 50, 50));
    // A refused save must leave the first region intact; the restore below still brings back
    // colour 7.
    EXPECT_FALSE(saveScreenRegion(100, 100, 10, 10));
    clearRect(0, 0, 50, 50, 9);
    EXPECT_EQ(pixel(25, 25), 9);
    ASSERT_TRUE(restoreScreenRegion(0, 0));
    EXPECT_EQ(pixel(25, 25), 7);
    // Coordinates are inclusive, so the last row and column belong to the saved region.
    EXPECT_EQ(pixel(50, 50), 7);
    // A restore uses the saved region up, so a second one has nothing to draw.
    EXPECT_FALSE(restoreScreenRegion(0, 0));
}

TEST_F(DrawingTest, ClearRectIsInclusiveAndLeavesTheViewportWhole) {
    clearRect(10, 10, 12, 12, 5);
    // From 10 to 12 inclusive is three pixels each way, 3 x 3 = 9.
    EXPECT_EQ(countColourIn(5, 0, 0, 50, 50), 9);
    // A point far outside the cleared rectangle can still be drawn, so no clipping to that
    // rectangle remains.
    platform::putPixel(700, 500, 3);
    EXPECT_EQ(pixel(700, 500), 3);
    clearRectBlack(10, 10, 12, 12);
    EXPECT_EQ(countColourIn(5, 0, 0, 50, 50), 0);
}

TEST_F(DrawingTest, PadRight) {
    EXPECT_STREQ(padRight("ab", 5).chars, "ab   ");
    EXPECT_STREQ(padRight("abcdef", 3).chars, "abcdef");
    // Padding stops at the capacity of Text, whatever width is asked for.
    EXPECT_EQ(strlen(padRight("x", 1000).chars), static_cast<size_t>(TEXT_MAX_LENGTH));
}

TEST_F(DrawingTest, TextureAndSoundNames) {
    content::ContentStore& s = content::store;
    content::setName(s.textures[130].name, "*MAP");
    s.textures[130].hasImage = 1;
    content::setName(s.textures[0].name, "WALL");
    s.textures[0].hasImage = 1;
    content::setName(s.textures[1].name, "GONE");
    s.textureCount = 2;
    content::setName(s.sounds[0].name, "BANG");
    s.sounds[0].sampleHandle = 5;
    content::setName(s.sounds[1].name, "QUIET");
    s.soundCount = 2;
    struct Row { int index; const char* texture; const char* sound; };
    const Row rows[] = {
        {130, "*MAP", "???"}, {0, "WALL", "BANG"}, {1, "???", "???"}, {-1, "???", "???"},
        {132, "???", "???"}, {2, "???", "???"}, {129, "???", "???"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        EXPECT_STREQ(textureName(r.index).chars, r.texture);
        EXPECT_STREQ(soundName(r.index).chars, r.sound);
    }
}

TEST_F(DrawingTest, PollKeyReadsExtendedKeysTimes256) {
    KeyCode key = 0;
    EXPECT_FALSE(pollKey(&key));
    platform::injectKey('x');
    platform::injectKey(KEY_F1);
    // Keys come out in the order they went in, one for each call.
    ASSERT_TRUE(pollKey(&key));
    EXPECT_EQ(key, 'x');
    ASSERT_TRUE(pollKey(&key));
    EXPECT_EQ(key, KEY_F1);
    EXPECT_FALSE(pollKey(&key));
}

}  // namespace
