// The floor plan sketch dialog: walls and floor quads drawn on a top view of the world
// box become polygons when the dialog is confirmed.
#pragma once

namespace screens {

// Runs the whole dialog and its conversion; returns when the dialog is closed.
void openSketchDialog();

}  // namespace screens
