// The main screen driven through the real event loop on the headless backend: the
// frame, the tabs of each kind of content, switching modes by key and by mouse, the
// item list's cursor, the status-line hint, a message box, the file dialog and the
// window's close button.
#include <cstring>
#include <string>

#include "content/content_store.h"
#include "editor_fixture.h"
#include "platform/input.h"
#include "shell/file_commands.h"
#include "shell/main_loop.h"
#include "shell/main_screen.h"
#include "config/messages.h"
#include "shell/mode_lists.h"
#include "ui/drawing.h"
#include "ui/item_list.h"
#include "ui/widgets.h"
#include "session/view_session.h"

namespace {

using config_test::EditorTest;
using config_test::caption;
using config_test::queueDialogActions;

constexpr int WHITE = 255, CURSOR = 254, PANEL = 1, BUTTON_FILL = 223, HOVER_OUTLINE = 224;

int tabX(int tab) { return shell::TAB_LEFT + shell::TAB_PITCH * tab; }

// White text pixels in visible row r of the main item list.
int rowInk(int r) {
    int top = ui::MAIN_LIST_Y + ui::LIST_ROW_HEIGHT * r;
    return EditorTest::countColour(656, top, 760, top + 11, WHITE);
}

int statusInk() {
    return EditorTest::countColour(ui::STATUS_LEFT, ui::STATUS_TOP, ui::STATUS_RIGHT, ui::STATUS_BOTTOM, WHITE);
}

// The tab is zero-based and rows is the length its list must have. For a tab the content does not
// show, rows is never read.
struct ModeRows {
    int tab;
    int rows;
};

// Presses the digit of every tab in turn; each tab the content shows enters its mode
// with its list, the others change nothing.
void switchThroughTabs(EditorTest& test, bool spaceFile, const ModeRows (&expected)[shell::TAB_COUNT]) {
    // The parameter is a reference to an array of exactly TAB_COUNT entries, so a table that
    // leaves a tab out does not compile. Tab 0 is digit 1 and tab 8 is digit 9. A hidden tab's
    // digit must leave the mode as the previous tab set it, which is why the mode is read before
    // each press.
    for (const ModeRows& m : expected) {
        SCOPED_TRACE("tab " + std::to_string(m.tab));
        int before = view::session.currentMode;
        test.press('1' + m.tab);
        bool shown = shell::tabShown(m.tab, spaceFile);
        EXPECT_EQ(view::session.currentMode, shown ? shell::tabMode(m.tab) : before);
        if (!shown) continue;
        EXPECT_EQ(ui::itemList.listItemCount, m.rows);
        EXPECT_EQ(caption(shell::ROW_COUNTER_LABEL), m.rows ? "1 / " + std::to_string(m.rows) : "0 / 0");
        EXPECT_EQ(EditorTest::pixel(tabX(m.tab) + 2, shell::TAB_TOP + 2), BUTTON_FILL);
    }
}

TEST_F(EditorTest, ObjectFileFrameTabsAndModes) {
    EXPECT_EQ(view::session.currentMode, 4);
    EXPECT_EQ(pixel(1, 1), 255);      // view frames
    EXPECT_EQ(pixel(2, 2), 254);
    EXPECT_EQ(pixel(646, 322), 255);
    EXPECT_EQ(pixel(645, 321), 254);
    EXPECT_EQ(pixel(650, 24), 222);   // list panel outline
    EXPECT_EQ(pixel(1, 325), 223);    // tool area outline
    EXPECT_EQ(pixel(100, 348), 255);  // its two separating lines
    EXPECT_EQ(pixel(100, 349), PANEL);
    EXPECT_EQ(pixel(100, 350), 255);
    EXPECT_EQ(pixel(778, 491), 255);  // info panel outline
    EXPECT_EQ(pixel(651, 400), PANEL);
    EXPECT_EQ(caption(shell::KIND_MARK_LABEL), "##");
    // Tabs 1 and 5 belong to space files only; here their places must show the bare panel colour.
    for (int k = 0; k < shell::TAB_COUNT; k++) {
        SCOPED_TRACE("tab " + std::to_string(k));
        bool shown = k != 1 && k != 5;
        EXPECT_EQ(pixel(tabX(k), shell::TAB_TOP), shown ? 255 : PANEL);
        EXPECT_EQ(pixel(tabX(k) + 2, shell::TAB_TOP + 2), shown ? BUTTON_FILL : PANEL);
    }
    const ModeRows rows[] = {{0, 1}, {1, 0}, {2, 2}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 4}, {8, 0}};
    switchThroughTabs(*this, false, rows);
}

TEST_F(EditorTest, SpaceFileShowsEveryTab) {
    startNew(true);
    EXPECT_EQ(view::session.currentMode, 0);
    for (int k = 0; k < shell::TAB_COUNT; k++) EXPECT_EQ(pixel(tabX(k) + 2, shell::TAB_TOP + 2), BUTTON_FILL) << k;
    // Only tab 1 differs from the object file's table: it is shown now and lists one row. Tab 5 is
    // shown too, but its list is empty.
    const ModeRows rows[] = {{0, 1}, {1, 1}, {2, 2}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 4}, {8, 0}};
    switchThroughTabs(*this, true, rows);
}

TEST_F(EditorTest, TabClickListRowsCursorAndHint) {
    // The tab index is not the mode number: tab 7, which digit 8 also selects, leads to mode 5.
    // Its list holds the four textures of a new content, so rows 0 to 3 must contain white pixels
    // and row 4 none.
    click(tabX(7) + 30, shell::TAB_TOP + 10);
    ASSERT_EQ(view::session.currentMode, 5);
    for (int r = 0; r < 5; r++) EXPECT_EQ(rowInk(r) > 0, r < 4) << "row " << r;
    // The cursor's colour is sampled two pixels above the top of the row, so one step down moves
    // the sample point by exactly one row height.
    EXPECT_EQ(pixel(700, ui::MAIN_LIST_Y - 2), CURSOR);

    press(ui::KEY_DOWN);
    EXPECT_EQ(ui::currentRow(), 1);
    EXPECT_EQ(caption(shell::ROW_COUNTER_LABEL), "2 / 4");
    EXPECT_EQ(pixel(700, ui::MAIN_LIST_Y + ui::LIST_ROW_HEIGHT - 2), CURSOR);
    EXPECT_NE(pixel(700, ui::MAIN_LIST_Y - 2), CURSOR);
    press(ui::KEY_PAGE_DOWN);  // fewer rows than a page: straight to the last
    EXPECT_EQ(ui::currentRow(), 3);
    click(718, 337);           // the page-up button
    EXPECT_EQ(ui::currentRow(), 0);
    press(ui::KEY_UP);         // nothing above the first row
    EXPECT_EQ(ui::currentRow(), 0);

    moveMouse(400, 420);
    // Starting from no hint, entering the button must both write the status line and recolour the
    // button's outline from 255 to 224; leaving it must undo both.
    EXPECT_EQ(statusInk(), 0);
    moveMouse(668, 12);        // over the New button
    EXPECT_GT(statusInk(), 0);
    EXPECT_EQ(pixel(650, 2), HOVER_OUTLINE);
    moveMouse(400, 420);
    EXPECT_EQ(statusInk(), 0);
    EXPECT_EQ(pixel(650, 2), 255);
}

TEST_F(EditorTest, MessageBoxAnsweredNoChangesNothing) {
    addPolygons(1);
    press('4');
    // This pixel is remembered before the box opens and compared after it closes, to see that the
    // screen came back as it was.
    int before = pixel(300, 240);
    bool shown = false;
    // The widgets must be examined inside the action, while the box is open; after the answer
    // widget 251 is gone, as the last check shows.
    queueDialogActions({[&] {
        shown = ui::findWidgetById(251) >= 0 && ui::findWidgetById(252) >= 0 &&
                caption(251) == config::msgText(2) && pixel(300, 208) == 255;
        platform::injectKey('N');
    }});
    press(ui::KEY_F10);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(config_test::dialogActionsDone());
    EXPECT_EQ(content::store.polygonCount, 1);
    EXPECT_EQ(ui::itemList.listItemCount, 1);
    EXPECT_EQ(pixel(300, 240), before);
    EXPECT_EQ(ui::findWidgetById(251), -1);
}

TEST_F(EditorTest, FileDialogListsBothKindsAndCancelKeepsTheList) {
    dir.write("PROSTORY/ROOM.vkr", std::string(10240, 'x'));
    dir.write("OBJEKTY/SHIP.vko", std::string(100, 'x'));
    addPolygons(1);
    press('8');
    ASSERT_EQ(ui::itemList.listItemCount, 4);
    std::string firstRow, secondRow;
    bool onlyTwoRows = false;
    queueDialogActions({[] { platform::injectKey('A'); },  // yes, replace the content
                        [&] {
                            // The dialog borrows the same itemList the main screen uses, so its
                            // rows can be read only here. Once it closes, the four texture rows
                            // and their builder must be back in place.
                            onlyTwoRows = ui::itemList.listItemCount == 2;
                            firstRow = shell::loadRowText(ui::itemList.listItems[0]).chars;
                            secondRow = shell::loadRowText(ui::itemList.listItems[1]).chars;
                            platform::injectKey(ui::KEY_ESC);
                        }});
    press(ui::KEY_F3);
    EXPECT_TRUE(config_test::dialogActionsDone());
    EXPECT_TRUE(onlyTwoRows);
    EXPECT_EQ(firstRow.rfind("<ROOM>", 0), 0u) << firstRow;
    EXPECT_NE(firstRow.find("(10K)"), std::string::npos);
    EXPECT_EQ(secondRow.rfind("SHIP ", 0), 0u) << secondRow;
    EXPECT_EQ(ui::itemList.listItemCount, 4);  // the texture list is back
    EXPECT_EQ(ui::itemList.listBuilder, shell::buildTextureList);
    EXPECT_EQ(content::store.polygonCount, 1);
}

TEST_F(EditorTest, InsertInTheTextureModeListsTheImageFiles) {
    dir.write("GRAFIKA/STONE.pcx", std::string(300, 'x'));
    dir.write("GRAFIKA/ANIM/FIRE1.pcx", std::string(300, 'x'));
    press('8');
    std::string rows;
    queueDialogActions({[&] {
        // Six characters per row are enough to tell the names: *FIRE1 fills them, STONE is
        // followed by one blank. The image from the ANIM subfolder carries the star and comes
        // first.
        for (int i = 0; i < ui::itemList.listItemCount; i++)
            rows += std::string(ui::rowDisplayText(ui::itemList.listItems[i]).chars).substr(0, 6) + "|";
        platform::injectKey(ui::KEY_ESC);
    }});
    press(ui::KEY_INSERT);
    EXPECT_TRUE(config_test::dialogActionsDone());
    EXPECT_EQ(rows, "*FIRE1|STONE |");
    EXPECT_EQ(ui::itemList.listItemCount, 4);
}

TEST_F(EditorTest, CloseButtonAsksOnlyWithContent) {
    // EXPECT_EXIT runs its statement in a child process, so the exit does not end the test, and
    // the close request made there does not reach the parent.
    EXPECT_EXIT({ platform::requestClose(); turns(1); }, ::testing::ExitedWithCode(0), "");
    addPolygons(1);
    bool asked = false;
    queueDialogActions({[&] {
        asked = caption(251) == config::msgText(2);
        platform::injectKey('N');
    }});
    platform::requestClose();
    turns(1);
    EXPECT_TRUE(asked);
    // After No the request must be withdrawn, or the next turn of the loop would ask again.
    EXPECT_FALSE(platform::closeRequested());
    // The answer is queued inside the statement, and so in the child process, because the parent
    // opens no further dialog that could use it.
    EXPECT_EXIT(
        {
            queueDialogActions({[] { platform::injectKey('A'); }});
            platform::requestClose();
            turns(1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
