// The fast counting of light lines: the same crossings as the plain counting, found by
// walking a bounding-sphere tree along each line instead of testing every polygon, with
// the source cells shared out to a pool of threads. Each thread counts into counters of
// its own, summed at the end, so the result does not depend on the number of threads.
// The progress marks and the Esc poll stay on the calling thread.
//
// Sections: cell pair views | the line's frame | counting from one cell | threads
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "content/light_lines.h"
#include "content/light_sphere_tree.h"
#include "gfxutil/gfxutil.h"

namespace content {

namespace {

constexpr int MAX_LIGHT_THREADS = 64;
constexpr int TREE_STACK = 64;  // more than a tree of POLYGON_CAPACITY polygons ever holds

// --- cell pair views ---------------------------------------------------------------------

// The view of a pair depends only on the step from A to B; there are this many steps.
constexpr int STEP_COLUMNS = 2 * OCCUPANCY_COLUMNS - 1;
constexpr int STEP_ROWS = 2 * OCCUPANCY_ROWS - 1;
constexpr int STEP_LAYERS = 2 * OCCUPANCY_LAYERS - 1;
constexpr int STEP_COUNT = STEP_COLUMNS * STEP_ROWS * STEP_LAYERS;

int stepIndex(const Cell& a, const Cell& b) {
    return ((b.cy - a.cy + OCCUPANCY_LAYERS - 1) * STEP_ROWS + (b.cz - a.cz + OCCUPANCY_ROWS - 1)) *
               STEP_COLUMNS +
           (b.cx - a.cx + OCCUPANCY_COLUMNS - 1);
}

// Views of every step, centred on some cell; the counting moves them to the real cell A.
void fillStepViews(PairView* views) {
    const Cell origin{OCCUPANCY_COLUMNS - 1, OCCUPANCY_LAYERS - 1, OCCUPANCY_ROWS - 1};
    for (int ey = 0; ey < STEP_LAYERS; ++ey)
        for (int ez = 0; ez < STEP_ROWS; ++ez)
            for (int ex = 0; ex < STEP_COLUMNS; ++ex) {
                Cell b{ex, ey, ez};
                views[stepIndex(origin, b)] = pairView(origin, b);
            }
}

// --- the line's frame --------------------------------------------------------------------

// Where a polygon can be counted, in the view's scaled and turned coordinates X, Y
// (across the axis) and Z (along it). The counted corners are truncated: X within 1 of
// the exact value, Y and Z within 2. A polygon all of whose corners lie on one side of
// the planes 512 X = +-(Z + 1026) (or the same for Y with 1538) projects beyond the axis
// on that side and cannot be crossed; one with a corner at Z < -2 lies partly behind the
// view; one with every corner at Z > reach + 2 lies beyond the reach. The slacks below
// are wider than those bounds, and the sphere tests use them for every corner a sphere
// holds.
constexpr float DEPTH_SLACK = 4.0f;
constexpr float SIDE_SLACK = 2048.0f;
// 512 times the farthest a corner can be from the axis, per unit of its distance from
// the sphere centre along a plane's normal (the normals are (+-512, 0, -1)).
constexpr float SIDE_RADIUS = 513.0f;
// The single precision sums of the sphere tests are off by less than this part of the
// largest coordinate (in view units), which every sphere is widened by.
constexpr double FLOAT_ERROR_PART = 1.0 / (1 << 18);

using Lanes = float __attribute__((vector_size(16)));
using LaneMask = int32_t __attribute__((vector_size(16)));

struct LineFrame {
    float across[2][4];  // X and Y of a world point: row . (x, y, z, 1)
    float along[4];      // Z
    float reach;
    float radiusScale;   // world radius to view radius
    float radiusGrowth;  // what rounding may add, in view units
};

// The largest scale the turns of the sine and cosine tables give (they are single
// precision, so slightly off 1).
double largestTurnScale() {
    double largest = 0.0;
    for (int d = 0; d < gfx::DEGREE_TABLE_SIZE; ++d) {
        double c = gfx::cosTable[d];
        double s = gfx::sinTable[d];
        largest = std::fmax(largest, std::sqrt(c * c + s * s));
    }
    return largest;
}

void setRow(float row[4], double x, double y, double z, const int centre[3]) {
    row[0] = static_cast<float>(x);
    row[1] = static_cast<float>(y);
    row[2] = static_cast<float>(z);
    row[3] = static_cast<float>(-(x * centre[0] + y * centre[1] + z * centre[2]));
}

LineFrame lineFrame(const PairView& view, double turnScale, double largestCoordinate) {
    const double scale = LIGHT_VIEW_SCALE;
    const double cy = view.cosYaw, sy = view.sinYaw, cp = view.cosPitch, sp = view.sinPitch;
    LineFrame f;
    setRow(f.across[0], scale * cy, 0.0, -scale * sy, view.centre);
    setRow(f.across[1], scale * sp * sy, scale * cp, scale * sp * cy, view.centre);
    setRow(f.along, scale * cp * sy, -scale * sp, scale * cp * cy, view.centre);
    f.reach = static_cast<float>(view.reach);
    double radiusScale = scale * turnScale * turnScale;
    f.radiusScale = std::nextafter(static_cast<float>(radiusScale), HUGE_VALF);
    double largest = largestCoordinate + LIGHT_CELL_SIZE * OCCUPANCY_COLUMNS;
    f.radiusGrowth = static_cast<float>(largest * radiusScale * FLOAT_ERROR_PART) + 1.0f;
    return f;
}

template <class Points>
Lanes apply(const float row[4], const Points& points) {
    return row[0] * *reinterpret_cast<const Lanes*>(points.x) + row[1] * *reinterpret_cast<const Lanes*>(points.y) +
           row[2] * *reinterpret_cast<const Lanes*>(points.z) + row[3];
}

int laneBits(LaneMask mask) {
    return __builtin_ia32_movmskps(reinterpret_cast<Lanes>(mask));
}

// Bit per lane: set when polygons inside that sphere may be counted for this line.
int lanesMayCross(const LineFrame& f, const SphereNode& node) {
    Lanes r = *reinterpret_cast<const Lanes*>(node.radius) * f.radiusScale + f.radiusGrowth;
    Lanes z = apply(f.along, node);
    Lanes limit = (z + SIDE_RADIUS * r + SIDE_SLACK) * (1.0f / LIGHT_PROJECTION);
    Lanes x = apply(f.across[0], node);
    Lanes y = apply(f.across[1], node);
    LaneMask pass = (z + r >= -DEPTH_SLACK) & (z - r <= f.reach + DEPTH_SLACK) & (x < limit) & (-x < limit) &
                    (y < limit) & (-y < limit);
    return laneBits(pass);
}

// False when the corners themselves show that the polygon cannot be counted: one lies
// behind the view, all lie beyond the reach, or all lie on one side of the axis.
bool cornersMayCross(const LineFrame& f, const CornerLanes& corners) {
    Lanes z = apply(f.along, corners);
    Lanes x = apply(f.across[0], corners);
    Lanes y = apply(f.across[1], corners);
    float e = f.radiusGrowth;
    Lanes side = z + (SIDE_RADIUS * e + SIDE_SLACK);
    LaneMask behind = z + e < -DEPTH_SLACK;
    LaneMask beyond = z - e > f.reach + DEPTH_SLACK;
    Lanes across[4] = {x, -x, y, -y};
    for (const Lanes& a : across) {
        if (laneBits(LIGHT_PROJECTION * a >= side) == 0xF) return false;
    }
    return laneBits(behind) == 0 && laneBits(beyond) != 0xF;
}

// --- counting from one cell --------------------------------------------------------------

struct SharedRun {
    const ContentStore* s;
    const SphereTree* tree;
    const PairView* stepViews;
    Cell occupied[OCCUPANCY_CELLS];  // in counting order
    int occupiedCount;
    double turnScale;
    std::atomic<int> nextBand;
    std::atomic<bool> cancelled;
    std::mutex lock;
    std::condition_variable bandTaken;
};

void countLine(const SharedRun& run, const PairView& view, int32_t* counters) {
    const SphereTree& tree = *run.tree;
    LineFrame frame = lineFrame(view, run.turnScale, tree.largestCoordinate);
    int stack[TREE_STACK];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
        const SphereNode& node = tree.nodes[stack[--depth]];
        for (int lanes = lanesMayCross(frame, node); lanes != 0; lanes &= lanes - 1) {
            int32_t link = node.link[__builtin_ctz(static_cast<unsigned>(lanes))];
            if (link >= 0) {
                stack[depth++] = link;
            } else {
                int polygon = -1 - link;
                if (cornersMayCross(frame, tree.corners[polygon])) {
                    countPolygon(run.s->polygons[polygon], view, counters);
                }
            }
        }
    }
}

void countFromCell(const SharedRun& run, const Cell& a, int32_t* counters) {
    for (int i = 0; i < run.occupiedCount; ++i) {
        const Cell& b = run.occupied[i];
        if (b.cx == a.cx && b.cy == a.cy && b.cz == a.cz) continue;
        PairView view = run.stepViews[stepIndex(a, b)];
        cellCentre(a, view.centre);
        countLine(run, view, counters);
    }
}

bool isOccupied(const Occupancy& grid, const Cell& c) {
    return grid[c.cy][c.cz][c.cx] != 0;
}

// --- threads -----------------------------------------------------------------------------

struct Worker {
    SharedRun* run;
    const Occupancy* grid;
    int32_t* counters;
};

// Takes bands until none is left or Esc cancelled the counting.
void workOnBands(Worker worker) {
    SharedRun& run = *worker.run;
    while (!run.cancelled.load()) {
        int band = run.nextBand.fetch_add(1);
        {
            std::lock_guard<std::mutex> hold(run.lock);
            run.bandTaken.notify_all();
        }
        if (band >= OCCUPANCY_BANDS) return;
        for (int cx = 0; cx < OCCUPANCY_COLUMNS && !run.cancelled.load(); ++cx) {
            Cell a{cx, band / OCCUPANCY_ROWS, band % OCCUPANCY_ROWS};
            if (isOccupied(*worker.grid, a)) countFromCell(run, a, worker.counters);
        }
    }
}

// Draws each band's mark and polls Esc as the workers take that band. False on Esc.
bool followBands(SharedRun& run) {
    for (int band = 0; band < OCCUPANCY_BANDS; ++band) {
        drawBandMark(band);
        if (lightmapHooks.escPressed()) {
            run.cancelled.store(true);
            return false;
        }
        std::unique_lock<std::mutex> hold(run.lock);
        run.bandTaken.wait(hold, [&run, band] { return run.nextBand.load() > band; });
    }
    return true;
}

int threadsToUse(int threads) {
    if (threads <= 0) threads = static_cast<int>(std::thread::hardware_concurrency());
    return threads < 1 ? 1 : (threads > MAX_LIGHT_THREADS ? MAX_LIGHT_THREADS : threads);
}

void listOccupiedCells(const Occupancy& grid, SharedRun& run) {
    run.occupiedCount = 0;
    for (int cy = 0; cy < OCCUPANCY_LAYERS; ++cy)
        for (int cz = 0; cz < OCCUPANCY_ROWS; ++cz)
            for (int cx = 0; cx < OCCUPANCY_COLUMNS; ++cx) {
                if (grid[cy][cz][cx]) run.occupied[run.occupiedCount++] = Cell{cx, cy, cz};
            }
}

bool countOnThreads(SharedRun& run, const Occupancy& grid, int threads) {
    int32_t* counters[MAX_LIGHT_THREADS] = {};
    std::thread pool[MAX_LIGHT_THREADS];
    for (int t = 0; t < threads; ++t) {
        gfx::countedAllocate(counters[t], static_cast<int32_t>(sizeof(lightCounters)));
        memset(counters[t], 0, sizeof(lightCounters));
        pool[t] = std::thread(workOnBands, Worker{&run, &grid, counters[t]});
    }
    bool finished = followBands(run);
    for (int t = 0; t < threads; ++t) pool[t].join();
    for (int t = 0; t < threads; ++t) {
        if (finished) {
            for (int i = 0; i < LIGHTMAP_BYTES; ++i) lightCounters[i] += counters[t][i];
        }
        gfx::countedRelease(counters[t]);
    }
    if (!finished) clearLightCounters();
    return finished;
}

}  // namespace

bool countLightCrossings(const ContentStore& s, int threads) {
    drawStartMark();
    Occupancy* grid = nullptr;
    SphereTree* tree = nullptr;
    PairView* stepViews = nullptr;
    SharedRun run;
    gfx::countedAllocate(grid, static_cast<int32_t>(sizeof(Occupancy)));
    gfx::countedAllocate(tree, static_cast<int32_t>(sizeof(SphereTree)));
    gfx::countedAllocate(stepViews, static_cast<int32_t>(sizeof(PairView) * STEP_COUNT));
    memset(grid, 0, sizeof(Occupancy));
    markOccupiedCells(s, *grid);
    buildSphereTree(s, *tree);
    fillStepViews(stepViews);
    run.s = &s;
    run.tree = tree;
    run.stepViews = stepViews;
    run.turnScale = largestTurnScale();
    run.nextBand.store(tree->polygonCount > 0 ? 0 : OCCUPANCY_BANDS);
    run.cancelled.store(false);
    listOccupiedCells(*grid, run);
    bool finished = countOnThreads(run, *grid, threadsToUse(threads));
    gfx::countedRelease(stepViews);
    gfx::countedRelease(tree);
    gfx::countedRelease(grid);
    clearProgressRow();
    return finished;
}

}  // namespace content
