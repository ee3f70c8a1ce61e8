// Item list: cursor and page arithmetic, remembered positions, sorting, saving and
// restoring around a borrowing dialog, moving to an element.
#include <string>

#include "content/content_store.h"
#include "ui/item_list.h"
#include "session/view_session.h"
#include "ui_fixture.h"

using namespace ui;

namespace {

// These tests drive the global itemList directly: they write its rows, top and cursor, call one
// list function and read the same fields back. The selected row is listTop plus listCursor, so
// most expectations are a pair of the two. Rows come from fill or a builder, which start from a
// count of zero. The save and restore test also swaps the builder and geometry, as a dialog
// borrowing the list would.
class ItemListTest : public ui_test::UiTest {
protected:
    // Only the row count is reset, so listTop and listCursor keep their old values and a test that
    // depends on them has to set them. Each row's element equals its index, which lets the tests
    // look rows up by number.
    static void fill(int rows) {
        itemList.listItemCount = 0;
        for (int i = 0; i < rows; i++) appendListItem(("R" + std::to_string(i)).c_str(), i);
    }
};

// Lives at namespace scope because the listChanged lambda captures nothing; the test zeroes it
// before the first move.
int changedCalls;

TEST_F(ItemListTest, CursorAndPageMoves) {
    enum Move { UP, DOWN, PAGE_UP, PAGE_DOWN };
    struct Row { const char* name; int rows, top, cursor; Move move; int expectedTop, expectedCursor; };
    // With 20 visible rows the largest top is rows minus 20, so 5 for 25 rows and 25 for 45. A
    // page down from top 20 of 45 would reach 40, so it stops at top 25 with the cursor on 19,
    // which is row 44.
    const Row rows[] = {
        {"down at row 19 scrolls", 25, 0, 19, DOWN, 1, 19},
        {"down on the last row stays", 25, 5, 19, DOWN, 5, 19},
        {"down inside the page", 25, 0, 3, DOWN, 0, 4},
        {"up at the top stays", 25, 0, 0, UP, 0, 0},
        {"up at the page top scrolls", 25, 3, 0, UP, 2, 0},
        {"page down near the end goes to the end", 25, 0, 0, PAGE_DOWN, 5, 19},
        {"page down with room", 45, 0, 0, PAGE_DOWN, 20, 0},
        {"second page down goes to the end", 45, 20, 0, PAGE_DOWN, 25, 19},
        {"page down in a short list", 7, 0, 2, PAGE_DOWN, 0, 6},
        {"page up by a page", 45, 25, 4, PAGE_UP, 5, 4},
        {"page up to the top", 45, 5, 4, PAGE_UP, 0, 0},
        {"empty list", 0, 0, 0, DOWN, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        fill(r.rows);
        itemList.listTop = r.top;
        itemList.listCursor = r.cursor;
        itemList.listRowsVisible = 20;
        switch (r.move) {
            case UP: cursorUp(); break;
            case DOWN: cursorDown(); break;
            case PAGE_UP: pageUp(); break;
            case PAGE_DOWN: pageDown(); break;
        }
        EXPECT_EQ(itemList.listTop, r.expectedTop);
        EXPECT_EQ(itemList.listCursor, r.expectedCursor);
    }
}

TEST_F(ItemListTest, MovesRedrawOnlyWhenTheRowChanges) {
    fill(3);
    itemList.listChanged = [] { changedCalls++; };
    changedCalls = 0;
    cursorUp();
    EXPECT_EQ(changedCalls, 0);
    cursorDown();
    EXPECT_EQ(changedCalls, 1);
}

TEST_F(ItemListTest, SetupListRestoresARememberedPositionWhileItsRowExists) {
    struct Row { const char* name; int rows, top, cursor, expectedTop, expectedCursor; };
    // A remembered position is stored negated: -50 and -7 mean top 50, cursor 7, so row 57. That
    // row exists among 80 but not among 40, where the list falls back to the top. Positive
    // leftovers such as 30 and 2 are not a memory and are dropped.
    const Row rows[] = {
        {"remembered row exists", 80, -50, -7, 50, 7},
        {"remembered row gone", 40, -50, -7, 0, 0},
        {"not remembered starts at the top", 80, 30, 2, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        fill(r.rows);
        itemList.listTop = r.top;
        itemList.listCursor = r.cursor;
        setupList(MAIN_LIST_X, MAIN_LIST_Y, MAIN_LIST_WIDTH, MAIN_LIST_HEIGHT, nullptr, nullptr);
        EXPECT_EQ(itemList.listTop, r.expectedTop);
        EXPECT_EQ(itemList.listCursor, r.expectedCursor);
        EXPECT_EQ(itemList.listRowsVisible, 20);
        EXPECT_GT(itemList.listCharsPerRow, 0);
    }
}

TEST_F(ItemListTest, EmptyListDrawsNoThumbAndNoRows) {
    itemList.listItemCount = 0;
    drawList();
    const ItemList& l = itemList;
    // The rectangle is inclusive, hence the minus 1 on the far edges. No pixel of colour 255 may
    // appear anywhere in an empty list, while colour 12 must still show in the rightmost four
    // columns.
    EXPECT_EQ(countColourIn(255, l.x, l.y, l.x + l.width - 1, l.y + l.height - 1), 0);
    EXPECT_GT(countColourIn(12, l.x + l.width - 4, l.y, l.x + l.width - 1, l.y + l.height - 1), 0);
    fill(1);
    drawList();
    EXPECT_GT(countColourIn(255, l.x + l.width - 4, l.y, l.x + l.width - 1, l.y + 4), 0);
}

TEST_F(ItemListTest, SortIsStableAndCaseBlind) {
    const char* texts[] = {"b", "A2", "a", "*MAP", "B", "a1", "*---"};
    itemList.listItemCount = 0;
    for (int i = 0; i < 7; i++) appendListItem(texts[i], i);
    sortList();
    EXPECT_EQ(ui_test::listTexts(), "*---,*MAP,a,a1,A2,b,B");
    // "b" was appended as element 0 and "B" as element 4. They compare equal without case, so
    // append order decides, and the element must have moved along with its text.
    EXPECT_EQ(itemList.listItems[5].element, 0);
    EXPECT_TRUE(itemList.listSorted);
}

TEST_F(ItemListTest, LargeListSortsInOrder) {
    itemList.listItemCount = 0;
    // 10007 is prime, so the products wrap into a scrambled order without early repeats: 0, 7919,
    // 5831, 3743 and so on.
    for (int i = 0; i < MAX_LIST_ITEMS; i++) appendListItem(std::to_string((i * 7919) % 10007).c_str(), i);
    EXPECT_EQ(appendListItem("full", 0), nullptr);
    sortList();
    // The texts are digits only, so plain string order agrees with the case-blind order. It is
    // text order, not numeric order: "10" comes before "9".
    for (int i = 1; i < MAX_LIST_ITEMS; i++)
        ASSERT_LE(std::string(itemList.listItems[i - 1].text), std::string(itemList.listItems[i].text));
}

// Read by buildRows at each call, so a test can change how many rows the next rebuild yields.
int builtRows;
void buildRows() {
    itemList.listItemCount = 0;
    for (int i = 0; i < builtRows; i++) appendListItem(("M" + std::to_string(i)).c_str(), i);
}

TEST_F(ItemListTest, SaveAndRestoreAroundABorrowingDialog) {
    builtRows = 30;
    itemList.listBuilder = buildRows;
    buildRows();
    itemList.listTop = 10;
    itemList.listCursor = 15;
    // Saved while row 25 of 30 is selected (top 10, cursor 15). The lines after it overwrite the
    // rows, the builder and the geometry.
    saveListState();
    fill(3);
    itemList.listBuilder = nullptr;
    setupList(198, 134, 384, 244, nullptr, nullptr);
    builtRows = 12;  // the mode's table shrank meanwhile
    restoreListState(true);
    EXPECT_EQ(itemList.listItemCount, 12);
    // The rebuild gives 12 rows, so row 25 is gone. The selection lands on the last row, 11, and
    // the top is 0 because 12 rows fit on one page.
    EXPECT_EQ(itemList.listTop, 0);
    EXPECT_EQ(itemList.listCursor, 11);
    EXPECT_EQ(itemList.x, MAIN_LIST_X);
    EXPECT_EQ(itemList.listBuilder, buildRows);

    // With no builder the rows cannot be made again, so restoring with false has to bring back the
    // four saved rows themselves in place of the nine added since.
    itemList.listBuilder = nullptr;
    fill(4);
    itemList.listCursor = 3;
    saveListState();
    fill(9);
    restoreListState(false);
    EXPECT_EQ(ui_test::listTexts(), "R0,R1,R2,R3");
    EXPECT_EQ(itemList.listCursor, 3);
}

TEST_F(ItemListTest, MoveToElementShowsItAsTheLastVisibleRow) {
    fill(50);
    moveListToElement(30);
    // Element 30 goes to the last of 20 visible rows, so the top is 30 - 19 = 11. Element 4 lies
    // within the first page, so the top stays 0 and the cursor takes the row number.
    EXPECT_EQ(itemList.listTop, 11);
    EXPECT_EQ(itemList.listCursor, 19);
    moveListToElement(4);
    EXPECT_EQ(itemList.listTop, 0);
    EXPECT_EQ(itemList.listCursor, 4);
    content::store.isSpaceFile = true;
    view::session.currentMode = 1;
    moveListToElement(4);  // objects are listed from 1 in a space file
    EXPECT_EQ(itemList.listCursor, 5);
    // Put back by hand, since the store is global and outlives this test.
    content::store.isSpaceFile = false;
}

}  // namespace
