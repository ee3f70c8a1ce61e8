// Opening and closing the editor's window. The real backend shows the canvas in an SDL2
// window, scaled by a whole factor so it stays sharp; the headless backend has no window
// and is driven by injected input (tests and batch runs).
#pragma once

namespace platform {

enum class Backend { Window, Headless };

// Opens the window (or the headless stand-in) with the given title and a cleared
// canvas. Fails, with a reason in lastPlatformError(), when no real display is there
// (an off-screen SDL video driver counts as none) or when no usable font is found.
bool openWindow(const char* title, Backend backend);
void closeWindow();
bool windowOpen();
Backend currentBackend();
const char* lastPlatformError();

// Whole-number scale of the window picture (1..4); 0 fits the window to the screen and
// from then on the picture to the window. VKEDITOR_SCALE (1..4 or "fit") gives the scale
// at opening; Ctrl+F11 in the window steps 1x, 2x, 3x, fitted.
void setWindowScale(int scale);

// Changes the window's title; windowTitle() gives the title last set, also headless.
void setWindowTitle(const char* title);
const char* windowTitle();

// Writes "caption: text" on stderr and, unless the headless backend is in use or there
// is no display, shows it in a modal error box.
void showErrorBox(const char* caption, const char* text);
// Shows or hides the mouse cursor over the window.
void showMouseCursor(bool shown);

}  // namespace platform
