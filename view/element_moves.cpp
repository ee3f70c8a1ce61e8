// Moving the current element (or in the camera mode the camera) with the wheel along a
// view's direction, and dragging the current element with Ctrl and the left or right
// button in the dragged view's screen plane.
#include "platform/input.h"
#include "ui/event_step.h"
#include "view/interaction.h"
#include "view/interaction_support.h"
#include "view/renderer.h"
#include "view/tool_targets.h"
#include "view/turn_math.h"
#include "session/view_session.h"

namespace view {
namespace {

constexpr int32_t WHEEL_CTRL_FACTOR = 8;
constexpr int32_t WHEEL_SHIFT_FACTOR = 16;
constexpr int32_t WHEEL_SINGLE_STEP = 4;  // a lone notch moves this far
constexpr int LAST_ELEMENT_MODE = 4, MODE_CAMERAS = 8;

bool insideView(int view, int x, int y) {
    const ViewRect& r = VIEW_RECTS[view];
    return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
}

// The view under the mouse, or the selected camera's view.
int wheelView() {
    int x = platform::mouseX(), y = platform::mouseY();
    for (int v = 0; v < VIEW_COUNT; ++v)
        if (insideView(v, x, y)) return v;
    return session.selectedCamera == 1 ? 1 : 0;
}

int32_t wheelAmount() {
    int32_t amount = wrapMul(ui::input.wheelCount, platform::ctrlDown() ? WHEEL_CTRL_FACTOR : 1);
    amount = wrapMul(amount, platform::shiftDown() ? WHEEL_SHIFT_FACTOR : 1);
    if (amount == 1 || amount == -1) amount *= WHEEL_SINGLE_STEP;
    return amount;
}

bool moveCurrentElement(const Vector4& d) {
    ToolElement e = currentElement(BONES_BELOW_FLAT);
    if (e.kind == ELEMENT_NONE || e.kind == ELEMENT_CAMERA) return false;
    moveTargets(moveTargetsOf(e), d);
    return true;
}

}  // namespace

void moveByWheel() {
    int32_t amount = wheelAmount();
    ui::input.wheelCount = 0;
    int mode = session.currentMode;
    if (itemListEmpty() || mode < 0 || (mode > LAST_ELEMENT_MODE && mode != MODE_CAMERAS)) return;
    int view = wheelView();
    ViewCamera& cam = session.cameras[view];
    Vector4 d = pitchYawBack({0, 0, amount, 0}, cam);
    if (mode == MODE_CAMERAS) {
        addToCameraPosition(cam, d);
        backUpCamera(highlightedCamera());
    } else if (!moveCurrentElement(d)) {
        return;
    }
    showToolValues();
    runListChanged();
    if (mode == MODE_CAMERAS) markView(view);
    else markBothViews();
    toolPause(WHEEL_PAUSE_MS);
}

void dragElement(int view, int mouseX, int mouseY, int previousX, int previousY) {
    int mode = session.currentMode;
    if (mode < 0 || mode > LAST_ELEMENT_MODE || itemListEmpty() || view < 0 || view >= VIEW_COUNT) return;
    if (mouseX == previousX && mouseY == previousY) return;
    dropQueuedMouseEventsWhenHeavy();
    const ViewCamera& cam = session.cameras[view];
    Vector4 d{wrapMul(mouseX - previousX, FIXED_ONE), wrapMul(mouseY - previousY, FIXED_ONE), 0, 0};
    // Each angle of 0 gives a turn by 0, an exact identity, instead of one by 360.
    d = rotateVector(d, wrapDegrees(wrapSub(360, cam.pitch)), wrapDegrees(wrapSub(360, cam.yaw)),
                     wrapDegrees(wrapSub(360, cam.roll)));
    if (!moveCurrentElement({d.x / FIXED_ONE, d.y / FIXED_ONE, d.z / FIXED_ONE, 0})) return;
    showToolValues();
    runListChanged();
    markBothViews();
}

}  // namespace view
