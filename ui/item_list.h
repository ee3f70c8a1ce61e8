// The item list: the list box at the top right of the main screen that shows the rows
// of the current mode (or of a dialog that borrows it), with its cursor, paging, drawing,
// sorting, and the saving and restoring of its state around a borrowing dialog. The
// rows of each mode are built by that mode's list builder, installed by the mode switch.
#pragma once
#include <cstdint>

#include "ui/text.h"
#include "ui/widgets.h"

namespace ui {

constexpr int MAX_LIST_ITEMS = 4096;
constexpr int LIST_TEXT_MAX_LENGTH = 123;
constexpr int LIST_ROW_HEIGHT = 14;
constexpr int LIST_FONT_HEIGHT = 12;
constexpr int MAIN_LIST_X = 654;
constexpr int MAIN_LIST_Y = 28;
constexpr int MAIN_LIST_WIDTH = 120;
constexpr int MAIN_LIST_HEIGHT = 290;
constexpr int LIST_MODE_COUNT = 9;

struct ListItem {
    char text[LIST_TEXT_MAX_LENGTH + 1];  // zero-terminated
    int32_t marked;   // drawn in red: the row follows a deleted element
    int32_t element;  // index of the element the row stands for
    int32_t info0;
    int32_t info1;    // in file rows the top byte is the kind byte
    int32_t info2;
};

using RowText = Text (*)(const ListItem& row);
using RowColour = int (*)(const ListItem& row);  // palette index of the row's text

struct ItemList {
    int32_t x, y, width, height;  // where the list is drawn
    ListItem listItems[MAX_LIST_ITEMS];
    int32_t listItemCount;
    int32_t listTop;          // first visible row
    int32_t listCursor;       // cursor inside the visible rows
    int32_t listRowsVisible;  // height div LIST_ROW_HEIGHT
    int32_t listCharsPerRow;  // characters a row has room for
    Action listBuilder;       // refills the rows; none = the rows stay as they are
    RowText rowText;          // none = the row's own text
    RowColour rowColour;      // none = white, red for marked rows
    Action listChanged;       // after every drawing of the list and every cursor move
    bool listSorted;          // sort by text after every rebuild
    Action addElementAction;  // the Insert action of the current mode
    Action compaction;        // the Refresh button's compaction of the mode's table
};

extern ItemList itemList;

// The list builder, row formatters and list-changed hook of each mode, installed by the
// shell at start-up; the mode switch and the item picker take them from here.
struct ModeListHooks {
    Action listBuilder;
    RowText rowText;
    RowColour rowColour;
    Action listChanged;
};
extern ModeListHooks modeListHooks[LIST_MODE_COUNT];

// Run after every cursor move that changed the current row (the view tools' values).
extern Action showToolValuesHook;

// An empty list in the main screen's place, with no hooks.
void resetItemList();

// --- rows ----------------------------------------------------------------------------------
// Appends a zeroed row with the text (cut to LIST_TEXT_MAX_LENGTH); none when the list
// is full.
ListItem* appendListItem(const char* text, int element);
int currentRow();  // listTop + listCursor
Text rowDisplayText(const ListItem& row);
// Whether a row's text fits beside the scroll bar without being cut.
bool fitsListRow(const char* text);

// --- placing and drawing --------------------------------------------------------------------
// Places the list and draws it. Negative listTop or listCursor are a remembered position:
// both are taken as their absolute values, or 0 when that row no longer exists; otherwise
// the list starts at the top.
void setupList(int x, int y, int width, int height, RowText rowText, Action listChanged);
void drawList();

// --- cursor -----------------------------------------------------------------------------------
void cursorUp();
void cursorDown();
void pageUp();
void pageDown();
// Makes the row of element n the current row, shown as the last visible row if it can.
void moveListToElement(int n);

// --- rebuilding ---------------------------------------------------------------------------------
void refreshList();
// Stable sort by text, compared in upper case; a prefix sorts before the longer text.
void sortList();
// Keeps the list's state for a dialog that borrows it; restore puts it back and rebuilds
// the rows, and with redrawWithMove brings the cursor back into the list and draws it.
void saveListState();
void restoreListState(bool redrawWithMove);

}  // namespace ui
