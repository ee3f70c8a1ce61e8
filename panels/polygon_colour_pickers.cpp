// The colour and fill pattern pickers of the polygon panel: panels of clickable swatches
// (the 256 palette colours, or the eight fill patterns) that set the current polygon's
// line colour, fill colour or fill style.
#include "config/messages.h"
#include "panels/polygon_actions.h"
#include "panels/polygon_panel_ids.h"
#include "panels/polygon_panel_support.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "ui/areas.h"
#include "ui/event_step.h"
#include "ui/key_codes.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "session/view_session.h"

namespace panels {
namespace {

// Runs a modal panel of swatches and writes the choice into the current polygon. Each pick
// function reads the present value and passes it with a layout to pickFor(), which records it for
// the drawing callbacks and calls runPicker(). That function pumps UI steps until an area callback
// sets picker.chosen or the close button sets picker.closed. The callbacks and the loop
// communicate only through the shared picker, so one picker can run at a time. The polygon is
// written after the panel has closed, and a closed picker leaves it unchanged.
constexpr int CLOSE_CAPTION = 1, CLOSE_HINT = 518;
constexpr int NOTHING_CHOSEN = -1;
constexpr int MARK_COLOUR = 255;
constexpr int LINE_COLOUR_LABEL = 71;  // the main screen's info label of the line colour

// --- the colour panel -----------------------------------------------------------------
constexpr int COLOUR_PANEL_X = 254, COLOUR_PANEL_Y = 104, COLOUR_PANEL_WIDTH = 272, COLOUR_PANEL_HEIGHT = 312;
constexpr int LINE_TITLE = 515, FILL_TITLE = 516;
constexpr int COLOUR_CLOSE_X = 494, COLOUR_CLOSE_Y = 392;
constexpr int CELLS_X = 262, CELLS_Y = 128;
constexpr int CELL_SIZE = 16, CELLS_PER_ROW = 16;
constexpr uint32_t COLOUR_BITS = 0xFF;
// The line colour owns the whole low half of the colours word, although only its low 8 bits are
// read as a palette index.
constexpr uint32_t LINE_COLOUR_WORD = 0x0000FFFFu;
constexpr int FILL_COLOUR_SHIFT = 16;

// --- the fill pattern panel -----------------------------------------------------------
constexpr int STYLE_PANEL_X = 232, STYLE_PANEL_Y = 216, STYLE_PANEL_WIDTH = 300, STYLE_PANEL_HEIGHT = 88;
constexpr int STYLE_TITLE = 517;
constexpr int STYLE_CLOSE_X = 498, STYLE_CLOSE_Y = 280;
constexpr int STYLE_COUNT = 8;
constexpr int SWATCH_SIZE = 32, SWATCH_PITCH = 36, SWATCH_Y = 240;
constexpr int CURRENT_OUTLINE = 254, CURRENT_THICKNESS = 3;

struct Picker {
    int current;  // the colour or style the polygon has now
    int chosen;   // NOTHING_CHOSEN until a swatch is clicked
    bool closed;
};

Picker picker;

// Turns a pixel offset into a cell number from 0 to 15. Offset 83 gives 5, while 256 would give 16
// and is held at 15, so a click on the edge cannot yield a colour outside the palette.
int clampedCell(int offset) {
    int cell = offset / CELL_SIZE;
    return cell < 0 ? 0 : cell >= CELLS_PER_ROW ? CELLS_PER_ROW - 1 : cell;
}

// Lays the palette out row by row. Colour 37 falls in column 5 of row 2, so its cell starts at x =
// 262 + 80 = 342 and y = 128 + 32 = 160.
void drawColourCells() {
    for (int colour = 0; colour < CELLS_PER_ROW * CELLS_PER_ROW; colour++) {
        int x = CELLS_X + CELL_SIZE * (colour % CELLS_PER_ROW);
        int y = CELLS_Y + CELL_SIZE * (colour / CELLS_PER_ROW);
        platform::setFillStyle(platform::FILL_SOLID, colour);
        platform::bar(x, y, x + CELL_SIZE - 1, y + CELL_SIZE - 1);
    }
    // The cross on the current colour comes after the loop, or the cells would be painted over it.
    int x = CELLS_X + CELL_SIZE * (picker.current % CELLS_PER_ROW);
    int y = CELLS_Y + CELL_SIZE * (picker.current / CELLS_PER_ROW);
    platform::setColour(MARK_COLOUR);
    platform::line(x, y, x + CELL_SIZE - 1, y + CELL_SIZE - 1);
    platform::line(x + CELL_SIZE - 1, y, x, y + CELL_SIZE - 1);
    view::session.frameDirty = true;
}

// The whole grid is one area, so the index says nothing about the colour and a click is resolved
// from the mouse position. At (345, 170) the offsets are 83 and 42, giving column 5, row 2 and
// colour 16 * 2 + 5 = 37.
void colourArea(int, int event) {
    if (event == ui::AREA_DRAW) drawColourCells();
    if (event != ui::AREA_CLICK) return;
    int row = clampedCell(platform::mouseY() - CELLS_Y);
    int column = clampedCell(platform::mouseX() - CELLS_X);
    picker.chosen = CELLS_PER_ROW * row + column;
}

// Measured from the inner edge of the open panel, so it is meaningful only between openPanel() and
// closePanel(). The pitch of 36 leaves 4 pixels between swatches 32 wide.
int swatchX(int k) { return ui::panelInner.left + SWATCH_PITCH * k; }

// The swatch number k is also the fill pattern drawn and the value stored in the polygon. A
// current style outside 0 to 7 matches no swatch, so none is outlined as current.
void drawSwatch(int k) {
    bool current = k == picker.current;
    platform::setFillStyle(k, MARK_COLOUR);
    platform::setColour(current ? CURRENT_OUTLINE : MARK_COLOUR);
    platform::setLineStyle(platform::LINE_SOLID, current ? CURRENT_THICKNESS : 1);
    platform::barOutlined(swatchX(k), SWATCH_Y, swatchX(k) + SWATCH_SIZE, SWATCH_Y + SWATCH_SIZE);
    // Puts the thickness back to 1 so that the thick outline does not carry over into later
    // drawing.
    platform::setLineStyle(platform::LINE_SOLID, 1);
    view::session.frameDirty = true;
}

// Takes the area index as the style number, so the swatches must be registered in style order,
// starting from an empty area table.
void styleArea(int index, int event) {
    if (event == ui::AREA_DRAW) drawSwatch(index);
    if (event == ui::AREA_CLICK) picker.chosen = index;
}

// Only raises the flag; runPicker() takes the panel down once the current UI step returns.
void closePicker() { picker.closed = true; }

// Where a picker panel stands, and the areas of its swatches.
struct PickerLayout {
    int x, y, width, height, title, closeX, closeY;
    ui::AreaCallback callback;
    void (*addSwatches)();
};

// Runs a picker panel; returns the choice, or NOTHING_CHOSEN when the panel was closed or
// could not be opened. The screen's areas rest meanwhile and come back afterwards.
int runPicker(const PickerLayout& layout) {
    // Nothing has been changed yet at this point, so a failed opening needs no cleanup.
    if (!ui::openPanel(layout.x, layout.y, layout.width, layout.height, layout.title)) return NOTHING_CHOSEN;
    // Both results must be reset before the loop, or the outcome of the previous picker would end
    // this one at once.
    picker.chosen = NOTHING_CHOSEN;
    picker.closed = false;
    ui::addAutoButton(layout.closeX, layout.closeY, config::msgText(CLOSE_CAPTION), closePicker, ui::KEY_ESC,
                      PICKER_CLOSE, CLOSE_HINT, 0, 1);
    // Copies the whole table, including its count and callback, so that one assignment can restore
    // the screen's areas.
    ui::AreaTable screenAreas = ui::areaTable;
    ui::areaTable.areaCount = 0;
    ui::areaTable.areaCallback = layout.callback;
    layout.addSwatches();
    while (picker.chosen == NOTHING_CHOSEN && !picker.closed) ui::modalStep();
    // Waits while the swatch areas are still installed, so the press that made the choice is over
    // before the screen's areas return.
    ui::waitForButtonRelease();
    ui::areaTable = screenAreas;
    ui::removeWidgetRange(PICKER_CLOSE);
    ui::closePanel();
    return picker.chosen;
}

void addColourCells() { ui::addArea(CELLS_X, CELLS_Y, CELL_SIZE * CELLS_PER_ROW, CELL_SIZE * CELLS_PER_ROW, 0); }

void addStyleSwatches() {
    for (int k = 0; k < STYLE_COUNT; k++) ui::addArea(swatchX(k), SWATCH_Y, SWATCH_SIZE, SWATCH_SIZE, 0);
}

constexpr PickerLayout LINE_PICKER = {COLOUR_PANEL_X, COLOUR_PANEL_Y, COLOUR_PANEL_WIDTH, COLOUR_PANEL_HEIGHT,
                                      LINE_TITLE, COLOUR_CLOSE_X, COLOUR_CLOSE_Y, colourArea, addColourCells};
constexpr PickerLayout FILL_PICKER = {COLOUR_PANEL_X, COLOUR_PANEL_Y, COLOUR_PANEL_WIDTH, COLOUR_PANEL_HEIGHT,
                                      FILL_TITLE, COLOUR_CLOSE_X, COLOUR_CLOSE_Y, colourArea, addColourCells};
constexpr PickerLayout STYLE_PICKER = {STYLE_PANEL_X, STYLE_PANEL_Y, STYLE_PANEL_WIDTH, STYLE_PANEL_HEIGHT,
                                       STYLE_TITLE, STYLE_CLOSE_X, STYLE_CLOSE_Y, styleArea, addStyleSwatches};

// Opens the picker marking the current value; the choice, or NOTHING_CHOSEN.
int pickFor(int current, const PickerLayout& layout) {
    // Set before the panel opens, because the swatches compare themselves with it when they are
    // drawn.
    picker.current = current;
    return runPicker(layout);
}

}  // namespace

void pickLineColour() {
    int32_t current = currentPolygon();
    if (current == NO_POLYGON) return;
    // The reference is taken before the modal loop, so the choice goes to the polygon that was
    // current when the picker opened.
    content::Polygon& p = content::store.polygons[current];
    int chosen = pickFor(static_cast<int>(static_cast<uint32_t>(p.colours) & COLOUR_BITS), LINE_PICKER);
    // Must come before the packing below, since NOTHING_CHOSEN is -1 and would set every bit of
    // the word.
    if (chosen == NOTHING_CHOSEN) return;
    // Replaces the low half and keeps the fill half: 0x00120034 with choice 0x56 becomes
    // 0x00120056.
    p.colours = static_cast<int32_t>((static_cast<uint32_t>(p.colours) & ~LINE_COLOUR_WORD) | chosen);
    ui::setWidgetCaption(LINE_COLOUR_LABEL, "", chosen);
    markViewsWithin(view::RENDER_WIRE, view::RENDER_TEXTURED);
}

void pickFillColour() {
    int32_t current = currentPolygon();
    if (current == NO_POLYGON) return;
    content::Polygon& p = content::store.polygons[current];
    // The fill colour sits in bits 16 to 23: 0x00120034 yields 0x12, which is colour 18.
    uint32_t fill = (static_cast<uint32_t>(p.colours) >> FILL_COLOUR_SHIFT) & COLOUR_BITS;
    int chosen = pickFor(static_cast<int>(fill), FILL_PICKER);
    if (chosen == NOTHING_CHOSEN) return;
    uint32_t line = static_cast<uint32_t>(p.colours) & LINE_COLOUR_WORD;
    // Rebuilds the word from the line half and the new fill: 0x00120034 with choice 200 becomes
    // 0x00C80034. Bits 24 to 31 come out as zero.
    p.colours = static_cast<int32_t>(line | (static_cast<uint32_t>(chosen) << FILL_COLOUR_SHIFT));
    markViewsWithin(view::RENDER_FLAT, view::RENDER_FLAT);
}

void pickFillStyle() {
    int32_t current = currentPolygon();
    if (current == NO_POLYGON) return;
    content::Polygon& p = content::store.polygons[current];
    int chosen = pickFor(p.fillStyle, STYLE_PICKER);
    if (chosen == NOTHING_CHOSEN) return;
    // The style fills its own field, so no bits need to be kept as they are for the colours.
    p.fillStyle = chosen;
    markViewsWithin(view::RENDER_FLAT, view::RENDER_FLAT);
}

}  // namespace panels
