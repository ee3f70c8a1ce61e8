// Placing the current polygon's corners by clicking in the views: while it lasts the
// panel's widgets rest, every view click places the next corner (all four in turn, or
// the current corner alone) and Esc ends it early.
#include <algorithm>

#include "panels/polygon_actions.h"
#include "panels/polygon_panel_ids.h"
#include "panels/polygon_panel_support.h"
#include "ui/event_step.h"
#include "ui/keyboard.h"
#include "ui/widgets.h"
#include "view/interaction.h"
#include "view/renderer.h"
#include "session/view_session.h"

namespace panels {
namespace {

constexpr int32_t PLACING_DONE = -1;

struct PlacingState {
    ui::Action screenStepHook;  // the step hook in force before placing began
    bool escPressed;
};

PlacingState placing;

// Runs at the start of every event step while placing: the screen's own hook, then one
// waiting key, which only Esc answers (the widgets rest).
void placingStep() {
    if (placing.screenStepHook) placing.screenStepHook();
    ui::KeyCode key = 0;
    if (ui::pollKey(&key) && key == ui::KEY_ESC) placing.escPressed = true;
}

void showPlacedCorner() {
    char caption[2] = {static_cast<char>('A' + view::session.placeVertexIndex), '\0'};
    ui::setWidgetCaption(CORNER_SCOPE_BUTTON, caption, 0);
}

// A click may land outside the world box: its corners are kept inside, as the box is all
// a file can hold.
void keepInsideWorld(content::Polygon& p) {
    for (content::Vertex& v : p.vertices) {
        v.x = std::clamp(v.x, content::WORLD_MIN_X, content::WORLD_MAX_X);
        v.y = std::clamp(v.y, content::WORLD_MIN_Y, content::WORLD_MAX_Y);
        v.z = std::clamp(v.z, content::WORLD_MIN_Z, content::WORLD_MAX_Z);
    }
}

// One corner per click: a press held over several steps places a single corner.
void placeUntilDone() {
    view::ViewSession& v = view::session;
    while (!placing.escPressed && v.placeVertexIndex != PLACING_DONE) {
        view::refreshViews();
        int32_t before = v.placeVertexIndex;
        ui::modalStep();
        if (v.placeVertexIndex != before) ui::waitForButtonRelease();
    }
}

}  // namespace

void placeCorners() {
    int32_t current = currentPolygon();
    if (current == NO_POLYGON) return;
    content::Polygon& p = content::store.polygons[current];
    CornerSet before = cornersOf(p);
    view::ViewSession& v = view::session;
    v.placeVertexIndex = v.wholePolygon ? 0 : (v.currentVertex & (CORNERS - 1));
    ui::suspendWidgets();
    if (v.wholePolygon) showPlacedCorner();
    v.placingVertex = true;
    placing = {ui::stepHooks.stepHook, false};
    ui::stepHooks.stepHook = placingStep;
    placeUntilDone();
    ui::stepHooks.stepHook = placing.screenStepHook;
    v.placingVertex = false;
    ui::resumeWidgets();
    if (v.wholePolygon) showCornerScope();
    bool placed = v.wholePolygon ? v.placeVertexIndex != 0 : v.placeVertexIndex == PLACING_DONE;
    if (!placed) return;
    keepInsideWorld(p);
    refuseCoincidingCorners(p, before);
    view::showToolValues();
    markViewsFrom(view::RENDER_WIRE);
}

}  // namespace panels
