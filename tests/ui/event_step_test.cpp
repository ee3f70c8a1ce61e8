// Event step: hotkeys and typing, macros, closing activations, areas, the paste feed,
// view clicks and drags, the wheel over the item list.
#include <cstring>
#include <string>
#include <vector>

#include "platform/input.h"
#include "config/buffers.h"
#include "config/macros_config.h"
#include "ui/areas.h"
#include "ui/event_step.h"
#include "ui/item_list.h"
#include "ui/key_codes.h"
#include "ui/widgets.h"
#include "session/view_session.h"
#include "ui_fixture.h"

using namespace ui;

namespace {

// Every activation and typed action, as "id" or "id:typed".
std::vector<std::string> fired;

// Sends injected keys, mouse states and wheel turns through eventStep and compares the order of
// what they set off with an expected list. Widgets made by the fixture share this action, which
// reads the running widget from the registry and notes its id and whether typing caused the call.
// Areas, views and the camera report through hooks into lists of their own. These lists are
// globals and must be emptied before a test uses them.
void recordAction() {
    const Widget& w = registry.widgets[registry.currentWidget];
    fired.push_back(std::to_string(w.id) + (w.typedInvocation ? ":typed" : ""));
}

class EventStepTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        fired.clear();
    }
    // Hint 100 is the same for all buttons and fields made here; a test that wants to see it must
    // first set message 100.
    static int button(int x, int y, int id, KeyCode hotkey) {
        return addWidget(x, y, 40, 20, "B", 0, recordAction, hotkey, id, 0, 0, 100, 0, 0, 1);
    }
    // With typeWhenHovered 1 the field takes typing while the mouse is over it; with 0 it takes
    // typing wherever the mouse is. It has no hotkey of its own.
    static int field(int x, int y, int id, int typeWhenHovered) {
        return addWidget(x, y, 200, 20, EMPTY_CAPTION, 0, recordAction, 0, id, 0, 0, 100, 1,
                         typeWhenHovered, 1);
    }
    // The id must be in the table: for an unknown one findWidgetById gives -1, which is no valid
    // index.
    static const Widget& widget(int id) { return registry.widgets[findWidgetById(id)]; }
    static void key(KeyCode k) {
        platform::injectKey(k);
        eventStep();
    }
};

// Extended keys hold their code in the high byte, so F1 is 59 * 256 while the character ";" is
// plain 59.
TEST_F(EventStepTest, LettersMatchHotkeysInEitherCaseAndExtendedKeysExactly) {
    ASSERT_EQ(button(400, 400, 1, 'A'), 1);
    ASSERT_EQ(button(450, 400, 2, KEY_F1), 1);
    key('a');
    key('A');
    key(59);  // ";" is not F1
    key(KEY_F1);
    EXPECT_EQ(fired, (std::vector<std::string>{"1", "1", "2"}));
}

TEST_F(EventStepTest, HoveredFieldTakesLettersButHotkeysKeepEnterAndArrows) {
    ASSERT_EQ(field(10, 10, 5, 1), 1);
    ASSERT_EQ(button(400, 400, 1, 'Q'), 1);
    ASSERT_EQ(button(450, 400, 2, KEY_ENTER), 1);
    ASSERT_EQ(button(500, 400, 3, KEY_UP), 1);
    mouseAt(50, 15);
    // A step without a key lets the field become the hovered widget before the first letter
    // arrives.
    eventStep();
    key('q');
    key(KEY_ENTER);
    key(KEY_UP);
    // The letter went into the field although a button has hotkey Q; Enter and Up still reached
    // their buttons.
    EXPECT_EQ(fired, (std::vector<std::string>{"5:typed", "2", "3"}));
    EXPECT_STREQ(widget(5).caption, "q");
    mouseAt(300, 300);
    eventStep();
    key('q');
    // Away from the field the same letter is a hotkey again, and the caption stays as it was.
    EXPECT_EQ(fired.back(), "1");
    EXPECT_STREQ(widget(5).caption, "q");
}

// The field stands first in the table and needs no hover, yet Enter and Tab must pass it and reach
// the buttons behind it.
TEST_F(EventStepTest, FieldTypingWithoutHoverLeavesHotkeysToLaterWidgets) {
    ASSERT_EQ(field(10, 10, 5, 0), 1);
    ASSERT_EQ(button(400, 400, 1, KEY_ENTER), 1);
    ASSERT_EQ(button(450, 400, 2, KEY_TAB), 1);
    key('q');
    key(KEY_ENTER);
    key(KEY_TAB);
    EXPECT_EQ(fired, (std::vector<std::string>{"5:typed", "1", "2"}));
    EXPECT_STREQ(widget(5).caption, "q");
}

TEST_F(EventStepTest, TypingEditsCaptionAndNumber) {
    ASSERT_EQ(field(10, 10, 5, 0), 1);
    struct Row { KeyCode key; const char* caption; int number; };
    // The rows build on one another in one field. Backspace on an empty caption does nothing,
    // "12x" keeps the number 12 from its leading digits, and F1 is not typed.
    const Row rows[] = {
        {KEY_BACKSPACE, "", 0}, {'1', "1", 1}, {'2', "12", 12}, {'x', "12x", 12},
        {KEY_BACKSPACE, "12", 12}, {KEY_F1, "12", 12},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        key(r.key);
        EXPECT_STREQ(widget(5).caption, r.caption);
        EXPECT_EQ(widget(5).number, r.number);
    }
}

TEST_F(EventStepTest, DigitsTypedKeepsDigitsFromHotkeys) {
    ASSERT_EQ(button(400, 400, 1, '1'), 1);
    ASSERT_EQ(field(10, 10, 5, 1), 1);
    mouseAt(50, 15);
    eventStep();
    // With this flag set the digit goes to the hovered field, although the button with hotkey 1
    // comes earlier in the table.
    registry.digitsTyped = true;
    key('1');
    EXPECT_EQ(fired, (std::vector<std::string>{"5:typed"}));
    registry.digitsTyped = false;
    mouseAt(300, 300);
    eventStep();
    key('1');
    EXPECT_EQ(fired.back(), "1");
}

TEST_F(EventStepTest, ClickActivatesTheHoveredWidgetOnce) {
    ASSERT_EQ(button(100, 100, 1, 0), 1);
    ASSERT_EQ(button(100, 100, 2, 0), 1);  // same place: only the first fires
    mouseAt(110, 110, platform::MOUSE_LEFT);
    eventStep();
    EXPECT_EQ(fired, (std::vector<std::string>{"1"}));
}

TEST_F(EventStepTest, HoverShowsTheHintWithItsHotkeyInTheStatusLine) {
    setMessages({{100, "Save"}});
    ASSERT_EQ(button(100, 100, 1, KEY_F2), 1);
    mouseAt(110, 110);
    eventStep();
    EXPECT_EQ(registry.hoveredWidget, 0);
    // The hint is drawn in colour 255 in the status line, rows 494 to 511; leaving the widget must
    // clear them.
    EXPECT_GT(countColourIn(255, 0, 494, 779, 511), 0);
    mouseAt(300, 300);
    eventStep();
    EXPECT_EQ(registry.hoveredWidget, -1);
    EXPECT_EQ(countColourIn(255, 0, 494, 779, 511), 0);
}

TEST_F(EventStepTest, HintStaysWhenTheMouseMovesStraightToAnEarlierWidget) {
    setMessages({{100, "Save"}});
    ASSERT_EQ(button(100, 100, 1, 0), 1);
    ASSERT_EQ(button(150, 100, 2, 0), 1);
    mouseAt(160, 110);
    eventStep();
    mouseAt(110, 110);
    // The hover goes from index 1 back to index 0. Two steps give a late clearing by the widget
    // just left time to show, as it would wipe the new hint.
    steps(2);
    EXPECT_EQ(registry.hoveredWidget, 0);
    EXPECT_GT(countColourIn(255, 0, 494, 779, 511), 0);
}

void buildNextScreen() {
    // The count is taken before anything is added, so it shows whether the table was already empty
    // when the action began.
    fired.push_back("count " + std::to_string(registry.widgetCount));
    addWidget(0, 0, 40, 20, "N", 0, recordAction, 'Z', 99, 0, 0, NO_HINT, 0, 0, 1);
}

// The closing button empties the table and then runs its action, which builds the next screen from
// index 0. The later button with the same hotkey C is gone by then and must not fire, and no
// widget counts as current afterwards.
TEST_F(EventStepTest, ClosingButtonActionStartsFromAnEmptyTable) {
    ASSERT_EQ(button(0, 0, 1, 0), 1);
    ASSERT_EQ(addWidget(50, 50, 40, 20, "C", 0, buildNextScreen, 'C', 2, 1, 0, NO_HINT, 0, 0, 1), 1);
    ASSERT_EQ(button(100, 100, 3, 'C'), 1);
    key('c');
    EXPECT_EQ(fired, (std::vector<std::string>{"count 0"}));
    EXPECT_EQ(registry.widgetCount, 1);
    EXPECT_EQ(findWidgetById(99), 0);
    EXPECT_EQ(registry.currentWidget, -1);
}

// --- macros -------------------------------------------------------------------------------

std::vector<KeyCode> macroCodes() {
    std::vector<KeyCode> codes;
    // Two bytes make one code, low byte first; the test on i + 1 keeps an odd last byte from being
    // paired with one past the length.
    for (int i = 0; i + 1 < input.macroLength; i += 2)
        codes.push_back(input.macroBuffer[i] | (input.macroBuffer[i + 1] << 8));
    return codes;
}

TEST_F(EventStepTest, MacroPairsBuildKeyCodes) {
    struct Row { const char* name; const char* macro; bool shift, ctrl; std::vector<KeyCode> codes; };
    // Macros are read in pairs of a prefix and a character. "|s" gives 19, the place of s in the
    // alphabet, but "|1" stays a digit. A failed + or - test ends the macro and keeps earlier
    // codes, so "~a-\xDF~x" with Ctrl held gives just a. With Ctrl up, "=\xDF~x0\xDF~y" drops x,
    // and the 0 pair ends the suppression, so y remains. The literal "\x02" "A" is split because
    // \x02A would be read as one escape.
    const Row rows[] = {
        {"caret makes an extended key", "^;", false, false, {KEY_F1}},
        {"bar makes a control code", "|s|Z|1", false, false, {19, 26, '1'}},
        {"tilde keeps the character", "~a~b", false, false, {'a', 'b'}},
        {"other first characters are a high byte", "\x02" "A", false, false, {2 * 256 + 'A'}},
        {"mode digit", "~\xD7", false, false, {'4'}},
        {"plus shift, held", "+\xF7~x", true, false, {'x'}},
        {"plus shift, not held", "+\xF7~x", false, false, {}},
        {"minus ctrl, not held", "~a-\xDF~x", false, false, {'a', 'x'}},
        {"minus ctrl, held keeps what was built", "~a-\xDF~x", false, true, {'a'}},
        {"conditions skipped after a passed test", "+\xF7-\xF7~x", true, false, {'x'}},
        {"equals suppresses codes when not held", "=\xDF~x0\xDF~y", false, false, {'y'}},
        {"underscore suppresses codes when held", "_\xF7~x", true, false, {}},
    };
    // The mode digit row expects '4' from this value.
    view::session.currentMode = 4;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The conditions look at the modifiers while the macro is built, so they must be set
        // before buildMacro.
        platform::setModifiers(r.shift, r.ctrl);
        strcpy(config::macros[1], r.macro);
        // The return value tells whether there is anything to play: a macro whose codes are all
        // left out gives false.
        EXPECT_EQ(buildMacro(1), !r.codes.empty());
        EXPECT_EQ(macroCodes(), r.codes);
    }
}

TEST_F(EventStepTest, LongMacroIsCutToItsPlayBuffer) {
    std::string macro;
    while (macro.size() < config::MACRO_MAX_LENGTH - 1) macro += "~a";
    strcpy(config::macros[0], macro.c_str());
    ASSERT_TRUE(buildMacro(0));
    // 254 bytes are 127 whole codes, so the cut does not split one in half.
    EXPECT_EQ(input.macroLength, 254);
    EXPECT_LE(input.macroLength, MACRO_PLAY_BUFFER_BYTES);
}

TEST_F(EventStepTest, FunctionKeyPlaysItsMacroOneCodePerStep) {
    ASSERT_EQ(button(0, 0, 1, 'A'), 1);
    ASSERT_EQ(button(50, 0, 2, KEY_F1), 1);
    // One more in the high byte is 256 more in the code, which leads from F5 to the next function
    // key.
    ASSERT_EQ(button(100, 0, 3, KEY_F5 + 256), 1);  // F6
    strcpy(config::macros[0], "~a^;");
    key(KEY_F5);
    // The step that takes F5 already plays the first code; the second needs a step of its own,
    // after which playing ends.
    EXPECT_EQ(fired, (std::vector<std::string>{"1"}));
    EXPECT_TRUE(input.macroPlaying);
    eventStep();
    EXPECT_EQ(fired, (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(input.macroPlaying);
    key(KEY_SHIFT_F5 + 256);  // Shift+F6 with an empty macro 1 acts as F6
    EXPECT_EQ(fired.back(), "3");
}

TEST_F(EventStepTest, MalformedMacrosNeverBreakTheStep) {
    // A prefix without its character, a condition with nothing behind it, and unknown prefixes or
    // characters.
    const char* macros[] = {"~", "+\xF7", "\xFF\xFF\xFF", "|\x01^\xFF"};
    for (const char* m : macros) {
        SCOPED_TRACE(m);
        strcpy(config::macros[0], m);
        key(KEY_F5);
        // Playing must come to an end by itself within these steps, or later keys would meet a
        // macro that is still running.
        steps(3);
        EXPECT_FALSE(input.macroPlaying);
    }
}

// --- camera keys, areas, paste, views, wheel ---------------------------------------------

std::vector<KeyCode> cameraKeys;

TEST_F(EventStepTest, ShiftArrowStepsTheCameraInTheViewModes) {
    cameraKeys.clear();
    stepHooks.stepCameraHook = [](KeyCode k) { cameraKeys.push_back(k); };
    ASSERT_EQ(button(0, 0, 1, KEY_UP), 1);
    platform::setModifiers(true, false);
    view::session.currentMode = 8;
    key(KEY_UP);
    view::session.currentMode = 7;
    key(KEY_UP);
    platform::setModifiers(false, false);
    view::session.currentMode = 4;
    key(KEY_UP);
    EXPECT_EQ(cameraKeys, (std::vector<KeyCode>{KEY_UP}));
    // Just the first press, with Shift in mode 8, moved the camera. Shift in mode 7 and the plain
    // key in mode 4 both went to the button, hence two entries.
    EXPECT_EQ(fired, (std::vector<std::string>{"1", "1"}));
}

std::vector<std::string> areaEvents;

TEST_F(EventStepTest, AreasAreToldOfDrawHoverClickAndLeave) {
    areaEvents.clear();
    EXPECT_EQ(addArea(10, 10, 20, 20, 0), 0);  // no callback yet
    // The callback has to be set before addArea, which refuses an area without one.
    areaTable.areaCallback = [](int i, int e) { areaEvents.push_back(std::to_string(i) + ":" + std::to_string(e)); };
    ASSERT_EQ(addArea(10, 10, 20, 20, 0), 1);
    ASSERT_EQ(addArea(100, 10, 20, 20, 0), 1);
    mouseAt(200, 200);
    eventStep();
    mouseAt(15, 15);
    steps(2);
    mouseAt(15, 15, platform::MOUSE_LEFT);
    eventStep();
    mouseAt(200, 200);
    eventStep();
    // The second number is the event: 3 draw, 0 hover, 1 click, 2 leave. Both areas are drawn
    // first, hover is told anew in both steps, a click replaces the hover of its step, and leaving
    // is told once.
    EXPECT_EQ(areaEvents, (std::vector<std::string>{"0:3", "1:3", "0:0", "0:0", "0:1", "0:2"}));
    // Two areas exist already, so this fills the table up to MAX_AREAS, and the next one is
    // refused.
    for (int i = 2; i < MAX_AREAS; i++) ASSERT_EQ(addArea(0, 0, 1, 1, 0), 1);
    EXPECT_EQ(addArea(0, 0, 1, 1, 0), 0);
}

TEST_F(EventStepTest, ClosingAreaEmptiesBothTables) {
    areaEvents.clear();
    areaTable.areaCallback = [](int i, int e) { areaEvents.push_back(std::to_string(i) + ":" + std::to_string(e)); };
    ASSERT_EQ(button(300, 300, 1, 0), 1);
    // The last argument makes this a closing area: a click, here with the right button, clears the
    // areas and the widgets together.
    ASSERT_EQ(addArea(10, 10, 20, 20, 1), 1);
    mouseAt(15, 15, platform::MOUSE_RIGHT);
    eventStep();
    EXPECT_EQ(areaEvents, (std::vector<std::string>{"0:3", "0:1"}));
    EXPECT_EQ(areaTable.areaCount, 0);
    EXPECT_EQ(registry.widgetCount, 0);
}

TEST_F(EventStepTest, PasteFeedsOneLineAtATime) {
    config::allocatePasteBuffer();
    ASSERT_EQ(addWidget(0, 0, 700, 20, EMPTY_CAPTION, 0, nullptr, 0, PASTE_FIELD_ID, 0, 0, NO_HINT, 1, 0, 1), 1);
    std::string longLine(150, 'i');
    // Shows how lines are split and cleaned: a semicolon drops the rest of the line but not the
    // space before it, tab and \x01 become spaces, a lone \r ends a line too, and \x1A ends the
    // text, so JUNK is not fed.
    std::string text = "MOVE 1 ; comment\r\n\tX\x01Y\r\n" + longLine + "\r\n;only\rLAST\x1AJUNK";
    // One byte more than the text, so that the terminating zero is copied as well.
    memcpy(config::pasteTextBuffer, text.c_str(), text.size() + 1);
    input.pasteLength = static_cast<int>(text.size());
    struct Row { const char* caption; int state; };
    const std::string cut(100, 'i');
    // A null caption stands for the long line, which is cut to 100 characters; the other 50 are
    // dropped and do not come back as a line. The comment-only line still takes a turn, with an
    // empty caption.
    const Row rows[] = {
        {"MOVE 1 ", PASTE_WAITING}, {" X Y", PASTE_WAITING}, {nullptr, PASTE_WAITING},
        {"", PASTE_WAITING}, {"LAST", PASTE_IDLE},
    };
    input.pasteState = PASTE_FEED;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption ? r.caption : "long line");
        ASSERT_EQ(input.pasteState, PASTE_FEED);
        eventStep();
        Text caption;
        int32_t number;
        getWidgetCaption(PASTE_FIELD_ID, &caption, &number);
        EXPECT_STREQ(caption.chars, r.caption ? r.caption : cut.c_str());
        EXPECT_EQ(input.pasteState, r.state);
        // The feed waits after a line until it is asked for the next. After the last line it is
        // idle instead, and must not be started again.
        if (input.pasteState == PASTE_WAITING) input.pasteState = PASTE_FEED;
    }
    config::releaseBuffers();
}

std::vector<std::string> viewEvents;

TEST_F(EventStepTest, ViewClicksAndDragsReachTheirHooks) {
    viewEvents.clear();
    stepHooks.leftViewActive = true;
    stepHooks.rightViewActive = true;
    // The click hook takes no arguments; the position is handed over in the global viewClick.
    stepHooks.viewClickHandler = [] {
        viewEvents.push_back("click " + std::to_string(viewClick.centreX) + " " + std::to_string(viewClick.centreY) +
                             " " + std::to_string(viewClick.localX) + " " + std::to_string(viewClick.localY) +
                             " " + std::to_string(viewClick.leftView));
    };
    stepHooks.navigateDragHook = [](int v, int x, int y, int px, int py) {
        viewEvents.push_back("nav " + std::to_string(v) + " " + std::to_string(x - px) + " " + std::to_string(y - py));
    };
    stepHooks.dragElementHook = [](int v, int x, int y, int px, int py) {
        viewEvents.push_back("drag " + std::to_string(v) + " " + std::to_string(x - px) + " " + std::to_string(y - py));
    };
    mouseAt(400, 100, platform::MOUSE_LEFT);
    eventStep();
    // The first step with the middle button down has no earlier position to compare with and
    // reports nothing; the move to x 13 in the next one reports 13 - 10 = 3.
    mouseAt(10, 20, platform::MOUSE_MIDDLE);
    eventStep();
    mouseAt(13, 20, platform::MOUSE_MIDDLE);
    eventStep();
    mouseAt(13, 20, 0);
    eventStep();
    // The drag of an element is tried with a row in the list and Ctrl held, both set before the
    // right button goes down.
    itemList.listItemCount = 1;
    platform::setModifiers(false, true);
    mouseAt(400, 100, platform::MOUSE_RIGHT);
    eventStep();
    mouseAt(400, 105, platform::MOUSE_RIGHT);
    eventStep();
    // The click at 400, 100 is local 73, 97, so the right view begins at 327, 3. Counted from the
    // point 158, 158 inside the view this is -85, -61. The final 0 says it was not the left view.
    EXPECT_EQ(viewEvents, (std::vector<std::string>{"click -85 -61 73 97 0", "nav 0 3 0", "drag 1 0 5"}));
    stepHooks.rightViewActive = false;
    platform::setModifiers(false, false);
    mouseAt(400, 100, platform::MOUSE_LEFT);
    eventStep();
    // With the right view switched off the same click reaches no hook, so the three earlier events
    // remain the whole list.
    EXPECT_EQ(viewEvents.size(), 3u);
}

TEST_F(EventStepTest, WheelOverTheItemListMovesTheCursorElsewhereTheHook) {
    for (int i = 0; i < 50; i++) appendListItem("row", i);
    itemList.listRowsVisible = 20;
    mouseAt(700, 100);
    platform::injectWheel(-2);
    eventStep();
    // A negative count moves down: -2 takes the cursor from row 0 to row 2.
    EXPECT_EQ(currentRow(), 2);
    platform::setModifiers(true, false);
    platform::injectWheel(-1);
    eventStep();
    // With Shift held one notch moves a whole page, the 20 visible rows set above, and the
    // opposite notch returns to the top.
    EXPECT_EQ(itemList.listTop, 20);
    platform::injectWheel(1);
    eventStep();
    EXPECT_EQ(itemList.listTop, 0);
    static int hookCalls;
    hookCalls = 0;
    stepHooks.wheelHook = [] {
        hookCalls++;
        // The hook uses up the wheel count itself, so the same turn is not handled again.
        input.wheelCount = 0;
    };
    // This point is outside the item list, so the turn goes to the hook and not to the cursor.
    mouseAt(100, 100);
    platform::injectWheel(3);
    eventStep();
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(input.wheelCount, 0);
}

}  // namespace
