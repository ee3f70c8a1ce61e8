// Internal to the floor plan sketch dialog: the plan's entries in a table of their own,
// the settings new entries start from, the view state of the canvas and of a running
// drawing tool, and the operations the dialog's files share.
//
// A plan point has plan coordinates x' and z' (0..1023, x' growing to the world's +x,
// z' to the world's -z, so the plan is the world box seen from above with -z up), a
// level 0..511 (world height 255 - level) and a height that raises the point (y minus
// the height); level + height stays within 0..511, so every corner lies in the box.
#pragma once
#include <cstdint>

#include "ui/areas.h"
#include "ui/item_list.h"

namespace screens {

constexpr int MAX_SKETCH_ENTRIES = 4096;
constexpr int32_t SKETCH_WALL = 0;  // two points: one vertical quad
constexpr int32_t SKETCH_QUAD = 1;  // four corners: a quad and a raised copy facing back
constexpr int SKETCH_CORNERS = 4;
constexpr int WALL_POINTS = 2;
constexpr int32_t PLAN_MAX = 1023;
constexpr int32_t PLAN_HALF = 512;
constexpr int32_t LEVEL_MAX = 511;
constexpr int32_t HEIGHT_LIMIT = 511;
constexpr int32_t TOOL_NONE = -1;
constexpr int32_t DIALOG_RUNNING = -1, DIALOG_CONFIRMED = 0, DIALOG_CANCELLED = 1;

// --- canvas placement, relative to the panel's inner rectangle -------------------------
constexpr int CANVAS_OFFSET_X = 180;
constexpr int CANVAS_PIXELS = 256;  // the canvas covers 0..256 pixels each way

struct SketchPoint {
    int32_t x, z;    // plan coordinates 0..PLAN_MAX
    int32_t level;   // 0..LEVEL_MAX
    int32_t height;  // raises the point; level + height within 0..LEVEL_MAX
};

// The texture settings of one polygon an entry makes. The mirror flags are kept apart
// from the offsets, so a mirrored offset of 0 stays mirrored.
struct SketchTexture {
    int32_t texture;
    int32_t u, v;  // 0..255, u a multiple of 4
    bool mirrorU, mirrorV;
    int32_t clamp;     // 1: the texture is not tiled
    int32_t scale;     // 0..6
    int32_t rotation;  // 0..3
};

// A wall uses points 0 and 1 and texture set 0; a quad all four corners, set 0 for its
// first polygon and set 1 for the raised one.
struct SketchEntry {
    int32_t kind;
    SketchPoint points[SKETCH_CORNERS];
    SketchTexture sets[2];
};

struct SketchState {
    SketchEntry entries[MAX_SKETCH_ENTRIES];
    int32_t entryCount;
    SketchTexture defaults[2];       // what new entries are made with
    int32_t defaultHeights[SKETCH_CORNERS];
    int32_t templatePolygon;         // the polygon current at opening, -1 = none
    int32_t result;                  // DIALOG_RUNNING until confirmed or cancelled

    // --- canvas view ---
    int32_t zoom;   // 1, 2 or 4
    int32_t shift;  // one canvas pixel is 2^shift plan units
    int32_t panX, panY;  // plan position at the canvas's top-left pixel, multiples of 64
    int32_t canvasLeft, canvasTop;  // window position of the canvas
    int32_t area;   // index of the canvas area
    ui::AreaCallback screenAreaCallback;  // the callback of the areas below the dialog

    // --- a running drawing tool ---
    int32_t tool;           // TOOL_NONE, SKETCH_WALL or SKETCH_QUAD
    int32_t pointsPlaced;
    int32_t lastX, lastY;   // the last clicked cursor, window pixels
    SketchEntry drawing;    // the entry being drawn, appended when complete
    SketchEntry templateEntry;
};

extern SketchState sketch;

// --- plan and world (sketch_plan.cpp) ---------------------------------------------------
int32_t clampInt(int32_t v, int32_t lo, int32_t hi);
int32_t worldX(int32_t planX);
int32_t worldZ(int32_t planZ);
int32_t planX(int32_t worldX);
int32_t planZ(int32_t worldZ);
// The selected entry (the list's current row), or none while the plan is empty.
SketchEntry* selectedEntry();
int32_t selectedIndex();
int pointCount(const SketchEntry& e);
// A new entry of the kind at the plan's origin, with the heights and textures of the
// defaults (a wall takes set A).
SketchEntry freshEntry(int32_t kind);
// Appends the entry with its list row; false when the plan is full.
bool appendEntry(const SketchEntry& e);
void removeEntry(int index);
// Fills the defaults from polygon p, or the plain ones for -1.
void fillDefaults(int32_t polygon);
// Turns the plan into polygons; false when it stopped with entries left over.
bool convertPlan();
ui::Text sketchRowText(const ui::ListItem& row);

// --- canvas (sketch_canvas.cpp) ----------------------------------------------------------
void drawSketchCanvas();
void showSketchCoordinates();
void hideCoordinateBox();
void zoomSketch();
void sketchCanvasClick(int index, int event);
// The plan point under a window pixel.
int32_t pixelToPlanX(int32_t x);
int32_t pixelToPlanZ(int32_t y);
bool insideCanvas(int32_t x, int32_t y);

// --- drawing tools (sketch_tools.cpp) -----------------------------------------------------
void sketchWallTool();
void sketchQuadTool();
void placeToolPoint();
void drawRubberBand(bool show);

// --- fields and buttons (sketch_fields.cpp) -----------------------------------------------
void buildSketchControls();
void showSketchEntry();
void moveListToLastEntry();

}  // namespace screens
