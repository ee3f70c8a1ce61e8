// The file commands through the real event loop: the kind panel of a new content, the
// save panel with its name rules and lightmap switches, loading and merging from the
// file list, a load that fails, and the load list's rows.
#include <functional>
#include <string>
#include <vector>

#include "content/container.h"
#include "content/content_store.h"
#include "content/lightmap.h"
#include "editor_fixture.h"
#include "platform/input.h"
#include "shell/editor_hooks.h"
#include "shell/file_commands.h"
#include "config/messages.h"
#include "ui/file_dialog.h"
#include "ui/item_list.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "session/view_session.h"

namespace {

using config_test::EditorTest;
using Actions = std::vector<std::function<void()>>;

content::ContentStore& store() { return content::store; }

void key(Actions& actions, ui::KeyCode k) {
    actions.push_back([k] { platform::injectKey(k); });
}

// Clears the save panel's name field and types text into it.
void typeName(Actions& actions, const std::string& text) {
    for (size_t i = 0; i < shell::FILE_NAME_MAX_LENGTH && i < 12; i++) key(actions, ui::KEY_BACKSPACE);
    for (char c : text) key(actions, c);
}

// The first check fails when a queued answer was never used, the second when a dialog appeared
// that the test had not prepared for.
void expectAllAnswered() {
    EXPECT_TRUE(config_test::dialogActionsDone());
    EXPECT_EQ(config_test::unexpectedDialogs(), 0);
}

// The cases share one editor: the second starts from the empty space file made by the first, so
// both kinds are left without a question. One action is queued per F10; a question in front of the
// panel would use it up and leave panelShown false.
TEST_F(EditorTest, NewOnAnEmptyContentGoesStraightToTheKindPanel) {
    struct Case {
        char key;
        bool space;
        int mode;
    } cases[] = {{'M', true, 0}, {'O', false, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.key));
        bool panelShown = false;
        config_test::queueDialogActions({[&, c] {
            panelShown = ui::panelOpen() && ui::findWidgetById(250) >= 0 && ui::findWidgetById(251) >= 0;
            platform::injectKey(c.key);
        }});
        press(ui::KEY_F10);  // an object file holding only its own object counts as empty
        expectAllAnswered();
        EXPECT_TRUE(panelShown);
        EXPECT_FALSE(ui::panelOpen());
        EXPECT_EQ(store().isSpaceFile, c.space);
        EXPECT_EQ(view::session.currentMode, c.mode);
        EXPECT_STREQ(shell::currentFileName, config::msgText(117));
    }
}

// ROOM.2.VKR is cut at its first dot to ROOM, and the eleven letters of ABCDEFGHIJK are cut to
// eight. The first case also prepares the last step, which needs a file named ROOM to exist.
TEST_F(EditorTest, SaveKeepsTheNameUpToItsFirstDotAndEightCharacters) {
    struct Case {
        const char* typed;
        const char* saved;  // nullptr = nothing saved
    } cases[] = {{"ROOM.2.VKR", "ROOM"}, {"ABCDEFGHIJK", "ABCDEFGH"}, {"", nullptr}};
    addPolygons(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Actions actions;
        typeName(actions, c.typed);
        key(actions, ui::KEY_ENTER);
        config_test::queueDialogActions(actions);
        press(ui::KEY_F2);
        expectAllAnswered();
        if (c.saved) {
            EXPECT_STREQ(shell::currentFileName, c.saved);
            EXPECT_TRUE(content::containerExists(c.saved));
        }
    }
    EXPECT_EQ(ui::itemList.listItemCount, 2);  // the list rebuilt after the save

    // Saving over an existing file asks first; No saves nothing.
    Actions again;
    typeName(again, "ROOM");
    key(again, ui::KEY_ENTER);
    // This answer is used only if a question follows Enter, so the final check also shows that the
    // question was asked.
    key(again, 'N');
    config_test::queueDialogActions(again);
    press(ui::KEY_F2);
    expectAllAnswered();
}

TEST_F(EditorTest, EscInTheSavePanelStillSetsTheLightmapSwitches) {
    store().lightmapEnabled = false;
    store().lightmapRawExport = false;
    config_test::queueDialogActions({[] {
        // The modifier is set inside the action so that it is held when Esc arrives, not when F2
        // opens the panel. The state outlives the action, which is why the test clears it after
        // the press.
        platform::setModifiers(false, true);
        platform::injectKey(ui::KEY_ESC);
    }});
    press(ui::KEY_F2);
    platform::setModifiers(false, false);
    expectAllAnswered();
    EXPECT_TRUE(store().lightmapEnabled);
    EXPECT_TRUE(store().lightmapRawExport);
    EXPECT_STREQ(shell::currentFileName, config::msgText(117));
}

// The name must not exist yet: for an existing file the save asks one more question, and no answer
// is queued for it here.
void saveAs(EditorTest& test, const std::string& name) {
    Actions actions;
    typeName(actions, name);
    key(actions, ui::KEY_ENTER);
    config_test::queueDialogActions(actions);
    test.press(ui::KEY_F2);
    expectAllAnswered();
}

TEST_F(EditorTest, LoadReplacesOrWithShiftMergesTheChosenFile) {
    addPolygons(3);
    saveAs(*this, "SHIP");
    ASSERT_TRUE(content::containerExists("SHIP"));

    startNew(false);
    config_test::queueDialogActions({[] { platform::injectKey(ui::KEY_ENTER); }});
    press(ui::KEY_F3);  // empty content: no question, straight to the list
    expectAllAnswered();
    EXPECT_EQ(store().polygonCount, 3);
    EXPECT_STREQ(shell::currentFileName, "SHIP");
    EXPECT_EQ(view::session.currentMode, 4);
    EXPECT_EQ(ui::itemList.listItemCount, 3);

    // The polygon added to the new space file makes the content non-empty, so F3 asks first and
    // 'A' has to be queued before the Enter that picks the file. With Shift held at that Enter the
    // three polygons of SHIP join the one present, giving 4, and the content stays a space file
    // although SHIP is an object file.
    startNew(true);
    addPolygons(1, 0, 0);
    config_test::queueDialogActions({[] { platform::injectKey('A'); },
                                    [] {
                                        platform::setModifiers(true, false);
                                        platform::injectKey(ui::KEY_ENTER);
                                    }});
    press(ui::KEY_F3);
    platform::setModifiers(false, false);
    expectAllAnswered();
    EXPECT_TRUE(store().isSpaceFile);
    EXPECT_EQ(store().polygonCount, 4);
    EXPECT_STREQ(shell::currentFileName, "SHIP");
}

TEST_F(EditorTest, AFailedLoadReportsAndKeepsTheContent) {
    dir.write("OBJEKTY/BROKEN.vko", "not a container file");
    addPolygons(2);
    // The texture mode is chosen for its four rows: neither the two polygons nor the single file
    // in the load list can be mistaken for them when the count is checked at the end.
    press('8');
    bool reported = false;
    config_test::queueDialogActions({[] { platform::injectKey('A'); },
                                    [] { platform::injectKey(ui::KEY_ENTER); },
                                    [&] {
                                        reported = ui::findWidgetById(250) >= 0 && !ui::panelOpen();
                                        platform::injectKey(ui::KEY_ENTER);
                                    }});
    press(ui::KEY_F3);
    expectAllAnswered();
    EXPECT_TRUE(reported);
    EXPECT_EQ(store().polygonCount, 2);
    EXPECT_EQ(ui::itemList.listItemCount, 4);  // the texture list, rebuilt
    EXPECT_EQ(ui::itemList.x, ui::MAIN_LIST_X);
}

TEST_F(EditorTest, LoadRowsShowKindAndRightAlignedSize) {
    // The load dialog's list, whose character count comes from a sample of the font.
    ui::setupList(198, 134, 384, 244, shell::loadRowText, nullptr);
    // Sizes are whole kilobytes rounded down, so 1023 bytes show as 0K and 10240 as 10K, while
    // 10240K is replaced by >>>. Names of space files stand in angle brackets. The 36-character
    // name must still begin with its first 32 characters.
    struct Case {
        const char* name;
        int32_t bytes;
        bool space;
        std::string start, size;
    } cases[] = {
        {"ROOM", 10240, true, "<ROOM>", "(10K)"},
        {"SHIP", 1023, false, "SHIP ", "(0K)"},
        {"HUGE", 10240 * 1024, false, "HUGE ", "(>>>K)"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 2048, false, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "(2K)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ListItem row{};
        snprintf(row.text, sizeof row.text, "%s", c.name);
        row.info2 = c.bytes;
        row.info1 = c.space ? 1 << ui::FILE_KIND_SHIFT : 0;
        std::string text = shell::loadRowText(row).chars;
        EXPECT_EQ(text.rfind(c.start, 0), 0u) << text;
        EXPECT_EQ(text.substr(text.size() - c.size.size()), c.size) << text;
        EXPECT_TRUE(ui::fitsListRow(text.c_str())) << text;
    }
}

}  // namespace

namespace {

// The bake inside a save shows its progress marks in the window and stops on Esc.
TEST_F(EditorTest, LightmapProgressMarksAndEscReachTheWindow) {
    shell::installEditorHooks();
    const content::LightmapHooks& hooks = content::lightmapHooks;
    ASSERT_NE(hooks.drawMark, nullptr);
    hooks.drawMark(289, 510, 255);
    EXPECT_EQ(pixel(289, 510), 255);
    // The row runs from x 5 to 517 inclusive, 517 - 5 + 1 = 513 pixels, and so also wipes the mark
    // just drawn at 289.
    hooks.clearRow(5, 517, 510, 0);
    EXPECT_EQ(countColour(5, 510, 517, 510, 0), 513);
    EXPECT_FALSE(hooks.escPressed());
    // Another key must neither stop the bake nor keep the Esc that follows it from being seen; 27
    // is the code of Esc.
    platform::injectKey('x');
    EXPECT_FALSE(hooks.escPressed());
    platform::injectKey(27);
    EXPECT_TRUE(hooks.escPressed());
}

}  // namespace
