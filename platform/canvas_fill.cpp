// Filled shapes on the canvas: the 8 x 8 fill patterns, bars and scanline polygon fill.
// Fills are written in copy mode; set pattern bits take the fill colour and clear bits
// the background colour.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/canvas_state.h"

namespace platform {

namespace {

constexpr int PATTERN_SIZE = 8;
// Polygons with more corners are filled using their first MAX_FILL_POINTS corners.
constexpr int MAX_FILL_POINTS = 1024;

// One byte a row, leftmost pixel in the top bit; rows and columns repeat every 8 pixels
// of the canvas.
constexpr uint8_t FILL_PATTERNS[FILL_PATTERN_COUNT][PATTERN_SIZE] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // 0 background colour
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // 1 solid
    {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // 2 horizontal lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // 3 thin slashes
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},  // 4 thick slashes
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},  // 5 thick backslashes
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // 6 thin backslashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // 7 square hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // 8 diagonal cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // 9 interleaved
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // 10 wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // 11 close dots
};

// Absolute corners (wide, so that far-off corners plus the viewport offset cannot
// overflow) and scanline crossings of the polygon being filled.
struct Corner {
    int64_t x, y;
};
Corner fillCorners[MAX_FILL_POINTS];
double crossings[MAX_FILL_POINTS];

// Fills the absolute pixels x1..x2 of row y (inside the drawable area) with the fill
// pattern: whole runs of fill or background colour where the pattern row is uniform.
void fillRowAbsolute(int y, int x1, int x2) {
    if (x1 > x2) return;
    const CanvasState& c = canvasState;
    uint8_t bits = FILL_PATTERNS[c.fillPattern][y % PATTERN_SIZE];
    uint8_t* row = canvasState.pixels[y];
    if (bits == 0xFF || bits == 0) {
        std::memset(row + x1, bits ? c.fillColour : c.background, size_t(x2 - x1 + 1));
        return;
    }
    for (int x = x1; x <= x2; x++) {
        row[x] = uint8_t(((bits >> (7 - x % PATTERN_SIZE)) & 1) ? c.fillColour : c.background);
    }
}

void fillSpan(int y, double from, double to, int clipX1, int clipX2) {
    double left = std::ceil(from), right = std::floor(to);
    if (left < clipX1) left = clipX1;
    if (right > clipX2) right = clipX2;
    if (left <= right) fillRowAbsolute(y, int(left), int(right));
}

// Even-odd fill: scanline y crosses each edge whose y range [low, high) holds it.
void fillScanline(int y, int count, int clipX1, int clipX2) {
    int found = 0;
    for (int i = 0; i < count; i++) {
        const Corner& a = fillCorners[i];
        const Corner& b = fillCorners[(i + 1) % count];
        if (a.y == b.y) continue;
        int64_t low = a.y < b.y ? a.y : b.y;
        int64_t high = a.y < b.y ? b.y : a.y;
        if (y < low || y >= high) continue;
        crossings[found++] = double(a.x) + double(y - a.y) * double(b.x - a.x) / double(b.y - a.y);
    }
    std::sort(crossings, crossings + found);
    for (int i = 0; i + 1 < found; i += 2) fillSpan(y, crossings[i], crossings[i + 1], clipX1, clipX2);
}

// Corners within this distance of the canvas are filled by walking the edges in whole
// numbers. A crossing x0 + (y - y0) x dx / dy then lies either on a whole pixel or at
// least 1 / dy away from one, far more than the rounding of the division above, so both
// ways find the same first and last pixel of every span.
constexpr int64_t WALKABLE_EXTENT = int64_t{1} << 20;

// An edge walked down the rows: its crossing of the current row is whole + rest / dy,
// with 0 <= rest < dy.
struct EdgeWalk {
    int64_t first, high;  // rows first .. high - 1
    int64_t whole, rest, dy;
    int64_t stepWhole, stepRest;
};
EdgeWalk edgeWalks[MAX_FILL_POINTS];
// Crossings of one row as 2 x floor + (1 when between two pixels): sorting these orders
// the crossings as their exact values do, up to crossings that fill alike.
int64_t crossingKeys[MAX_FILL_POINTS];

int64_t floorDivide(int64_t n, int64_t d) {
    int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

bool walkable(int count) {
    for (int i = 0; i < count; i++) {
        const Corner& c = fillCorners[i];
        if (c.x < -WALKABLE_EXTENT || c.x > WALKABLE_EXTENT || c.y < -WALKABLE_EXTENT || c.y > WALKABLE_EXTENT) {
            return false;
        }
    }
    return true;
}

int prepareEdgeWalks(int count, int firstRow) {
    int edges = 0;
    for (int i = 0; i < count; i++) {
        const Corner& a = fillCorners[i];
        const Corner& b = fillCorners[i + 1 == count ? 0 : i + 1];
        if (a.y == b.y) continue;
        const Corner& top = a.y < b.y ? a : b;
        const Corner& bottom = a.y < b.y ? b : a;
        EdgeWalk& e = edgeWalks[edges++];
        e.dy = bottom.y - top.y;
        int64_t dx = bottom.x - top.x;
        e.first = std::max<int64_t>(top.y, firstRow);
        e.high = bottom.y;
        int64_t n = (e.first - top.y) * dx;
        e.whole = floorDivide(n, e.dy);
        e.rest = n - e.whole * e.dy;
        e.whole += top.x;
        e.stepWhole = floorDivide(dx, e.dy);
        e.stepRest = dx - e.stepWhole * e.dy;
    }
    return edges;
}

void walkScanline(int y, int edges, int clipX1, int clipX2) {
    int found = 0;
    for (int i = 0; i < edges; i++) {
        EdgeWalk& e = edgeWalks[i];
        if (y < e.first || y >= e.high) continue;
        int64_t key = 2 * e.whole + (e.rest != 0);
        int k = found++;
        for (; k > 0 && crossingKeys[k - 1] > key; k--) crossingKeys[k] = crossingKeys[k - 1];
        crossingKeys[k] = key;
        e.whole += e.stepWhole;
        e.rest += e.stepRest;
        if (e.rest >= e.dy) {
            e.rest -= e.dy;
            e.whole++;
        }
    }
    for (int i = 0; i + 1 < found; i += 2) {
        int64_t left = std::max<int64_t>((crossingKeys[i] + 1) >> 1, clipX1);
        int64_t right = std::min<int64_t>(crossingKeys[i + 1] >> 1, clipX2);
        if (left <= right) fillRowAbsolute(y, int(left), int(right));
    }
}

}  // namespace

void fillRectAbsolute(int x1, int y1, int x2, int y2) {
    int cx1, cy1, cx2, cy2;
    drawableArea(&cx1, &cy1, &cx2, &cy2);
    x1 = std::max(x1, cx1);
    y1 = std::max(y1, cy1);
    x2 = std::min(x2, cx2);
    y2 = std::min(y2, cy2);
    for (int y = y1; y <= y2; y++) fillRowAbsolute(y, x1, x2);
}

void bar(int x1, int y1, int x2, int y2) {
    const CanvasState& c = canvasState;
    int64_t ax1 = int64_t(c.viewX1) + std::min(x1, x2), ax2 = int64_t(c.viewX1) + std::max(x1, x2);
    int64_t ay1 = int64_t(c.viewY1) + std::min(y1, y2), ay2 = int64_t(c.viewY1) + std::max(y1, y2);
    if (ax2 < 0 || ay2 < 0 || ax1 >= CANVAS_WIDTH || ay1 >= CANVAS_HEIGHT) return;
    fillRectAbsolute(int(std::max<int64_t>(ax1, 0)), int(std::max<int64_t>(ay1, 0)),
                     int(std::min<int64_t>(ax2, CANVAS_WIDTH)), int(std::min<int64_t>(ay2, CANVAS_HEIGHT)));
}

void barOutlined(int x1, int y1, int x2, int y2) {
    bar(x1, y1, x2, y2);
    rectangle(x1, y1, x2, y2);
}

void fillPolygon(const Point* points, int count) {
    if (points == nullptr || count <= 0) return;
    if (count > MAX_FILL_POINTS) count = MAX_FILL_POINTS;
    const CanvasState& c = canvasState;
    int64_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < count; i++) {
        const Corner corner{int64_t(points[i].x) + c.viewX1, int64_t(points[i].y) + c.viewY1};
        fillCorners[i] = corner;
        minX = i == 0 ? corner.x : std::min(minX, corner.x);
        maxX = i == 0 ? corner.x : std::max(maxX, corner.x);
        minY = i == 0 ? corner.y : std::min(minY, corner.y);
        maxY = i == 0 ? corner.y : std::max(maxY, corner.y);
    }
    int cx1, cy1, cx2, cy2;
    drawableArea(&cx1, &cy1, &cx2, &cy2);
    int firstRow = int(std::max<int64_t>(minY, cy1)), lastRow = int(std::min<int64_t>(maxY, cy2));
    // Every crossing lies between the leftmost and rightmost corner: a polygon wholly
    // beside the drawable area fills nothing.
    if (maxX < cx1 || minX > cx2) lastRow = firstRow - 1;
    if (walkable(count)) {
        int edges = prepareEdgeWalks(count, firstRow);
        for (int y = firstRow; y <= lastRow; y++) walkScanline(y, edges, cx1, cx2);
    } else {
        for (int y = firstRow; y <= lastRow; y++) fillScanline(y, count, cx1, cx2);
    }
    beginShape();
    polyline(points, count);
    const Point closing[2] = {points[count - 1], points[0]};
    polyline(closing, 2);
    endShape();
}

}  // namespace platform
