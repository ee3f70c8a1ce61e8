// Widget table: creation limits, auto placement, captions, by-id operations, suspension,
// key-group remapping and hotkey labels.
#include <cstring>

#include "config/key_config.h"
#include "ui/key_codes.h"
#include "ui/widgets.h"
#include "ui_fixture.h"

using namespace ui;

namespace {

// The tests fill the global registry through addButton or the auto-placing functions, then check
// slots, counts and lookups by id. A widget keeps its slot while suspended: inUse and suspendDepth
// decide whether lookups see it, and resuming brings it back one level at a time. Slot numbers are
// therefore predictable, and many expectations name them directly. Tests that loop over cases call
// resetWidgets first, so every case starts again at slot 0.
class WidgetsTest : public ui_test::UiTest {};

// Returns addWidget's result, 1 when created and 0 when refused. Ids may repeat, which several
// tests use to check which match is taken.
int addButton(int x, int y, int width, int height, int id = 1, KeyCode hotkey = 0, int hint = NO_HINT) {
    return addWidget(x, y, width, height, "B", 0, nullptr, hotkey, id, 0, 0, hint, 0, 0, 1);
}

TEST_F(WidgetsTest, CreationChecksTheRectangle) {
    struct Row { const char* name; int x, y, width, height, expected; };
    // The window is 780 by 512: 761 + 19 = 780 and 492 + 20 = 512 still fit, and one pixel further
    // is refused. The smallest size is 19 by 20.
    const Row rows[] = {
        {"smallest", 0, 0, 19, 20, 1},
        {"too narrow", 0, 0, 18, 20, 0},
        {"too low", 0, 0, 19, 19, 0},
        {"touches the right edge", 761, 0, 19, 20, 1},
        {"past the right edge", 762, 0, 19, 20, 0},
        {"touches the bottom", 0, 492, 19, 20, 1},
        {"past the bottom", 0, 493, 19, 20, 0},
        {"negative x", -1, 0, 19, 20, 0},
        {"negative y", 0, -1, 19, 20, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        resetWidgets();
        EXPECT_EQ(addButton(r.x, r.y, r.width, r.height), r.expected);
        EXPECT_EQ(registry.widgetCount, r.expected);
    }
}

TEST_F(WidgetsTest, TableHolds384WidgetsAndReusesTheLowestFreeSlot) {
    for (int i = 0; i < MAX_WIDGETS; i++) ASSERT_EQ(addButton(0, 0, 20, 20, i), 1);
    EXPECT_EQ(addButton(0, 0, 20, 20), 0);
    removeWidget(7);
    // Removing slot 7 leaves a hole below the last used slot, so the count does not drop. The next
    // widget created goes into that hole.
    EXPECT_EQ(registry.widgetCount, MAX_WIDGETS);
    ASSERT_EQ(addButton(0, 0, 20, 20, 999), 1);
    EXPECT_EQ(registry.currentWidget, 7);
    // Removing from the end does shorten the table: with slots 383 and 382 gone the count is 382.
    removeWidget(MAX_WIDGETS - 1);
    removeWidget(MAX_WIDGETS - 2);
    EXPECT_EQ(registry.widgetCount, MAX_WIDGETS - 2);
}

TEST_F(WidgetsTest, AutoPlacementFollowsTheLayoutCursor) {
    struct Row { const char* name; int x, y, expectedLeft, expectedTop; };
    // The previous widget is at (100, 50), 40 x 20.
    const Row rows[] = {
        {"4 pixels right of it", -4, 0, 144, 50},
        {"2 pixels below it", 0, -2, 100, 72},
        {"same column, moved down by 5", 0, 5, 100, 5},
        {"absolute", 300, 200, 300, 200},
        {"moved by 0 keeps the place", 0, 0, 100, 50},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        resetWidgets();
        registry.layoutX = 100;
        registry.layoutY = 50;
        registry.layoutWidth = 40;
        registry.layoutHeight = 20;
        ASSERT_EQ(addAutoButton(r.x, r.y, "Go", nullptr, 0, 1, NO_HINT, 0, 1), 1);
        const Widget& w = registry.widgets[registry.currentWidget];
        EXPECT_EQ(w.left, r.expectedLeft);
        EXPECT_EQ(w.top, r.expectedTop);
        EXPECT_EQ(w.bottom - w.top, AUTO_WIDGET_HEIGHT);
        EXPECT_EQ(w.right - w.left, captionWidth("Go") + 4);
        // The new widget becomes the reference for the next automatic placement.
        EXPECT_EQ(registry.layoutWidth, w.right - w.left);
    }
}

TEST_F(WidgetsTest, AutoWidgetsTakeIntegerCaptionsAsNumbersAndStayInTheWindow) {
    ASSERT_EQ(addAutoLabel(10, 10, "42", 5), 1);
    const Widget& label = registry.widgets[registry.currentWidget];
    EXPECT_EQ(label.number, 42);
    EXPECT_STREQ(label.caption, "42");
    EXPECT_EQ(label.mouseEnabled, 0);
    EXPECT_EQ(label.hintMessage, NO_HINT);
    ASSERT_EQ(addAutoField(10, 40, "abc", nullptr, 6, 3, 1), 1);
    const Widget& field = registry.widgets[registry.currentWidget];
    EXPECT_EQ(field.number, 0);
    EXPECT_EQ(field.editable, 1);
    EXPECT_EQ(field.typeWhenHovered, 1);
    EXPECT_EQ(field.mouseEnabled, 1);
    // Here the left edge is at 779 of 780, so any caption runs past the right side. The next call
    // starts at 500 and would cross the lower edge at 512. Both are refused, not moved.
    EXPECT_EQ(addAutoButton(779, 10, "Wide caption", nullptr, 0, 7, NO_HINT, 0, 1), 0);
    EXPECT_EQ(addAutoButton(10, 500, "X", nullptr, 0, 7, NO_HINT, 0, 1), 0);
}

TEST_F(WidgetsTest, CaptionSettingFindsTheFirstMatchAndCutsToFit) {
    ASSERT_EQ(addButton(0, 0, 60, 20, 9), 1);
    ASSERT_EQ(addButton(0, 30, 60, 20, 9), 1);
    // An empty text shows the number as the caption, "42". EMPTY_CAPTION below asks for a really
    // blank caption, and the number is stored all the same.
    setWidgetCaption(9, "", 42);
    EXPECT_STREQ(registry.widgets[0].caption, "42");
    EXPECT_STREQ(registry.widgets[1].caption, "B");
    setWidgetCaption(9, EMPTY_CAPTION, 17);
    EXPECT_STREQ(registry.widgets[0].caption, "");
    EXPECT_EQ(registry.widgets[0].number, 17);

    const char* longText = "A caption much too wide for sixty pixels";
    setWidgetCaption(9, longText, 0);
    Text read;
    int32_t number = -5;
    ASSERT_TRUE(getWidgetCaption(9, &read, &number));
    EXPECT_LT(strlen(read.chars), strlen(longText));
    EXPECT_EQ(strncmp(read.chars, longText, strlen(read.chars)), 0);
    // The widget is 60 pixels wide and the caption may use 58 of them. The stored text has to be
    // an unchanged beginning of the long one; the last check shows that the full text really was
    // too wide.
    EXPECT_LE(captionWidth(read.chars), 60 - 2);
    EXPECT_GT(captionWidth(longText), 60 - 2);

    // An unknown id returns false and must leave an empty text and the number 0 in the outputs.
    EXPECT_FALSE(getWidgetCaption(12345, &read, &number));
    EXPECT_STREQ(read.chars, "");
    EXPECT_EQ(number, 0);
    setWidgetCaption(12345, "nothing", 1);  // no such id: nothing happens
}

TEST_F(WidgetsTest, SuspendedWidgetsKeepTheirCaptionOperationsButNotLookups) {
    ASSERT_EQ(addButton(0, 0, 60, 20, 4), 1);
    suspendWidgets();
    // Lookup by id skips suspended widgets, yet the caption and highlight setters still reach
    // them, so changes made meanwhile show after resuming.
    EXPECT_EQ(findWidgetById(4), -1);
    setWidgetCaption(4, "later", 0);
    setWidgetHighlight(4, true);
    EXPECT_STREQ(registry.widgets[0].caption, "later");
    EXPECT_EQ(registry.widgets[0].highlighted, 1);
    resumeWidgets();
    EXPECT_EQ(findWidgetById(4), 0);
}

TEST_F(WidgetsTest, SuspensionNestsAndDropsWidgetsMadeMeanwhile) {
    ASSERT_EQ(addButton(0, 0, 20, 20, 1), 1);
    ASSERT_EQ(addButton(0, 30, 20, 20, 2), 1);
    suspendWidgets();
    // Slots 0 and 1 are suspended but not free, so the new widget gets slot 2. The second
    // suspension takes all three out of use, and the widget made after it gets slot 3.
    ASSERT_EQ(addButton(100, 0, 20, 20, 3), 1);
    EXPECT_EQ(registry.currentWidget, 2);
    suspendWidgets();
    ASSERT_EQ(addButton(200, 0, 20, 20, 4), 1);
    EXPECT_EQ(registry.currentWidget, 3);
    EXPECT_EQ(registry.widgets[0].suspendDepth, 2);
    // Undoes one level: the widget in slot 3, made since the last suspension, is dropped and slot
    // 2 is usable again. Slots 0 and 1 go from depth 2 to 1 and stay hidden until the second
    // resume.
    resumeWidgets();
    EXPECT_EQ(registry.widgetCount, 3);
    EXPECT_EQ(findWidgetById(3), 2);
    EXPECT_EQ(findWidgetById(1), -1);  // still suspended once
    EXPECT_EQ(registry.widgets[0].suspendDepth, 1);
    removeWidget(findWidgetById(3));
    resumeWidgets();
    EXPECT_EQ(findWidgetById(1), 0);
    EXPECT_EQ(findWidgetById(2), 1);
    EXPECT_EQ(findWidgetById(4), -1);
    EXPECT_EQ(registry.widgetCount, 3);
}

TEST_F(WidgetsTest, RemoveWidgetRangeRemovesTenIds) {
    for (int id = 248; id <= 262; id++) ASSERT_EQ(addButton(0, 0, 20, 20, id), 1);
    removeWidgetRange(250);
    for (int id = 248; id <= 262; id++) {
        SCOPED_TRACE(id);
        // Ids 250 to 259 are gone, while the neighbours 248, 249 and 260 to 262 remain.
        EXPECT_EQ(findWidgetById(id) >= 0, id < 250 || id > 259);
    }
}

TEST_F(WidgetsTest, HotkeysBelow256AreStoredInUpperCase) {
    ASSERT_EQ(addButton(0, 0, 20, 20, 1, 'q'), 1);
    // Character keys are folded, so 'q' is kept as 'Q'. KEY_F1 is not below 256 and has to stay as
    // it is.
    EXPECT_EQ(registry.widgets[0].hotkey, 'Q');
    ASSERT_EQ(addButton(0, 0, 20, 20, 2, KEY_F1), 1);
    EXPECT_EQ(registry.widgets[1].hotkey, KEY_F1);
}

TEST_F(WidgetsTest, KeyGroupsRemapEachKindOfMatch) {
    struct Row { const char* name; char kind; int32_t match; int expectedSlot; };
    // Hint 33 and id 77 are each on slots 1 and 2, and KEY_F1 is on slots 0 and 2, so the expected
    // slot also shows that only the first match changes. Kind 'I' names the slot itself; slot 3 is
    // suspended and must be passed over.
    const Row rows[] = {
        {"hint", 'H', 33, 1},
        {"slot", 'I', 2, 2},
        {"hotkey", 'K', KEY_F1, 0},
        {"id", 'N', 77, 1},
        {"suspended slot is skipped", 'I', 3, -1},
        {"unknown kind", 'Z', 0, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        resetWidgets();
        ASSERT_EQ(addButton(0, 0, 20, 20, 10, KEY_F1, 5), 1);
        ASSERT_EQ(addButton(0, 0, 20, 20, 77, 'X', 33), 1);
        ASSERT_EQ(addButton(0, 0, 20, 20, 77, KEY_F1, 33), 1);
        ASSERT_EQ(addButton(0, 0, 20, 20, 78, 'Y', 6), 1);
        registry.widgets[3].inUse = 0;
        registry.widgets[3].suspendDepth = 1;
        config::clearKeyRemapGroups();
        config::keyRemapGroups[4].count = 1;
        config::keyRemapGroups[4].entries[0] = {r.kind, r.match, 'k'};
        int32_t before[4];
        // Kept to show that every slot other than the expected one retains its hotkey. The new key
        // is given as 'k' and must be stored as 'K'.
        for (int s = 0; s < 4; s++) before[s] = registry.widgets[s].hotkey;
        applyKeyGroup(4);
        for (int s = 0; s < 4; s++) {
            SCOPED_TRACE(s);
            EXPECT_EQ(registry.widgets[s].hotkey, s == r.expectedSlot ? 'K' : before[s]);
        }
    }
}

TEST_F(WidgetsTest, KeyGroupsSurviveDamagedTables) {
    ASSERT_EQ(addButton(0, 0, 20, 20, 1, 'A'), 1);
    // Counts that are too large or negative, and the group numbers -1 and 10 further down, must
    // not upset the widget table. The one widget has to remain.
    config::keyRemapGroups[0].count = 1000;
    config::keyRemapGroups[1].count = -3;
    applyKeyGroup(0);
    applyKeyGroup(1);
    applyKeyGroup(-1);
    applyKeyGroup(10);
    EXPECT_EQ(registry.widgetCount, 1);
}

TEST_F(WidgetsTest, HotkeyLabels) {
    struct Row { KeyCode key; const char* label; };
    // Zero and negative keys have no label. Code 1 reads "CTRL+A", and a plain letter is shown in
    // upper case. Digits and signs are shown unchanged, and '0' the character differs from key 0.
    const Row rows[] = {
        {0, ""}, {-5, ""}, {KEY_F1, "F1"}, {extendedKey(134), "F12"}, {KEY_PAGE_DOWN, "PageDwn"},
        {KEY_ENTER, "Enter"}, {KEY_ESC, "Esc"}, {1, "CTRL+A"}, {'+', "+"}, {'a', "A"},
        {'5', "5"}, {'0', "0"}, {KEY_ALT_C, "ALT+C"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_STREQ(hotkeyLabel(r.key).chars, r.label);
    }
}

}  // namespace
