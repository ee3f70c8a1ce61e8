// The camera operations of the camera screen: angle presets, resets, steps, quarter-turn
// orbits about the target, looking at the target and choosing it. Each acts on the
// camera of the highlighted row and ends with the steps that finish a camera change.
#include "screens/camera_moves.h"

#include <cmath>
#include <cstdint>

#include "content/content_store.h"
#include "gfxutil/gfxutil.h"
#include "platform/input.h"
#include "screens/camera_screen.h"
#include "ui/item_list.h"
#include "ui/item_picker.h"
#include "ui/widgets.h"
#include "view/camera_transform.h"
#include "view/interaction.h"

namespace screens {
namespace {

constexpr int FIRST_PRESET_BUTTON = 190;
constexpr int FIRST_STEP_BUTTON = 170, FIRST_BACK_STEP_BUTTON = 173;
constexpr int FIRST_ORBIT_BUTTON = 180, FIRST_BACK_ORBIT_BUTTON = 183;
constexpr int FIRST_PICK_BUTTON = 161;
constexpr int32_t STEP_LENGTH = 128;
constexpr int32_t LOOK_DISTANCE = 128;  // the target lies this far ahead after lookAtTarget
constexpr int32_t QUARTER_TURN = 90;
constexpr int32_t FIXED_ONE = 65536;  // orbit offsets are 16.16 fixed point

// Pitch, yaw and roll of the six presets.
constexpr int32_t PRESETS[6][3] = {{0, 0, 0}, {0, 180, 0}, {0, 90, 0}, {0, 270, 0}, {270, 0, 0}, {90, 0, 0}};

int pressedId() {
    int slot = ui::registry.currentWidget;
    if (slot < 0 || slot >= ui::MAX_WIDGETS) return -1;
    return ui::registry.widgets[slot].id;
}

int32_t wrapDegrees(int64_t angle) {
    int32_t a = static_cast<int32_t>(angle % view::FULL_TURN);
    return a < 0 ? a + view::FULL_TURN : a;
}

int32_t saturate(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

int32_t& angleOf(view::ViewCamera& c, int k) { return k == 0 ? c.pitch : (k == 1 ? c.yaw : c.roll); }
int32_t& coordinateOf(view::ViewCamera& c, int k) { return k == 0 ? c.x : (k == 1 ? c.y : c.z); }

void showToolValueLabels() {
    for (int k = 0; k < 3; ++k) ui::setWidgetCaption(view::FIRST_TOOL_VALUE_LABEL + k, "", view::toolValues[k]);
}

// The steps that end a camera change: the list-changed hook, the tool values of the
// move or rotate tool when what they show changed, the orbit's backup pose and the
// redraw of the camera's view.
void finishChange(bool positionChanged, bool anglesChanged) {
    int v = highlightedView();
    view::ViewSession& s = view::session;
    const view::ViewCamera& c = s.cameras[v];
    if (ui::itemList.listChanged) ui::itemList.listChanged();
    if (s.toolState == view::TOOL_MOVE && positionChanged) {
        view::toolValues[0] = c.x, view::toolValues[1] = c.y, view::toolValues[2] = c.z;
        showToolValueLabels();
    } else if (s.toolState == view::TOOL_ROTATE && anglesChanged) {
        view::toolValues[0] = c.pitch, view::toolValues[1] = c.yaw, view::toolValues[2] = c.roll;
        showToolValueLabels();
    }
    s.cameraBackup[v] = c;
    if (s.viewEnabled[v]) s.viewDirty[v] = true;
}

// --- 64-bit turns of the orbit ---------------------------------------------------------
// The camera-to-target offset in 16.16 fixed point; a camera far outside the world box
// needs more than 32 bits for it.
struct Offset64 {
    int64_t x, y, z;
};

int64_t truncated(long double v) { return static_cast<int64_t>(std::trunc(v)); }

// The turns of rotateVector about one axis, on 64-bit coordinates.
Offset64 xTurn64(const Offset64& d, int32_t angle) {
    long double c = gfx::cosTable[angle], s = gfx::sinTable[angle];
    return {d.x, truncated(d.z * s + d.y * c), truncated(d.z * c - d.y * s)};
}

Offset64 yTurn64(const Offset64& d, int32_t angle) {
    long double c = gfx::cosTable[angle], s = gfx::sinTable[angle];
    return {truncated(d.x * c - d.z * s), d.y, truncated(d.x * s + d.z * c)};
}

// Turns the offset as the orbit about angle k (0 pitch, 1 yaw) by 90 x sign needs it,
// with the camera's yaw after the turn.
Offset64 orbitOffset(Offset64 d, int k, int sign, int32_t yaw) {
    int32_t quarter = wrapDegrees(view::FULL_TURN - QUARTER_TURN * sign);
    if (k == 1) return yTurn64(d, quarter);
    if (k != 0) return d;
    if (yaw != 0) d = yTurn64(d, yaw);
    d = xTurn64(d, quarter);
    if (yaw != 0) d = yTurn64(d, wrapDegrees(view::FULL_TURN - yaw));
    return d;
}

bool targetPoint(const view::ViewCamera& c, int32_t point[3]) {
    const content::ContentStore& s = content::store;
    int32_t i = c.targetIndex;
    const int32_t* p = nullptr;
    bool live = false;
    switch (c.targetKind) {
        case view::TARGET_OBJECT:
            live = i >= 0 && i < content::MAX_OBJECTS && i < s.objectCount && s.objects[i].inUse;
            if (live) p = s.objects[i].origin;
            break;
        case view::TARGET_SPRITE:
            live = i >= 0 && i < content::MAX_SPRITES && i < s.spriteCount &&
                   s.sprites[i].textureIndex != content::FREE_TEXTURE_INDEX;
            if (live) p = s.sprites[i].position;
            break;
        case view::TARGET_PARTICLE_SYSTEM:
            live = i >= 0 && i < content::MAX_PARTICLE_SYSTEMS && i < s.particleSystemCount &&
                   s.particleSystems[i].textureIndex != content::FREE_TEXTURE_INDEX;
            if (live) p = s.particleSystems[i].origin;
            break;
        case view::TARGET_POLYGON:
            live = i >= 0 && i < content::MAX_POLYGONS && i < s.polygonCount &&
                   s.polygons[i].textureIndex != content::FREE_TEXTURE_INDEX;
            if (live) p = &s.polygons[i].vertices[0].x;
            break;
        default:
            break;
    }
    if (p == nullptr) return false;
    for (int k = 0; k < 3; ++k) point[k] = p[k];
    return true;
}

}  // namespace

int highlightedView() { return ui::currentRow() == 1 ? 1 : 0; }

view::ViewCamera& highlightedCameraRecord() { return view::session.cameras[highlightedView()]; }

void presetAngles() {
    int k = pressedId() - FIRST_PRESET_BUTTON;
    if (k < 0 || k >= 6) return;
    view::ViewCamera& c = highlightedCameraRecord();
    for (int a = 0; a < 3; ++a) angleOf(c, a) = wrapDegrees(PRESETS[k][a]);
    finishChange(false, true);
}

void resetPosition() {
    view::ViewCamera& c = highlightedCameraRecord();
    c.x = c.y = c.z = 0;
    finishChange(true, false);
}

void resetAngles() {
    view::ViewCamera& c = highlightedCameraRecord();
    c.pitch = c.yaw = c.roll = 0;
    finishChange(false, true);
}

void stepCameraAlongAxis() {
    int id = pressedId();
    int sign = id < FIRST_BACK_STEP_BUTTON ? 1 : -1;
    int k = id - (sign > 0 ? FIRST_STEP_BUTTON : FIRST_BACK_STEP_BUTTON);
    if (k < 0 || k >= 3) return;
    view::ViewCamera& c = highlightedCameraRecord();
    int32_t step = STEP_LENGTH * sign;
    if (view::session.walkMode) {
        view::Vector4 d = view::cameraDirectionToWorld(
            c, {k == 0 ? step : 0, k == 1 ? step : 0, k == 2 ? step : 0, 0});
        c.x = saturate(int64_t{c.x} + d.x);
        c.y = saturate(int64_t{c.y} + d.y);
        c.z = saturate(int64_t{c.z} + d.z);
    } else {
        coordinateOf(c, k) = saturate(int64_t{coordinateOf(c, k)} + step);
    }
    finishChange(true, false);
}

void orbitCamera() {
    int id = pressedId();
    int sign = id < FIRST_BACK_ORBIT_BUTTON ? 1 : -1;
    int k = id - (sign > 0 ? FIRST_ORBIT_BUTTON : FIRST_BACK_ORBIT_BUTTON);
    if (k < 0 || k >= 3) return;
    view::ViewCamera& c = highlightedCameraRecord();
    angleOf(c, k) = wrapDegrees(int64_t{angleOf(c, k)} + QUARTER_TURN * sign);
    int32_t t[3];
    bool orbits = c.targetKind != view::TARGET_NONE && targetPoint(c, t);
    if (orbits) {
        Offset64 d{(int64_t{c.x} - t[0]) * FIXED_ONE, (int64_t{c.y} - t[1]) * FIXED_ONE,
                   (int64_t{c.z} - t[2]) * FIXED_ONE};
        d = orbitOffset(d, k, sign, c.yaw);
        c.x = saturate(t[0] + d.x / FIXED_ONE);
        c.y = saturate(t[1] + d.y / FIXED_ONE);
        c.z = saturate(t[2] + d.z / FIXED_ONE);
    }
    finishChange(c.targetKind != view::TARGET_NONE, true);
}

void lookAtTarget() {
    view::ViewCamera& c = highlightedCameraRecord();
    int32_t t[3];
    if (c.targetKind == view::TARGET_NONE || !targetPoint(c, t)) return;
    view::Vector4 back = view::cameraDirectionToWorld(c, {0, 0, -LOOK_DISTANCE, 0});
    c.x = saturate(int64_t{t[0]} + back.x);
    c.y = saturate(int64_t{t[1]} + back.y);
    c.z = saturate(int64_t{t[2]} + back.z);
    view::ViewSession& s = view::session;
    int v = highlightedView();
    if (ui::itemList.listChanged) ui::itemList.listChanged();
    view::showToolValues();
    s.cameraBackup[v] = c;
    if (s.viewEnabled[v]) s.viewDirty[v] = true;
}

void clearTarget() {
    view::ViewCamera& c = highlightedCameraRecord();
    c.targetKind = view::TARGET_NONE;
    c.targetIndex = 0;
    showCameraTarget();
}

void pickTarget() {
    int kind = pressedId() - FIRST_PICK_BUTTON + ui::PICK_OBJECT;
    if (kind < ui::PICK_OBJECT || kind > ui::PICK_POLYGON) return;
    ui::pickerKind = kind;
    ui::pickerCallback = pickCameraTarget;
    ui::openItemPicker();
}

void pickCameraTarget() {
    view::ViewCamera& c = highlightedCameraRecord();
    c.targetIndex = ui::pickedItem.element;
    c.targetKind = ui::pickerKind;
    if (c.targetKind == view::TARGET_OBJECT) {
        // The object list numbers objects from 1; item 0 is the space itself.
        if (c.targetIndex == 0) c.targetKind = view::TARGET_NONE;
        else c.targetIndex -= 1;
    }
    showCameraTarget();
    view::session.cameraBackup[highlightedView()] = c;
}

}  // namespace screens
