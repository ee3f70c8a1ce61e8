// Internal to platform/: the one record holding the canvas pixels, palette and drawing
// state, and the pixel plotting that every drawing routine goes through (viewport
// offset, clipping, write mode, fill patterns).
#pragma once
#include <cstdint>
#include <mutex>

#include "platform/canvas.h"

namespace platform {

struct TextStyle {
    int face;        // FACE_* plus FACE_BOLD
    int direction;   // TEXT_HORIZONTAL or TEXT_VERTICAL
    int height;      // as given: 5 or less means that many TEXT_HEIGHT_UNITs
    int horizontal;  // JUSTIFY_LEFT / CENTRE / RIGHT
    int vertical;    // JUSTIFY_TOP / BOTTOM / BASELINE
    int background;  // -1 transparent, else the colour filling the text cell
};

struct CanvasState {
    uint8_t pixels[CANVAS_HEIGHT][CANVAS_WIDTH];  // palette indices, top row first
    uint32_t palette[PALETTE_SIZE];               // red * 65536 + green * 256 + blue
    uint32_t paletteGeneration;                   // grows on every palette change
    int viewX1, viewY1, viewX2, viewY2;           // viewport, absolute, inclusive
    bool clip;                                    // cut drawing at the viewport
    int colour;                                   // drawing colour
    int background;                               // background colour
    int writeMode;                                // WRITE_*
    int lineStyle;                                // LINE_SOLID or LINE_DOTTED
    int thickness;                                // 1..3
    int fillPattern;                              // 0..FILL_PATTERN_COUNT - 1
    int fillColour;
    int currentX, currentY;                       // current point, viewport-relative
    TextStyle text;
    // Held by present() while copying, and by the editor around batches of pixels; one
    // thread may take it again while holding it (a present inside a batch).
    std::recursive_mutex drawingLock;
};

extern CanvasState canvasState;

// Sets every field but the pixels and the palette to its start value.
void resetCanvasState();
// Clears the pixels to 0 and sets the default palette (3-3-2: red 36 r, green 36 g, blue 85 b).
void resetCanvasPixelsAndPalette();

// The inclusive rectangle, in canvas coordinates, that drawing may touch now.
void drawableArea(int* x1, int* y1, int* x2, int* y2);

// A shape groups the pixels of one drawing call: in XOR mode each canvas pixel is
// changed at most once per shape, so joints and overlaps do not cancel out.
void beginShape();
void endShape();
// Plots one pixel of an outline or text in the drawing colour and write mode
// (viewport-relative coordinates).
void plotLinePixel(int x, int y);
// Fills the absolute rectangle (clipped to drawableArea) with the fill pattern.
void fillRectAbsolute(int x1, int y1, int x2, int y2);

}  // namespace platform
