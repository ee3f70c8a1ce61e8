// The floor plan sketch dialog: opening the panel around the borrowed item list and the
// canvas, its modal loop, confirming and cancelling, and giving the screen back with the
// plan turned into polygons.
#include "screens/sketch_dialog.h"

#include "content/element_delete.h"
#include "platform/input.h"
#include "screens/sketch_state.h"
#include "ui/areas.h"
#include "ui/event_step.h"
#include "ui/item_list.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "session/view_session.h"

namespace screens {
namespace {

constexpr int PANEL_X = 92, PANEL_Y = 106, PANEL_WIDTH = 596, PANEL_HEIGHT = 300, TITLE_MESSAGE = 659;
constexpr int LIST_WIDTH = 128, LIST_BOTTOM_GAP = 28;
constexpr int FIRST_DIALOG_ID = 240, LAST_DIALOG_ID = 289, ID_RANGE = 10;
constexpr int SKETCH_KEY_GROUP = 0;
constexpr int CANCEL_POLLS = 20, CANCEL_POLL_MS = 100;  // "A" must follow within 2 seconds
constexpr int BOX_X = 265, BOX_Y = 216, BOX_WIDTH = 250, BOX_HEIGHT = 80, ERROR_TITLE = 150;
constexpr int LEFT_OVER_MESSAGE = 697;

// The polygon the polygon mode's list shows at its cursor, or -1.
int32_t currentPolygon() {
    // Must run before borrowList empties the list, since the row's element is read from there.
    if (view::session.currentMode != content::MODE_POLYGONS) return -1;
    int row = ui::currentRow();
    if (row < 0 || row >= ui::itemList.listItemCount) return -1;
    return ui::itemList.listItems[row].element;
}

// Sets the start values of each run, the whole plan at zoom 1 and no entries. A result left over
// from the last run would keep the modal loop from starting. It reads the panel's inner area, so
// the panel has to be open.
void startViewState() {
    sketch.zoom = 1;
    sketch.shift = 2;
    sketch.panX = sketch.panY = 0;
    sketch.tool = TOOL_NONE;
    sketch.pointsPlaced = 0;
    sketch.result = DIALOG_RUNNING;
    sketch.entryCount = 0;
    sketch.canvasLeft = ui::panelInner.left + CANVAS_OFFSET_X;
    sketch.canvasTop = ui::panelInner.top;
}

void borrowList() {
    const ui::PanelInner& in = ui::panelInner;
    // The saved state must hold the screen's rows and callbacks, so it is taken before any field
    // below is changed.
    ui::saveListState();
    ui::ItemList& l = ui::itemList;
    l.listItemCount = 0;
    l.listBuilder = nullptr;
    l.rowColour = nullptr;
    l.listSorted = false;
    l.listTop = l.listCursor = 0;
    ui::setupList(in.right - LIST_WIDTH, in.top, LIST_WIDTH, in.bottom - in.top - LIST_BOTTOM_GAP, sketchRowText,
                  showSketchEntry);
}

// The canvas area joins the screen's areas; their events keep going to their callback.
void addCanvasArea() {
    ui::AreaTable& a = ui::areaTable;
    sketch.screenAreaCallback = a.areaCallback;
    a.areaCallback = sketchCanvasClick;
    // The new area's index is the count before adding. A failed addArea turns it into -1, which
    // removeCanvasArea skips while still giving the callback back.
    sketch.area = a.areaCount;
    if (!ui::addArea(sketch.canvasLeft, sketch.canvasTop, CANVAS_PIXELS, CANVAS_PIXELS, 0)) sketch.area = -1;
}

void removeCanvasArea() {
    ui::AreaTable& a = ui::areaTable;
    // As the last area it is simply cut off. If others were added behind it, it is marked unused
    // instead, so that their indexes do not shift.
    if (sketch.area >= 0 && sketch.area == a.areaCount - 1) a.areaCount--;
    else if (sketch.area >= 0 && sketch.area < a.areaCount) a.areas[sketch.area].inUse = 0;
    a.areaCallback = sketch.screenAreaCallback;
}

// The coordinate box goes while the panel is still on the screen; its saved background would
// otherwise be painted over whatever closePanel brings back. The hooks are cleared so that no
// later step calls into the closed dialog.
void closeDialog() {
    hideCoordinateBox();
    ui::stepHooks.stepHook = nullptr;
    ui::stepHooks.wheelHook = nullptr;
    for (int id = FIRST_DIALOG_ID; id <= LAST_DIALOG_ID; id += ID_RANGE) ui::removeWidgetRange(id);
    ui::closePanel();
    removeCanvasArea();
}

}  // namespace

void confirmSketch() { sketch.result = DIALOG_CONFIRMED; }

// An empty plan is cancelled at once. Otherwise the first key decides: "A" cancels, and another
// key or the timeout leaves the result at DIALOG_RUNNING, so the dialog goes on. The polling
// happens inside the button's action, and the dialog's own loop stands still meanwhile.
void cancelSketch() {
    if (sketch.entryCount == 0) {
        sketch.result = DIALOG_CANCELLED;
        return;
    }
    for (int poll = 0; poll < CANCEL_POLLS; ++poll) {
        ui::KeyCode key = ui::NO_KEY;
        if (ui::pollKey(&key)) {
            if (ui::upperKey(key) == 'A') sketch.result = DIALOG_CANCELLED;
            return;
        }
        platform::delayMs(CANCEL_POLL_MS);
    }
}

void openSketchDialog() {
    // Read first, because the list still belongs to the screen here. The polygon, or -1 when there
    // is none, feeds the defaults and is kept as the template.
    int32_t polygon = currentPolygon();
    if (!ui::openPanel(PANEL_X, PANEL_Y, PANEL_WIDTH, PANEL_HEIGHT, TITLE_MESSAGE)) return;
    fillDefaults(polygon);
    sketch.templatePolygon = polygon;
    startViewState();
    borrowList();
    buildSketchControls();
    // Comes after startViewState, which sets the canvas corner that the area uses.
    addCanvasArea();
    showSketchEntry();
    ui::stepHooks.stepHook = showSketchCoordinates;
    ui::stepHooks.wheelHook = zoomSketch;
    ui::applyKeyGroup(SKETCH_KEY_GROUP);
    while (sketch.result == DIALOG_RUNNING) {
        showSketchCoordinates();
        ui::modalStep();
    }
    closeDialog();
    // The entries outlive closeDialog, so the plan can be converted once the panel is gone.
    // Confirming an empty plan ends in the same way as cancelling.
    if (sketch.result != DIALOG_CONFIRMED || sketch.entryCount == 0) {
        ui::restoreListState(false);
        return;
    }
    bool complete = convertPlan();
    if (!complete)
        ui::messageBox(BOX_X, BOX_Y, BOX_WIDTH, BOX_HEIGHT, ERROR_TITLE, LEFT_OVER_MESSAGE, ui::BUTTON_OK);
    ui::restoreListState(true);
    // Enabled views are marked for redrawing because the plan may have added polygons; a mark
    // already set on a disabled view is kept.
    view::ViewSession& v = view::session;
    for (int i = 0; i < view::VIEW_COUNT; ++i) v.viewDirty[i] = v.viewDirty[i] || v.viewEnabled[i];
}

}  // namespace screens
