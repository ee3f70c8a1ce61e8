// Placing a new bone: a wait for one click in a view (or Esc, or the middle button)
// that puts the selected bone where the click points.
#include "content/content_store.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/window.h"
#include "screens/skeleton_controls.h"
#include "session/view_session.h"
#include "ui/event_step.h"
#include "ui/keyboard.h"
#include "view/camera_points.h"

namespace screens {
namespace {

constexpr int WAIT_MS = 10;
constexpr int CLICK_BUTTONS = platform::MOUSE_LEFT | platform::MOUSE_RIGHT;

struct ViewArea {
    int left, top, right, bottom, centreX, centreY;
};
constexpr ViewArea VIEW_AREAS[view::VIEW_COUNT] = {{3, 3, 320, 320, 161, 161}, {327, 3, 644, 320, 485, 161}};

enum class WaitEnd { None, Placed, Left };

void setSelectedBonePosition(const view::Vector4& p) {
    int32_t* position = content::store.bones[view::session.selectedBone - 1].position;
    view::Vector4 c = view::clampedToWorld(p);
    position[0] = c.x;
    position[1] = c.y;
    position[2] = c.z;
}

bool viewTakesInput(int v) { return v == 0 ? ui::stepHooks.leftViewActive : ui::stepHooks.rightViewActive; }

// A button press in an active view places the bone there; the middle button ends the wait.
WaitEnd mouseEnd(const platform::MouseEvent& e) {
    if (e.kind != platform::MouseEventKind::ButtonDown) return WaitEnd::None;
    if (e.buttons & platform::MOUSE_MIDDLE) return WaitEnd::Left;
    if (!(e.buttons & CLICK_BUTTONS)) return WaitEnd::None;
    for (int v = 0; v < view::VIEW_COUNT; v++) {
        const ViewArea& a = VIEW_AREAS[v];
        if (!viewTakesInput(v) || e.x < a.left || e.x > a.right || e.y < a.top || e.y > a.bottom) continue;
        ui::ViewClick click{e.x - a.centreX, e.y - a.centreY, e.x - a.left, e.y - a.top, v == 0 ? 1 : 0};
        placeBoneAtClick(click);
        return WaitEnd::Placed;
    }
    return WaitEnd::None;
}

WaitEnd keyEnd() {
    ui::KeyCode key = 0;
    if (!ui::pollKey(&key) || key != ui::KEY_ESC) return WaitEnd::None;
    const view::ViewSession& v = view::session;
    setSelectedBonePosition(view::pointInFrontOfCamera(v.cameras[v.selectedCamera == 1 ? 1 : 0]));
    return WaitEnd::Placed;
}

// One pass of the wait. The headless backend, whose input comes only from what was
// injected before, ends the wait once nothing is left to read; so does a close request
// of the window, which the main loop then serves.
WaitEnd waitPass() {
    platform::MouseEvent e;
    bool taken = false;
    while (platform::takeMouseEvent(&e)) {
        taken = true;
        WaitEnd end = mouseEnd(e);
        if (end != WaitEnd::None) return end;
    }
    bool keyed = platform::keyWaiting();
    WaitEnd end = keyEnd();
    if (end != WaitEnd::None) return end;
    if (platform::closeRequested()) return WaitEnd::Left;
    if (!taken && !keyed && platform::currentBackend() == platform::Backend::Headless) return WaitEnd::Left;
    platform::present();
    platform::delayMs(WAIT_MS);
    return WaitEnd::None;
}

}  // namespace

void placeBoneAtClick(const ui::ViewClick& click) {
    int32_t bone = view::session.selectedBone;
    if (bone < 1 || bone > content::MAX_BONES) return;
    setSelectedBonePosition(view::pointAtViewClick(click));
}

void placeSelectedBone() {
    int32_t bone = view::session.selectedBone;
    if (bone < 1 || bone > content::MAX_BONES) return;
    while (waitPass() == WaitEnd::None) {
    }
    ui::waitForButtonRelease();
}

}  // namespace screens
