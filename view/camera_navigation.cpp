// Navigating the view cameras: a middle-button drag pans the dragged view's camera in
// its screen plane (with Shift along its view direction) or, with Ctrl, turns it and
// orbits its target; Shift with an arrow key turns or steps the selected camera.
#include "platform/input.h"
#include "ui/event_step.h"
#include "view/interaction.h"
#include "view/interaction_support.h"
#include "view/turn_math.h"
#include "session/view_session.h"

namespace view {
namespace {

constexpr int32_t KEY_TURN_DEGREES = 4;
constexpr int32_t KEY_STEP = 8;           // world units along z without walking
constexpr int32_t WALK_STEP = 128;        // turned with the heading, then divided
constexpr int32_t WALK_DIVISOR = 16;      // a walking step is 8 world units
constexpr int MODE_CAMERAS = 8;

void afterCameraChange(int view) {
    markView(view);
    if (session.currentMode != MODE_CAMERAS) return;
    showToolValues();
    runListChanged();
}

void panCamera(int view, int32_t dx, int32_t dy) {
    ViewCamera& cam = session.cameras[view];
    Vector4 v = platform::shiftDown() ? Vector4{0, 0, wrapSub(0, dy), 0} : Vector4{dx, dy, 0, 0};
    addToCameraPosition(cam, pitchYawBack(v, cam));
    backUpCamera(view);
}

void turnCamera(int view, int32_t dx, int32_t dy) {
    ViewCamera& cam = session.cameras[view];
    cam.pitch = wrapDegrees(wrapSub(cam.pitch, dy));
    cam.yaw = wrapDegrees(wrapAdd(cam.yaw, dx));
    if (cam.targetKind == TARGET_NONE) backUpCamera(view);
    else orbitCamera(view);
}

void walkCamera(ViewCamera& cam, int32_t step) {
    Vector4 v = yTurnBack({0, 0, step, 0}, cam.yaw);
    addToCameraPosition(cam, {v.x / WALK_DIVISOR, v.y / WALK_DIVISOR, v.z / WALK_DIVISOR, 0});
}

}  // namespace

void navigateDrag(int view, int mouseX, int mouseY, int previousX, int previousY) {
    if (view < 0 || view >= VIEW_COUNT) return;
    dropQueuedMouseEventsWhenHeavy();
    int32_t dx = wrapSub(mouseX, previousX);
    int32_t dy = wrapSub(mouseY, previousY);
    if (platform::ctrlDown()) turnCamera(view, dx, dy);
    else panCamera(view, dx, dy);
    afterCameraChange(view);
}

void stepCamera(ui::KeyCode key) {
    int view = session.selectedCamera == 1 ? 1 : 0;
    ViewCamera& cam = session.cameras[view];
    if (key == ui::KEY_LEFT) {
        cam.yaw = wrapDegrees(wrapSub(cam.yaw, KEY_TURN_DEGREES));
    } else if (key == ui::KEY_RIGHT) {
        cam.yaw = wrapDegrees(wrapAdd(cam.yaw, KEY_TURN_DEGREES));
    } else if (key == ui::KEY_UP || key == ui::KEY_DOWN) {
        int32_t sign = key == ui::KEY_UP ? 1 : -1;
        if (session.walkMode) walkCamera(cam, sign * WALK_STEP);
        else cam.z = wrapAdd(cam.z, sign * KEY_STEP);
    } else {
        return;
    }
    afterCameraChange(view);
}

void installViewStepHooks() {
    ui::stepHooks.navigateDragHook = navigateDrag;
    ui::stepHooks.dragElementHook = dragElement;
    ui::stepHooks.stepCameraHook = stepCamera;
}

}  // namespace view
