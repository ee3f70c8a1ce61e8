// The textured quad rasteriser: forward mapping along two opposite edges, one textured
// line per step, 16.16 fixed point for the edges and 11.21 or 16.16 along a line,
// written straight into the view image, optionally depth-buffered.
//
// Intermediate products are 64-bit so that long edges and lines keep their value; within
// the 32-bit range the results are those of the 32-bit formulas.
//
// Sections: line stepping and runs | depth-buffered spans (one row, one depth, a column a
// pixel) | upright quads facing the camera (one column plan for all lines) | quad set-up.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "content/content_store.h"
#include "config/palette.h"
#include "config/settings.h"
#include "view/camera_transform.h"
#include "view/rasterisers.h"
#include "session/view_session.h"

namespace view {

namespace {

constexpr int FIXED_SHIFT = 16;
constexpr int64_t FIXED_ONE = int64_t{1} << FIXED_SHIFT;
constexpr int LINE_SHIFT_PLAIN = 21;
constexpr int LINE_SHIFT_TRANSPARENT = 16;
constexpr int32_t DRAWABLE_FLAG = 0x80;
// Edges of more steps than this have no 16.16 representation; such a quad is skipped.
constexpr int64_t MAX_EDGE_STEPS = 65535;
constexpr int32_t TILE_DENSITY = 64;
constexpr int32_t DEPTH_SCALE_FACTOR = 128;
constexpr int32_t MAX_OVERSAMPLING = 8;

// Division by 2^shift truncating toward zero.
inline int64_t shiftToZero(int64_t v, int shift) {
    return (v + ((v >> 63) & ((int64_t{1} << shift) - 1))) >> shift;
}

inline int64_t awayFromZero(int64_t v) {
    return v < 0 ? v - 1 : v + 1;
}

// n / m truncated toward zero, for m >= 1. Below 2^53 both are exact doubles and the
// rounded double quotient lies nearer to n / m than the 1 / m that separates a
// non-integer quotient from the next integer, so its truncation is the integer quotient;
// a double division costs a fraction of a 64-bit integer one.
constexpr int64_t EXACT_DOUBLE_LIMIT = int64_t{1} << 53;
inline int64_t quotient(int64_t n, int64_t m) {
    if (n > -EXACT_DOUBLE_LIMIT && n < EXACT_DOUBLE_LIMIT && m < EXACT_DOUBLE_LIMIT) {
        return static_cast<int64_t>(static_cast<double>(n) / static_cast<double>(m));
    }
    return n / m;
}

int32_t scaleDivisor(int32_t scale) {
    switch (scale) {
        case 0: return 8;
        case 1: return 16;
        case 2: return 32;
        case 3: return 64;
        case 4: return 4;
        case 5: return 2;
        default: return 1;
    }
}

int64_t edgeLength(int64_t dx, int64_t dy) {
    double a = static_cast<double>(std::llabs(dx) + 1);
    double b = static_cast<double>(std::llabs(dy) + 1);
    return static_cast<int64_t>(std::sqrt(a * a + b * b));
}

int32_t oversampling() {
    int32_t f = config::lineOversampling;
    return f < 1 ? 1 : (f > MAX_OVERSAMPLING ? MAX_OVERSAMPLING : f);
}

// The range [first, last] of steps j in 0..m for which base + trunc(step x j / 2^shift)
// lies in lo..hi; first > last when there is none. The coordinate is monotonic in j.
struct StepRange {
    int64_t first, last;
};

int64_t coordinateAt(int64_t base, int64_t step, int64_t j, int shift) {
    return base + shiftToZero(step * j, shift);
}

// Smallest j in 0..m + 1 for which test(j) holds, test being false then true.
template <class Test>
int64_t firstHolding(int64_t m, Test test) {
    int64_t lo = 0, hi = m + 1;
    while (lo < hi) {
        int64_t mid = lo + (hi - lo) / 2;
        if (test(mid)) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

// The search of insideRange, for a line that leaves lo..hi.
StepRange searchInsideRange(int64_t base, int64_t step, int64_t m, int shift, int64_t lo, int64_t hi) {
    auto at = [&](int64_t j) { return coordinateAt(base, step, j, shift); };
    if (step == 0) return {1, 0};
    if (step > 0) {
        return {firstHolding(m, [&](int64_t j) { return at(j) >= lo; }),
                firstHolding(m, [&](int64_t j) { return at(j) > hi; }) - 1};
    }
    return {firstHolding(m, [&](int64_t j) { return at(j) <= hi; }),
            firstHolding(m, [&](int64_t j) { return at(j) < lo; }) - 1};
}

inline StepRange insideRange(int64_t base, int64_t step, int64_t m, int shift, int64_t lo, int64_t hi) {
    int64_t end = coordinateAt(base, step, m, shift);
    if (base >= lo && base <= hi && end >= lo && end <= hi) return {0, m};  // monotonic
    return searchInsideRange(base, step, m, shift, lo, hi);
}

// A line's pixels lie within one pixel beyond its two ends on each axis (the steps
// reach at most the lengthened difference); such a line wholly off one side of the
// frame draws nothing.
bool lineMissesFrame(int64_t from, int64_t to) {
    int64_t lo = from < to ? from : to, hi = from < to ? to : from;
    return hi + 1 < 0 || lo - 1 > FRAME_LAST;
}

struct EdgePoint {
    int64_t x, y, z;
};

// Everything one textured line needs.
struct TexturedLine {
    EdgePoint start;
    int64_t px, py, pz;    // per-pixel steps, 2^shift fixed point (shift by the variant)
    int64_t m;             // last pixel index
    int64_t lastDx, lastDy, lastDz;  // pixel m less pixel 0, on each axis
    const uint8_t* texRow;  // texture row of the line
    // Column of pixel j: stretch: (j x uDir + uStart) x uStep >> 16 + uOffset;
    // tiled: from the u counter, wrapped.
    int64_t uStart, uDir, uStep;
    int32_t uOffset;
};

// Texture mapping constants of one quad.
struct QuadMapping {
    const content::Texture* texture;
    bool tiled;
    int32_t uOffset, vOffset;
    int64_t uDir, vDir, vStart, uStartTiled;
    int64_t fracV;
    int64_t depthScale, density;
    int32_t oversampling;
};

int32_t tiledCoordinate(const QuadMapping& q, int64_t count, int32_t offset, int32_t extent) {
    int64_t v = ((shiftToZero(q.depthScale * count, FIXED_SHIFT) * q.density) / TILE_DENSITY) + offset;
    return static_cast<int32_t>(v & (extent - 1));
}

// The texture row of line i of a stretched quad; the caller checks it against the texture.
inline int64_t stretchedRow(const QuadMapping& q, int64_t i) {
    return shiftToZero((i * q.vDir + q.vStart) * q.fracV, FIXED_SHIFT) + q.vOffset;
}

// A coordinate base + trunc(step x j / 2^shift) for j = first, first + 1, ... kept as one
// 2^shift fixed-point sum: the truncation of step x j >= 0 (or <= 0) is a floor after a
// bias that depends only on the sign of the step, so value() is a shift of the sum.
struct LineCoordinate {
    int64_t sum, step;
    int shift;
    LineCoordinate(int64_t base, int64_t stepPerPixel, int64_t first, int fractionBits)
        : sum((base << fractionBits) + (stepPerPixel < 0 ? (int64_t{1} << fractionBits) - 1 : 0) +
              stepPerPixel * first),
          step(stepPerPixel),
          shift(fractionBits) {}
    int32_t value() const { return static_cast<int32_t>(sum >> shift); }
    int64_t wideValue() const { return sum >> shift; }
    void advance() { sum += step; }
};

// The pixels first..last of a line, all inside the frame. OneRow: they all lie in one row
// of the image, whose pixels and depth entries are then found once. FlatDepth: the depth
// is the same at both ends of the run, hence (monotonic) at every pixel, and is found once.
// Always inlined, like everything that takes the line by reference (see drawLine).
template <bool Transparent, bool Depth, bool Tiled, bool OneRow, bool FlatDepth>
[[gnu::always_inline]] inline void drawRun(const TexturedLine& line, const QuadMapping& q, int64_t first, int64_t last) {
    constexpr int shift = Transparent ? LINE_SHIFT_TRANSPARENT : LINE_SHIFT_PLAIN;
    const uint32_t* const rgb = config::paletteRgb;
    const int32_t uOffset = line.uOffset;
    // Stretched lines index the row from their first column on (the column of every
    // pixel lies in the texture, so this stays within the row).
    const uint8_t* const texels = Tiled ? line.texRow : line.texRow + uOffset;
    LineCoordinate x(line.start.x, line.px, first, shift);
    LineCoordinate y(line.start.y, line.py, first, shift);
    LineCoordinate z(line.start.z, line.pz, first, shift);
    const int32_t firstRow = y.value();
    const int32_t flatDepth = z.value();
    uint8_t* const rowPixels = frameRow(firstRow);
    int32_t* const rowDepths = depthBuffer + firstRow * DEPTH_STRIDE;
    const int64_t uStepSigned = line.uDir * line.uStep;
    int64_t au = (first * line.uDir + line.uStart) * line.uStep;  // never negative
    // Tiled: the u counter moves by the U direction after every `oversampling` pixels;
    // the column is worked out again only when it moves.
    const int32_t oversampling = q.oversampling;
    int64_t uCount = 0;
    int32_t sub = 0, tiledU = 0;
    if constexpr (Tiled) {
        uCount = line.uStart + line.uDir * (first / oversampling);
        sub = static_cast<int32_t>(first % oversampling);
        tiledU = tiledCoordinate(q, uCount, uOffset, q.texture->width);
    }
    for (int64_t left = last - first + 1; left > 0; --left) {
        int64_t u = Tiled ? tiledU : au >> FIXED_SHIFT;
        uint8_t c = texels[u];
        // Both lie in the frame here.
        int64_t px = x.sum >> shift;
        int64_t py = OneRow ? firstRow : y.sum >> shift;
        bool draw = !(Transparent && c == 0);
        if constexpr (Depth) {
            int32_t pz = FlatDepth ? flatDepth : z.value();
            int32_t& stored = (OneRow ? rowDepths : depthBuffer + py * DEPTH_STRIDE)[px];
            draw = draw && stored > pz;
            if (draw) stored = pz;
        }
        if (draw) {
            uint32_t colour = rgb[c];
            uint8_t* p = (OneRow ? rowPixels : frameRow(py)) + 3 * px;
            p[0] = static_cast<uint8_t>(colour);
            p[1] = static_cast<uint8_t>(colour >> 8);
            p[2] = static_cast<uint8_t>(colour >> 16);
        }
        x.advance();
        if constexpr (!OneRow) y.advance();
        if constexpr (Depth && !FlatDepth) z.advance();
        if constexpr (Tiled) {
            if (++sub == oversampling) {
                sub = 0;
                uCount += line.uDir;
                tiledU = tiledCoordinate(q, uCount, uOffset, q.texture->width);
            }
        } else {
            au += uStepSigned;
        }
    }
}

// --- depth-buffered spans --------------------------------------------------------------
// A run of a stretched line along one row, whose columns step by one and whose depth is
// one value, as the lines of upright quads facing the camera mostly are. Each of its
// pixels has a column of its own, so each one's test sees the depth stored before the
// run: an opaque span stores its depth afterwards, for all its columns at once.

// One pixel written as a 32-bit word: the fourth byte, the first of the next pixel or a
// padding byte of the row, is written back as it was.
static_assert(config::FRAME_ROW_BYTES > FRAME_SIZE * 3, "the last pixel's word stays in its row");
static_assert(std::endian::native == std::endian::little, "pixel words are little-endian");
inline void putPixelWord(uint8_t* p, uint32_t rgb) {
    uint32_t word = (rgb & 0xFFFFFFu) | (uint32_t{p[3]} << 24);
    std::memcpy(p, &word, sizeof word);
}

// Draws count pixels of a span, the first at pixel and stored, moving by dir columns, with
// the 16.16 texture column u moving by uStep. Out of line and with its values in
// registers: inlined into the quad's line loop, its counters were kept on the stack.
template <bool Transparent>
[[gnu::noinline]] void drawDepthSpan(uint8_t* pixel, int32_t* stored, int64_t count, int64_t dir,
                                     const uint8_t* texels, int64_t u, int64_t uStep, int32_t depth) {
    const uint32_t* const rgb = config::paletteRgb;
    int32_t* const low = dir > 0 ? stored : stored - (count - 1);
    for (int64_t k = 0; k < count; ++k, pixel += 3 * dir, stored += dir, u += uStep) {
        uint8_t c = texels[u >> FIXED_SHIFT];
        if ((Transparent && c == 0) || *stored <= depth) continue;
        if constexpr (Transparent) *stored = depth;  // a hole keeps the depth behind it
        putPixelWord(pixel, rgb[c]);
    }
    if constexpr (!Transparent) {
        for (int64_t k = 0; k < count; ++k) low[k] = std::min(low[k], depth);
    }
}

// Draws pixels first..last of a one-row, one-depth run of a stretched line when they form
// a span; false, drawing nothing, when they do not. Always inlined.
template <bool Transparent>
[[gnu::always_inline]] inline bool drawIfDepthSpan(const TexturedLine& line, int64_t first, int64_t last) {
    constexpr int shift = Transparent ? LINE_SHIFT_TRANSPARENT : LINE_SHIFT_PLAIN;
    // Steps of at least one column, over as many columns as steps: one column each.
    const int64_t xFirst = coordinateAt(line.start.x, line.px, first, shift);
    const int64_t xLast = coordinateAt(line.start.x, line.px, last, shift);
    if (std::llabs(line.px) < (int64_t{1} << shift) || std::llabs(xLast - xFirst) != last - first) return false;
    const int64_t y = coordinateAt(line.start.y, line.py, first, shift);
    drawDepthSpan<Transparent>(frameRow(static_cast<int>(y)) + 3 * xFirst, depthBuffer + y * DEPTH_STRIDE + xFirst,
                               last - first + 1, line.px < 0 ? -1 : 1, line.texRow + line.uOffset,
                               (first * line.uDir + line.uStart) * line.uStep, line.uDir * line.uStep,
                               static_cast<int32_t>(coordinateAt(line.start.z, line.pz, first, shift)));
    return true;
}

// A line whose pixels but the last lie in one row at one depth, as the lines of an upright
// quad facing the camera are when their length is a power of two: its last pixel steps to
// the next row and depth. Drawn as a span and a span of that one pixel. Always inlined.
template <bool Transparent>
[[gnu::always_inline]] inline bool drawAsSpanAndLastPixel(const TexturedLine& line, int64_t first, int64_t last) {
    constexpr int shift = Transparent ? LINE_SHIFT_TRANSPARENT : LINE_SHIFT_PLAIN;
    if (last <= first) return false;
    auto same = [&](int64_t base, int64_t step) {
        return coordinateAt(base, step, first, shift) == coordinateAt(base, step, last - 1, shift);
    };
    if (!same(line.start.y, line.py) || !same(line.start.z, line.pz)) return false;
    if (!drawIfDepthSpan<Transparent>(line, first, last - 1)) return false;
    drawIfDepthSpan<Transparent>(line, last, last);  // one pixel is a span of its own
    return true;
}

inline bool inFrame(int64_t v) {
    return v >= 0 && v <= FRAME_LAST;
}

// Always inlined into the quad's line loop, with all it calls that takes the line by
// reference: the loop then keeps the line in registers, where a call would take its
// address and keep every line in memory.
template <bool Transparent, bool Depth, bool Tiled>
[[gnu::always_inline]] inline void drawLine(const TexturedLine& line, const QuadMapping& q) {
    constexpr int shift = Transparent ? LINE_SHIFT_TRANSPARENT : LINE_SHIFT_PLAIN;
    // Fast path: the coordinates move monotonically, so a line whose first and last pixel
    // both lie in the frame lies wholly in it; insideRange would give 0..m on both axes.
    const int64_t lastX = line.start.x + line.lastDx;
    const int64_t lastY = line.start.y + line.lastDy;
    int64_t first = 0, last = line.m;
    // How far the row and the depth move from the run's first pixel to its last.
    int64_t rowMove = line.lastDy, depthMove = line.lastDz;
    if (!inFrame(line.start.x) || !inFrame(lastX) || !inFrame(line.start.y) || !inFrame(lastY)) {
        StepRange rx = insideRange(line.start.x, line.px, line.m, shift, 0, FRAME_LAST);
        if (rx.first > rx.last) return;
        StepRange ry = insideRange(line.start.y, line.py, line.m, shift, 0, FRAME_LAST);
        first = rx.first > ry.first ? rx.first : ry.first;
        last = rx.last < ry.last ? rx.last : ry.last;
        if (first > last) return;
        rowMove = coordinateAt(line.start.y, line.py, last, shift) - coordinateAt(line.start.y, line.py, first, shift);
        depthMove = coordinateAt(line.start.z, line.pz, last, shift) - coordinateAt(line.start.z, line.pz, first, shift);
    }
    // The row and the depth move monotonically along the line: equal at both ends of the
    // run, they are the same at every pixel.
    const bool oneRow = rowMove == 0;
    const bool flatDepth = Depth && depthMove == 0;
    if constexpr (Depth && !Tiled) {
        const bool byOneStep = std::llabs(rowMove) <= 1 && std::llabs(depthMove) <= 1;
        if (!(oneRow && flatDepth) && byOneStep && drawAsSpanAndLastPixel<Transparent>(line, first, last)) return;
    }
    if (flatDepth) {
        if (oneRow) {
            if (!Tiled && drawIfDepthSpan<Transparent>(line, first, last)) return;
            drawRun<Transparent, Depth, Tiled, true, true>(line, q, first, last);
        } else {
            drawRun<Transparent, Depth, Tiled, false, true>(line, q, first, last);
        }
    } else if (oneRow) {
        drawRun<Transparent, Depth, Tiled, true, false>(line, q, first, last);
    } else {
        drawRun<Transparent, Depth, Tiled, false, false>(line, q, first, last);
    }
}

// The length and per-pixel steps of a quad's lines, and where their last pixel lies from
// their first. Neighbouring lines mostly share their differences; the square root,
// divisions and products are then those of the line before.
struct LineSteps {
    int64_t dx = 0, dy = 0, dz = 0;
    bool known = false, depthKnown = false;
    int64_t m = 0, px = 0, py = 0, pz = 0, uStep = 0;
    int64_t lastDx = 0, lastDy = 0, lastDz = 0;
    int64_t lastColumn = 0;  // of a stretched line, before the texture offset

    void update(int64_t lineDx, int64_t lineDy, int64_t lineDz, const QuadMapping& q, int64_t regionW, int shift) {
        if (!known || lineDx != dx || lineDy != dy) {
            known = true;
            depthKnown = false;
            dx = lineDx;
            dy = lineDy;
            double len = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
            m = static_cast<int64_t>(len) * q.oversampling - 1;
            if (m <= 0) return;
            px = quotient(dx * (int64_t{1} << shift), m);
            py = quotient(dy * (int64_t{1} << shift), m);
            lastDx = shiftToZero(px * m, shift);
            lastDy = shiftToZero(py * m, shift);
            if (!q.tiled) {
                uStep = quotient(regionW * FIXED_ONE, m);
                lastColumn = (m * uStep) >> FIXED_SHIFT;
            }
        }
        if (m <= 0 || (depthKnown && lineDz == dz)) return;
        depthKnown = true;
        dz = lineDz;
        pz = quotient(dz * (int64_t{1} << shift), m);
        lastDz = shiftToZero(pz * m, shift);
    }
};

void takeSteps(TexturedLine& line, const LineSteps& steps) {
    line.m = steps.m;
    line.px = steps.px;
    line.py = steps.py;
    line.pz = steps.pz;
    line.lastDx = steps.lastDx;
    line.lastDy = steps.lastDy;
    line.lastDz = steps.lastDz;
}

// The edges of one quad and what its lines need beyond the mapping: the lines run from
// edge A..B to edge C..D, line i starting at A + stepA x trunc(fracA x i) and ending at
// C + stepC x trunc(fracC x i) (16.16 steps).
struct QuadEdges {
    EdgePoint a, c;
    int64_t stepAx, stepAy, stepCx, stepCy, dzA, dzC;
    int64_t fracA, fracC;
    int64_t n;  // last line index
    int64_t regionW;
    bool mirrorU;
};

// The points A + step x trunc(frac x i) of one edge for the lines i = 0, 1, 2, ...: the
// edge index trunc(frac x i) is a running sum, and the coordinates move on with it.
struct EdgeWalk {
    LineCoordinate x, y, z;
    int64_t fracSum = 0, frac, t = 0;
    EdgeWalk(const EdgePoint& p, int64_t stepX, int64_t stepY, int64_t stepZ, int64_t fracPerLine)
        : x(p.x, stepX, 0, FIXED_SHIFT), y(p.y, stepY, 0, FIXED_SHIFT), z(p.z, stepZ, 0, FIXED_SHIFT),
          frac(fracPerLine) {}
    void nextLine() {
        fracSum += frac;
        for (int64_t next = fracSum >> FIXED_SHIFT; t < next; ++t) {
            x.advance();
            y.advance();
            z.advance();
        }
    }
};

// --- upright quads facing the camera ------------------------------------------------------
// A depth-buffered, stretched quad whose edges A..B and C..D keep their column and depth
// and run side by side has lines that differ only in their row and texture row: one
// line's column plan, worked out once, serves them all. A line partly outside the frame
// goes the general way.

// The edge moves by less than a unit over all n lines: trunc(step x t / 2^16) is 0.
bool edgeStaysPut(int64_t step, int64_t n) {
    return std::llabs(step) * n < FIXED_ONE;
}

bool linesAreFacingRows(const QuadEdges& e) {
    return edgeStaysPut(e.stepAx, e.n) && edgeStaysPut(e.stepCx, e.n) && edgeStaysPut(e.dzA, e.n) &&
           edgeStaysPut(e.dzC, e.n) && e.a.z == e.c.z && e.a.y == e.c.y && e.stepAy == e.stepCy &&
           e.fracA == e.fracC;
}

// How every line of such a quad is drawn, from its row on, once its pixels are cut to the
// frame's columns (the same ones on every line): as one span, as a span and a last pixel a
// row and depth further, or the general way. A line whose rows leave the frame goes the
// general way too.
struct RowPlan {
    enum Kind { GENERAL, SPAN, SPAN_AND_LAST } kind = GENERAL;
    int64_t x = 0, dy = 0, count = 0, dir = 0, u = 0, uStep = 0;  // of the span, from the line's start
    int64_t lastX = 0, lastDy = 0, lastU = 0;                      // of the last pixel
    int64_t rowsDy = 0;  // row of the line's pixel m from its pixel 0
    int32_t depth = 0, lastDepth = 0;
};

template <int Shift>
RowPlan planRows(const QuadEdges& e, const LineSteps& steps, int64_t uStart, int64_t uDir, int64_t first,
                 int64_t last) {
    auto offset = [](int64_t step, int64_t j) { return shiftToZero(step * j, Shift); };
    auto spanFits = [&](int64_t to) {  // steps of a column or more, a column each
        return std::llabs(steps.px) >= (int64_t{1} << Shift) &&
               std::llabs(offset(steps.px, to) - offset(steps.px, first)) == to - first;
    };
    RowPlan plan;
    plan.x = e.a.x + offset(steps.px, first);
    plan.dy = offset(steps.py, first);
    plan.dir = steps.px < 0 ? -1 : 1;
    plan.u = (first * uDir + uStart) * steps.uStep;
    plan.uStep = uDir * steps.uStep;
    plan.depth = static_cast<int32_t>(e.a.z + offset(steps.pz, first));
    plan.lastX = e.a.x + offset(steps.px, last);
    plan.lastDy = offset(steps.py, last);
    plan.lastU = (last * uDir + uStart) * steps.uStep;
    plan.lastDepth = static_cast<int32_t>(e.a.z + offset(steps.pz, last));
    plan.rowsDy = steps.lastDy;
    if (plan.dy == offset(steps.py, last) && offset(steps.pz, first) == offset(steps.pz, last)) {
        if (spanFits(last)) {
            plan.kind = RowPlan::SPAN;
            plan.count = last - first + 1;
        }
        return plan;
    }
    if (last > first && plan.dy == offset(steps.py, last - 1) &&
        offset(steps.pz, first) == offset(steps.pz, last - 1) && spanFits(last - 1)) {
        plan.kind = RowPlan::SPAN_AND_LAST;
        plan.count = last - first;
    }
    return plan;
}

template <bool Transparent>
[[gnu::noinline]] void drawLineTheGeneralWay(const TexturedLine& line, const QuadMapping& q) {
    drawLine<Transparent, true, false>(line, q);
}

// Draws line i of an upright quad at row y with texture row texRow by its plan; false
// when the line is to go the general way.
template <bool Transparent>
bool drawPlannedRow(const RowPlan& plan, int64_t y, const uint8_t* texels) {
    if (plan.kind == RowPlan::GENERAL || !inFrame(y) || !inFrame(y + plan.rowsDy)) return false;
    const int64_t row = y + plan.dy;
    drawDepthSpan<Transparent>(frameRow(static_cast<int>(row)) + 3 * plan.x, depthBuffer + row * DEPTH_STRIDE + plan.x,
                               plan.count, plan.dir, texels, plan.u, plan.uStep, plan.depth);
    if (plan.kind == RowPlan::SPAN_AND_LAST) {
        const int64_t lastRow = y + plan.lastDy;
        drawDepthSpan<Transparent>(frameRow(static_cast<int>(lastRow)) + 3 * plan.lastX,
                                   depthBuffer + lastRow * DEPTH_STRIDE + plan.lastX, 1, plan.dir, texels,
                                   plan.lastU, plan.uStep, plan.lastDepth);
    }
    return true;
}

// The lines of an upright quad facing the camera, as drawQuadLines draws them.
template <bool Transparent>
[[gnu::noinline]] void drawFacingRows(const QuadEdges& e, const QuadMapping& q) {
    constexpr int shift = Transparent ? LINE_SHIFT_TRANSPARENT : LINE_SHIFT_PLAIN;
    const content::Texture& tex = *q.texture;
    // Every line runs from (a.x, y, a.z) to (c.x, y, a.z): one set of steps for all.
    if (lineMissesFrame(e.a.x, e.c.x)) return;
    LineSteps steps;
    steps.update(awayFromZero(e.c.x - e.a.x), awayFromZero(0), awayFromZero(0), q, e.regionW, shift);
    if (steps.m <= 0 || steps.lastColumn + q.uOffset >= tex.width) return;
    const int64_t uStart = e.mirrorU ? steps.m : 0;
    // The columns of every line in the frame, as drawLine cuts them.
    StepRange columns{0, steps.m};
    if (!inFrame(e.a.x) || !inFrame(e.a.x + steps.lastDx)) {
        columns = insideRange(e.a.x, steps.px, steps.m, shift, 0, FRAME_LAST);
        if (columns.first > columns.last) return;
    }
    const RowPlan plan = planRows<shift>(e, steps, uStart, q.uDir, columns.first, columns.last);
    EdgeWalk edgeA(e.a, e.stepAx, e.stepAy, e.dzA, e.fracA);
    for (int64_t i = 0; i <= e.n; ++i, edgeA.nextLine()) {
        const int64_t y = edgeA.y.wideValue();
        if (lineMissesFrame(y, y)) continue;
        const int64_t v = stretchedRow(q, i);
        if (v < 0 || v >= tex.height) continue;
        const uint8_t* texRow = tex.pixels + v * tex.width;
        if (drawPlannedRow<Transparent>(plan, y, texRow + q.uOffset)) continue;
        TexturedLine line{};
        line.start = {e.a.x, y, e.a.z};
        takeSteps(line, steps);
        line.texRow = texRow;
        line.uStart = uStart;
        line.uDir = q.uDir;
        line.uStep = steps.uStep;
        line.uOffset = q.uOffset;
        drawLineTheGeneralWay<Transparent>(line, q);
    }
}

// The lines 0..n of a quad, each cut to the frame and drawn; lines that miss the frame
// or map outside the texture are skipped.
template <bool Transparent, bool Depth, bool Tiled>
void drawQuadLines(const QuadEdges& e, const QuadMapping& q) {
    constexpr int shift = Transparent ? LINE_SHIFT_TRANSPARENT : LINE_SHIFT_PLAIN;
    const content::Texture& tex = *q.texture;
    if constexpr (Depth && !Tiled) {
        if (linesAreFacingRows(e)) {
            drawFacingRows<Transparent>(e, q);
            return;
        }
    }
    LineSteps steps;
    EdgeWalk edgeA(e.a, e.stepAx, e.stepAy, e.dzA, e.fracA), edgeC(e.c, e.stepCx, e.stepCy, e.dzC, e.fracC);
    for (int64_t i = 0; i <= e.n; ++i, edgeA.nextLine(), edgeC.nextLine()) {
        TexturedLine line{};
        line.start = {edgeA.x.wideValue(), edgeA.y.wideValue(), edgeA.z.wideValue()};
        int64_t endX = edgeC.x.wideValue();
        int64_t endY = edgeC.y.wideValue();
        if (lineMissesFrame(line.start.x, endX) || lineMissesFrame(line.start.y, endY)) continue;
        int64_t endZ = edgeC.z.wideValue();
        steps.update(awayFromZero(endX - line.start.x), awayFromZero(endY - line.start.y),
                     awayFromZero(endZ - line.start.z), q, e.regionW, shift);
        if (steps.m <= 0) continue;
        takeSteps(line, steps);
        line.uDir = q.uDir;
        int64_t v;
        if constexpr (Tiled) {
            v = tiledCoordinate(q, q.vStart + q.vDir * i, q.vOffset, tex.height);
            line.uStart = q.uStartTiled;
        } else {
            v = stretchedRow(q, i);
            line.uStep = steps.uStep;
            line.uStart = e.mirrorU ? line.m : 0;
            // Degenerate quads can map outside the texture; such a line is not drawn.
            if (steps.lastColumn + q.uOffset >= tex.width) continue;
        }
        if (v < 0 || v >= tex.height) continue;
        line.texRow = tex.pixels + v * tex.width;
        line.uOffset = q.uOffset;
        drawLine<Transparent, Depth, Tiled>(line, q);
    }
}

using QuadLinesDrawer = void (*)(const QuadEdges&, const QuadMapping&);

QuadLinesDrawer chooseLinesDrawer(TexturedVariant variant, bool tiled) {
    static const QuadLinesDrawer drawers[2][2][2] = {
        {{drawQuadLines<false, false, false>, drawQuadLines<false, false, true>},
         {drawQuadLines<false, true, false>, drawQuadLines<false, true, true>}},
        {{drawQuadLines<true, false, false>, drawQuadLines<true, false, true>},
         {drawQuadLines<true, true, false>, drawQuadLines<true, true, true>}}};
    return drawers[variant.transparent][variant.depthBuffered][tiled];
}

bool backFacing(const ScreenPoint& p0, const ScreenPoint& p1, const ScreenPoint& p2) {
    int64_t v = int64_t{p1.x - int64_t{p0.x}} * (int64_t{p2.y} - p1.y) -
                (int64_t{p1.y} - p0.y) * (int64_t{p2.x} - p1.x);
    return v < 0;
}

bool anyInside(const ScreenPoint* s, int32_t w, int32_t h) {
    bool anyX = false, anyY = false;
    for (int k = 0; k < 4; ++k) {
        anyX = anyX || (s[k].x >= 0 && s[k].x < w);
        anyY = anyY || (s[k].y >= 0 && s[k].y < h);
    }
    return anyX && anyY;
}

}  // namespace

bool isValidTexture(int32_t texture) {
    bool inTable = (texture >= 0 && texture < content::store.textureCount &&
                    texture < content::LOADABLE_TEXTURES) ||
                   (texture >= content::FIRST_BUILTIN_TEXTURE && texture < content::TEXTURE_CAPACITY);
    if (!inTable) return false;
    const content::Texture& t = content::store.textures[texture];
    return t.hasImage && t.pixels != nullptr && t.width > 0 && t.height > 0 &&
           t.width <= 256 && t.height <= 256;
}

void drawQuadTextured(int32_t polygon, int32_t, int32_t, int32_t w, int32_t h,
                      const VisibleQuad& quad, TexturedVariant variant) {
    if (polygon < 0 || polygon >= content::store.polygonCount || !frameBufferReady()) return;
    const content::Polygon& poly = content::store.polygons[polygon];
    if (poly.textureIndex == content::FREE_TEXTURE_INDEX || !(poly.drawFlags & DRAWABLE_FLAG)) return;
    if (!isValidTexture(poly.textureIndex)) return;
    const content::Texture& tex = content::store.textures[poly.textureIndex];

    ScreenPoint s[4];
    for (int k = 0; k < 4; ++k) s[k] = projectPerspective(quad.vertices[k], w, h);
    if (backFacing(s[0], s[1], s[2]) || !anyInside(s, w, h)) return;

    QuadMapping q{};
    q.texture = &tex;
    q.uOffset = poly.texU & 0xFF;
    q.vOffset = poly.texV & 0xFF;
    int32_t divisor = scaleDivisor(poly.textureScale);
    int64_t regionW = tex.width / divisor, regionH = tex.height / divisor;
    if (q.uOffset + regionW > tex.width) regionW -= q.uOffset + regionW - tex.width;
    if (q.vOffset + regionH > tex.height) regionH -= q.vOffset + regionH - tex.height;
    if (regionW > 0) --regionW;
    if (regionH > 0) --regionH;

    int r = (poly.shading >> 8) & 3;
    const int corner[4] = {r, (r + 3) & 3, (r + 1) & 3, (r + 2) & 3};  // A, B, C, D
    EdgePoint e[4];
    for (int k = 0; k < 4; ++k) e[k] = {s[corner[k]].x, s[corner[k]].y, quad.vertices[corner[k]].z};
    const EdgePoint &a = e[0], &b = e[1], &c = e[2], &d = e[3];

    q.tiled = ((poly.shading >> 16) & 0xFF) != 0;
    q.depthScale = (int64_t{quad.vertices[0].z} + FOCAL_LENGTH) * DEPTH_SCALE_FACTOR;
    q.density = TILE_DENSITY / divisor;
    q.oversampling = oversampling();

    int64_t l1 = edgeLength(b.x - a.x, b.y - a.y), l2 = edgeLength(d.x - c.x, d.y - c.y);
    int64_t e1 = l1 - 1 < 1 ? 1 : l1 - 1, e2 = l2 - 1 < 1 ? 1 : l2 - 1;
    bool mirrorU = poly.texU < 0, mirrorV = poly.texV < 0;
    q.uDir = mirrorU ? -1 : 1;
    q.vDir = mirrorV ? -1 : 1;
    int64_t n;
    if (q.tiled) {
        n = (l1 < l2 ? l1 : l2) - 1;
        if (n < 1) n = 1;
        q.uStartTiled = mirrorU ? tex.width - 1 : 0;
        q.vStart = mirrorV ? tex.height - 1 : 0;
    } else {
        n = e1 > e2 ? e1 : e2;
        q.vStart = mirrorV ? (l1 > l2 ? l1 : l2) - 1 : 0;
    }
    if (n > MAX_EDGE_STEPS) return;

    QuadEdges edges{a, c, 0, 0, 0, 0, 0, 0, 0, 0, n, regionW, mirrorU};
    edges.stepAx = awayFromZero(quotient((b.x - a.x) * FIXED_ONE, e1));
    edges.stepAy = awayFromZero(quotient((b.y - a.y) * FIXED_ONE, e1));
    edges.stepCx = awayFromZero(quotient((d.x - c.x) * FIXED_ONE, e2));
    edges.stepCy = awayFromZero(quotient((d.y - c.y) * FIXED_ONE, e2));
    edges.dzA = quotient((b.z - a.z) * FIXED_ONE, e1);
    edges.dzC = quotient((d.z - c.z) * FIXED_ONE, e2);
    edges.fracA = quotient((q.tiled ? n : e1) * FIXED_ONE, n) + 1;
    edges.fracC = quotient((q.tiled ? n : e2) * FIXED_ONE, n) + 1;
    q.fracV = quotient(regionH * FIXED_ONE, n) + 1;
    chooseLinesDrawer(variant, q.tiled)(edges, q);
    session.frameDirty = true;
}

}  // namespace view
