// Lightmap baking: line counting between occupied cells, normalisation, the mask step
// and the run-length compression of the MAPA chunk.
//
// Sections: hooks and state | occupancy | one cell pair | counting | normalisation |
// mask | compression
#include "content/lightmap.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "content/name_checks.h"
#include "content/pcx.h"
#include "gfxutil/gfxutil.h"
#include "config/directories.h"

namespace content {

// --- hooks and state ---------------------------------------------------------------------

namespace {

void drawNoMark(int, int, int) {}
void clearNoRow(int, int, int, int) {}
bool noEsc() {
    return false;
}

constexpr int PROGRESS_Y = 510;
constexpr int PROGRESS_START_X = 289;
constexpr int PROGRESS_FIRST_X = 5;
constexpr int PROGRESS_LAST_X = 517;
constexpr int PROGRESS_LAYER_STEP = 32;
constexpr int PROGRESS_ROW_STEP = 4;
constexpr int PROGRESS_COLOUR = 255;
constexpr int BACKGROUND_COLOUR = 0;

constexpr int CELL_SIZE = 64;
constexpr int CELL_CENTRE_X = -480;  // centre of cell 0 on each axis
constexpr int CELL_CENTRE_Y = -224;
constexpr int CELL_CENTRE_Z = -480;
constexpr int DIRECTION_STEP = 256;
constexpr int VIEW_SCALE = 8;
constexpr int PROJECTION = 512;
constexpr int REACH_CELL = 64;
constexpr int REACH_MARGIN = 32;
constexpr int WEIGHT_ONE = 1024;
constexpr int VOXEL = 16;
constexpr int FULL_TURN = 360;
constexpr int CORNERS = 4;

constexpr int32_t NORMALISE_SCALE = 4194304;
constexpr int32_t NORMALISE_SHIFT_DIVISOR = 65536;
constexpr int32_t MIN_SCALE = 4;
constexpr int32_t DIM_OFFSET = 32;

constexpr int MASK_SIDE = 64;
constexpr int MASK_MIDDLE_LAYER = 16;
constexpr int MASK_LAYER_DIVISOR = 16;

constexpr int LITERAL_MAX = 128;
constexpr int REPEAT_MIN = 3;
constexpr int REPEAT_MAX = 130;
constexpr int REPEAT_MARK = 128;

}  // namespace

LightmapHooks lightmapHooks = {drawNoMark, clearNoRow, noEsc};
int32_t lightCounters[LIGHTMAP_BYTES];

void clearLightCounters() {
    memset(lightCounters, 0, sizeof(lightCounters));
}

namespace {

// --- occupancy ---------------------------------------------------------------------------

using Occupancy = int32_t[OCCUPANCY_LAYERS][OCCUPANCY_ROWS][OCCUPANCY_COLUMNS];

struct Cell {
    int cx;  // column (x)
    int cy;  // layer (y)
    int cz;  // row (z)
};

bool isWorldPolygon(const Polygon& polygon) {
    return polygon.textureIndex != FREE_TEXTURE_INDEX && polygon.ownerObject == 0;
}

int clampInt(int value, int low, int high) {
    return value < low ? low : (value > high ? high : value);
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
        from[a] = (clampInt(low[a], minimum[a], maximum[a]) - minimum[a]) / CELL_SIZE;
        to[a] = (clampInt(high[a], minimum[a], maximum[a]) - minimum[a]) / CELL_SIZE;
        from[a] = from[a] > 0 ? from[a] - 1 : 0;
        to[a] = to[a] < lastCell[a] ? to[a] + 1 : lastCell[a];
    }
    for (int cy = from[1]; cy <= to[1]; ++cy)
        for (int cz = from[2]; cz <= to[2]; ++cz)
            for (int cx = from[0]; cx <= to[0]; ++cx) grid[cy][cz][cx] = 1;
}

// --- one cell pair -----------------------------------------------------------------------

struct PairView {
    int centre[3];  // world centre of cell A
    double cosYaw, sinYaw, cosPitch, sinPitch;
    double reach;
};

int truncatedDegrees(double radians) {
    return static_cast<int>(radians * 180.0 / M_PI);
}

double clampUnit(double value) {
    return value < -1.0 ? -1.0 : (value > 1.0 ? 1.0 : value);
}

PairView pairView(const Cell& a, const Cell& b) {
    int64_t dx = static_cast<int64_t>(b.cx - a.cx) * DIRECTION_STEP;
    int64_t dy = static_cast<int64_t>(a.cy - b.cy) * DIRECTION_STEP;
    int64_t dz = static_cast<int64_t>(b.cz - a.cz) * DIRECTION_STEP;
    int64_t h = static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dz * dz)));
    int yaw = 0;
    if (h != 0) {
        yaw = truncatedDegrees(std::acos(clampUnit(static_cast<double>(dz) / h)));
        if (dx < 0) yaw = FULL_TURN - yaw;
    }
    int64_t d = static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy + dz * dz)));
    int pitch = 0;
    if (d != 0) pitch = truncatedDegrees(std::asin(clampUnit(static_cast<double>(dy) / d)));
    if (pitch < 0) pitch += FULL_TURN;
    int ex = b.cx - a.cx;
    int ey = b.cy - a.cy;
    int ez = b.cz - a.cz;
    PairView view;
    view.centre[0] = CELL_SIZE * a.cx + CELL_CENTRE_X;
    view.centre[1] = CELL_SIZE * a.cy + CELL_CENTRE_Y;
    view.centre[2] = CELL_SIZE * a.cz + CELL_CENTRE_Z;
    view.cosYaw = gfx::cosTable[yaw];
    view.sinYaw = gfx::sinTable[yaw];
    view.cosPitch = gfx::cosTable[pitch];
    view.sinPitch = gfx::sinTable[pitch];
    view.reach = (std::sqrt(static_cast<double>(ex * ex + ey * ey + ez * ez)) * REACH_CELL +
                  REACH_MARGIN) * VIEW_SCALE;
    return view;
}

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
        int64_t x = static_cast<int64_t>(corner.x - view.centre[0]) * VIEW_SCALE;
        int64_t y = static_cast<int64_t>(corner.y - view.centre[1]) * VIEW_SCALE;
        int64_t z = static_cast<int64_t>(corner.z - view.centre[2]) * VIEW_SCALE;
        int64_t xr = static_cast<int64_t>(x * view.cosYaw - z * view.sinYaw);
        int64_t t = static_cast<int64_t>(x * view.sinYaw + z * view.cosYaw);
        int64_t zr = static_cast<int64_t>(t * view.cosPitch - y * view.sinPitch);
        int64_t yr = static_cast<int64_t>(t * view.sinPitch + y * view.cosPitch);
        if (zr < 0) return false;
        nearest = (k == 0 || zr < nearest) ? zr : nearest;
        out[k].x = xr * PROJECTION / (zr + PROJECTION);
        out[k].y = yr * PROJECTION / (zr + PROJECTION);
    }
    int64_t facing = (out[1].x - out[0].x) * (out[2].y - out[1].y) -
                     (out[1].y - out[0].y) * (out[2].x - out[1].x);
    return facing >= 0 && static_cast<double>(nearest) <= view.reach;
}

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
    if (d == 0 || q[1]->y == q[2]->y) return false;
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

void countHit(const int64_t hit[3]) {
    int layer = wrap(hit[1] / VOXEL + LIGHTMAP_LAYERS / 2, LIGHTMAP_LAYERS);
    int row = wrap(LIGHTMAP_ROWS / 2 - hit[2] / VOXEL, LIGHTMAP_ROWS);
    int column = wrap(hit[0] / VOXEL + LIGHTMAP_COLUMNS / 2, LIGHTMAP_COLUMNS);
    ++lightCounters[(layer * LIGHTMAP_ROWS + row) * LIGHTMAP_COLUMNS + column];
}

void countPolygon(const Polygon& polygon, const PairView& view) {
    Projected p[CORNERS];
    if (!projectPolygon(polygon, view, p)) return;
    const Vertex* v = polygon.vertices;
    const Projected* first[3] = {&p[0], &p[1], &p[2]};
    const Vertex* firstCorners[3] = {&v[0], &v[1], &v[2]};
    const Projected* second[3] = {&p[2], &p[3], &p[0]};
    const Vertex* secondCorners[3] = {&v[2], &v[3], &v[0]};
    int64_t hit[3];
    if (hitTriangle(first, firstCorners, hit) || hitTriangle(second, secondCorners, hit)) {
        countHit(hit);
    }
}

// --- counting ----------------------------------------------------------------------------

struct CountingRun {
    const ContentStore& s;
    const Occupancy& grid;
};

void countFromCell(const CountingRun& run, const Cell& a) {
    int polygons = run.s.polygonCount < POLYGON_CAPACITY ? run.s.polygonCount : POLYGON_CAPACITY;
    for (int cy = 0; cy < OCCUPANCY_LAYERS; ++cy)
        for (int cz = 0; cz < OCCUPANCY_ROWS; ++cz)
            for (int cx = 0; cx < OCCUPANCY_COLUMNS; ++cx) {
                if (!run.grid[cy][cz][cx] || (cx == a.cx && cy == a.cy && cz == a.cz)) continue;
                PairView view = pairView(a, Cell{cx, cy, cz});
                for (int i = 0; i < polygons; ++i) {
                    if (isWorldPolygon(run.s.polygons[i])) countPolygon(run.s.polygons[i], view);
                }
            }
}

bool countAllPairs(const CountingRun& run) {
    for (int cy = 0; cy < OCCUPANCY_LAYERS; ++cy)
        for (int cz = 0; cz < OCCUPANCY_ROWS; ++cz) {
            lightmapHooks.drawMark(PROGRESS_FIRST_X + PROGRESS_LAYER_STEP * cy +
                                       PROGRESS_ROW_STEP * cz,
                                   PROGRESS_Y, PROGRESS_COLOUR);
            if (lightmapHooks.escPressed()) {
                clearLightCounters();
                return false;
            }
            for (int cx = 0; cx < OCCUPANCY_COLUMNS; ++cx) {
                if (run.grid[cy][cz][cx]) countFromCell(run, Cell{cx, cy, cz});
            }
        }
    return true;
}

}  // namespace

bool countLightCrossings(const ContentStore& s) {
    lightmapHooks.drawMark(PROGRESS_START_X, PROGRESS_Y, PROGRESS_COLOUR);
    Occupancy* grid = nullptr;
    gfx::countedAllocate(grid, static_cast<int32_t>(sizeof(Occupancy)));
    memset(grid, 0, sizeof(Occupancy));
    int polygons = s.polygonCount < POLYGON_CAPACITY ? s.polygonCount : POLYGON_CAPACITY;
    for (int i = 0; i < polygons; ++i) {
        if (isWorldPolygon(s.polygons[i])) markPolygonCells(s.polygons[i], *grid);
    }
    bool finished = countAllPairs(CountingRun{s, *grid});
    gfx::countedRelease(grid);
    lightmapHooks.clearRow(PROGRESS_FIRST_X, PROGRESS_LAST_X, PROGRESS_Y, BACKGROUND_COLOUR);
    return finished;
}

void bakeLightmap(int32_t worldPolygonCount, ContentStore& s) {
    if (s.lightmapEnabled && worldPolygonCount > 0) countLightCrossings(s);
    normaliseLightCounters(s.lightmap);
}

// --- normalisation -----------------------------------------------------------------------

void normaliseLightCounters(Lightmap& out) {
    int32_t highest = 0;
    for (int32_t v : lightCounters) highest = v > highest ? v : highest;
    if (highest == 0) {
        memset(out.cells, LIGHT_UNLIT, sizeof(out.cells));
        return;
    }
    int32_t scale = NORMALISE_SCALE / highest;
    int32_t offset = 0;
    if (scale < MIN_SCALE) {
        scale /= 2;
        offset = DIM_OFFSET;
    }
    for (int i = 0; i < LIGHTMAP_BYTES; ++i) {
        int64_t light = static_cast<int64_t>(highest - lightCounters[i]) * scale /
                            NORMALISE_SHIFT_DIVISOR + offset;
        out.cells[i] = static_cast<uint8_t>(light);
    }
}

// --- mask --------------------------------------------------------------------------------

namespace {

constexpr uint16_t BLUE_BITS = 0x1F;
constexpr int TOP_SCALE_SHIFT = 6;
constexpr int BOTTOM_SCALE_SHIFT = 11;
constexpr int MASK_FULL = 31;
constexpr int MASK_SCALE_BASE = 62;

}  // namespace

void applyMaskPixels(const uint16_t* pixels, int rowPixels, Lightmap& lightmap) {
    uint16_t first = pixels[0];
    int topScale = MASK_SCALE_BASE - 2 * ((first >> TOP_SCALE_SHIFT) & BLUE_BITS);
    int bottomScale = MASK_SCALE_BASE - 2 * ((first >> BOTTOM_SCALE_SHIFT) & BLUE_BITS);
    for (int layer = 0; layer < LIGHTMAP_LAYERS; ++layer) {
        for (int r = 0; r < MASK_SIDE; ++r) {
            for (int c = 0; c < MASK_SIDE; ++c) {
                int d = 2 * (MASK_FULL - (pixels[r * rowPixels + c] & BLUE_BITS));
                if (layer < MASK_MIDDLE_LAYER) {
                    d -= ((MASK_MIDDLE_LAYER - layer) * topScale / MASK_LAYER_DIVISOR * d) / MASK_FULL;
                } else if (layer > MASK_MIDDLE_LAYER) {
                    d -= ((layer - MASK_MIDDLE_LAYER) * bottomScale / MASK_LAYER_DIVISOR * d) / MASK_FULL;
                }
                uint8_t& cell = lightmap.cells[(layer * LIGHTMAP_ROWS + r) * LIGHTMAP_COLUMNS + c];
                int light = cell - d;
                cell = static_cast<uint8_t>(light < 0 ? 0 : light);
            }
        }
    }
}

void applyLightmapMask(ContentStore& s) {
    char name[LIGHTMAP_NAME_BYTES + 1];
    memcpy(name, s.lightmapName, LIGHTMAP_NAME_BYTES);
    name[LIGHTMAP_NAME_BYTES] = '\0';
    if (!isPlainFileName(name)) return;
    char fileName[LIGHTMAP_NAME_BYTES + 32];
    snprintf(fileName, sizeof fileName, "lightmap\\%s.pcx", name);
    char path[config::WORK_PATH_CAPACITY];
    gfx::ImageBuffer image{};
    int32_t width = 0;
    if (!config::workPath(config::graphicsDir, fileName, path) || loadPcx(path, image, &width) < 0)
        return;
    if (width == MASK_SIDE && image.height == MASK_SIDE)
        applyMaskPixels(image.pixels, image.width, s.lightmap);
    gfx::releaseImageBuffer(image);
}

// --- compression -------------------------------------------------------------------------

namespace {

bool threeEqual(const uint8_t* data, int32_t size, int32_t i) {
    return i + 2 < size && data[i] == data[i + 1] && data[i] == data[i + 2];
}

}  // namespace

int32_t compressLightmap(const uint8_t* data, int32_t size, uint8_t* out, int32_t capacity) {
    int32_t length = 0;
    int32_t i = 0;
    while (i < size) {
        if (threeEqual(data, size, i)) {
            int32_t run = REPEAT_MIN;
            while (run < REPEAT_MAX && i + run < size && data[i + run] == data[i]) ++run;
            if (length + 2 > capacity) return -1;
            out[length++] = static_cast<uint8_t>(REPEAT_MARK + run - REPEAT_MIN);
            out[length++] = data[i];
            i += run;
            continue;
        }
        int32_t count = 1;
        while (count < LITERAL_MAX && i + count < size && !threeEqual(data, size, i + count)) ++count;
        if (length + 1 + count > capacity) return -1;
        out[length++] = static_cast<uint8_t>(count - 1);
        memcpy(out + length, data + i, static_cast<size_t>(count));
        length += count;
        i += count;
    }
    return length;
}

}  // namespace content
