// Panels: a framed box over the screen that a dialog fills with its own widgets, one at
// a time. Opening saves what the box covers, takes the screen's widgets out of use and
// switches the view hooks off; closing puts everything back.
#pragma once
#include <cstdint>

namespace ui {

// The area inside the frame and below the title bar, for the caller's widgets.
struct PanelInner {
    int32_t left, top, right, bottom;
};

extern PanelInner panelInner;

bool panelOpen();
// False (nothing drawn) when a panel is open or its region cannot be saved.
bool openPanel(int x, int y, int width, int height, int titleMessage);
void closePanel();

// Forgets an open panel without restoring anything (new content, tests).
void resetPanel();

}  // namespace ui
