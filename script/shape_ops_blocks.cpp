// The shape instructions that work on blocks of cells: indirect moves, the corner
// block, six- and three-cell vectors, the point rotation, the quad subdivision and the
// points on a circle or a half ellipse. Every block is checked to lie within the cells.
#include <cmath>

#include "script/shape_machine_state.h"
#include "view/geometry.h"

namespace script {

namespace {

// Treats runs of neighbouring cells as points, vectors or quads and rewrites them in place.
// runBlockOp hands each instruction the first cell of its blocks; the helper tests the extent,
// then reads its inputs from machine.cells and writes the results back there. A block that does
// not fit, or parameters out of range, mostly leave the cells as they were. The circle and ellipse
// instructions also report through a parameter cell how many points they wrote, so that cell must
// be set again before the next use.
constexpr int CORNER_CELLS = 12;
constexpr int VECTOR_CELLS = 6;
constexpr int POINT_CELLS = 3;
constexpr int32_t LAST_VECTOR_START = 505;  // six-cell vectors start at 505 at most
constexpr int32_t LAST_POINT_START = 508;   // three-cell points exchanged start at 508 at most
constexpr int DIVIDE_CELLS = 4;
constexpr double PI = 3.14159265358979323846;
constexpr int32_t ELLIPSE_X_SCALE = 256;
constexpr int MAX_ELLIPSE_POINTS = SHAPE_CELLS / POINT_CELLS;

bool disjoint(int32_t a, int32_t aCount, int32_t b, int32_t bCount) {
    return a + aCount <= b || b + bCount <= a;
}

// The source is copied first so that overlapping blocks work: moving cells 0..5 to 1..6 gives the
// old values, not cell 0 six times.
void vectorOp(int32_t op, int32_t a, int32_t b) {
    if (a > LAST_VECTOR_START || b > LAST_VECTOR_START) return;
    int32_t copy[VECTOR_CELLS];
    for (int i = 0; i < VECTOR_CELLS; i++) copy[i] = machine.cells[b + i];
    for (int i = 0; i < VECTOR_CELLS; i++) {
        int32_t& m = machine.cells[a + i];
        if (op == OP_MOVM) m = copy[i];
        if (op == OP_MADD) m = wrapAdd(m, copy[i]);
        if (op == OP_MSUB) m = wrapSub(m, copy[i]);
    }
}

// Swaps cell by cell without a copy, so overlapping blocks see each other's changes: exchanging
// cells 0 and 1 over three cells turns p, q, r, s into q, r, s, p.
void exchangeBlocks(int32_t a, int32_t b, int count, int32_t lastStart) {
    if (a > lastStart || b > lastStart) return;
    for (int i = 0; i < count; i++) {
        int32_t t = machine.cells[a + i];
        machine.cells[a + i] = machine.cells[b + i];
        machine.cells[b + i] = t;
    }
}

void cornerBlock(int32_t op, int32_t a) {
    if (!cellBlock(a, CORNER_CELLS)) return;
    for (int i = 0; i < CORNER_CELLS; i++) {
        // Relies on the twelve corner registers following REG_AX without a gap, x, y, z for each
        // corner.
        if (op == OP_LDVRT) machine.cells[a + i] = machine.registers[REG_AX + i];
        else machine.registers[REG_AX + i] = machine.cells[a + i];
    }
}

void rotatePoint(int32_t a, int32_t b) {
    if (!cellBlock(a, POINT_CELLS) || !cellBlock(b, POINT_CELLS) ||
        !disjoint(a, POINT_CELLS, b, POINT_CELLS))
        return;
    int32_t* m = machine.cells;
    view::Vector4 v{m[a], m[a + 1], m[a + 2], 0};
    v = view::rotateVector(v, wrapDegrees360(m[b]), wrapDegrees360(m[b + 1]), wrapDegrees360(m[b + 2]));
    m[a] = v.x;
    m[a + 1] = v.y;
    m[a + 2] = v.z;
}

// p + (q - p) * k / n in 64 bits.
int32_t between(int32_t p, int32_t q, int64_t k, int64_t n) {
    return static_cast<int32_t>(p + (static_cast<int64_t>(q) - p) * k / n);
}

// Replaces the quad at a by one tile of it: column i of n from corner 1 to 2, row j of mm from
// corner 1 to 4, both counted from 1. The original corners must be put back before the next tile
// is taken. For a square of side 100, i = 2, n = 4, j = 1, mm = 2 gives x from 25 to 50 and y from
// 0 to 50.
void divideQuad(int32_t a, int32_t b) {
    if (!cellBlock(a, CORNER_CELLS) || !cellBlock(b, DIVIDE_CELLS) ||
        !disjoint(a, CORNER_CELLS, b, DIVIDE_CELLS))
        return;
    int32_t* m = machine.cells;
    int64_t i = m[b], n = m[b + 1], j = m[b + 2], mm = m[b + 3];
    // These tests also keep n and mm above zero for the divisions.
    if (i <= 0 || i > n || j <= 0 || j > mm) return;
    for (int c = 0; c < POINT_CELLS; c++) {
        int32_t p1 = m[a + c], p2 = m[a + 3 + c], p3 = m[a + 6 + c], p4 = m[a + 9 + c];
        // e and f lie on the side from corner 1 to 4, g and h on that from 2 to 3. Neighbouring
        // tiles compute their common edge from the same values, so they meet exactly.
        int32_t e = between(p1, p4, j - 1, mm), f = between(p1, p4, j, mm);
        int32_t g = between(p2, p3, j - 1, mm), h = between(p2, p3, j, mm);
        m[a + c] = between(e, g, i - 1, n);
        m[a + 3 + c] = between(e, g, i, n);
        m[a + 9 + c] = between(f, h, i - 1, n);
        m[a + 6 + c] = between(f, h, i, n);
    }
}

// Turns the point at a about the z axis and writes the further points behind it, z unchanged. With
// n = 3 the step is 90 degrees: (100, 0, 5) is followed by (0, 100, 5), (-100, 0, 5) and (0, -100,
// 5).
void circlePoints(int32_t a, int32_t b) {
    int32_t* m = machine.cells;
    int32_t n = m[b];
    int32_t count = 0;
    if (a <= SHAPE_CELLS - POINT_CELLS && n > 0) {
        int32_t room = (SHAPE_CELLS - POINT_CELLS - a) / POINT_CELLS;
        count = n < room ? n : room;
        // The step comes from n, not count, so a list cut short by the end of the cells keeps its
        // spacing.
        double step = 360.0 / (static_cast<double>(n) + 1.0);
        double x = m[a], y = m[a + 1];
        for (int32_t k = 1; k <= count; k++) {
            double t = k * step * PI / 180.0;
            m[a + 3 * k] = roundSaturated(x * std::cos(t) - y * std::sin(t));
            m[a + 3 * k + 1] = roundSaturated(x * std::sin(t) + y * std::cos(t));
            m[a + 3 * k + 2] = m[a + 2];
        }
    }
    m[b] = count;
}

void ellipsePoints(int32_t a, int32_t b) {
    if (!cellBlock(a, 2 * POINT_CELLS) || !cellBlock(b, POINT_CELLS)) return;
    int32_t* m = machine.cells;
    int64_t rx = m[b], ry = m[b + 1], k = m[b + 2];
    if (rx <= 0 || ry <= 0) return;
    if (k < 0) k = 0;
    // Limits the list to 2 * rx + 1 points, as many as there are whole x values from -rx to rx.
    if (2 * rx < k + 2) k = 2 * rx - 1;
    int64_t room = (SHAPE_CELLS - a) / POINT_CELLS;
    int64_t count = k + 2 < room ? k + 2 : room;
    if (count < 2) {
        m[b + 2] = 0;
        return;
    }
    int64_t xs[MAX_ELLIPSE_POINTS];
    int32_t ys[MAX_ELLIPSE_POINTS];
    for (int64_t p = 0; p < count; p++) {
        double t = static_cast<double>(p) / static_cast<double>(count - 1) * PI;
        // Kept in 1/256 units so that points whose x rounds to the same integer still sort in
        // order; with rx near the 32-bit limit this needs 64 bits.
        xs[p] = static_cast<int64_t>(std::nearbyint(static_cast<double>(rx) * std::cos(t) * ELLIPSE_X_SCALE));
        ys[p] = roundSaturated(static_cast<double>(ry) * std::sin(t));
    }
    // The angle runs from 0 to pi, which yields falling x; the sort makes x rise. Radii 100 and 50
    // with k = 1 end as (-100, 0), (0, 50), (100, 0).
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int64_t p = 0; p + 1 < count; p++) {
            if (xs[p] <= xs[p + 1]) continue;
            int64_t tx = xs[p]; xs[p] = xs[p + 1]; xs[p + 1] = tx;
            int32_t ty = ys[p]; ys[p] = ys[p + 1]; ys[p + 1] = ty;
            swapped = true;
        }
    }
    for (int64_t p = 0; p < count; p++) {
        m[a + 3 * p] = static_cast<int32_t>(xs[p] / ELLIPSE_X_SCALE);
        m[a + 3 * p + 1] = ys[p];
        m[a + 3 * p + 2] = 0;
    }
    m[b + 2] = static_cast<int32_t>(count);
}

// All three operands are cell numbers held in cells: if a holds 10, b holds 20 and b + 1 holds 30,
// cell 20 takes the value of cell 30 when cell 10 is not zero.
void conditionalMove(int32_t a, int32_t b) {
    if (b > SHAPE_CELLS - 2) return;
    if (cell(cell(a)) != 0) cell(cell(b)) = cell(cell(b + 1));
}

void bound(int32_t a, int32_t b) {
    if (b > SHAPE_CELLS - 2) return;
    int32_t& m = cell(a);
    if (m < cell(b)) m = cell(b);
    else if (m > cell(b + 1)) m = cell(b + 1);
}

}  // namespace

bool runBlockOp(int32_t op, int32_t a, int32_t b) {
    switch (op) {
    case OP_IMOV: cell(cell(a)) = cell(b); return true;
    case OP_IMOVR: cell(a) = cell(cell(b)); return true;
    case OP_LDVRT: case OP_STVRT: cornerBlock(op, a); return true;
    case OP_MOVM: case OP_MADD: case OP_MSUB: vectorOp(op, a, b); return true;
    case OP_XCHGM: exchangeBlocks(a, b, VECTOR_CELLS, LAST_VECTOR_START); return true;
    case OP_XCHGL: exchangeBlocks(a, b, POINT_CELLS, LAST_POINT_START); return true;
    case OP_ROT: rotatePoint(a, b); return true;
    case OP_DIVIDE: divideQuad(a, b); return true;
    case OP_CIRCLE: circlePoints(a, b); return true;
    case OP_ELIPSE: ellipsePoints(a, b); return true;
    case OP_CMOV: conditionalMove(a, b); return true;
    case OP_BOUND: bound(a, b); return true;
    default: return false;
    }
}

}  // namespace script
