// The grid dialog: one number field per cell of the shown layer, grouped in blocks of
// four, the layer buttons and label, and the close button. Closing removes every one of
// its controls.
#include "screens/grid_dialog.h"

#include "config/messages.h"
#include "content/content_store.h"
#include "screens/definition_fields.h"
#include "ui/event_step.h"
#include "ui/key_codes.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace screens {
namespace {

// Shows one layer of the definition grid in a modal panel and writes typed cells straight into the
// record in content::store. The file's layer variable decides which bytes the fields stand for, so
// pressing a layer button changes it and then refills the same fields. gridDialog adds the
// controls and runs event steps until closeGrid sets the closed flag. There is no cancelling, as
// the bytes change while the user types.
constexpr int PANEL_X = 25, PANEL_Y = 41, PANEL_WIDTH = 730, PANEL_HEIGHT = 430, PANEL_TITLE = 604;
constexpr int CLOSE_CAPTION = 1, CLOSE_HINT = 607, CELL_HINT = 605, LAYER_HINT = 606;
constexpr int CELL_PITCH_X = 40, CELL_PITCH_Y = 24, BLOCK = 4, BLOCK_GAP_X = 8, BLOCK_GAP_Y = 4;
constexpr int CLOSE_FROM_RIGHT = 30, CLOSE_FROM_BOTTOM = 20, LAYER_FROM_RIGHT = 40;
constexpr int LAYER_LABEL_Y = 208;
constexpr const char* NUMBER = "-1024 ";
// A cell holds 0..255: its field is sized for three digits, so that neighbouring cells
// 40 pixels apart do not overlap.
constexpr const char* CELL = "-888";
constexpr int32_t CELL_MAX = 255;

int layer = 0;
bool closed = false;

// Returns a reference into the stored grid for the layer shown now, so it serves both reading and
// writing.
uint8_t& cellByte(int column, int row) {
    return content::store.definitionRecord.definitionGrid[gridOffset(column, row, layer)];
}

int currentId() {
    int slot = ui::registry.currentWidget;
    return slot >= 0 && slot < ui::MAX_WIDGETS ? ui::registry.widgets[slot].id : -1;
}

void showLayer() {
    // Cell ids run row by row from FIRST_GRID_CELL; cellTyped undoes this with the remainder for
    // the column and the quotient for the row.
    for (int r = 0; r < GRID_ROWS; r++)
        for (int c = 0; c < GRID_COLUMNS; c++) showNumber(FIRST_GRID_CELL + GRID_COLUMNS * r + c, cellByte(c, r));
    showNumber(GRID_LAYER_LABEL, layer);
}

void cellTyped() {
    int cell = currentId() - FIRST_GRID_CELL;
    if (cell < 0 || cell >= GRID_COLUMNS * GRID_ROWS) return;
    int32_t v = 0;
    // Text that is not a number leaves the byte unchanged. The clamp to 0 to 255 makes the cast
    // lossless.
    if (typedNumber(0, CELL_MAX, &v)) cellByte(cell % GRID_COLUMNS, cell / GRID_COLUMNS) = static_cast<uint8_t>(v);
}

void layerPressed() {
    int q = currentId() - FIRST_LAYER_BUTTON;
    if (q < 0 || q >= GRID_LAYERS) return;
    layer = q;
    showLayer();
}

void closeGrid() { closed = true; }

void addControls() {
    const ui::PanelInner& p = ui::panelInner;
    addSizedButton(p.right - CLOSE_FROM_RIGHT, p.bottom - CLOSE_FROM_BOTTOM, config::msgText(CLOSE_CAPTION),
                   closeGrid, ui::KEY_ESC, GRID_CLOSE_BUTTON, CLOSE_HINT);
    for (int r = 0; r < GRID_ROWS; r++) {
        for (int c = 0; c < GRID_COLUMNS; c++) {
            // A wider gap follows each block of four: column 5 lies 5 * 40 + 8 = 208 pixels from
            // the left edge.
            int x = p.left + CELL_PITCH_X * c + BLOCK_GAP_X * (c / BLOCK);
            int y = p.top + CELL_PITCH_Y * r + BLOCK_GAP_Y * (r / BLOCK);
            addSizedField(x, y, CELL, cellTyped, FIRST_GRID_CELL + GRID_COLUMNS * r + c, CELL_HINT);
        }
    }
    for (int q = 0; q < GRID_LAYERS; q++) {
        addSizedButton(p.right - LAYER_FROM_RIGHT, p.top + CELL_PITCH_Y * q, NUMBER, layerPressed, '0' + q,
                       FIRST_LAYER_BUTTON + q, LAYER_HINT);
        showNumber(FIRST_LAYER_BUTTON + q, q);
    }
    addSizedLabel(p.right - LAYER_FROM_RIGHT, p.top + LAYER_LABEL_Y, NUMBER, GRID_LAYER_LABEL);
}

}  // namespace

void gridDialog() {
    if (!ui::openPanel(PANEL_X, PANEL_Y, PANEL_WIDTH, PANEL_HEIGHT, PANEL_TITLE)) return;
    layer = 0;
    // Left over as true from the last run, the flag would end the loop at once.
    closed = false;
    addControls();
    showLayer();
    while (!closed) ui::modalStep();
    // Removal goes by id range, so a control added to the dialog needs an id between these two.
    removeWidgetIds(GRID_CLOSE_BUTTON, GRID_LAYER_LABEL);
    ui::closePanel();
}

}  // namespace screens
