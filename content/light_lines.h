// What the plain and the fast counting of light lines share: the occupancy grid of
// 64-unit cells, the view from one cell towards another, the crossing test of one
// polygon in that view, and the progress marks and Esc poll.
#pragma once
#include <cstdint>

#include "content/content_store.h"
#include "content/lightmap.h"

namespace content {

constexpr int OCCUPANCY_CELLS = OCCUPANCY_LAYERS * OCCUPANCY_ROWS * OCCUPANCY_COLUMNS;
// A (layer, row) pair of cells: progress is marked and Esc polled once per band.
constexpr int OCCUPANCY_BANDS = OCCUPANCY_LAYERS * OCCUPANCY_ROWS;
constexpr int LIGHT_CELL_SIZE = 64;
constexpr int LIGHT_VIEW_SCALE = 8;  // corners are moved into a view at 8 times their size
constexpr int LIGHT_PROJECTION = 512;

using Occupancy = int32_t[OCCUPANCY_LAYERS][OCCUPANCY_ROWS][OCCUPANCY_COLUMNS];

struct Cell {
    int cx;  // column (x)
    int cy;  // layer (y)
    int cz;  // row (z)
};

// The view from the centre of cell A along the line to cell B, turned to whole degrees.
struct PairView {
    int centre[3];  // world centre of cell A
    double cosYaw, sinYaw, cosPitch, sinPitch;
    double reach;  // polygons whose nearest corner lies deeper are not counted
};

// Live polygons that belong to no object: the ones that stop light.
bool isWorldPolygon(const Polygon& polygon);
// Polygons the counting looks at: the count cut to the table.
int countedPolygons(const ContentStore& s);
// Marks the cells of the polygon's bounding box, widened by one cell on every side.
void markPolygonCells(const Polygon& polygon, Occupancy& grid);
void markOccupiedCells(const ContentStore& s, Occupancy& grid);
// The world centre of a cell on each axis.
void cellCentre(const Cell& cell, int centre[3]);
PairView pairView(const Cell& a, const Cell& b);
// Adds the polygon's crossing of the view axis, if any, to counters.
void countPolygon(const Polygon& polygon, const PairView& view, int32_t* counters);

// Progress: the start mark, the mark of a band (drawn before its cells are counted) and
// the cleared progress row at the end.
void drawStartMark();
void drawBandMark(int band);
void clearProgressRow();

}  // namespace content
