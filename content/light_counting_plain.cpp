// The plain counting of light lines: every pair of occupied cells against every world
// polygon, on the calling thread. Slow (cubic), and kept as the measure that the fast
// counting must match byte for byte.
#include <cstring>

#include "content/light_lines.h"
#include "gfxutil/gfxutil.h"

namespace content {

namespace {

struct CountingRun {
    const ContentStore& s;
    const Occupancy& grid;
};

void countFromCell(const CountingRun& run, const Cell& a) {
    int polygons = countedPolygons(run.s);
    for (int cy = 0; cy < OCCUPANCY_LAYERS; ++cy)
        for (int cz = 0; cz < OCCUPANCY_ROWS; ++cz)
            for (int cx = 0; cx < OCCUPANCY_COLUMNS; ++cx) {
                if (!run.grid[cy][cz][cx] || (cx == a.cx && cy == a.cy && cz == a.cz)) continue;
                PairView view = pairView(a, Cell{cx, cy, cz});
                for (int i = 0; i < polygons; ++i) {
                    if (isWorldPolygon(run.s.polygons[i])) countPolygon(run.s.polygons[i], view, lightCounters);
                }
            }
}

bool countAllPairs(const CountingRun& run) {
    for (int band = 0; band < OCCUPANCY_BANDS; ++band) {
        drawBandMark(band);
        if (lightmapHooks.escPressed()) {
            clearLightCounters();
            return false;
        }
        int cy = band / OCCUPANCY_ROWS;
        int cz = band % OCCUPANCY_ROWS;
        for (int cx = 0; cx < OCCUPANCY_COLUMNS; ++cx) {
            if (run.grid[cy][cz][cx]) countFromCell(run, Cell{cx, cy, cz});
        }
    }
    return true;
}

}  // namespace

bool countLightCrossingsPlain(const ContentStore& s) {
    drawStartMark();
    Occupancy* grid = nullptr;
    gfx::countedAllocate(grid, static_cast<int32_t>(sizeof(Occupancy)));
    memset(grid, 0, sizeof(Occupancy));
    markOccupiedCells(s, *grid);
    bool finished = countAllPairs(CountingRun{s, *grid});
    gfx::countedRelease(grid);
    clearProgressRow();
    return finished;
}

}  // namespace content
