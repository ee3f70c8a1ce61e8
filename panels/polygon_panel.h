// The polygon panel: the screen of the polygon mode below the 3D views, which edits
// every field of the current polygon (the one of the item list's current row), and the
// mode's Insert action.
#pragma once
#include <cstdint>

namespace panels {

// The record shown while the item list is empty: the one beyond the usable records,
// kept cleared.
constexpr int32_t SPARE_POLYGON = 4096;

// The polygon the panel shows now (SPARE_POLYGON while the list is empty).
extern int32_t shownPolygon;

// Creates the panel's controls below the views and applies the mode's key group.
void buildPolygonPanel();
// Shows the current polygon in the controls; nothing while an item picker is open.
void refreshPolygonPanel();
// Insert: a new 2 x 2 polygon 64 units in front of the selected view's camera.
void addPolygonAtCamera();
// The renderer corrected the texture offsets of a polygon: the U and V fields follow
// when the panel shows that polygon.
void showCorrectedOffsets(int32_t polygon);

}  // namespace panels
