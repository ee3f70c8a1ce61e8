// The problems dialog: a page of finding rows on the left, the budget bars on the right,
// paging and closing buttons below.
#include "shell/problems_dialog.h"

#include <cstdio>

#include "config/messages.h"
#include "content/content_budget.h"
#include "platform/canvas.h"
#include "session/view_session.h"
#include "shell/finding_text.h"
#include "ui/areas.h"
#include "ui/drawing.h"
#include "ui/event_step.h"
#include "ui/key_codes.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace shell {

namespace {

constexpr int PANEL_X = 8, PANEL_Y = 6, PANEL_WIDTH = 632, PANEL_HEIGHT = 310;
constexpr int TITLE_MESSAGE = 1003;
constexpr int NO_PROBLEMS_MESSAGE = 1004;
// Ids 1005 to 1014 leave room for ten lines. An eleventh would take 1015, the text of the budget
// title.
constexpr int FIRST_BUDGET_MESSAGE = 1005;  // one per budget line, in their order
constexpr int BUDGET_TITLE_MESSAGE = 1015;
constexpr int CLOSE_CAPTION = 8, CLOSE_HINT = 17;
constexpr int PAGE_UP_CAPTION = 24, PAGE_UP_HINT = 25, PAGE_DOWN_CAPTION = 22, PAGE_DOWN_HINT = 23;
constexpr int CLOSE_ID = 251, PAGE_UP_ID = 243, PAGE_DOWN_ID = 242;
// The first ids of the two groups removed on closing: 251 belongs to the first, 242 and 243 to the
// second. A new button needs an id in one of them to be removed with the dialog.
constexpr int DIALOG_IDS = 250, PAGE_IDS = 240;

// Fourteen rows of 18 pixels reach from 32 to 284, just above the buttons at 290. More or taller
// rows would run into them.
constexpr int ROWS = 14;
constexpr int ROW_HEIGHT = 18;
constexpr int ROWS_X = 16, ROWS_Y = 32, ROWS_WIDTH = 404;
constexpr int BUDGET_X = 432, BUDGET_Y = 32, BUDGET_LINE = 24;
constexpr int BAR_X = 432, BAR_WIDTH = 196, BAR_HEIGHT = 6, BAR_DROP = 14;
constexpr int BUTTON_Y = 290, CLOSE_X = 560, PAGE_UP_X = 16;
constexpr int FONT = platform::FACE_SANS;
constexpr int FONT_HEIGHT = 12;
constexpr int ROW_COLOUR = ui::COLOUR_WHITE;
constexpr int HOVER_COLOUR = 254 - 2;  // light yellow
constexpr int BAR_BACK = 73;           // dark grey-blue
constexpr int BAR_GOOD = 28;           // green
constexpr int BAR_NEAR = ui::COLOUR_RED;
// Both are negative because every value from 0 up is the index of a chosen finding.
constexpr int NO_RESULT = -1, CLOSED = -2;

struct DialogState {
    int first;   // finding of the first row
    int result;  // NO_RESULT while open, CLOSED, or the finding chosen
    int firstRowArea;  // the screen's areas stay in use before the rows
    ui::AreaCallback screenCallback;
};

// Kept outside the functions because the button and area callbacks receive no dialog of their own.
// It holds one dialog at a time.
DialogState dialog;

void drawRow(int index, bool hovered) {
    const ui::Area& a = ui::areaTable.areas[index];
    ui::clearRect(a.left, a.top, a.right, a.bottom, hovered ? ui::COLOUR_LIST_BACK : ui::COLOUR_PANEL);
    // Turns an area index into a finding. With 10 screen areas and a page starting at finding 14,
    // area 12 is the third row and shows finding 16.
    int finding = dialog.first + index - dialog.firstRowArea;
    if (finding >= lastLoadFindings.count) return;
    char text[FINDING_TEXT_CAPACITY];
    formatFinding(lastLoadFindings.findings[finding], text, sizeof text);
    // Characters are cut from the end until the text fits in 400 pixels, which leaves a margin of
    // 2 on either side of the row.
    int length = 0;
    while (text[length] != '\0') ++length;
    while (length > 0 && ui::textWidthIn(text, FONT, FONT_HEIGHT) > ROWS_WIDTH - 4) text[--length] = '\0';
    ui::drawText(a.left + 2, a.top + 2, text, hovered ? HOVER_COLOUR : ROW_COLOUR, ui::TRANSPARENT_BACK, FONT,
                 FONT_HEIGHT, platform::JUSTIFY_LEFT, platform::JUSTIFY_TOP, platform::TEXT_HORIZONTAL);
}

// The rows' events; those of the screen's own areas go on to the screen, as with every
// panel.
void rowArea(int index, int event) {
    // The screen's areas keep their place at the start of the table, so a lower index belongs to
    // the screen and goes to the callback saved on opening.
    if (index < dialog.firstRowArea) {
        if (dialog.screenCallback != nullptr) dialog.screenCallback(index, event);
        return;
    }
    int row = index - dialog.firstRowArea;
    if (event == ui::AREA_DRAW || event == ui::AREA_LEAVE) drawRow(index, false);
    if (event == ui::AREA_HOVER) drawRow(index, true);
    // Only records the choice; the loop in openProblemsDialog ends on it and acts once the panel
    // is gone.
    if (event == ui::AREA_CLICK && dialog.first + row < lastLoadFindings.count) dialog.result = dialog.first + row;
    view::session.frameDirty = true;
}

// Rows a page holds: as many as the area table has room for beside the screen's areas.
int rowsOnPage() {
    // If the screen leaves 8 free entries, a page has 8 rows instead of 14. Paging uses the same
    // number, so no finding is skipped between pages.
    int room = ui::MAX_AREAS - dialog.firstRowArea;
    return room < ROWS ? room : ROWS;
}

void showPage() {
    // Cutting the count back drops the rows of the former page while keeping the screen's areas in
    // front of them.
    ui::areaTable.areaCount = dialog.firstRowArea;
    // Clears the space of all fourteen rows, since a short last page would otherwise leave old
    // text below it. The row text itself is painted by drawRow on each area's draw event.
    ui::clearRect(ROWS_X, ROWS_Y, ROWS_X + ROWS_WIDTH, ROWS_Y + ROWS * ROW_HEIGHT, ui::COLOUR_PANEL);
    if (lastLoadFindings.count == 0) {
        ui::drawText(ROWS_X + 2, ROWS_Y + 2, config::msgText(NO_PROBLEMS_MESSAGE), ROW_COLOUR, ui::TRANSPARENT_BACK,
                     FONT, FONT_HEIGHT, platform::JUSTIFY_LEFT, platform::JUSTIFY_TOP, platform::TEXT_HORIZONTAL);
        return;
    }
    for (int r = 0; r < rowsOnPage() && dialog.first + r < lastLoadFindings.count; ++r)
        ui::addArea(ROWS_X, ROWS_Y + r * ROW_HEIGHT, ROWS_WIDTH, ROW_HEIGHT - 2, 0);
}

}  // namespace

void drawBudgetBars() {
    content::ContentBudget budget = content::contentBudget();
    ui::drawText(BUDGET_X, BUDGET_Y - 2, config::msgText(BUDGET_TITLE_MESSAGE), ROW_COLOUR, ui::TRANSPARENT_BACK,
                 FONT + platform::FACE_BOLD, FONT_HEIGHT, platform::JUSTIFY_LEFT, platform::JUSTIFY_TOP,
                 platform::TEXT_HORIZONTAL);
    for (int i = 0; i < content::BUDGET_LINE_COUNT; ++i) {
        const content::BudgetEntry& e = budget.lines[i];
        int y = BUDGET_Y + (i + 1) * BUDGET_LINE;
        char numbers[32];
        snprintf(numbers, sizeof numbers, "%d / %d", e.used, e.capacity);
        ui::drawText(BUDGET_X, y, config::msgText(FIRST_BUDGET_MESSAGE + i), ROW_COLOUR, ui::TRANSPARENT_BACK, FONT,
                     FONT_HEIGHT, platform::JUSTIFY_LEFT, platform::JUSTIFY_TOP, platform::TEXT_HORIZONTAL);
        ui::drawText(BAR_X + BAR_WIDTH, y, numbers, ROW_COLOUR, ui::TRANSPARENT_BACK, FONT, FONT_HEIGHT,
                     platform::JUSTIFY_RIGHT, platform::JUSTIFY_TOP, platform::TEXT_HORIZONTAL);
        // Multiplied in 64 bits because used times 196 could overflow an int. 50 of 200 gives 49
        // pixels; a capacity of 0 gives 0 instead of a division by zero.
        int filled = e.capacity > 0 ? static_cast<int>(int64_t{e.used} * BAR_WIDTH / e.capacity) : 0;
        // Content over its capacity is held to the full bar: 250 of 200 would give 245 pixels and
        // is cut to 196.
        if (filled > BAR_WIDTH) filled = BAR_WIDTH;
        ui::clearRect(BAR_X, y + BAR_DROP, BAR_X + BAR_WIDTH, y + BAR_DROP + BAR_HEIGHT, BAR_BACK);
        // A line near its limit is drawn even when its filled length is 0, for instance with no
        // capacity at all. It then gets a full red bar, so the warning is not lost.
        if (filled > 0 || content::budgetNearLimit(e))
            ui::clearRect(BAR_X, y + BAR_DROP, BAR_X + (filled > 0 ? filled : BAR_WIDTH), y + BAR_DROP + BAR_HEIGHT,
                          content::budgetNearLimit(e) ? BAR_NEAR : BAR_GOOD);
    }
}

namespace {

void closeDialog() { dialog.result = CLOSED; }

void pageUp() {
    // Stops at the first finding: from 28 the pages go to 14 and then 0, and a start less than a
    // page from the top also goes to 0.
    dialog.first = dialog.first >= rowsOnPage() ? dialog.first - rowsOnPage() : 0;
    showPage();
}

void pageDown() {
    // Moves on only if the next page has at least one finding. With 30 findings the pages start at
    // 0, 14 and 28; a further press would start at 42 and is ignored.
    if (dialog.first + rowsOnPage() < lastLoadFindings.count) dialog.first += rowsOnPage();
    showPage();
}

void addButtons() {
    ui::addAutoButton(CLOSE_X, BUTTON_Y, config::msgText(CLOSE_CAPTION), closeDialog, ui::KEY_ESC, CLOSE_ID,
                      CLOSE_HINT, 0, 1);
    ui::addAutoButton(PAGE_UP_X, BUTTON_Y, config::msgText(PAGE_UP_CAPTION), pageUp, ui::KEY_PAGE_UP, PAGE_UP_ID,
                      PAGE_UP_HINT, 0, 1);
    ui::addAutoButton(-8, 0, config::msgText(PAGE_DOWN_CAPTION), pageDown, ui::KEY_PAGE_DOWN, PAGE_DOWN_ID,
                      PAGE_DOWN_HINT, 0, 1);
}

}  // namespace

void openProblemsDialog() {
    if (!ui::openPanel(PANEL_X, PANEL_Y, PANEL_WIDTH, PANEL_HEIGHT, TITLE_MESSAGE)) return;
    // A full copy of the table, since the dialog replaces its callback and adds rows to it.
    // Returning early after this point without restoring it would leave the screen's areas
    // reporting to rowArea.
    ui::AreaTable screenAreas = ui::areaTable;
    dialog = DialogState{0, NO_RESULT, screenAreas.areaCount, screenAreas.areaCallback};
    addButtons();
    // Set before showPage adds the rows, so their events reach the dialog. The dialog state must
    // be filled by then, as rowArea and showPage both read it.
    ui::areaTable.areaCallback = rowArea;
    showPage();
    drawBudgetBars();
    while (dialog.result == NO_RESULT) ui::modalStep();
    ui::areaTable = screenAreas;
    ui::removeWidgetRange(DIALOG_IDS);
    ui::removeWidgetRange(PAGE_IDS);
    ui::closePanel();
    // Left until the areas are restored and the panel is closed, because it switches the mode of
    // the screen below. CLOSED is negative and so leads nowhere.
    if (dialog.result >= 0) goToFinding(lastLoadFindings.findings[dialog.result]);
}

}  // namespace shell
