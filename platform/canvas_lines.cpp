// Outline drawing on the canvas: lines (Bresenham, both end points drawn) with the
// dotted style and thick widening, polylines, rectangles and circles.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/canvas_state.h"

namespace platform {

namespace {

// Dotted lines repeat this 16-step pattern along the line, lowest bit first: two pixels
// on, two off. The pattern starts afresh with every line.
constexpr uint32_t DOT_PATTERN = 0x3333;
constexpr int DOT_PATTERN_LENGTH = 16;
// Lines longer than this are first cut to the canvas (plus a margin for thick lines) so
// that far-off end points do not cost millions of steps.
constexpr int64_t LONG_LINE = 4096;
constexpr int CLIP_MARGIN = 4;
constexpr int MAX_RADIUS = 1 << 20;

// Perpendicular offsets of a line of thickness 1, 2 and 3.
constexpr int WIDEN_FIRST[4] = {0, 0, 0, -1};
constexpr int WIDEN_LAST[4] = {0, 0, 1, 1};

// Plots the pixels of one line or circle. In copy and OR mode it writes the canvas
// directly, with the viewport offset and drawable area looked up once; XOR goes through
// plotLinePixel, which keeps each pixel to one change per shape.
struct Plotter {
    bool direct;
    bool orMode;
    uint8_t colour;
    int offsetX, offsetY;
    int areaX1, areaY1, areaX2, areaY2;

    Plotter()
        : direct(canvasState.writeMode != WRITE_XOR),
          orMode(canvasState.writeMode == WRITE_OR),
          colour(uint8_t(canvasState.colour)),
          offsetX(canvasState.viewX1),
          offsetY(canvasState.viewY1) {
        drawableArea(&areaX1, &areaY1, &areaX2, &areaY2);
    }

    void plot(int x, int y) const {
        if (!direct) {
            plotLinePixel(x, y);
            return;
        }
        int ax = offsetX + x, ay = offsetY + y;
        if (ax < areaX1 || ax > areaX2 || ay < areaY1 || ay > areaY2) return;
        uint8_t& p = canvasState.pixels[ay][ax];
        p = orMode ? uint8_t(p | colour) : colour;
    }

    // Whether the viewport-relative box, widened by a margin, misses the drawable area.
    bool misses(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int margin) const {
        int64_t lowX = offsetX + (x1 < x2 ? x1 : x2) - margin, highX = offsetX + (x1 < x2 ? x2 : x1) + margin;
        int64_t lowY = offsetY + (y1 < y2 ? y1 : y2) - margin, highY = offsetY + (y1 < y2 ? y2 : y1) + margin;
        return highX < areaX1 || lowX > areaX2 || highY < areaY1 || lowY > areaY2;
    }
};

// A solid horizontal (or vertical) line in copy or OR mode: the rows (or columns) of its
// width, each cut to the drawable area once and written as one run.
void plotStraightRun(const Plotter& plotter, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    bool horizontal = y1 == y2;
    int t = canvasState.thickness;
    int64_t alongFrom = horizontal ? std::min(x1, x2) : std::min(y1, y2);
    int64_t alongTo = horizontal ? std::max(x1, x2) : std::max(y1, y2);
    int64_t across = horizontal ? y1 : x1;
    for (int k = WIDEN_FIRST[t]; k <= WIDEN_LAST[t]; k++) {
        int64_t ax1 = plotter.offsetX + (horizontal ? alongFrom : across + k);
        int64_t ax2 = plotter.offsetX + (horizontal ? alongTo : across + k);
        int64_t ay1 = plotter.offsetY + (horizontal ? across + k : alongFrom);
        int64_t ay2 = plotter.offsetY + (horizontal ? across + k : alongTo);
        ax1 = std::max<int64_t>(ax1, plotter.areaX1);
        ax2 = std::min<int64_t>(ax2, plotter.areaX2);
        ay1 = std::max<int64_t>(ay1, plotter.areaY1);
        ay2 = std::min<int64_t>(ay2, plotter.areaY2);
        for (int64_t y = ay1; y <= ay2; y++) {
            uint8_t* row = canvasState.pixels[y];
            for (int64_t x = ax1; x <= ax2; x++) row[x] = plotter.orMode ? uint8_t(row[x] | plotter.colour) : plotter.colour;
        }
    }
}

void plotWide(const Plotter& plotter, int x, int y, bool xMajor) {
    int t = canvasState.thickness;
    for (int k = WIDEN_FIRST[t]; k <= WIDEN_LAST[t]; k++) {
        if (xMajor) {
            plotter.plot(x, y + k);
        } else {
            plotter.plot(x + k, y);
        }
    }
}

// Cuts a long line to the area around the canvas; false when nothing of it is near.
bool cutLongLine(int64_t* x1, int64_t* y1, int64_t* x2, int64_t* y2) {
    double ox = canvasState.viewX1;
    double oy = canvasState.viewY1;
    double minX = -CLIP_MARGIN - ox, maxX = CANVAS_WIDTH + CLIP_MARGIN - ox;
    double minY = -CLIP_MARGIN - oy, maxY = CANVAS_HEIGHT + CLIP_MARGIN - oy;
    double ax = double(*x1), ay = double(*y1);
    double dx = double(*x2) - ax, dy = double(*y2) - ay;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - minX, maxX - ax, ay - minY, maxY - ay};
    for (int i = 0; i < 4; i++) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        double r = q[i] / p[i];
        if (p[i] < 0.0) {
            if (r > t0) t0 = r;
        } else if (r < t1) {
            t1 = r;
        }
    }
    if (t0 > t1) return false;
    *x1 = int64_t(std::lround(ax + dx * t0));
    *y1 = int64_t(std::lround(ay + dy * t0));
    *x2 = int64_t(std::lround(ax + dx * t1));
    *y2 = int64_t(std::lround(ay + dy * t1));
    return true;
}

// Thick lines reach one pixel beside their path.
constexpr int WIDEN_MARGIN = 1;

int64_t majorDistance(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    return std::llabs(x2 - x1) > std::llabs(y2 - y1) ? std::llabs(x2 - x1) : std::llabs(y2 - y1);
}

void drawLineInShape(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    // Steps of the dot pattern a cut line skipped, so its dots fall where the whole
    // line's would.
    int64_t phase = 0;
    if (majorDistance(x1, y1, x2, y2) > LONG_LINE) {
        int64_t fromX = x1, fromY = y1;
        if (!cutLongLine(&x1, &y1, &x2, &y2)) return;
        phase = majorDistance(fromX, fromY, x1, y1) % DOT_PATTERN_LENGTH;
    }
    const Plotter plotter;
    if (plotter.misses(x1, y1, x2, y2, WIDEN_MARGIN)) return;
    bool dotted = canvasState.lineStyle == LINE_DOTTED;
    if (plotter.direct && !dotted && (x1 == x2 || y1 == y2)) {
        plotStraightRun(plotter, x1, y1, x2, y2);
        return;
    }
    int64_t dx = std::llabs(x2 - x1), dy = -std::llabs(y2 - y1);
    int64_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    bool xMajor = dx >= -dy;
    int64_t err = dx + dy;
    for (int64_t step = phase;; step++) {
        if (!dotted || ((DOT_PATTERN >> (step % DOT_PATTERN_LENGTH)) & 1)) {
            plotWide(plotter, int(x1), int(y1), xMajor);
        }
        if (x1 == x2 && y1 == y2) break;
        int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void plotCircleRing(const Plotter& plotter, int cx, int cy, int r) {
    if (r <= 0) {
        plotter.plot(cx, cy);
        return;
    }
    int64_t x = r, y = 0, d = 1 - r;
    while (y <= x) {
        const int64_t px[8] = {x, y, -y, -x, -x, -y, y, x};
        const int64_t py[8] = {y, x, x, y, -y, -x, -x, -y};
        for (int k = 0; k < 8; k++) plotter.plot(int(cx + px[k]), int(cy + py[k]));
        y++;
        if (d < 0) {
            d += 2 * y + 1;
        } else {
            x--;
            d += 2 * (y - x) + 1;
        }
    }
}

}  // namespace

void line(int x1, int y1, int x2, int y2) {
    beginShape();
    drawLineInShape(x1, y1, x2, y2);
    endShape();
}

void moveTo(int x, int y) {
    canvasState.currentX = x;
    canvasState.currentY = y;
}

void lineTo(int x, int y) {
    line(canvasState.currentX, canvasState.currentY, x, y);
    moveTo(x, y);
}

void polyline(const Point* points, int count) {
    if (points == nullptr || count <= 0) return;
    beginShape();
    if (count == 1) drawLineInShape(points[0].x, points[0].y, points[0].x, points[0].y);
    for (int i = 1; i < count; i++) {
        drawLineInShape(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    }
    endShape();
}

void rectangle(int x1, int y1, int x2, int y2) {
    const Point corners[5] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    polyline(corners, 5);
}

// A thick circle is drawn as rings of neighbouring radii around the given one.
void circle(int x, int y, int radius) {
    if (radius < 0 || radius > MAX_RADIUS) return;
    int t = canvasState.thickness;
    const Plotter plotter;
    if (plotter.misses(int64_t(x) - radius, int64_t(y) - radius, int64_t(x) + radius, int64_t(y) + radius, WIDEN_MARGIN)) {
        return;
    }
    beginShape();
    for (int k = WIDEN_FIRST[t]; k <= WIDEN_LAST[t]; k++) {
        if (radius + k >= 0) plotCircleRing(plotter, x, y, radius + k);
    }
    endShape();
}

}  // namespace platform
