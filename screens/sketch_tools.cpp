// The sketch's drawing tools: walls drawn as a chain of clicks and quads by their four
// corners (with Shift at the start, also the four walls around the quad), in a loop of
// their own with every widget suspended, a rubber band from the last point and Shift
// snapping to straight and diagonal lines.
#include "platform/canvas.h"
#include "platform/input.h"
#include "screens/sketch_state.h"
#include "ui/drawing.h"
#include "ui/event_step.h"
#include "ui/keyboard.h"
#include "ui/widgets.h"
#include "session/view_session.h"

namespace screens {
namespace {

constexpr int COLOUR_BAND = 240;
constexpr ui::KeyCode KEY_SPACE = ' ';

struct RubberBand {
    bool shown;
    int32_t fromX, fromY, toX, toY;  // window pixels
};
RubberBand band;
bool quadWithWalls = false;

// Shift snaps the cursor relative to the last clicked point: to a straight line when
// one offset is less than half the other, else to the diagonal.
void snapOffsets(int32_t& dx, int32_t& dy) {
    int32_t ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
    if (ax > ay) dy = ay < ax / 2 ? 0 : (dy < 0 ? -ax : ax);
    else if (ay > ax) dx = ax < ay / 2 ? 0 : (dx < 0 ? -ay : ay);
}

void cursor(int32_t& x, int32_t& y) {
    x = platform::mouseX();
    y = platform::mouseY();
    if (!platform::shiftDown() || sketch.pointsPlaced == 0) return;
    int32_t dx = x - sketch.lastX, dy = y - sketch.lastY;
    snapOffsets(dx, dy);
    x = sketch.lastX + dx;
    y = sketch.lastY + dy;
}

void xorBand() {
    platform::setViewport(sketch.canvasLeft, sketch.canvasTop, sketch.canvasLeft + CANVAS_PIXELS,
                          sketch.canvasTop + CANVAS_PIXELS, true);
    platform::setWriteMode(platform::WRITE_XOR);
    platform::setColour(COLOUR_BAND);
    platform::line(band.fromX - sketch.canvasLeft, band.fromY - sketch.canvasTop, band.toX - sketch.canvasLeft,
                   band.toY - sketch.canvasTop);
    platform::setWriteMode(platform::WRITE_COPY);
    platform::setViewport(0, 0, ui::WINDOW_WIDTH - 1, ui::WINDOW_HEIGHT - 1, false);
    view::session.frameDirty = true;
}

void followCursor() {
    if (sketch.pointsPlaced == 0) return;
    int32_t x, y;
    cursor(x, y);
    if (band.shown && band.toX == x && band.toY == y && band.fromX == sketch.lastX && band.fromY == sketch.lastY) return;
    hideCoordinateBox();
    drawRubberBand(false);
    band = {false, sketch.lastX, sketch.lastY, x, y};
    drawRubberBand(true);
}

// Space or the middle button ends a tool; other keys are dropped.
bool endRequested() {
    if (platform::mouseButtons() & platform::MOUSE_MIDDLE) return true;
    ui::KeyCode key = ui::NO_KEY;
    return ui::pollKey(&key) && key == KEY_SPACE;
}

bool toolDone() {
    if (sketch.tool == SKETCH_WALL) return sketch.entryCount >= MAX_SKETCH_ENTRIES;
    return sketch.pointsPlaced >= SKETCH_CORNERS;
}

// The four walls around the quad just drawn, each point at its corner's level and
// height, with the wall texture of the defaults.
void addWallsAround(const SketchEntry& quad) {
    for (int k = 0; k < SKETCH_CORNERS && sketch.entryCount < MAX_SKETCH_ENTRIES; ++k) {
        SketchEntry wall = freshEntry(SKETCH_WALL);
        wall.points[0] = quad.points[k];
        wall.points[1] = quad.points[(k + 1) % SKETCH_CORNERS];
        appendEntry(wall);
    }
}

void runTool(int32_t kind) {
    if (sketch.entryCount >= MAX_SKETCH_ENTRIES) return;
    quadWithWalls = kind == SKETCH_QUAD && platform::shiftDown();
    int32_t savedCount = ui::registry.savedCount;
    ui::suspendWidgets();
    sketch.tool = kind;
    sketch.pointsPlaced = 0;
    const SketchEntry* selected = selectedEntry();
    sketch.templateEntry = selected && selected->kind == kind ? *selected : freshEntry(kind);
    int32_t before = sketch.entryCount;
    while (!toolDone() && !endRequested()) {
        followCursor();
        showSketchCoordinates();
        ui::modalStep();
    }
    ui::waitForButtonRelease();
    drawRubberBand(false);
    hideCoordinateBox();
    ui::resumeWidgets();
    ui::registry.savedCount = savedCount;
    ui::markAllWidgetsForRedraw();
    sketch.tool = TOOL_NONE;
    if (sketch.entryCount > before) {
        if (quadWithWalls && sketch.entries[sketch.entryCount - 1].kind == SKETCH_QUAD)
            addWallsAround(sketch.entries[sketch.entryCount - 1]);
        moveListToLastEntry();
    } else {
        drawSketchCanvas();
    }
}

// The entry of the running tool is complete: it joins the plan and is shown.
void completeEntry() {
    appendEntry(sketch.drawing);
    ui::drawList();
}

}  // namespace

void drawRubberBand(bool show) {
    if (band.shown == show) return;
    xorBand();
    band.shown = show;
}

void sketchWallTool() { runTool(SKETCH_WALL); }
void sketchQuadTool() { runTool(SKETCH_QUAD); }

void placeToolPoint() {
    if (sketch.entryCount >= MAX_SKETCH_ENTRIES || toolDone()) return;
    int32_t x, y;
    cursor(x, y);
    int32_t px = pixelToPlanX(x), pz = pixelToPlanZ(y);
    int k = sketch.pointsPlaced;
    if (k == 0) sketch.drawing = sketch.templateEntry;
    int corner = sketch.tool == SKETCH_WALL ? (k == 0 ? 0 : 1) : k;
    sketch.drawing.points[corner].x = px;
    sketch.drawing.points[corner].z = pz;
    sketch.pointsPlaced = k + 1;
    sketch.lastX = x;
    sketch.lastY = y;
    if (sketch.tool == SKETCH_WALL && k > 0) {
        completeEntry();
        sketch.drawing = sketch.templateEntry;
        sketch.drawing.points[0].x = px;
        sketch.drawing.points[0].z = pz;
    } else if (sketch.tool == SKETCH_QUAD && k + 1 == SKETCH_CORNERS) {
        completeEntry();
    }
}

}  // namespace screens
