// The editor's drawing surface: a 780 x 512 canvas of 8-bit palette indices with a
// 256-entry palette, and the drawing operations the editor uses on it. All drawing
// happens on this canvas; the window backend (SDL2) or the headless backend only
// show or save it. Coordinates of drawing calls are relative to the viewport's top left.
#pragma once
#include <cstdint>

namespace platform {

constexpr int CANVAS_WIDTH = 780;
constexpr int CANVAS_HEIGHT = 512;
constexpr int PALETTE_SIZE = 256;

// Write modes: how a drawn pixel combines with the one already there. They apply to
// lines, outlines (also those of barOutlined and fillPolygon), circles and text; in XOR
// mode one drawing call changes each pixel once, so the joints of a closed outline do
// not cancel out. Fills, putPixel, clearViewport and putImage always copy.
constexpr int WRITE_COPY = 0;
constexpr int WRITE_XOR = 1;
constexpr int WRITE_OR = 2;

// Line styles; thickness is 1, 2 or 3 pixels. Dotted lines repeat two pixels on, two off
// from the start of each line; thick lines widen across their main direction (2: one
// more pixel below or to the right, 3: one on each side).
constexpr int LINE_SOLID = 0;
constexpr int LINE_DOTTED = 1;

// Fill patterns for bars and polygons: 0 draws in the background colour, 1 is solid,
// 2..11 are hatch and dot patterns (8 x 8, aligned to the canvas; their clear pixels take
// the background colour). Other values are taken modulo FILL_PATTERN_COUNT.
constexpr int FILL_EMPTY = 0;
constexpr int FILL_SOLID = 1;
constexpr int FILL_PATTERN_COUNT = 12;

// Text faces: fixed-pitch, proportional sans-serif and console; add FACE_BOLD for bold.
constexpr int FACE_FIXED = 0;
constexpr int FACE_SANS = 4;
constexpr int FACE_CONSOLE = 5;
constexpr int FACE_BOLD = 16;
// Text heights of 5 or less mean that many times TEXT_HEIGHT_UNIT pixels; the height is
// that of the text cell (textHeight), which the font's line height fits into.
constexpr int TEXT_HEIGHT_UNIT = 8;

// Text justification relative to the given point.
constexpr int JUSTIFY_LEFT = 0;
constexpr int JUSTIFY_CENTRE = 1;
constexpr int JUSTIFY_RIGHT = 2;
constexpr int JUSTIFY_TOP = 0;
constexpr int JUSTIFY_BOTTOM = 1;
constexpr int JUSTIFY_BASELINE = 2;

// Text direction. Vertical text is turned 90 degrees counter-clockwise around the given
// point and reads from bottom to top; justification works along and across the text.
constexpr int TEXT_HORIZONTAL = 0;
constexpr int TEXT_VERTICAL = 1;

// Image blocks (getImage/putImage) are 24-bit bottom-up bitmaps: a 54-byte bitmap
// header (file header + info header, as a .bmp file has), 2 padding bytes, then the rows
// bottom row first, each width x 3 bytes (blue, green, red) padded to a multiple of 4.
constexpr int IMAGE_HEADER_BYTES = 54;
constexpr int IMAGE_PIXELS_OFFSET = 56;

struct Point {
    int x;
    int y;
};

// --- palette ---------------------------------------------------------------------
// rgb is red * 65536 + green * 256 + blue.
void setPaletteEntry(int index, uint32_t rgb);
uint32_t paletteEntry(int index);

// --- viewport and state ----------------------------------------------------------
// Sets the viewport to the inclusive window rectangle; with clip set, drawing outside
// it is cut off. Drawing outside the canvas is always cut off.
void setViewport(int x1, int y1, int x2, int y2, bool clip);
void clearViewport();  // fills the viewport with the background colour
void setBackgroundColour(int colour);
void setColour(int colour);
int currentColour();
void setWriteMode(int mode);
void setLineStyle(int style, int thickness);
void getLineStyle(int* style, int* thickness);
void setFillStyle(int pattern, int colour);

// --- lines and shapes --------------------------------------------------------------
void moveTo(int x, int y);
void lineTo(int x, int y);
void line(int x1, int y1, int x2, int y2);
void polyline(const Point* points, int count);
void rectangle(int x1, int y1, int x2, int y2);        // outline in the drawing colour
void bar(int x1, int y1, int x2, int y2);              // filled with the fill style, no outline
void barOutlined(int x1, int y1, int x2, int y2);      // filled, then outlined
void fillPolygon(const Point* points, int count);      // filled with the fill style, outlined
void circle(int x, int y, int radius);
void putPixel(int x, int y, int colour);
int getPixel(int x, int y);

// --- text -------------------------------------------------------------------------
void setTextStyle(int face, int direction, int height);
void setTextJustify(int horizontal, int vertical);
// -1 draws text on a transparent background; another colour fills the text cell first.
void setTextBackground(int colour);
int textWidth(const char* text);
int textHeight(const char* text);
void outTextXY(int x, int y, const char* text);  // bytes are Windows-1252

// --- image blocks ------------------------------------------------------------------
// Rectangles are inclusive and viewport-relative; pixels off the canvas read as black.
// putImage turns each colour into the palette index holding it (the nearest one for a
// colour the palette lacks), so get then put restores the indices exactly.
int imageSize(int x1, int y1, int x2, int y2);  // bytes getImage writes
void getImage(int x1, int y1, int x2, int y2, uint8_t* block);
void putImage(int x, int y, const uint8_t* block);  // copy mode, clipped to the canvas

// --- whole canvas -----------------------------------------------------------------
// Direct read access to the indexed pixels, row by row (CANVAS_WIDTH bytes a row).
const uint8_t* canvasPixels();
// Shows the canvas in the window (nothing on the headless backend) and handles the
// window's pending events.
void present();
// Held while many single pixels are plotted as one batch. The holder may lock again (and
// present) inside; every lock needs its unlock, and an unlock without a lock does nothing.
void lockDrawing();
void unlockDrawing();
// Writes the canvas through the palette as a 24-bit .bmp file.
bool saveCanvasImage(const char* path);

}  // namespace platform
