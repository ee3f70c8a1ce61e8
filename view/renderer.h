// The software renderer of the two 3D views: drawing one view from the current camera
// (clear, texture preview, visible lists, depth sorts, painter's merge, bone overlay,
// markers), the grid and centre cross, and the per-frame refresh of the dirty views.
#pragma once
#include <cstdint>

#include "session/view_session.h"

namespace view {

struct ViewRect {
    int32_t x1, y1, x2, y2;  // inclusive window rectangle
};
constexpr ViewRect VIEW_RECTS[VIEW_COUNT] = {{3, 3, 320, 320}, {327, 3, 644, 320}};
constexpr int32_t KEY_ESC = 27;

// Redraws every enabled, dirty view with its own camera, then its grid.
void refreshViews();
// Draws the scene from the current camera into a view rectangle.
void renderView(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Draws the grid and centre cross of a view in XOR (drawing it twice erases it).
void drawViewGrid(int view);

// Hooks for the editor parts the renderer reports to or asks; none = skipped.
struct RendererHooks {
    // A polygon's texture offsets were corrected while the polygon mode is shown.
    void (*texOffsetsCorrected)(int32_t polygon);
};
extern RendererHooks rendererHooks;

}  // namespace view
