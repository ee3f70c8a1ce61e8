// Message box: the checks that refuse it, button layout, text lines, answering, and
// giving back the widgets and areas it took out of use.
#include <vector>

#include "platform/input.h"
#include "ui/areas.h"
#include "ui/event_step.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"
#include "ui/widgets.h"
#include "ui_fixture.h"

using namespace ui;

namespace {

// messageBox runs its own loop and returns only when it is answered or refused, so these tests
// look inside it through the step hook. feedKeysFromStepHook queues the answering key and may run
// a recorder at each step; the recorder copies button places or drawn text lines into a global
// vector. After the call the tests compare the result, the recorded data and the widget and area
// tables.
struct ButtonSeen {
    int id, left, top;
};
std::vector<ButtonSeen> seen;

// Records the box's buttons at the first step of its loop.
void recordButtons() {
    // The hook runs at every step, so a filled vector means the first step has already been
    // recorded.
    if (!seen.empty()) return;
    for (int slot = 0; slot < registry.widgetCount; slot++) {
        const Widget& w = registry.widgets[slot];
        if (w.inUse) seen.push_back({w.id, w.left, w.top});
    }
    // A dummy entry marks a first step without buttons. Without it a later step could fill the
    // vector and pass for the first one.
    if (seen.empty()) seen.push_back({-1, 0, 0});
}

class MessageBoxTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        // The base has to run first: it creates the temporary folder and sets the program
        // directory that setMessages writes its file into.
        UiTest::SetUp();
        seen.clear();
        setMessages({{14, "Question"}, {15, "Really?"}, {16, "one/two/three/four/five"},
                     {17, "1/2/3/4/5/6/7/8/9/10/11"}, {18, "a//b"}, {19, "/x"}});
    }
};

TEST_F(MessageBoxTest, YesAndNoSitCentredAtTheBottom) {
    feedKeysFromStepHook({'n'}, recordButtons);
    // The box spans x 265 to 515 and its middle is 265 + 125 = 390, where the second button
    // starts; the first starts 68 pixels to the left. Both tops are 24 above the lower edge, 206 +
    // 100 = 306.
    EXPECT_EQ(messageBox(265, 206, 250, 100, 14, 15, BUTTON_YES | BUTTON_NO), BUTTON_NO);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].id, 251);
    EXPECT_EQ(seen[0].left, 322);
    EXPECT_EQ(seen[0].top, 282);
    EXPECT_EQ(seen[1].id, 252);
    EXPECT_EQ(seen[1].left, 390);
    EXPECT_EQ(seen[1].top, 282);
}

TEST_F(MessageBoxTest, EachButtonGivesItsResult) {
    struct Row { int buttons; KeyCode key; int result; };
    const Row rows[] = {
        {BUTTON_OK, KEY_ENTER, BUTTON_OK}, {BUTTON_YES | BUTTON_NO, 'a', BUTTON_YES},
        {15, KEY_ESC, BUTTON_CANCEL}, {BUTTON_OK | BUTTON_CANCEL, KEY_ENTER, BUTTON_OK},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.buttons);
        // The key is queued before the call because messageBox does not return until it has an
        // answer.
        feedKeysFromStepHook({r.key});
        EXPECT_EQ(messageBox(200, 150, 300, 120, 14, 15, r.buttons), r.result);
    }
}

TEST_F(MessageBoxTest, RefusedBoxesReturnMinusOneAndDrawNothing) {
    struct Row { const char* name; int width, height, title, text, buttons; };
    // Each row breaks one condition. Height 131 is one short of the 132 that
    // FiveLinesFitInA132HighBox accepts, and four buttons at the 68-pixel step of the Yes/No test
    // do not fit into 200. No key is queued, so these calls have to return without waiting for an
    // answer.
    const Row rows[] = {
        {"text number too small", 250, 100, 14, -1, 1},
        {"text number too large", 250, 100, 14, 1024, 1},
        {"too narrow", 63, 100, -1, 15, 1},
        {"five lines need 132 with a title", 250, 131, 14, 16, 1},
        {"no buttons", 250, 100, 14, 15, 0},
        {"unknown button bit", 250, 100, 14, 15, 16},
        {"buttons wider than the box", 200, 100, 14, 15, 15},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(messageBox(200, 150, r.width, r.height, r.title, r.text, r.buttons), BOX_NOT_SHOWN);
        EXPECT_EQ(countColourIn(255, 0, 0, 779, 511), 0);
    }
    // Fills every widget slot, so not even one button can be created. Freeing slots 383 and 382
    // then leaves two places, still too few for the three buttons asked for below.
    for (int i = 0; i < MAX_WIDGETS; i++) addWidget(0, 0, 20, 20, "w", 0, nullptr, 0, i, 0, 0, NO_HINT, 0, 0, 0);
    EXPECT_EQ(messageBox(200, 150, 300, 100, 14, 15, 1), BOX_NOT_SHOWN);
    removeWidget(383);
    removeWidget(382);
    EXPECT_EQ(messageBox(200, 150, 300, 100, 14, 15, BUTTON_YES | BUTTON_NO | BUTTON_CANCEL), BOX_NOT_SHOWN);
}

TEST_F(MessageBoxTest, FiveLinesFitInA132HighBox) {
    feedKeysFromStepHook({KEY_ENTER});
    EXPECT_EQ(messageBox(200, 150, 250, 132, 14, 16, BUTTON_OK), BUTTON_OK);
}

// Rows of the box holding text pixels (colour 224), per 18-pixel line.
std::vector<bool> linesDrawn;
void recordLines() {
    if (!linesDrawn.empty()) return;
    for (int k = 0; k < 4; k++) {
        // Fits only a box whose top is at 150 and which has a title: the bands start at y 176,
        // 194, 212 and 230. Callers must keep that position and the width of 250, or the pixels
        // counted are the wrong ones.
        int top = 150 + 18 + 8 + 18 * k;
        int count = 0;
        for (int y = top; y < top + 18; y++)
            for (int x = 201; x < 450; x++) count += ui_test::UiTest::pixel(x, y) == 224;
        linesDrawn.push_back(count > 0);
    }
}

TEST_F(MessageBoxTest, SlashesCutLinesFromTheSecondCharacterOn) {
    struct Row { int text; std::vector<bool> lines; };
    // A slash cuts only when it is not the first character of its line. "a//b" is cut at the first
    // slash, and the second one then opens the next line and stays as text. Eleven lines drop the
    // text, but the box still opens and takes its answer.
    const Row rows[] = {
        {18, {true, true, false, false}},   // "a" and "/b"
        {19, {true, false, false, false}},  // "/x" as one line
        {17, {false, false, false, false}}, // eleven lines: text left out
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        // recordLines ignores a filled vector, so without this the next row would be compared with
        // the lines of the previous one.
        linesDrawn.clear();
        feedKeysFromStepHook({KEY_ENTER}, recordLines);
        EXPECT_EQ(messageBox(200, 150, 250, 140, 14, r.text, BUTTON_OK), BUTTON_OK);
        EXPECT_EQ(linesDrawn, r.lines);
    }
}

TEST_F(MessageBoxTest, GivesBackExactlyWhatItTookAndRestoresThePixels) {
    ASSERT_EQ(addWidget(10, 10, 40, 20, "a", 0, nullptr, 'N', 1, 0, 0, NO_HINT, 0, 0, 1), 1);
    ASSERT_EQ(addWidget(60, 10, 40, 20, "b", 0, nullptr, 0, 2, 0, 0, NO_HINT, 0, 0, 1), 1);
    registry.widgets[1].inUse = 0;
    registry.widgets[1].suspendDepth = 1;  // already suspended by a panel
    ASSERT_EQ(addWidget(110, 10, 40, 20, "c", 0, nullptr, 0, 3, 0, 0, NO_HINT, 0, 0, 1), 1);
    registry.widgets[2].suspendDepth = 1;  // kept in use while suspended, as the picker does
    areaTable.areaCallback = [](int, int) {};
    ASSERT_EQ(addArea(300, 300, 10, 10, 0), 1);
    stepHooks.leftViewActive = true;
    // Static so that the lambda below, which captures nothing, can write to it.
    static bool viewsDuringBox;
    int before = countColourIn(1, 200, 150, 500, 270);
    // 'n' answers the box, not widget 1.
    feedKeysFromStepHook({'n'}, [] { viewsDuringBox = stepHooks.leftViewActive; });
    EXPECT_EQ(messageBox(200, 150, 300, 120, 14, 15, BUTTON_YES | BUTTON_NO), BUTTON_NO);
    EXPECT_FALSE(viewsDuringBox);
    EXPECT_TRUE(stepHooks.leftViewActive);
    EXPECT_EQ(countColourIn(1, 200, 150, 500, 270), before);
    // Widget 0 was active and must come back active. Widgets 1 and 2 had a suspendDepth of 1
    // before the box and must keep both their depth and their different inUse values, so the box
    // may undo only its own suspension.
    EXPECT_EQ(registry.widgets[0].inUse, 1);
    EXPECT_EQ(registry.widgets[0].suspendDepth, 0);
    EXPECT_EQ(registry.widgets[1].inUse, 0);
    EXPECT_EQ(registry.widgets[1].suspendDepth, 1);
    EXPECT_EQ(registry.widgets[2].inUse, 1);
    EXPECT_EQ(registry.widgets[2].suspendDepth, 1);
    EXPECT_EQ(areaTable.areas[0].inUse, 1);
    EXPECT_EQ(areaTable.areas[0].suspended, 0);
    EXPECT_EQ(registry.widgetCount, 3);
}

}  // namespace
