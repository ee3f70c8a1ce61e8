// The one panel: opening, closing and the screen state it keeps meanwhile.
#include "ui/panel.h"

#include "ui/drawing.h"
#include "ui/event_step.h"
#include "ui/keyboard.h"
#include "ui/widgets.h"
#include "session/view_session.h"

namespace ui {

// Switches the screen between its normal state and a single panel. openPanel saves the covered
// region, draws, suspends the widgets and moves the view flags and hooks from stepHooks into the
// panel record; closePanel moves them back. There is one record, so panels cannot nest and each
// opening needs its closing.
PanelInner panelInner;

namespace {

constexpr int INNER_MARGIN = 8;
constexpr int INNER_TOP = 28;

struct PanelState {
    bool open;
    int32_t x, y;  // top-left corner, where the saved region goes back
    bool leftViewActive, rightViewActive;
    Action stepHook, wheelHook, viewClickHandler;
};

PanelState panel;

}  // namespace

bool panelOpen() { return panel.open; }

void resetPanel() { panel = PanelState{}; }

bool openPanel(int x, int y, int width, int height, int titleMessage) {
    // The save is reached only with no panel open, so a refused second call does not touch the
    // first panel's region.
    if (panel.open || !saveScreenRegion(x, y, width, height)) return false;
    drawPanel(x, y, width, height, titleMessage);
    suspendWidgets();
    dropWaitingKeys();
    clearStatusLine();
    panel.open = true;
    panel.x = x;
    panel.y = y;
    // A panel at 286, 138 of 204 x 256 gives 294, 166, 482, 386.
    panelInner = {x + INNER_MARGIN, y + INNER_TOP, x + width - INNER_MARGIN, y + height - INNER_MARGIN};
    panel.leftViewActive = stepHooks.leftViewActive;
    panel.rightViewActive = stepHooks.rightViewActive;
    panel.stepHook = stepHooks.stepHook;
    panel.wheelHook = stepHooks.wheelHook;
    panel.viewClickHandler = stepHooks.viewClickHandler;
    stepHooks.leftViewActive = false;
    stepHooks.rightViewActive = false;
    stepHooks.stepHook = nullptr;
    stepHooks.wheelHook = nullptr;
    stepHooks.viewClickHandler = nullptr;
    return true;
}

void closePanel() {
    // If the region cannot be restored the panel stays open, with widgets and hooks still put
    // away.
    if (!panel.open || !restoreScreenRegion(panel.x, panel.y)) return;
    panel.open = false;
    resumeWidgets();
    dropWaitingKeys();
    stepHooks.leftViewActive = panel.leftViewActive;
    stepHooks.rightViewActive = panel.rightViewActive;
    stepHooks.stepHook = panel.stepHook;
    stepHooks.wheelHook = panel.wheelHook;
    stepHooks.viewClickHandler = panel.viewClickHandler;
    view::session.frameDirty = true;
}

}  // namespace ui
