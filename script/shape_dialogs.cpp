// The chooser of a bank's shapes, the parameter dialog and the value panel: panels
// with their buttons and fields, each run in a modal loop of its own.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "config/int_text.h"
#include "config/messages.h"
#include "platform/canvas.h"
#include "script/shape_dialogs.h"
#include "script/shape_machine.h"
#include "script/shape_tables.h"
#include "ui/drawing.h"
#include "ui/event_step.h"
#include "ui/key_codes.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace script {

namespace {

// Runs three modal panels that share one pattern: open the panel, add widgets, wait until a
// button's callback stores an answer in dialogResult, then remove the widgets and close. The
// callbacks take no arguments, so they find their widget through ui::registry.currentWidget and
// turn its id into a row index by subtracting FIRST_DIALOG_ID. Typed values go straight into
// shapeFields while the dialog is open, not when OK is pressed.
constexpr int WINDOW_MIDDLE = 256;
constexpr int WINDOW_LAST_ROW = ui::WINDOW_HEIGHT - 1;
constexpr int FIRST_DIALOG_ID = 260;
// Rows take ids from 260 upwards, so at most 20 of them fit before they meet CANCEL_ID.
constexpr int CANCEL_ID = 280, OK_ID = 281;
constexpr int LAST_DIALOG_ID = 289;
constexpr int CANCEL_MESSAGE = 8, CANCEL_HINT = 17, OK_MESSAGE = 1, OK_HINT = 3;
constexpr int BUTTON_HEIGHT = 20;
constexpr int CAPTION_MARGIN = 4;  // a button is its caption's width and this
// Both are negative because every value from 0 up is a row index. They must differ, since
// NO_CHOICE keeps the modal loop waiting.
constexpr int NO_CHOICE = -1, CANCELLED = -2;

// The chooser.
constexpr int CHOOSER_X = 280, CHOOSER_WIDTH = 220;
constexpr int CHOOSER_ROW = 24, CHOOSER_EXTRA = 60;
constexpr int CHOOSER_BUTTON_X = 8, CHOOSER_BUTTON_Y = 30, CHOOSER_CANCEL_X = 170, CHOOSER_CANCEL_Y = 34;
constexpr int CHOOSER_MARGIN = 8;
constexpr int BANK2_TITLE = 431, BANK3_TITLE = 432, CHOOSER_HINT = 705;
constexpr const char* NAME_WIDTH_TEMPLATE = "WWWwwWWWWWWwwWWW";

// The parameter dialog.
constexpr int DIALOG_X = 260, DIALOG_WIDTH = 260;
constexpr int DIALOG_ROW = 25, DIALOG_EXTRA = 30, DIALOG_MIN_HEIGHT = 100;
constexpr int PREVIEW_X = 8, PREVIEW_Y = 24;
constexpr int LABEL_RIGHT = 175, FIELD_X = 185, ROWS_Y = 24;
constexpr int DIALOG_BUTTONS_X = 10, DIALOG_BUTTONS_Y = 104, BUTTON_GAP = 4;
constexpr int HINT_OFFSET = 20;
constexpr int LABEL_COLOUR = 255, LABEL_FONT_HEIGHT = 16;
constexpr const char* FIELD_WIDTH_TEMPLATE = "iooooooi";

// The value panel.
constexpr int VALUE_X = 330, VALUE_Y = 229, VALUE_WIDTH = 120, VALUE_HEIGHT = 55;
// pickPressedButton turns VALUE_ID into 256 - 260 = -4, which is not NO_CHOICE and so ends the
// wait. An id of 259 would give -1 and leave the panel waiting.
constexpr int VALUE_TITLE = 908, VALUE_ID = 256, VALUE_IDS = 250;
constexpr const char* VALUE_WIDTH_TEMPLATE = "WWWwwWWW";

int dialogResult = NO_CHOICE;

void pickPressedButton() {
    int slot = ui::registry.currentWidget;
    // A press without a valid widget slot counts as Cancel.
    int id = slot >= 0 && slot < ui::MAX_WIDGETS ? ui::registry.widgets[slot].id : CANCEL_ID;
    dialogResult = id == CANCEL_ID ? CANCELLED : id - FIRST_DIALOG_ID;
}

void removeDialogWidgets() {
    for (int id = FIRST_DIALOG_ID; id <= LAST_DIALOG_ID; id += 10) ui::removeWidgetRange(id);
}

// Rows of the given height that fit a panel of extra pixels besides the rows.
int rowPitch(int rows, int normal, int extra) {
    // The normal pitch is kept while everything fits. Otherwise the space is shared out, rounded
    // down: 20 chooser rows need 24 * 20 + 60 = 540 pixels, and with a last row of 511 each would
    // get (511 - 60) / 20 = 22.
    if (rows <= 0 || normal * rows + extra <= WINDOW_LAST_ROW) return normal;
    return (WINDOW_LAST_ROW - extra) / rows;
}

void runUntilAnswered() {
    dialogResult = NO_CHOICE;
    while (dialogResult == NO_CHOICE) ui::modalStep();
}

// --- the parameter fields ---------------------------------------------------------------

int32_t clampField(const ShapeField& f, int32_t v) {
    return v < f.minimum ? f.minimum : (v > f.maximum ? f.maximum : v);
}

int fieldOfWidget(int slot) {
    if (slot < 0 || slot >= ui::MAX_WIDGETS) return -1;
    // Cancel and OK have ids in the same block, so an index at or past shapeFieldCount is not a
    // field.
    int i = ui::registry.widgets[slot].id - FIRST_DIALOG_ID;
    return i >= 0 && i < shapeFieldCount ? i : -1;
}

// Typing into a field stores the value clamped into its range. The typed text stays
// while more digits could still bring it into the range; past that it shows the
// clamped value.
void editField() {
    int slot = ui::registry.currentWidget;
    int i = fieldOfWidget(slot);
    if (i < 0) return;
    const ui::Widget& w = ui::registry.widgets[slot];
    // An empty field or a lone minus is a number still being typed, so the stored value stays as
    // it was.
    if (w.caption[0] == '\0' || strcmp(w.caption, "-") == 0) return;
    ShapeField& f = shapeFields[i];
    f.value = clampField(f, w.number);
    // With a range of 10 to 359, typing 5 stores 10 but leaves the text, as 50 may follow. Typing
    // 400 can't come back into range with more digits, so the text becomes 359. A negative number
    // below the minimum is replaced in the same way.
    bool hopeless = (w.number >= 0 && w.number > f.maximum) || (w.number < 0 && w.number < f.minimum);
    if (hopeless) ui::setWidgetCaption(ui::CURRENT_WIDGET, "", f.value);
}

// Fields the mouse has left show their stored value again.
void syncFieldTexts() {
    char text[16];
    for (int i = 0; i < shapeFieldCount; i++) {
        int slot = ui::findWidgetById(FIRST_DIALOG_ID + i);
        // The field under the mouse is left out, or a half-typed number would be overwritten by
        // its clamped value.
        if (slot < 0 || slot == ui::registry.hoveredWidget) continue;
        snprintf(text, sizeof text, "%d", shapeFields[i].value);
        // The caption is set only when it differs, so an unchanged field isn't rewritten on each
        // pass.
        if (strcmp(ui::registry.widgets[slot].caption, text) != 0)
            ui::setWidgetCaption(FIRST_DIALOG_ID + i, "", shapeFields[i].value);
    }
}

void addFieldRow(int i, int left, int y) {
    const ShapeField& f = shapeFields[i];
    ui::drawText(left + LABEL_RIGHT, y, config::msgText(f.message), LABEL_COLOUR, ui::TRANSPARENT_BACK,
                 platform::FACE_SANS, LABEL_FONT_HEIGHT, platform::JUSTIFY_RIGHT, platform::JUSTIFY_TOP,
                 platform::TEXT_HORIZONTAL);
    int width = ui::captionWidth(FIELD_WIDTH_TEMPLATE) + 4;
    // The hint's message number follows from the label's: label 840 has hint 860. A field's
    // message therefore needs a partner HINT_OFFSET above it.
    ui::addWidget(left + FIELD_X, y, width, BUTTON_HEIGHT, "", f.value, editField, 0, FIRST_DIALOG_ID + i,
                  0, 0, f.message + HINT_OFFSET, 1, 1, 1);
}

// Cancel and, below it, OK: one column of buttons of the same width under the picture.
void addDialogButtons(int left, int top) {
    const char* cancel = config::msgText(CANCEL_MESSAGE);
    const char* ok = config::msgText(OK_MESSAGE);
    int width = std::max(ui::captionWidth(cancel), ui::captionWidth(ok)) + CAPTION_MARGIN;
    int x = left + DIALOG_BUTTONS_X, y = top + DIALOG_BUTTONS_Y;
    ui::addWidget(x, y, width, BUTTON_HEIGHT, cancel, 0, pickPressedButton, ui::KEY_ESC, CANCEL_ID, 0, 0,
                  CANCEL_HINT, 0, 0, 1);
    ui::addWidget(x, y + BUTTON_HEIGHT + BUTTON_GAP, width, BUTTON_HEIGHT, ok, 0, pickPressedButton,
                  ui::KEY_ENTER, OK_ID, 0, 0, OK_HINT, 0, 0, 1);
}

}  // namespace

int panelTopFor(int height) {
    // A height of 300 gives 256 - 150 = 106. The limit at 0 comes last, so a panel too tall for
    // the window keeps its top visible.
    int top = WINDOW_MIDDLE - height / 2;
    if (top + height > WINDOW_LAST_ROW) top = WINDOW_LAST_ROW - height;
    return top < 0 ? 0 : top;
}

int32_t namedShapeCount(int32_t bank) {
    int32_t n = 0;
    // Counting stops at the first missing name, so a gap in the messages also hides the named
    // shapes after it.
    while (n < SHAPES_PER_BANK && strcmp(config::msgText(shapeNameMessage(bank, n)), config::MISSING_MESSAGE) != 0)
        n++;
    return n;
}

int32_t chooseShape(int32_t bank, int32_t count) {
    int pitch = rowPitch(count, CHOOSER_ROW, CHOOSER_EXTRA);
    int height = pitch * count + CHOOSER_EXTRA;
    if (height > WINDOW_LAST_ROW) height = WINDOW_LAST_ROW;
    int top = panelTopFor(height);
    if (!ui::openPanel(CHOOSER_X, top, CHOOSER_WIDTH, height, bank == 3 ? BANK3_TITLE : BANK2_TITLE))
        return -1;
    int left = CHOOSER_X;
    int width = ui::captionWidth(NAME_WIDTH_TEMPLATE) + 4;
    if (width > CHOOSER_WIDTH - 2 * CHOOSER_MARGIN) width = CHOOSER_WIDTH - 2 * CHOOSER_MARGIN;
    // Row i answers to the letter 'A' + i and has id 260 + i; pressing the third row gives 262 -
    // 260 = 2, the shape's number in the bank.
    for (int i = 0; i < count; i++)
        ui::addWidget(left + CHOOSER_BUTTON_X, top + CHOOSER_BUTTON_Y + pitch * i, width, BUTTON_HEIGHT,
                      config::msgText(shapeNameMessage(bank, i)), 0, pickPressedButton, 'A' + i,
                      FIRST_DIALOG_ID + i, 0, 0, CHOOSER_HINT, 0, 0, 1);
    const char* cancel = config::msgText(CANCEL_MESSAGE);
    int cancelX = left + CHOOSER_CANCEL_X;
    int cancelWidth = ui::captionWidth(cancel) + 4;
    // Cancel starts at 280 + 170 = 450 and must end by 280 + 220 - 8 = 492. A button wider than 42
    // pixels is moved left until its right edge is at 492.
    if (cancelX + cancelWidth > left + CHOOSER_WIDTH - CHOOSER_MARGIN)
        cancelX = left + CHOOSER_WIDTH - CHOOSER_MARGIN - cancelWidth;
    ui::addAutoButton(cancelX, top + CHOOSER_CANCEL_Y + pitch * count, cancel,
                      pickPressedButton, ui::KEY_ESC, CANCEL_ID, CANCEL_HINT, 0, 1);
    runUntilAnswered();
    removeDialogWidgets();
    ui::closePanel();
    // CANCELLED is -2 here, so the range test also turns it into the -1 that callers expect.
    return dialogResult >= 0 && dialogResult < count ? dialogResult : -1;
}

bool editShapeFields(int32_t bank, int32_t n) {
    int pitch = rowPitch(shapeFieldCount, DIALOG_ROW, DIALOG_EXTRA);
    int height = pitch * shapeFieldCount + DIALOG_EXTRA;
    if (height < DIALOG_MIN_HEIGHT) height = DIALOG_MIN_HEIGHT;
    if (height > WINDOW_LAST_ROW) height = WINDOW_LAST_ROW;
    int top = panelTopFor(height);
    if (!ui::openPanel(DIALOG_X, top, DIALOG_WIDTH, height, shapeNameMessage(bank, n))) return false;
    int left = DIALOG_X;
    drawShapePreview(bank, n, left + PREVIEW_X, top + PREVIEW_Y);
    for (int i = 0; i < shapeFieldCount; i++) addFieldRow(i, left, top + ROWS_Y + pitch * i);
    addDialogButtons(left, top);
    ui::stepHooks.stepHook = syncFieldTexts;
    runUntilAnswered();
    removeDialogWidgets();
    ui::closePanel();
    // OK gives 281 - 260 = 21. A cancelled dialog returns false but does not restore shapeFields;
    // fillShapeFields builds them afresh for the next shape.
    return dialogResult == OK_ID - FIRST_DIALOG_ID;
}

void showShapeValue(int32_t value) {
    if (!ui::openPanel(VALUE_X, VALUE_Y, VALUE_WIDTH, VALUE_HEIGHT, VALUE_TITLE)) return;
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    // The button is created with the template as its caption to get a width that doesn't depend on
    // the value, and only then shows the number.
    ui::addAutoButton(ui::panelInner.left, ui::panelInner.top, VALUE_WIDTH_TEMPLATE, pickPressedButton,
                      ui::KEY_ENTER, VALUE_ID, OK_HINT, 0, 1);
    ui::setWidgetCaption(ui::CURRENT_WIDGET, text, 0);
    runUntilAnswered();
    ui::removeWidgetRange(VALUE_IDS);
    ui::closePanel();
}

}  // namespace script
