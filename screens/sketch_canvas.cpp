// The sketch's canvas: the top view with the content's polygons, the grid and the plan's
// entries; the coordinate box under the mouse while Ctrl is held; zooming with the wheel
// and panning by clicks; the canvas area's clicks.
#include <cstdio>

#include "content/content_store.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "screens/sketch_state.h"
#include "ui/drawing.h"
#include "ui/event_step.h"
#include "session/view_session.h"

namespace screens {
namespace {

constexpr int COLOUR_CANVAS = 0;
constexpr int COLOUR_POLYGONS = 2;
constexpr int COLOUR_GRID = 9;
constexpr int COLOUR_QUAD = 254;
constexpr int COLOUR_WALL = 255;
constexpr int MARK_COLOURS[3] = {224, 16, 3};  // corners 1, 2 and 3 of the selected entry
constexpr int MARK_SIZE = 2;
constexpr int GRID_STEP_PIXELS = 16;  // 64 plan units at zoom 1
constexpr int32_t PAN_STEP = 64;
constexpr int32_t PLAN_SIZE = 1024;
constexpr int MAX_ZOOM = 4;

// --- the coordinate box ---
constexpr int BOX_GAP = 8, BOX_WIDTH = 72, BOX_HEIGHT = 16;
constexpr int BOX_X_TEXT = 4, BOX_Z_TEXT = 39;
constexpr int COLOUR_BOX = 12, COLOUR_BOX_TEXT = 28;
constexpr int BOX_FONT_HEIGHT = 8;
// Three bytes per pixel, rounded up to a multiple of 4. The box includes both edges, so a row has
// 73 pixels: 219 bytes, stored as 220.
constexpr int BOX_ROW_BYTES = ((BOX_WIDTH + 1) * 3 + 3) / 4 * 4;
constexpr int BOX_IMAGE_BYTES = platform::IMAGE_PIXELS_OFFSET + BOX_ROW_BYTES * (BOX_HEIGHT + 1);

// The background holds the pixels under the box and means something only while shown is true.
struct CoordinateBox {
    bool shown;
    int32_t x, y;  // the mouse position it was drawn for
    uint8_t background[BOX_IMAGE_BYTES];
};
CoordinateBox box;

void wholeWindowViewport() {
    platform::setViewport(0, 0, ui::WINDOW_WIDTH - 1, ui::WINDOW_HEIGHT - 1, false);
    platform::setWriteMode(platform::WRITE_COPY);
    platform::setLineStyle(platform::LINE_SOLID, 1);
}

// Drawing that follows uses coordinates relative to the canvas corner, as pixelOf returns them.
// Callers go back to wholeWindowViewport when they are done.
void canvasViewport() {
    platform::setViewport(sketch.canvasLeft, sketch.canvasTop, sketch.canvasLeft + CANVAS_PIXELS,
                          sketch.canvasTop + CANVAS_PIXELS, true);
}

// Canvas pixel of a plan coordinate, relative to the canvas's top-left.
int32_t pixelOf(int32_t planCoordinate, int32_t pan) { return (planCoordinate >> sketch.shift) - (pan >> sketch.shift); }

platform::Point pixelOfPoint(int32_t x, int32_t z) { return {pixelOf(x, sketch.panX), pixelOf(z, sketch.panY)}; }

void drawContentPolygons() {
    const content::ContentStore& s = content::store;
    platform::setColour(COLOUR_POLYGONS);
    // The second limit keeps the loop inside the table even if the stored count is larger.
    for (int i = 0; i < s.polygonCount && i < content::MAX_POLYGONS; ++i) {
        const content::Polygon& p = s.polygons[i];
        if (p.textureIndex == content::FREE_TEXTURE_INDEX) continue;
        platform::Point outline[5];
        for (int k = 0; k < 4; ++k) {
            // Corners outside the plan are pulled to its border, so such a polygon is drawn
            // squeezed against the edge.
            int32_t x = clampInt(planX(p.vertices[k].x), 0, PLAN_MAX);
            int32_t z = clampInt(planZ(p.vertices[k].z), 0, PLAN_MAX);
            outline[k] = pixelOfPoint(x, z);
        }
        outline[4] = outline[0];
        platform::polyline(outline, 5);
    }
}

void drawGrid() {
    // The spacing grows with the zoom, so a cell stays 64 plan units wide: 16 pixels of 4 units,
    // 32 of 2 or 64 of 1. The lines start at the canvas corner and ignore the pan, which zoomIn
    // and panTowards move in multiples of 64.
    int step = GRID_STEP_PIXELS * sketch.zoom;
    platform::setWriteMode(platform::WRITE_XOR);
    platform::setColour(COLOUR_GRID);
    for (int k = 0; k <= CANVAS_PIXELS / step; ++k) {
        platform::line(0, step * k, CANVAS_PIXELS, step * k);
        platform::line(step * k, 0, step * k, CANVAS_PIXELS);
    }
    // Back to copying, since the entries drawn next must not be combined with the pixels below
    // them.
    platform::setWriteMode(platform::WRITE_COPY);
}

void drawMark(const SketchPoint& p, int colour) {
    platform::Point c = pixelOfPoint(p.x, p.z);
    platform::setFillStyle(platform::FILL_SOLID, colour);
    platform::bar(c.x, c.y, c.x + MARK_SIZE - 1, c.y + MARK_SIZE - 1);
}

void drawEntry(const SketchEntry& e, bool selected) {
    platform::setLineStyle(platform::LINE_SOLID, selected ? 2 : 1);
    platform::setColour(e.kind == SKETCH_QUAD ? COLOUR_QUAD : COLOUR_WALL);
    int n = pointCount(e);
    platform::Point outline[SKETCH_CORNERS + 1];
    for (int k = 0; k < n; ++k) outline[k] = pixelOfPoint(e.points[k].x, e.points[k].z);
    outline[n] = outline[0];
    // A quad also passes the repeated first point, which closes its outline; a wall stays an open
    // line.
    platform::polyline(outline, e.kind == SKETCH_QUAD ? n + 1 : n);
    platform::setLineStyle(platform::LINE_SOLID, 1);
    if (!selected) return;
    // There are three mark colours, so the fourth corner of a quad goes unmarked.
    for (int k = 0; k < n && k < 3; ++k) drawMark(e.points[k], MARK_COLOURS[k]);
}

void drawBoxText(int x, int value) {
    char text[16];
    snprintf(text, sizeof text, "%d", value);
    ui::drawText(x, box.y, text, COLOUR_BOX_TEXT, ui::TRANSPARENT_BACK, platform::FACE_SANS, BOX_FONT_HEIGHT,
                 platform::JUSTIFY_LEFT, platform::JUSTIFY_TOP, platform::TEXT_HORIZONTAL);
}

// The caller must have hidden the earlier box, or its pixels would be saved as background. The
// background has to be read before clearRect paints over it. The whole window is the viewport
// because the box sits to the right of the mouse and can reach past the canvas.
void drawCoordinateBox(int32_t x, int32_t y) {
    wholeWindowViewport();
    box.x = x;
    box.y = y;
    int left = x + BOX_GAP;
    platform::getImage(left, y, left + BOX_WIDTH, y + BOX_HEIGHT, box.background);
    ui::clearRect(left, y, left + BOX_WIDTH, y + BOX_HEIGHT, COLOUR_BOX);
    drawBoxText(left + BOX_X_TEXT, worldX(pixelToPlanX(x)));
    drawBoxText(left + BOX_Z_TEXT, worldZ(pixelToPlanZ(y)));
    box.shown = true;
}

// Drops the mouse moves waiting in the queue; the position is the latest one anyway.
void drainMouseMoves() {
    // The loop stops at the first event of another kind, so a click waiting behind the moves stays
    // in the queue.
    platform::MouseEvent e;
    while (platform::peekMouseEvent(&e) && e.kind == platform::MouseEventKind::Move) platform::takeMouseEvent(nullptr);
}

// The plan size less the part visible at the current shift. It depends on the zoom, so setZoom
// must come before any limiting with it.
int32_t maxPan() { return PLAN_SIZE - (CANVAS_PIXELS << sketch.shift); }

void setZoom(int32_t zoom) {
    sketch.zoom = zoom;
    // The shift turns plan units into pixels: 4 units per pixel at zoom 1, 2 at zoom 2 and 1 at
    // zoom 4.
    sketch.shift = zoom == 1 ? 2 : (zoom == 2 ? 1 : 0);
}

// Takes canvas pixels and makes the grid cell under the mouse the new top-left corner, before
// limiting. From zoom 1, mx 100 rounds down to 96 and gives panX 384. From zoom 2 with that pan,
// 100 + 192 = 292 rounds down to 288 and gives 576.
void zoomIn(int32_t mx, int32_t my) {
    if (sketch.zoom == 1) {
        setZoom(2);
        sketch.panX = (mx & ~15) * 4;
        sketch.panY = (my & ~15) * 4;
    } else {
        setZoom(4);
        sketch.panX = ((mx + sketch.panX / 2) & ~31) * 2;
        sketch.panY = ((my + sketch.panY / 2) & ~31) * 2;
    }
    sketch.panX = clampInt(sketch.panX, 0, maxPan());
    sketch.panY = clampInt(sketch.panY, 0, maxPan());
}

void zoomOut() {
    if (sketch.zoom == 2) {
        setZoom(1);
        sketch.panX = sketch.panY = 0;
    } else {
        setZoom(2);
        // More of the plan is visible at zoom 2 than at zoom 4, so a pan that was valid before may
        // now be too large.
        sketch.panX = clampInt(sketch.panX, 0, maxPan());
        sketch.panY = clampInt(sketch.panY, 0, maxPan());
    }
}

// Moves one step towards the clicked half; a click exactly on the centre pixel leaves this axis
// alone.
int32_t panTowards(int32_t pan, int32_t pixel) {
    int32_t centre = CANVAS_PIXELS / 2;
    if (pixel < centre) pan -= PAN_STEP;
    if (pixel > centre) pan += PAN_STEP;
    return clampInt(pan, 0, maxPan());
}

void panByClick() {
    if (sketch.zoom == 1) return;
    sketch.panX = panTowards(sketch.panX, platform::mouseX() - sketch.canvasLeft);
    sketch.panY = panTowards(sketch.panY, platform::mouseY() - sketch.canvasTop);
    drawSketchCanvas();
}

}  // namespace

// The reverse of pixelOf, starting from window pixels: 100 pixels into the canvas at zoom 2 with
// panX 384 is plan coordinate 584. The result is limited to the plan, so positions outside the
// canvas also give a valid coordinate.
int32_t pixelToPlanX(int32_t x) { return clampInt(((x - sketch.canvasLeft) << sketch.shift) + sketch.panX, 0, PLAN_MAX); }
int32_t pixelToPlanZ(int32_t y) { return clampInt(((y - sketch.canvasTop) << sketch.shift) + sketch.panY, 0, PLAN_MAX); }

bool insideCanvas(int32_t x, int32_t y) {
    return x >= sketch.canvasLeft && x <= sketch.canvasLeft + CANVAS_PIXELS && y >= sketch.canvasTop &&
           y <= sketch.canvasTop + CANVAS_PIXELS;
}

void hideCoordinateBox() {
    if (!box.shown) return;
    wholeWindowViewport();
    platform::putImage(box.x + BOX_GAP, box.y, box.background);
    box.shown = false;
    view::session.frameDirty = true;
}

void drawSketchCanvas() {
    // The box must go before the redraw; putting its saved background back later would leave a
    // patch of the old picture.
    hideCoordinateBox();
    drawRubberBand(false);
    canvasViewport();
    platform::setBackgroundColour(COLOUR_CANVAS);
    platform::clearViewport();
    drawContentPolygons();
    drawGrid();
    // The selected entry is drawn last so that its thicker outline and corner marks lie on top of
    // the others.
    int32_t selected = selectedIndex();
    for (int k = 0; k < sketch.entryCount; ++k)
        if (k != selected) drawEntry(sketch.entries[k], false);
    if (selected >= 0) drawEntry(sketch.entries[selected], true);
    wholeWindowViewport();
    view::session.frameDirty = true;
}

void showSketchCoordinates() {
    drainMouseMoves();
    int32_t x = platform::mouseX(), y = platform::mouseY();
    if (!platform::ctrlDown() || !insideCanvas(x, y)) {
        hideCoordinateBox();
        return;
    }
    // The box already shows this position, so it is not redrawn.
    if (box.shown && box.x == x && box.y == y) return;
    hideCoordinateBox();
    drawCoordinateBox(x, y);
    view::session.frameDirty = true;
}

void zoomSketch() {
    int32_t count = ui::input.wheelCount;
    // The count is used up even while a tool is active, so turning the wheel then does not zoom
    // afterwards. However large the count, one call changes the zoom by one level.
    ui::input.wheelCount = 0;
    if (sketch.tool != TOOL_NONE || count == 0) return;
    int32_t mx = platform::mouseX() - sketch.canvasLeft, my = platform::mouseY() - sketch.canvasTop;
    int32_t zoomBefore = sketch.zoom;
    // Zooming in needs the mouse on the canvas, because its position picks the new corner; zooming
    // out works from anywhere.
    if (count > 0 && sketch.zoom < MAX_ZOOM && insideCanvas(platform::mouseX(), platform::mouseY())) zoomIn(mx, my);
    else if (count < 0 && sketch.zoom > 1) zoomOut();
    if (sketch.zoom != zoomBefore) drawSketchCanvas();
}

void sketchCanvasClick(int index, int event) {
    // This callback replaces the screen's own one while the dialog is open, so events of other
    // areas are passed on to it. If the canvas area could not be added, sketch.area is -1 and no
    // valid index matches it.
    if (index != sketch.area) {
        if (sketch.screenAreaCallback) sketch.screenAreaCallback(index, event);
        return;
    }
    if (event != ui::AREA_CLICK) return;
    if (sketch.tool == TOOL_NONE) panByClick();
    else placeToolPoint();
}

}  // namespace screens
