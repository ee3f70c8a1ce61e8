// The item list: rows, drawing, cursor and page moves, rebuilding, sorting and the
// saved state of a borrowing dialog.
//
// Sections: [rows] [drawing] [cursor] [rebuilding] [saved state]
#include "ui/item_list.h"

#include <algorithm>
#include <cstring>

#include "content/content_store.h"
#include "platform/canvas.h"
#include "ui/drawing.h"
#include "ui/item_picker.h"
#include "session/view_session.h"

namespace ui {

// The functions here work on one shared list whose current row is the sum of listTop and
// listCursor. Setup derives the row and character counts from the list's size, settles the start
// position and draws. Cursor and page moves note the current row, change the position and leave it
// to afterCursorMove to redraw if the row differs. A refresh compacts, builds, sorts and draws in
// that order, since each step works on the result of the one before. A dialog that borrows the
// list saves it first and restores it afterwards; there is one saved slot, so a second save
// replaces the first.
ItemList itemList;
ModeListHooks modeListHooks[LIST_MODE_COUNT];
Action showToolValuesHook = nullptr;

namespace {

constexpr int LIST_FONT = platform::FACE_CONSOLE + platform::FACE_BOLD;
constexpr const char* CHAR_WIDTH_SAMPLE = "Mmi ";
constexpr int CHAR_WIDTH_SAMPLE_LENGTH = 4;
constexpr int LIST_TEXT_MARGIN = 6;
constexpr int SCROLL_BAR_WIDTH = 4;
constexpr int THUMB_HEIGHT = 4;
constexpr int CURSOR_RIGHT_GAP = 8;
constexpr int CURSOR_ABOVE = 2;
constexpr int CURSOR_BELOW = 12;

bool listEmpty() { return itemList.listItemCount <= 0; }

void setRowsAndChars() {
    itemList.listRowsVisible = itemList.height / LIST_ROW_HEIGHT;
    int sampleWidth = textWidthIn(CHAR_WIDTH_SAMPLE, LIST_FONT, LIST_FONT_HEIGHT);
    // An average over wide and narrow letters, rounded down to a multiple of 4: with a sample 28
    // pixels wide, a list of width 120 gives 120 / 28 = 4, so 16 characters. Whether a given text
    // really fits is measured by fitsListRow.
    itemList.listCharsPerRow =
        sampleWidth > 0 ? (itemList.width / sampleWidth) * CHAR_WIDTH_SAMPLE_LENGTH : 0;
}

}  // namespace

void resetItemList() {
    memset(&itemList, 0, sizeof itemList);
    itemList.x = MAIN_LIST_X;
    itemList.y = MAIN_LIST_Y;
    itemList.width = MAIN_LIST_WIDTH;
    itemList.height = MAIN_LIST_HEIGHT;
    // 290 / 14 gives 20 rows. listCharsPerRow stays 0 until setupList measures the font.
    itemList.listRowsVisible = MAIN_LIST_HEIGHT / LIST_ROW_HEIGHT;
}

// --- [rows] ---------------------------------------------------------------------------------

ListItem* appendListItem(const char* text, int element) {
    if (itemList.listItemCount >= MAX_LIST_ITEMS) return nullptr;
    // The pointer leads into the shared array, so callers fill in the remaining fields at once:
    // after a sort or a rebuild another row may stand there.
    ListItem* row = &itemList.listItems[itemList.listItemCount++];
    memset(row, 0, sizeof *row);
    copyTextCut(text, row->text, sizeof row->text);
    row->element = element;
    return row;
}

int currentRow() { return itemList.listTop + itemList.listCursor; }

// The margin of 6 covers the 4 pixels of the scroll bar and the 1 pixel by which drawRow indents
// the text. In a list of width 120 a text may measure 113 pixels at most.
bool fitsListRow(const char* text) {
    return textWidthIn(text, LIST_FONT, LIST_FONT_HEIGHT) < itemList.width - LIST_TEXT_MARGIN;
}

Text rowDisplayText(const ListItem& row) {
    return itemList.rowText ? itemList.rowText(row) : makeText(row.text);
}

// --- [drawing] ------------------------------------------------------------------------------

namespace {

void drawRow(int visibleRow, const ListItem& row) {
    Text text = rowDisplayText(row);
    // Cuts only the local copy, one character at a time with a new measurement each time, because
    // letter widths differ. The stored row keeps its full text.
    int length = static_cast<int>(strlen(text.chars));
    while (length > 0 && !fitsListRow(text.chars)) text.chars[--length] = '\0';
    int colour = itemList.rowColour ? itemList.rowColour(row)
                                    : (row.marked ? COLOUR_RED : COLOUR_WHITE);
    drawText(itemList.x + 1, itemList.y + LIST_ROW_HEIGHT * visibleRow, text.chars, colour,
             TRANSPARENT_BACK, LIST_FONT, LIST_FONT_HEIGHT, platform::JUSTIFY_LEFT,
             platform::JUSTIFY_TOP, platform::TEXT_HORIZONTAL);
}

void drawScrollBar() {
    const ItemList& l = itemList;
    int barLeft = l.x + l.width - SCROLL_BAR_WIDTH;
    int barRight = l.x + l.width - 1;
    platform::setFillStyle(platform::FILL_SOLID, COLOUR_SCROLL_BAR);
    platform::bar(barLeft, l.y, barRight, l.y + l.height - 1);
    if (listEmpty()) return;
    // The thumb's travel is the height less the thumb itself, spread over count - 1 steps, so the
    // first row puts it at the top and the last at the bottom. With height 290 and 11 rows, row 5
    // gives 5 * 286 / 10 = 143 pixels down. A single row stays at the top, which also avoids
    // dividing by zero.
    int t = l.y;
    if (l.listItemCount > 1)
        t = l.y + (currentRow() * (l.height - THUMB_HEIGHT)) / (l.listItemCount - 1);
    platform::setFillStyle(platform::FILL_SOLID, COLOUR_WHITE);
    platform::bar(barLeft, t, barRight, t + THUMB_HEIGHT);
}

}  // namespace

void drawList() {
    const ItemList& l = itemList;
    platform::setFillStyle(platform::FILL_SOLID, COLOUR_LIST_BACK);
    // Starts 2 pixels above the list because the cursor frame of the first row reaches that far;
    // otherwise its old upper edge would remain on the screen.
    platform::bar(l.x, l.y - CURSOR_ABOVE, l.x + l.width, l.y + l.height + 1);
    // Negative when listTop lies past the last row; the loop then draws nothing.
    int rows = std::min(l.listRowsVisible, l.listItemCount - l.listTop);
    for (int r = 0; r < rows; r++)
        if (l.listTop + r >= 0) drawRow(r, l.listItems[l.listTop + r]);
    drawScrollBar();
    int cursorY = l.y + LIST_ROW_HEIGHT * l.listCursor;
    platform::setColour(COLOUR_CURSOR);
    platform::rectangle(l.x, cursorY - CURSOR_ABOVE, l.x + l.width - CURSOR_RIGHT_GAP,
                        cursorY + CURSOR_BELOW);
    view::session.frameDirty = true;
    // The hook runs inside the drawing, so one that always called drawList in turn would never
    // end.
    if (itemList.listChanged) itemList.listChanged();
}

void setupList(int x, int y, int width, int height, RowText rowText, Action listChanged) {
    itemList.x = x;
    itemList.y = y;
    itemList.width = width;
    itemList.height = height;
    itemList.rowText = rowText;
    itemList.listChanged = listChanged;
    // Must come before the position check below, which needs the new listRowsVisible. The rows
    // themselves must already be in the list as well.
    setRowsAndChars();
    // One negative value is enough to mark a remembered position: -12 and 3 become row 15, kept if
    // the list has at least 16 rows and more than 3 are visible.
    if (itemList.listTop < 0 || itemList.listCursor < 0) {
        itemList.listTop = itemList.listTop < 0 ? -itemList.listTop : itemList.listTop;
        itemList.listCursor = itemList.listCursor < 0 ? -itemList.listCursor : itemList.listCursor;
        if (currentRow() > itemList.listItemCount - 1 ||
            itemList.listCursor >= itemList.listRowsVisible) {
            itemList.listTop = 0;
            itemList.listCursor = 0;
        }
    } else {
        itemList.listTop = 0;
        itemList.listCursor = 0;
    }
    drawList();
}

// --- [cursor] -------------------------------------------------------------------------------

namespace {

// After a cursor move: redraw when the current row changed, and mark the views of the
// element modes for redrawing.
void afterCursorMove(int rowBefore) {
    // Moves that stop at either end of the list cost no redraw and run no hooks.
    if (currentRow() == rowBefore) return;
    drawList();
    if (showToolValuesHook) showToolValuesHook();
    view::ViewSession& s = view::session;
    // While the picker is open the rows belong to the picked kind, not to the current mode, so the
    // views are left alone.
    if (pickerOpen || s.renderMode <= 0) return;
    bool elementMode = s.currentMode >= 2 && s.currentMode <= 4;
    for (int v = 0; v < view::VIEW_COUNT; v++)
        s.viewDirty[v] = s.viewDirty[v] || (s.viewEnabled[v] && elementMode);
}

}  // namespace

void cursorUp() {
    if (listEmpty()) return;
    int before = currentRow();
    // The cursor moves inside the window first; the list scrolls only once the cursor stands on
    // the first visible row.
    if (itemList.listCursor > 0) itemList.listCursor--;
    else if (itemList.listTop > 0) itemList.listTop--;
    afterCursorMove(before);
}

void cursorDown() {
    if (listEmpty()) return;
    int before = currentRow();
    if (before < itemList.listItemCount - 1) {
        if (itemList.listCursor < itemList.listRowsVisible - 1) itemList.listCursor++;
        else if (itemList.listTop < itemList.listItemCount - 1) itemList.listTop++;
    }
    afterCursorMove(before);
}

void pageUp() {
    if (listEmpty()) return;
    int before = currentRow();
    // With a full page above, the window scrolls and the cursor keeps its place in it: with 20
    // visible rows, top 25 and cursor 3 become top 5 and cursor 3. The next page up goes to row 0.
    if (itemList.listTop >= itemList.listRowsVisible) {
        itemList.listTop -= itemList.listRowsVisible;
    } else {
        itemList.listTop = 0;
        itemList.listCursor = 0;
    }
    afterCursorMove(before);
}

void pageDown() {
    if (listEmpty()) return;
    int before = currentRow();
    int rows = itemList.listRowsVisible;
    int count = itemList.listItemCount;
    // Scrolls only while the new window is sure to be full. With 20 visible of 100 rows, row 59
    // still scrolls (59 + 40 = 99), but from row 60 the move goes to the end: top 80, cursor 19,
    // row 99.
    if (before + 2 * rows <= count - 1) {
        itemList.listTop += rows;
    } else if (count < rows) {
        itemList.listTop = 0;
        itemList.listCursor = count - 1;
    } else {
        itemList.listCursor = rows - 1;
        itemList.listTop = count - rows;
    }
    afterCursorMove(before);
}

void moveListToElement(int n) {
    if (listEmpty()) return;
    int mode = view::session.currentMode;
    // In a space file the rows of modes 0 and 1 are looked up under n + 1.
    int wanted = (content::store.isSpaceFile && (mode == 0 || mode == 1)) ? n + 1 : n;
    for (int row = 0; row < itemList.listItemCount; row++) {
        if (itemList.listItems[row].element != wanted) continue;
        int rows = itemList.listRowsVisible;
        // With 20 visible rows, row 30 gives top 11 and cursor 19, while row 5 gives top 0 and
        // cursor 5. The first match wins; without one the position stays, yet the list is still
        // redrawn.
        if (row - (rows - 1) >= 0) {
            itemList.listTop = row - (rows - 1);
            itemList.listCursor = rows - 1;
        } else {
            itemList.listTop = 0;
            itemList.listCursor = row;
        }
        break;
    }
    drawList();
    if (showToolValuesHook) showToolValuesHook();
}

// --- [rebuilding] ---------------------------------------------------------------------------

namespace {

// Orders texts character by character in upper case; a prefix before the longer text.
bool textBefore(const ListItem& a, const ListItem& b) {
    for (int i = 0;; i++) {
        unsigned char ca = static_cast<unsigned char>(upperKey(static_cast<unsigned char>(a.text[i])));
        unsigned char cb = static_cast<unsigned char>(upperKey(static_cast<unsigned char>(b.text[i])));
        if (ca != cb) return ca < cb;  // the end of a text (0) sorts first
        // Equal texts must give false, since std::stable_sort needs a strict order; this also
        // stops the loop at the terminators.
        if (ca == 0) return false;
    }
}

}  // namespace

void sortList() {
    if (itemList.listItemCount >= 2)
        std::stable_sort(itemList.listItems, itemList.listItems + itemList.listItemCount, textBefore);
    // Set for short lists too, so that rows added by a later refresh are sorted.
    itemList.listSorted = true;
}

void refreshList() {
    if (itemList.compaction) itemList.compaction();
    // Without a builder there is nothing to refill, so the list is neither sorted nor redrawn.
    if (itemList.listBuilder == nullptr) return;
    itemList.listBuilder();
    if (itemList.listSorted) sortList();
    drawList();
}

// --- [saved state] --------------------------------------------------------------------------

namespace {

// The state of the list while a dialog borrows it. The rows are kept too, for a list
// without a builder that could not make them again.
struct SavedListState {
    int32_t x, y, width, height;
    int32_t listTop, listCursor, listRowsVisible, listCharsPerRow;
    RowText rowText;
    RowColour rowColour;
    Action listChanged;
    Action listBuilder;
    int32_t listItemCount;
    bool listSorted;
    ListItem rows[MAX_LIST_ITEMS];
};

SavedListState saved;

}  // namespace

// addElementAction and compaction are not kept, so a borrower has to leave them unchanged.
void saveListState() {
    const ItemList& l = itemList;
    saved.x = l.x;
    saved.y = l.y;
    saved.width = l.width;
    saved.height = l.height;
    saved.listTop = l.listTop;
    saved.listCursor = l.listCursor;
    saved.listRowsVisible = l.listRowsVisible;
    saved.listCharsPerRow = l.listCharsPerRow;
    saved.rowText = l.rowText;
    saved.rowColour = l.rowColour;
    saved.listChanged = l.listChanged;
    saved.listBuilder = l.listBuilder;
    saved.listItemCount = l.listItemCount;
    saved.listSorted = l.listSorted;
    if (l.listBuilder == nullptr && l.listItemCount > 0)
        memcpy(saved.rows, l.listItems, sizeof(ListItem) * static_cast<size_t>(l.listItemCount));
}

void restoreListState(bool redrawWithMove) {
    ItemList& l = itemList;
    l.x = saved.x;
    l.y = saved.y;
    l.width = saved.width;
    l.height = saved.height;
    l.listTop = saved.listTop;
    l.listCursor = saved.listCursor;
    l.listRowsVisible = saved.listRowsVisible;
    l.listCharsPerRow = saved.listCharsPerRow;
    l.rowText = saved.rowText;
    l.rowColour = saved.rowColour;
    l.listChanged = saved.listChanged;
    l.listBuilder = saved.listBuilder;
    l.listSorted = saved.listSorted;
    // The saved count returns only together with the saved rows; otherwise the count is left to
    // the builder.
    if (l.listBuilder) {
        l.listBuilder();
    } else {
        l.listItemCount = saved.listItemCount;
        memcpy(l.listItems, saved.rows, sizeof(ListItem) * static_cast<size_t>(saved.listItemCount));
    }
    if (l.listSorted) sortList();
    // Otherwise drawing is left to the caller. The loops lower listTop first and listCursor only
    // when that is not enough: top 10 and cursor 5 in a list now 12 rows long become top 6 and
    // cursor 5, row 11.
    if (!redrawWithMove) return;
    while (l.listTop > 0 && currentRow() > l.listItemCount - 1) l.listTop--;
    while (l.listCursor > 0 && currentRow() > l.listItemCount - 1) l.listCursor--;
    drawList();
}

}  // namespace ui
