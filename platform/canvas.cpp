// The canvas record, palette, viewport and drawing state, and the single-pixel plotting
// that all drawing goes through.
#include <cstring>

#include "platform/canvas_state.h"

namespace platform {

// Holds the one canvas record that the drawing, fill and image code share, and turns
// viewport-relative points into canvas pixels. A plotted point is offset by the viewport origin,
// tested against the drawable area and then combined with the stored index by the write mode.
// Shapes bracket their plotting with beginShape and endShape so that XOR touches a pixel once per
// shape. Palette changes raise a generation counter, by which the image code notices that its
// lookup tables are out of date.
CanvasState canvasState;

namespace {

constexpr int DEFAULT_COLOUR = 255;
constexpr int RGB_STEP_RED_GREEN = 36;
constexpr int RGB_STEP_BLUE = 85;

// XOR bookkeeping: a pixel whose stamp equals shapeStamp was already changed by the
// current shape. shapeDepth lets one shape call another (an outlined bar).
uint16_t shapeStamps[CANVAS_HEIGHT][CANVAS_WIDTH];
uint16_t shapeStamp = 0;
int shapeDepth = 0;

// The mask works because PALETTE_SIZE is a power of two; colours wrap rather than saturate, so 256
// becomes 0 and -1 becomes 255.
int clampColour(int colour) { return colour & (PALETTE_SIZE - 1); }

}  // namespace

void resetCanvasState() {
    CanvasState& c = canvasState;
    c.viewX1 = 0;
    c.viewY1 = 0;
    c.viewX2 = CANVAS_WIDTH - 1;
    c.viewY2 = CANVAS_HEIGHT - 1;
    c.clip = true;
    c.colour = DEFAULT_COLOUR;
    c.background = 0;
    c.writeMode = WRITE_COPY;
    c.lineStyle = LINE_SOLID;
    c.thickness = 1;
    c.fillPattern = FILL_SOLID;
    c.fillColour = DEFAULT_COLOUR;
    c.currentX = 0;
    c.currentY = 0;
    c.text = TextStyle{FACE_FIXED, TEXT_HORIZONTAL, 1, JUSTIFY_LEFT, JUSTIFY_TOP, -1};
    // Drops any shape left open. The stamps can stay, since the next outermost beginShape moves on
    // to a new one.
    shapeDepth = 0;
}

void resetCanvasPixelsAndPalette() {
    std::memset(canvasState.pixels, 0, sizeof canvasState.pixels);
    // The index splits into three red bits, three green bits and two blue bits: 73 gives levels 2,
    // 2 and 1, so red 72, green 72 and blue 85.
    for (int i = 0; i < PALETTE_SIZE; i++) {
        uint32_t red = uint32_t((i >> 5) & 7) * RGB_STEP_RED_GREEN;
        uint32_t green = uint32_t((i >> 2) & 7) * RGB_STEP_RED_GREEN;
        uint32_t blue = uint32_t(i & 3) * RGB_STEP_BLUE;
        canvasState.palette[i] = (red << 16) | (green << 8) | blue;
    }
    // Counted up, not restarted, so that tables built for the earlier palette no longer match.
    canvasState.paletteGeneration++;
}

// --- palette -----------------------------------------------------------------------

void setPaletteEntry(int index, uint32_t rgb) {
    if (index < 0 || index >= PALETTE_SIZE) return;
    canvasState.palette[index] = rgb & 0xFFFFFF;
    canvasState.paletteGeneration++;
}

uint32_t paletteEntry(int index) {
    if (index < 0 || index >= PALETTE_SIZE) return 0;
    return canvasState.palette[index];
}

// --- viewport and state --------------------------------------------------------------

void setViewport(int x1, int y1, int x2, int y2, bool clip) {
    CanvasState& c = canvasState;
    c.viewX1 = x1 < x2 ? x1 : x2;
    c.viewX2 = x1 < x2 ? x2 : x1;
    c.viewY1 = y1 < y2 ? y1 : y2;
    c.viewY2 = y1 < y2 ? y2 : y1;
    c.clip = clip;
    c.currentX = 0;
    c.currentY = 0;
}

void drawableArea(int* x1, int* y1, int* x2, int* y2) {
    const CanvasState& c = canvasState;
    *x1 = 0;
    *y1 = 0;
    *x2 = CANVAS_WIDTH - 1;
    *y2 = CANVAS_HEIGHT - 1;
    // Without clipping, the viewport still shifts coordinates but only the canvas edges limit
    // drawing.
    if (!c.clip) return;
    // A viewport wholly off the canvas leaves an empty area with the first edge past the last,
    // such as 800 to 779, so callers must cope with reversed bounds.
    if (c.viewX1 > *x1) *x1 = c.viewX1;
    if (c.viewY1 > *y1) *y1 = c.viewY1;
    if (c.viewX2 < *x2) *x2 = c.viewX2;
    if (c.viewY2 < *y2) *y2 = c.viewY2;
}

void clearViewport() {
    CanvasState& c = canvasState;
    int x1 = c.viewX1 < 0 ? 0 : c.viewX1;
    int y1 = c.viewY1 < 0 ? 0 : c.viewY1;
    int x2 = c.viewX2 >= CANVAS_WIDTH ? CANVAS_WIDTH - 1 : c.viewX2;
    int y2 = c.viewY2 >= CANVAS_HEIGHT ? CANVAS_HEIGHT - 1 : c.viewY2;
    for (int y = y1; y <= y2; y++) {
        // An empty span must be skipped, because a negative length converted to size_t would
        // become huge.
        if (x1 <= x2) std::memset(&c.pixels[y][x1], clampColour(c.background), size_t(x2 - x1 + 1));
    }
    c.currentX = 0;
    c.currentY = 0;
}

void setBackgroundColour(int colour) { canvasState.background = clampColour(colour); }
void setColour(int colour) { canvasState.colour = clampColour(colour); }
int currentColour() { return canvasState.colour; }

void setWriteMode(int mode) {
    canvasState.writeMode = (mode == WRITE_XOR || mode == WRITE_OR) ? mode : WRITE_COPY;
}

void setLineStyle(int style, int thickness) {
    canvasState.lineStyle = style == LINE_DOTTED ? LINE_DOTTED : LINE_SOLID;
    canvasState.thickness = thickness < 1 ? 1 : (thickness > 3 ? 3 : thickness);
}

void getLineStyle(int* style, int* thickness) {
    if (style) *style = canvasState.lineStyle;
    if (thickness) *thickness = canvasState.thickness;
}

void setFillStyle(int pattern, int colour) {
    // The remainder keeps the sign of the pattern, so -1 gives -1 here and is moved up to 11
    // below.
    int p = pattern % FILL_PATTERN_COUNT;
    canvasState.fillPattern = p < 0 ? p + FILL_PATTERN_COUNT : p;
    canvasState.fillColour = clampColour(colour);
}

// --- plotting ----------------------------------------------------------------------

void beginShape() {
    if (shapeDepth++ > 0) return;
    // The 16-bit stamp wraps to 0 after 65535 shapes. Clearing the table then keeps old stamps
    // from matching new shapes, and 0 stays reserved for untouched pixels.
    if (++shapeStamp == 0) {
        std::memset(shapeStamps, 0, sizeof shapeStamps);
        shapeStamp = 1;
    }
}

void endShape() {
    // A surplus call is ignored; a negative depth would leave the next shape at depth 0, where
    // plotting skips the stamps.
    if (shapeDepth > 0) shapeDepth--;
}

// Turns viewport-relative coordinates into canvas ones; false when not drawable.
static bool drawablePoint(int x, int y, int* ax, int* ay) {
    // Added in 64 bits, as a far-off coordinate plus the viewport origin could overflow int.
    int64_t wideX = int64_t(canvasState.viewX1) + x, wideY = int64_t(canvasState.viewY1) + y;
    int x1, y1, x2, y2;
    drawableArea(&x1, &y1, &x2, &y2);
    if (wideX < x1 || wideX > x2 || wideY < y1 || wideY > y2) return false;
    *ax = int(wideX);
    *ay = int(wideY);
    return true;
}

void plotLinePixel(int x, int y) {
    CanvasState& c = canvasState;
    int ax, ay;
    if (!drawablePoint(x, y, &ax, &ay)) return;
    uint8_t& p = c.pixels[ay][ax];
    if (c.writeMode == WRITE_XOR) {
        // Outside a shape there is no stamp check, so plotting the same pixel twice restores it.
        if (shapeDepth > 0) {
            if (shapeStamps[ay][ax] == shapeStamp) return;
            shapeStamps[ay][ax] = shapeStamp;
        }
        p = uint8_t(p ^ c.colour);
    } else if (c.writeMode == WRITE_OR) {
        p = uint8_t(p | c.colour);
    } else {
        p = uint8_t(c.colour);
    }
}

void putPixel(int x, int y, int colour) {
    int ax, ay;
    if (drawablePoint(x, y, &ax, &ay)) canvasState.pixels[ay][ax] = uint8_t(clampColour(colour));
}

int getPixel(int x, int y) {
    const CanvasState& c = canvasState;
    int64_t ax = int64_t(c.viewX1) + x;
    int64_t ay = int64_t(c.viewY1) + y;
    // Only the canvas edges matter here: pixels outside a clipping viewport can still be read.
    if (ax < 0 || ax >= CANVAS_WIDTH || ay < 0 || ay >= CANVAS_HEIGHT) return 0;
    return c.pixels[ay][ax];
}

// --- whole canvas ------------------------------------------------------------------

const uint8_t* canvasPixels() { return &canvasState.pixels[0][0]; }

// Times this thread holds the drawing lock, so that an unlock without a lock is ignored.
static thread_local int drawingLockDepth = 0;

void lockDrawing() {
    canvasState.drawingLock.lock();
    drawingLockDepth++;
}

void unlockDrawing() {
    // The count is per thread, so a thread that holds nothing cannot release a lock held by
    // another.
    if (drawingLockDepth == 0) return;
    drawingLockDepth--;
    canvasState.drawingLock.unlock();
}

}  // namespace platform
