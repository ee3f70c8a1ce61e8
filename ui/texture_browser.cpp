// The texture browser panel and thumbnail drawing.
#include "ui/texture_browser.h"

#include <algorithm>

#include "content/content_store.h"
#include "platform/canvas.h"
#include "config/messages.h"
#include "ui/areas.h"
#include "ui/drawing.h"
#include "ui/event_step.h"
#include "ui/item_list.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "session/view_session.h"

namespace ui {

namespace {

constexpr int PANEL_X = 286, PANEL_Y = 138, PANEL_WIDTH = 204, PANEL_HEIGHT = 256;
constexpr int TITLE_MESSAGE = 173;
constexpr int GRID_X = 294, GRID_Y = 166;
constexpr int GRID_RIGHT = 482, GRID_BOTTOM = 366;
constexpr int GRID_COLUMNS = 4;
constexpr int CELL_PITCH = 48;
constexpr int CELL_SIZE = 44;
constexpr int BUTTON_Y = 368;
constexpr int CLOSE_X = 444, PAGE_BACK_X = 294;
constexpr int NO_RESULT = -1;
constexpr int PICKED = 0;
constexpr int CLOSED = 1;

struct BrowserState {
    int first;   // list row of the first thumbnail
    int result;  // NO_RESULT while open
};

BrowserState browser;

void browserArea(int index, int event) {
    if (event == AREA_DRAW) {
        int row = browser.first + index;
        if (row >= 0 && row < itemList.listItemCount)
            drawThumbnail(itemList.listItems[row].element, areaTable.areas[index].left,
                          areaTable.areas[index].top);
    } else if (event == AREA_CLICK) {
        // Turns first from the start of the page into the picked row, which openTextureBrowser
        // reads after its loop: area 5 on a page starting at 16 gives row 21.
        browser.first += index;
        browser.result = PICKED;
    }
}

void addPageAreas() {
    // With 20 rows and first = 16 the page gets 4 areas. On a full page area 5 is column 1, row 1,
    // at 294 + 48 = 342 and 166 + 48 = 214.
    int shown = std::min(BROWSER_PAGE, itemList.listItemCount - browser.first);
    for (int i = 0; i < shown; i++)
        addArea(GRID_X + CELL_PITCH * (i % GRID_COLUMNS), GRID_Y + CELL_PITCH * (i / GRID_COLUMNS),
                CELL_SIZE, CELL_SIZE, 0);
}

void showPage() {
    // The areas must count from 0 again on every page, because browserArea adds their index to
    // browser.first.
    areaTable.areaCount = 0;
    clearRect(GRID_X, GRID_Y, GRID_RIGHT, GRID_BOTTOM, COLOUR_PANEL);
    addPageAreas();
}

void closeAction() { browser.result = CLOSED; }

void pageBack() {
    // The browser opens at the current row, so first need not be a multiple of 16: from row 5 this
    // goes to 0, not to -11.
    browser.first = browser.first >= BROWSER_PAGE ? browser.first - BROWSER_PAGE : 0;
    showPage();
}

void pageOn() {
    if (browser.first + BROWSER_PAGE < itemList.listItemCount) browser.first += BROWSER_PAGE;
    showPage();
}

// Makes row r the current row, placed as far up in the visible rows as the list allows.
void makeCurrentRow(int r) {
    // With 30 items and 10 visible rows, row 4 gives top 0 and cursor 4, row 25 gives top 20 and
    // cursor 5, and row 15 gives top 15 and cursor 0.
    int rows = itemList.listRowsVisible;
    if (r < rows) {
        itemList.listTop = 0;
        itemList.listCursor = r;
    } else if (itemList.listItemCount - r < rows) {
        itemList.listTop = itemList.listItemCount - rows;
        itemList.listCursor = r - itemList.listTop;
    } else {
        itemList.listTop = r;
        itemList.listCursor = 0;
    }
}

}  // namespace

void openTextureBrowser() {
    if (itemList.listItemCount <= 0) return;
    if (!openPanel(PANEL_X, PANEL_Y, PANEL_WIDTH, PANEL_HEIGHT, TITLE_MESSAGE)) return;
    browser.first = currentRow();
    browser.result = NO_RESULT;
    addAutoButton(CLOSE_X, BUTTON_Y, config::msgText(8), closeAction, KEY_ESC, 251, 17, 0, 1);
    addAutoButton(PAGE_BACK_X, BUTTON_Y, config::msgText(24), pageBack, KEY_PAGE_UP, 243, 25, 0, 1);
    addAutoButton(-8, 0, config::msgText(22), pageOn, KEY_PAGE_DOWN, 242, 23, 0, 1);
    // The area table has one callback for all its areas, so the screen's own is kept here until
    // the loop ends.
    AreaCallback screenCallback = areaTable.areaCallback;
    areaTable.areaCount = 0;
    areaTable.areaCallback = browserArea;
    addPageAreas();
    while (browser.result == NO_RESULT) modalStep();
    areaTable.areaCount = 0;
    areaTable.areaCallback = screenCallback;
    // The browser's buttons are removed before closePanel brings the screen's widgets back.
    removeWidgetRange(250);
    removeWidgetRange(240);
    closePanel();
    if (browser.result != PICKED) return;
    // The list is redrawn only now, since closePanel has just put back the pixels from before the
    // browser and would have covered an earlier redraw.
    makeCurrentRow(browser.first);
    drawList();
}

void drawThumbnail(int t, int x, int y) {
    const content::ContentStore& s = content::store;
    bool loadable = t >= 0 && t < s.textureCount && t < content::LOADABLE_TEXTURES;
    bool builtIn = t >= content::FIRST_BUILTIN_TEXTURE && t < content::TEXTURE_CAPACITY;
    if (!(loadable || builtIn) || !s.textures[t].hasImage) return;
    const uint8_t* thumbnail = s.textures[t].thumbnail;
    platform::lockDrawing();
    for (int r = 0; r < content::THUMBNAIL_SIZE; r++)
        for (int c = 0; c < content::THUMBNAIL_SIZE; c++)
            platform::putPixel(x + c, y + r, thumbnail[r * content::THUMBNAIL_SIZE + c]);
    platform::unlockDrawing();
    view::session.frameDirty = true;
}

}  // namespace ui
