// Switching modes: the tabs and element buttons of each kind of content, the list
// position each mode remembers, the hooks a mode's screen and the view tools install,
// the camera mode's tool, and the F1 switch of the views.
#include <cstdint>
#include <string>

#include "content/content_store.h"
#include "content/element_delete.h"
#include "editor_fixture.h"
#include "shell/main_screen.h"
#include "config/messages.h"
#include "shell/mode_hooks.h"
#include "ui/drawing.h"
#include "ui/item_list.h"
#include "ui/widgets.h"
#include "view/interaction.h"
#include "session/view_session.h"

namespace {

using config_test::EditorTest;
using config_test::caption;

int hotkeyOf(int id) {
    int slot = ui::findWidgetById(id);
    return slot < 0 ? -1 : ui::registry.widgets[slot].hotkey;
}

int hintOf(int id) {
    int slot = ui::findWidgetById(id);
    return slot < 0 ? -1 : ui::registry.widgets[slot].hintMessage;
}

struct ButtonCase {
    const char* name;
    bool spaceFile;
    int tab;
    bool insertAndDelete;
    int insertHotkey;
    int insertHint;
    bool refresh;
    int wideCaption;  // message of button 23, -1 = none
};

TEST_F(EditorTest, ElementButtonsOfEachMode) {
    const ButtonCase cases[] = {
        {"object file, objects", false, 0, false, -1, -1, true, -1},
        {"object file, polygons", false, 3, true, ui::KEY_INSERT, 34, true, -1},
        {"object file, script", false, 6, true, ui::KEY_ENTER, 37, true, -1},
        {"object file, textures", false, 7, true, ui::KEY_INSERT, 35, true, 66},
        {"object file, sounds", false, 8, true, ui::KEY_INSERT, 36, true, 65},
        {"space, definition", true, 1, false, -1, -1, true, -1},
        {"space, objects", true, 0, true, ui::KEY_INSERT, 31, true, -1},
        {"space, particle systems", true, 5, true, ui::KEY_INSERT, 33, true, -1},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.spaceFile != content::store.isSpaceFile) startNew(c.spaceFile);
        press('1' + c.tab);
        ASSERT_EQ(view::session.currentMode, shell::tabMode(c.tab));
        EXPECT_EQ(ui::findWidgetById(shell::INSERT_BUTTON) >= 0, c.insertAndDelete);
        EXPECT_EQ(ui::findWidgetById(shell::DELETE_BUTTON) >= 0, c.insertAndDelete);
        EXPECT_EQ(hotkeyOf(shell::INSERT_BUTTON), c.insertHotkey);
        EXPECT_EQ(hintOf(shell::INSERT_BUTTON), c.insertHint);
        EXPECT_EQ(ui::findWidgetById(shell::REFRESH_BUTTON) >= 0, c.refresh);
        int wide = ui::findWidgetById(shell::BROWSE_OR_PLAY_BUTTON);
        EXPECT_EQ(wide >= 0, c.wideCaption >= 0);
        if (wide >= 0) {
            EXPECT_EQ(caption(shell::BROWSE_OR_PLAY_BUTTON), config::msgText(c.wideCaption));
        }
    }
    // The camera mode starts with the move tool, whose step buttons take the element
    // buttons' place: there is no Insert, Delete or Refresh button.
    startNew(false);
    press('3');
    ASSERT_EQ(view::session.currentMode, 8);
    for (int id : {shell::INSERT_BUTTON, shell::DELETE_BUTTON, shell::REFRESH_BUTTON}) {
        SCOPED_TRACE(id);
        EXPECT_NE(caption(id), config::msgText(26));
        EXPECT_NE(caption(id), config::msgText(40));
        EXPECT_NE(caption(id), config::msgText(50));
    }
}

TEST_F(EditorTest, EachModeReturnsToItsListPosition) {
    addPolygons(60);
    press('4');
    ui::moveListToElement(57);
    ASSERT_EQ(ui::currentRow(), 57);
    press('8');
    press(ui::KEY_DOWN);
    press(ui::KEY_DOWN);
    press('3');
    press(ui::KEY_DOWN);
    EXPECT_EQ(view::session.selectedCamera, 1);
    press('5');
    press('4');
    EXPECT_EQ(ui::currentRow(), 57);
    EXPECT_EQ(ui::itemList.listTop + ui::itemList.listRowsVisible - 1, 57);  // shown as last row
    press('8');
    EXPECT_EQ(ui::currentRow(), 2);
    press('3');
    EXPECT_EQ(ui::currentRow(), 1);
    EXPECT_EQ(view::session.selectedCamera, 1);

    // With fewer rows than the remembered position the list starts at the top.
    for (int i = 30; i < 60; i++) content::store.polygons[i].textureIndex = content::FREE_TEXTURE_INDEX;
    content::store.polygonCount = 30;
    press('4');
    EXPECT_EQ(ui::currentRow(), 0);
}

// Remembered positions come from the loaded file as they stand: any value, negative or
// the most negative, brings the texture list (4 rows) back where that row exists, else
// to the top, without overflowing.
TEST_F(EditorTest, RememberedPositionsFromAFileOfAnyValue) {
    struct Case {
        int32_t listTop, listCursor;
        int row;
    } cases[] = {{0, 3, 3},  {1, 2, 3},  {-1, 2, 3},  {5000, 3, 0},
                 {INT32_MIN, 0, 0}, {0, INT32_MIN, 0}, {INT32_MIN, INT32_MIN, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.listTop) + ", " + std::to_string(c.listCursor));
        press('4');
        view::session.modeListPositions[content::MODE_TEXTURES] = {c.listTop, c.listCursor};
        press('8');
        ASSERT_EQ(view::session.currentMode, content::MODE_TEXTURES);
        EXPECT_EQ(ui::currentRow(), c.row);
        EXPECT_GE(ui::itemList.listTop, 0);
        EXPECT_GE(ui::itemList.listCursor, 0);
    }
}

int builds, refreshes, toolSelects;
void countBuild() { builds++; }
void countRefresh() { refreshes++; }
void countToolSelect() { toolSelects++; }

TEST_F(EditorTest, ModeScreenAndToolHooksRunOnTheSwitch) {
    builds = refreshes = toolSelects = 0;
    shell::modeScreens[4] = {countBuild, countRefresh, nullptr};
    addPolygons(3);
    press('5');
    press('4');
    EXPECT_EQ(builds, 1);
    EXPECT_GE(refreshes, 1);
    int before = refreshes;
    press(ui::KEY_DOWN);
    EXPECT_GT(refreshes, before);

    // Without the view tools the camera mode keeps the move tool on; leaving it gives the
    // tool back.
    press('3');
    EXPECT_EQ(view::session.toolState, view::TOOL_MOVE);
    EXPECT_EQ(caption(shell::TOOL_MARK_LABEL), ">");
    press('4');
    EXPECT_EQ(view::session.toolState, view::TOOL_NONE);
    EXPECT_EQ(caption(shell::TOOL_MARK_LABEL), "-");
    EXPECT_GE(ui::findWidgetById(shell::INSERT_BUTTON), 0);

    // With them, the tool's select action turns it on again.
    shell::viewModeHooks.selectTool[view::TOOL_MOVE] = countToolSelect;
    press('3');
    EXPECT_EQ(toolSelects, 1);
    EXPECT_EQ(view::session.toolState, view::TOOL_NONE);
}

TEST_F(EditorTest, F1SwitchesTheViewsAndItsCaption) {
    ASSERT_TRUE(view::session.viewsLive);
    EXPECT_EQ(caption(shell::VIEWS_LIVE_BUTTON), config::msgText(426));
    press(ui::KEY_F1);
    EXPECT_FALSE(view::session.viewsLive);
    EXPECT_EQ(caption(shell::VIEWS_LIVE_BUTTON), config::msgText(425));
    press(ui::KEY_F1);
    EXPECT_TRUE(view::session.viewsLive);
    EXPECT_EQ(caption(shell::VIEWS_LIVE_BUTTON), config::msgText(426));
}

TEST_F(EditorTest, KindMarkShowsBothCharactersInEveryMode) {
    // Tab keys '1'..'9' in tab order, with the mark each mode adds.
    const char* marks = "O" "M" "C" "#" "$" "*" "\xB6" "@" "~";
    for (bool space : {false, true}) {
        startNew(space);
        for (int tab = 0; tab < 9; tab++) {
            if (!space && (tab == 1 || tab == 5)) continue;  // space-only modes
            press('1' + tab);
            std::string expected = std::string(space ? "M" : "#") + marks[tab];
            SCOPED_TRACE(expected);
            EXPECT_EQ(caption(shell::KIND_MARK_LABEL), expected);
        }
    }
}

TEST_F(EditorTest, LeavingTheCameraModeLeavesNoLineOfItsValueLabels) {
    EditorTest::addPolygons(1);
    press('3');  // the camera mode: its tool shows three value labels at (340, 469)
    ASSERT_GT(countColour(340, 469, 497, 489, 255), 0);
    press('4');
    turns(2);
    // Without a tool the polygon mode shows no labels there: only the panel colour.
    int width = 497 - 340 + 1, height = 489 - 469 + 1;
    EXPECT_EQ(countColour(340, 469, 497, 489, ui::COLOUR_PANEL), width * height);
}

}  // namespace

TEST_F(EditorTest, TheApplyButtonEndsBeforeTheViewsButtonAndLeavesNothingBehind) {
    constexpr ui::KeyCode KEY_CTRL_O = 15;  // the rotate tool
    EditorTest::addPolygons(1);
    auto widget = [](int id) { return ui::registry.widgets[ui::findWidgetById(id)]; };
    int viewsLeft = widget(shell::VIEWS_LIVE_BUTTON).left;
    int height = 489 - 469 + 1;
    press(KEY_CTRL_O);
    ASSERT_GE(ui::findWidgetById(view::APPLY_TOOL_BUTTON), 0);
    EXPECT_LT(widget(view::APPLY_TOOL_BUTTON).right, viewsLeft);
    for (ui::KeyCode key : {KEY_CTRL_O, ui::KeyCode{'3'}}) {
        SCOPED_TRACE(key);
        press(key);  // the tool turned off again, or the camera mode, which has no apply button
        turns(2);
        EXPECT_LT(ui::findWidgetById(view::APPLY_TOOL_BUTTON), 0);
        int labels = key == '3' ? widget(view::FIRST_TOOL_VALUE_LABEL + 2).right + 1 : 340;
        EXPECT_EQ(countColour(labels, 469, viewsLeft - 1, 489, ui::COLOUR_PANEL), (viewsLeft - labels) * height);
    }
}
