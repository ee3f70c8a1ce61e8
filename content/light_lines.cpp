// The pieces of light-line counting that the plain and the fast counting share: cell
// occupancy, the view of one cell pair, the crossing test of one polygon, progress.
//
// Sections: occupancy | one cell pair | one polygon | progress
#include "content/light_lines.h"

#include <cmath>

#include "gfxutil/gfxutil.h"

namespace content {

namespace {

// Marks the cells around world polygons as occupied, then follows a line from one cell's centre
// towards another and adds one to the lightmap voxel where it meets a polygon. pairView fixes a
// line's turn and reach; countPolygon projects a polygon into that view, tests its two triangles
// against the axis and counts the hit. The functions keep no state between calls: grid and
// counters come from the caller, so threads can count at once into separate counters.
constexpr int CELL_CENTRE_X = -480;  // centre of cell 0 on each axis
constexpr int CELL_CENTRE_Y = -224;
constexpr int CELL_CENTRE_Z = -480;
constexpr int DIRECTION_STEP = 256;
constexpr int REACH_CELL = 64;
constexpr int REACH_MARGIN = 32;
constexpr int WEIGHT_ONE = 1024;
constexpr int VOXEL = 16;
constexpr int FULL_TURN = 360;
constexpr int CORNERS = 4;

constexpr int PROGRESS_Y = 510;
constexpr int PROGRESS_START_X = 289;
constexpr int PROGRESS_FIRST_X = 5;
constexpr int PROGRESS_LAST_X = 517;
constexpr int PROGRESS_LAYER_STEP = 32;
constexpr int PROGRESS_ROW_STEP = 4;
constexpr int PROGRESS_COLOUR = 255;
constexpr int BACKGROUND_COLOUR = 0;

int clampInt(int value, int low, int high) {
    return value < low ? low : (value > high ? high : value);
}

}  // namespace

// --- occupancy ---------------------------------------------------------------------------

bool isWorldPolygon(const Polygon& polygon) {
    return polygon.textureIndex != FREE_TEXTURE_INDEX && polygon.ownerObject == 0;
}

// The tree builder fills arrays of POLYGON_CAPACITY entries by indices below this value, so the
// cut keeps those writes in range.
int countedPolygons(const ContentStore& s) {
    return s.polygonCount < POLYGON_CAPACITY ? s.polygonCount : POLYGON_CAPACITY;
}

void markPolygonCells(const Polygon& polygon, Occupancy& grid) {
    int low[3] = {polygon.vertices[0].x, polygon.vertices[0].y, polygon.vertices[0].z};
    int high[3] = {low[0], low[1], low[2]};
    for (const Vertex& v : polygon.vertices) {
        int p[3] = {v.x, v.y, v.z};
        for (int a = 0; a < 3; ++a) {
            low[a] = p[a] < low[a] ? p[a] : low[a];
            high[a] = p[a] > high[a] ? p[a] : high[a];
        }
    }
    const int minimum[3] = {WORLD_MIN_X, WORLD_MIN_Y, WORLD_MIN_Z};
    const int maximum[3] = {WORLD_MAX_X, WORLD_MAX_Y, WORLD_MAX_Z};
    const int lastCell[3] = {OCCUPANCY_COLUMNS - 1, OCCUPANCY_LAYERS - 1, OCCUPANCY_ROWS - 1};
    int from[3];
    int to[3];
    for (int a = 0; a < 3; ++a) {
        // Clamping before the subtraction keeps the offset from going negative, and a polygon
        // outside the world still marks cells at its edge. Offsets of 130 and 200 give cells 2 and
        // 3, widened to 1 and 4; the widening stops at the first and last cell so the loops below
        // stay inside the grid.
        from[a] = (clampInt(low[a], minimum[a], maximum[a]) - minimum[a]) / LIGHT_CELL_SIZE;
        to[a] = (clampInt(high[a], minimum[a], maximum[a]) - minimum[a]) / LIGHT_CELL_SIZE;
        from[a] = from[a] > 0 ? from[a] - 1 : 0;
        to[a] = to[a] < lastCell[a] ? to[a] + 1 : lastCell[a];
    }
    for (int cy = from[1]; cy <= to[1]; ++cy)
        for (int cz = from[2]; cz <= to[2]; ++cz)
            for (int cx = from[0]; cx <= to[0]; ++cx) grid[cy][cz][cx] = 1;
}

// Only ever writes 1, so the grid must be zeroed before the call.
void markOccupiedCells(const ContentStore& s, Occupancy& grid) {
    for (int i = 0; i < countedPolygons(s); ++i) {
        if (isWorldPolygon(s.polygons[i])) markPolygonCells(s.polygons[i], grid);
    }
}

// --- one cell pair -----------------------------------------------------------------------

namespace {

int truncatedDegrees(double radians) {
    return static_cast<int>(radians * 180.0 / M_PI);
}

double clampUnit(double value) {
    return value < -1.0 ? -1.0 : (value > 1.0 ? 1.0 : value);
}

}  // namespace

void cellCentre(const Cell& cell, int centre[3]) {
    centre[0] = LIGHT_CELL_SIZE * cell.cx + CELL_CENTRE_X;
    centre[1] = LIGHT_CELL_SIZE * cell.cy + CELL_CENTRE_Y;
    centre[2] = LIGHT_CELL_SIZE * cell.cz + CELL_CENTRE_Z;
}

// Apart from the centre, the result depends only on the step from a to b. The fast counting relies
// on this: it keeps one view per step and replaces just the centre.
PairView pairView(const Cell& a, const Cell& b) {
    int64_t dx = static_cast<int64_t>(b.cx - a.cx) * DIRECTION_STEP;
    int64_t dy = static_cast<int64_t>(a.cy - b.cy) * DIRECTION_STEP;
    int64_t dz = static_cast<int64_t>(b.cz - a.cz) * DIRECTION_STEP;
    int64_t h = static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dz * dz)));
    // Yaw runs from +z towards +x. acos covers only 0 to 180 degrees, so a step to negative x
    // takes the other side: dx = -256 with dz = 0 gives 90, then 270. A vertical step has h = 0
    // and keeps yaw 0.
    int yaw = 0;
    if (h != 0) {
        yaw = truncatedDegrees(std::acos(clampUnit(static_cast<double>(dz) / h)));
        if (dx < 0) yaw = FULL_TURN - yaw;
    }
    int64_t d = static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy + dz * dz)));
    // dy is a minus b, so a step to a higher layer pitches negative and is wrapped to index the
    // tables: straight up gives -90, then 270. d is 0 for a cell paired with itself, a step the
    // fast counting also tabulates.
    int pitch = 0;
    if (d != 0) pitch = truncatedDegrees(std::asin(clampUnit(static_cast<double>(dy) / d)));
    if (pitch < 0) pitch += FULL_TURN;
    int ex = b.cx - a.cx;
    int ey = b.cy - a.cy;
    int ez = b.cz - a.cz;
    PairView view;
    cellCentre(a, view.centre);
    view.cosYaw = gfx::cosTable[yaw];
    view.sinYaw = gfx::sinTable[yaw];
    view.cosPitch = gfx::cosTable[pitch];
    view.sinPitch = gfx::sinTable[pitch];
    // Reaches half a cell past B's centre, in the scaled units of the projected depth: three
    // columns away gives (3 * 64 + 32) * 8 = 1792.
    view.reach = (std::sqrt(static_cast<double>(ex * ex + ey * ey + ez * ez)) * REACH_CELL +
                  REACH_MARGIN) * LIGHT_VIEW_SCALE;
    return view;
}

// --- one polygon -------------------------------------------------------------------------

namespace {

struct Projected {
    int64_t x;
    int64_t y;
};

// Moves the four corners into A's view looking at B and projects them. False when the
// polygon lies partly behind the view, faces away or starts beyond the reach.
bool projectPolygon(const Polygon& polygon, const PairView& view, Projected out[CORNERS]) {
    int64_t nearest = 0;
    for (int k = 0; k < CORNERS; ++k) {
        const Vertex& corner = polygon.vertices[k];
        int64_t x = static_cast<int64_t>(corner.x - view.centre[0]) * LIGHT_VIEW_SCALE;
        int64_t y = static_cast<int64_t>(corner.y - view.centre[1]) * LIGHT_VIEW_SCALE;
        int64_t z = static_cast<int64_t>(corner.z - view.centre[2]) * LIGHT_VIEW_SCALE;
        // Turns by yaw, then by pitch, cutting to whole numbers each time. The slacks in the fast
        // counting's sphere and corner tests are derived from these cuts and the projection below,
        // so a change here must be carried over there.
        int64_t xr = static_cast<int64_t>(x * view.cosYaw - z * view.sinYaw);
        int64_t t = static_cast<int64_t>(x * view.sinYaw + z * view.cosYaw);
        int64_t zr = static_cast<int64_t>(t * view.cosPitch - y * view.sinPitch);
        int64_t yr = static_cast<int64_t>(t * view.sinPitch + y * view.cosPitch);
        if (zr < 0) return false;
        nearest = (k == 0 || zr < nearest) ? zr : nearest;
        // zr is at least 0 here, so the divisor is at least 512.
        out[k].x = xr * LIGHT_PROJECTION / (zr + LIGHT_PROJECTION);
        out[k].y = yr * LIGHT_PROJECTION / (zr + LIGHT_PROJECTION);
    }
    // Cross product of the first two projected edges; its sign gives the winding, and 0, as for a
    // polygon seen edge-on, still passes.
    int64_t facing = (out[1].x - out[0].x) * (out[2].y - out[1].y) -
                     (out[1].y - out[0].y) * (out[2].x - out[1].x);
    return facing >= 0 && static_cast<double>(nearest) <= view.reach;
}

// The sign tells on which side of the edge the view axis lies.
int64_t edgeTest(const Projected& from, const Projected& to) {
    return (to.x - from.x) * (-from.y) - (to.y - from.y) * (-from.x);
}

// Where the view axis (0, 0) meets triangle q with world corners c; false on a miss.
bool hitTriangle(const Projected* q[3], const Vertex* c[3], int64_t hit[3]) {
    int64_t e0 = edgeTest(*q[0], *q[1]);
    int64_t e1 = edgeTest(*q[1], *q[2]);
    int64_t e2 = edgeTest(*q[2], *q[0]);
    bool inside = (e0 <= 0 && e1 <= 0 && e2 <= 0) || (e0 > 0 && e1 > 0 && e2 > 0);
    if (!inside) return false;
    int64_t d = (q[2]->y - q[1]->y) * q[0]->x + (q[0]->y - q[2]->y) * q[1]->x +
                (q[1]->y - q[0]->y) * q[2]->x;
    // w0 is divided by d and w1 by the difference of these y values, so neither may be 0.
    if (d == 0 || q[1]->y == q[2]->y) return false;
    // Weights of the corners at the point (0, 0), in 1024ths. Corners (-10, -10), (10, -10), (0,
    // 10) give d = -400, w0 = 256 and w1 = 256; w2 takes the remaining 512, so the sum is exactly
    // 1024.
    int64_t w0 = (q[2]->x * q[1]->y - q[1]->x * q[2]->y) * WEIGHT_ONE / d;
    int64_t w1 = (-(q[0]->y - q[2]->y) * w0 - WEIGHT_ONE * q[2]->y) / (q[1]->y - q[2]->y);
    int64_t w2 = WEIGHT_ONE - w0 - w1;
    hit[0] = (c[0]->x * w0 + c[1]->x * w1 + c[2]->x * w2) / WEIGHT_ONE;
    hit[1] = (c[0]->y * w0 + c[1]->y * w1 + c[2]->y * w2) / WEIGHT_ONE;
    hit[2] = (c[0]->z * w0 + c[1]->z * w1 + c[2]->z * w2) / WEIGHT_ONE;
    return true;
}

int wrap(int64_t value, int size) {
    int64_t r = value % size;
    return static_cast<int>(r < 0 ? r + size : r);
}

// Rows run against z: z = 40 gives LIGHTMAP_ROWS / 2 - 2. Wrapping keeps the index inside the
// counters for hits outside the lightmap's range.
void countHit(const int64_t hit[3], int32_t* counters) {
    int layer = wrap(hit[1] / VOXEL + LIGHTMAP_LAYERS / 2, LIGHTMAP_LAYERS);
    int row = wrap(LIGHTMAP_ROWS / 2 - hit[2] / VOXEL, LIGHTMAP_ROWS);
    int column = wrap(hit[0] / VOXEL + LIGHTMAP_COLUMNS / 2, LIGHTMAP_COLUMNS);
    ++counters[(layer * LIGHTMAP_ROWS + row) * LIGHTMAP_COLUMNS + column];
}

}  // namespace

void countPolygon(const Polygon& polygon, const PairView& view, int32_t* counters) {
    Projected p[CORNERS];
    if (!projectPolygon(polygon, view, p)) return;
    const Vertex* v = polygon.vertices;
    const Projected* first[3] = {&p[0], &p[1], &p[2]};
    const Vertex* firstCorners[3] = {&v[0], &v[1], &v[2]};
    const Projected* second[3] = {&p[2], &p[3], &p[0]};
    const Vertex* secondCorners[3] = {&v[2], &v[3], &v[0]};
    int64_t hit[3];
    // The quad is cut along the diagonal from corner 0 to corner 2. The second triangle is tried
    // only when the first misses, so a line adds at most one per polygon.
    if (hitTriangle(first, firstCorners, hit) || hitTriangle(second, secondCorners, hit)) {
        countHit(hit, counters);
    }
}

// --- progress ----------------------------------------------------------------------------

void drawStartMark() {
    lightmapHooks.drawMark(PROGRESS_START_X, PROGRESS_Y, PROGRESS_COLOUR);
}

void drawBandMark(int band) {
    int layer = band / OCCUPANCY_ROWS;
    int row = band % OCCUPANCY_ROWS;
    lightmapHooks.drawMark(PROGRESS_FIRST_X + PROGRESS_LAYER_STEP * layer + PROGRESS_ROW_STEP * row,
                           PROGRESS_Y, PROGRESS_COLOUR);
}

// The row from 5 to 517 includes the start mark at 289.
void clearProgressRow() {
    lightmapHooks.clearRow(PROGRESS_FIRST_X, PROGRESS_LAST_X, PROGRESS_Y, BACKGROUND_COLOUR);
}

}  // namespace content
