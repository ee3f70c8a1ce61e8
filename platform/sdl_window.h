// Internal to platform/: what the SDL event handling needs from the window backend.
#pragma once
#include <SDL.h>

namespace platform {

// Maps a window position (SDL window coordinates) to the canvas pixel shown there,
// clamped to the canvas.
void windowToCanvas(int windowX, int windowY, int* canvasX, int* canvasY);
// Steps the picture scale 1x, 2x, 3x, fitted, then 1x again.
void cycleWindowScale();
// Shows the last presented canvas again (after the window was uncovered or resized).
void redrawWindow();
// Turns one SDL event into queued input.
void handleSdlEvent(const SDL_Event& event);
// Keeps a pressed button reading as held until its release event is taken from the mouse
// queue, so a click whose press and release arrive between two looks at the button state
// is still seen.
void latchButtonPress(int button);
// The buttons physically held, without latched presses.
int heldButtons();

}  // namespace platform
