// Text: metrics of the faces, justification, direction, Windows-1252 and the cell fill.
#include "tests/platform/headless_fixture.h"

using namespace platform;

namespace {

// Draws short strings on the headless canvas and checks that the measured width and height agree
// with the pixels that appear. Every drawing goes through drawAt, which clears the whole canvas
// first, so the ink box it returns belongs to that one string. Face, direction, height and
// justification are platform state that lasts between calls, so a test sets them before it
// measures or draws.
class TextTest : public HeadlessCanvas {
protected:
    // The viewport is set to the full canvas before the clear, so that no ink from an earlier call
    // survives at the edges. Style, justification and text background stay as the test set them.
    InkBox drawAt(int x, int y, const char* text) {
        setBackgroundColour(0);
        setViewport(0, 0, CANVAS_WIDTH - 1, CANVAS_HEIGHT - 1, false);
        clearViewport();
        setColour(15);
        outTextXY(x, y, text);
        return ink();
    }
};

TEST_F(TextTest, WidthsGrowAndFixedFacesHaveFixedPitch) {
    setTextStyle(FACE_FIXED, TEXT_HORIZONTAL, 16);
    EXPECT_LT(textWidth("A"), textWidth("AB"));
    EXPECT_LT(textWidth("AB"), textWidth("ABCDEF"));
    // Four narrow and four wide letters measure the same only if the advance does not depend on
    // the letter.
    EXPECT_EQ(textWidth("iiii"), textWidth("WWWW"));
    EXPECT_EQ(textWidth(""), 0);
    setTextStyle(FACE_CONSOLE, TEXT_HORIZONTAL, 16);
    EXPECT_EQ(textWidth("iiii"), textWidth("WWWW"));
    setTextStyle(FACE_SANS, TEXT_HORIZONTAL, 16);
    EXPECT_LT(textWidth("iiii"), textWidth("WWWW"));
    int regular = textWidth("Wide text");
    setTextStyle(FACE_SANS + FACE_BOLD, TEXT_HORIZONTAL, 16);
    EXPECT_GT(textWidth("Wide text"), regular);
}

TEST_F(TextTest, SmallHeightsCountInUnitsOfEightPixels) {
    struct Row {
        int height;
        int cell;  // textHeight of the fixed face
    };
    // Heights 1, 2 and 5 are multiplied by 8, while 16 and 24 are already pixels. So 2 and 16 both
    // give a cell of 16.
    const Row rows[] = {{1, 8}, {2, 16}, {5, 40}, {16, 16}, {24, 24}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.height);
        setTextStyle(FACE_FIXED, TEXT_HORIZONTAL, r.height);
        EXPECT_EQ(textHeight("X"), r.cell);
    }
}

TEST_F(TextTest, InkStaysInsideTheMeasuredCell) {
    const int faces[] = {FACE_FIXED, FACE_SANS, FACE_CONSOLE, FACE_FIXED + FACE_BOLD, FACE_SANS + FACE_BOLD,
                         FACE_CONSOLE + FACE_BOLD};
    const int heights[] = {1, 2, 10, 12, 16, 20, 24};
    // The letters reach for the cell's edges: descenders and an underscore below, a ring above and
    // a cedilla below in the Windows-1252 bytes C5 and C7, and a trailing space that adds width
    // without ink.
    const char* texts[] = {"Tyj_", "g\xC5\xC7", "fj|", "Mmi "};
    const int x = 100, y = 100;
    for (int face : faces) {
        for (int height : heights) {
            for (const char* text : texts) {
                SCOPED_TRACE(testing::Message() << "face " << face << " height " << height << " text " << text);
                setTextStyle(face, TEXT_HORIZONTAL, height);
                setTextJustify(JUSTIFY_LEFT, JUSTIFY_TOP);
                int width = textWidth(text), cell = textHeight(text);
                EXPECT_EQ(cell, height <= 5 ? height * TEXT_HEIGHT_UNIT : height);
                InkBox box = drawAt(x, y, text);
                // Without ink the box has no meaningful edges, so the test stops here.
                ASSERT_GT(box.count, 0);
                EXPECT_GE(box.minX, x);
                // The cell is half open: with x = 100 and a width of 40, the last column allowed
                // is 139.
                EXPECT_LT(box.maxX, x + width);
                EXPECT_GE(box.minY, y);
                EXPECT_LT(box.maxY, y + cell);
            }
        }
    }
}

TEST_F(TextTest, JustificationPlacesTheInkAroundThePoint) {
    struct Row {
        const char* name;
        int horizontal, vertical;
    };
    const Row rows[] = {
        {"left top", JUSTIFY_LEFT, JUSTIFY_TOP},          {"centre top", JUSTIFY_CENTRE, JUSTIFY_TOP},
        {"right top", JUSTIFY_RIGHT, JUSTIFY_TOP},        {"left bottom", JUSTIFY_LEFT, JUSTIFY_BOTTOM},
        {"left baseline", JUSTIFY_LEFT, JUSTIFY_BASELINE},
    };
    const int x = 300, y = 200;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        setTextStyle(FACE_SANS, TEXT_HORIZONTAL, 24);
        setTextJustify(r.horizontal, r.vertical);
        int width = textWidth("HHHH"), height = textHeight("HHHH");
        InkBox box = drawAt(x, y, "HHHH");
        ASSERT_GT(box.count, 0);
        if (r.horizontal == JUSTIFY_LEFT) {
            EXPECT_GE(box.minX, x);
            // The string is four equal letters, so a quarter of the width is one letter: the ink
            // must begin within the first.
            EXPECT_LT(box.minX, x + width / 4);
        } else if (r.horizontal == JUSTIFY_CENTRE) {
            // The tolerance covers uneven margins beside the letters and the halves lost in
            // integer division.
            EXPECT_NEAR((box.minX + box.maxX) / 2, x, 3);
        } else {
            EXPECT_LT(box.maxX, x);
            EXPECT_GT(box.maxX, x - width / 4);
        }
        if (r.vertical == JUSTIFY_TOP) {
            EXPECT_GE(box.minY, y);
            EXPECT_LT(box.maxY, y + height);
        } else if (r.vertical == JUSTIFY_BOTTOM) {
            EXPECT_LT(box.maxY, y);
            EXPECT_GE(box.minY, y - height);
        } else {
            EXPECT_NEAR(box.maxY, y - 1, 1);  // capital letters stand on the baseline
        }
    }
}

TEST_F(TextTest, VerticalTextReadsFromBottomToTop) {
    setTextStyle(FACE_FIXED, TEXT_VERTICAL, 16);
    setTextJustify(JUSTIFY_LEFT, JUSTIFY_TOP);
    // The width is measured along the reading direction, so in vertical text it limits how far the
    // ink climbs above y = 300.
    int width = textWidth("HHHHHH");
    InkBox box = drawAt(300, 300, "HHHHHH");
    EXPECT_GT(box.maxY - box.minY, box.maxX - box.minX);
    EXPECT_GE(box.minX, 300);
    EXPECT_LE(box.maxY, 300);
    EXPECT_GT(box.minY, 300 - width);
    // "L" turned counter-clockwise: its stem lies along the bottom, its foot rises at the
    // right, and the top left corner stays empty.
    box = drawAt(300, 300, "L");
    EXPECT_EQ(pixel(box.minX, box.maxY), 15);
    EXPECT_EQ(pixel(box.maxX, box.minY), 15);
    EXPECT_EQ(pixel(box.minX, box.minY), 0);
}

TEST_F(TextTest, TextIsDrawnInTheOneColourFromWindows1252) {
    setTextStyle(FACE_SANS, TEXT_HORIZONTAL, 16);
    setTextJustify(JUSTIFY_LEFT, JUSTIFY_TOP);
    InkBox box = drawAt(10, 10, "\xB6");  // pilcrow
    EXPECT_GT(box.count, 4);
    EXPECT_EQ(countColour(15), box.count);  // no antialiasing shades
    EXPECT_GT(textWidth("\xB6"), 0);
}

TEST_F(TextTest, BackgroundColourFillsTheTextCell) {
    setTextStyle(FACE_FIXED, TEXT_HORIZONTAL, 16);
    setTextJustify(JUSTIFY_LEFT, JUSTIFY_TOP);
    setTextBackground(5);
    int width = textWidth("Ab"), height = textHeight("Ab");
    drawAt(10, 10, "Ab");
    // The rest of the canvas is 0, so the sum equals the cell's area only if the fill neither
    // misses a pixel nor spills over.
    EXPECT_EQ(countColour(5) + countColour(15), width * height);
    EXPECT_EQ(pixel(10, 10), 5);
}

}  // namespace
