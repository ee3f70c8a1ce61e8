// The tool values and what changes them: the labels that show the current element's
// position or the pending angles and percentages, the step buttons that move the
// element or camera by one unit or degree (or change the pending values), and the
// apply button that turns or scales the element by the pending values.
#include "content/content_store.h"
#include "platform/input.h"
#include "ui/widgets.h"
#include "view/interaction.h"
#include "view/interaction_support.h"
#include "view/tool_targets.h"
#include "view/turn_math.h"
#include "session/view_session.h"

namespace view {
namespace {

constexpr int32_t SHIFT_STEP_FACTOR = 8;
constexpr int32_t WALK_STEP_FACTOR = 64;  // turned with the heading, then divided
constexpr int32_t WALK_DIVISOR = 16;      // a walking step is 4 world units
constexpr int32_t ORBIT_STEP_FACTOR = 2;
constexpr int32_t FULL_SCALE = 100;       // percent
constexpr int LAST_ELEMENT_MODE = 4, MODE_SPRITES = 2, MODE_CAMERAS = 8;
constexpr int STEP_BUTTONS = 6;

void setToolValues(int32_t a, int32_t b, int32_t c) {
    toolValues[0] = a;
    toolValues[1] = b;
    toolValues[2] = c;
}

void showValueLabels() {
    for (int k = 0; k < 3; ++k) ui::setWidgetCaption(FIRST_TOOL_VALUE_LABEL + k, "", toolValues[k]);
}

int32_t& cameraCoordinate(ViewCamera& cam, int axis) {
    return axis == 0 ? cam.x : (axis == 1 ? cam.y : cam.z);
}

int32_t& cameraAngle(ViewCamera& cam, int axis) {
    return axis == 0 ? cam.pitch : (axis == 1 ? cam.yaw : cam.roll);
}

// The id of the step button being processed, or -1.
int activeStepButton() {
    int slot = ui::registry.currentWidget;
    if (slot < 0 || slot >= ui::MAX_WIDGETS) return -1;
    int id = ui::registry.widgets[slot].id;
    return id >= FIRST_STEP_BUTTON && id < FIRST_STEP_BUTTON + STEP_BUTTONS ? id : -1;
}

// True when a step of the move tool reached an element or camera.
bool stepMove(int mode, int axis, int32_t step) {
    if (mode != MODE_CAMERAS) {
        ToolElement e = currentElement(BONES_BELOW_FLAT);
        if (e.kind == ELEMENT_NONE) return false;
        Vector4 d{axis == 0 ? step : 0, axis == 1 ? step : 0, axis == 2 ? step : 0, 0};
        moveTargets(moveTargetsOf(e), d);
        return true;
    }
    int view = highlightedCamera();
    ViewCamera& cam = session.cameras[view];
    if (session.walkMode) {
        int32_t s = step * WALK_STEP_FACTOR;
        Vector4 v = yawPitchBack({axis == 0 ? s : 0, axis == 1 ? s : 0, axis == 2 ? s : 0, 0}, cam);
        addToCameraPosition(cam, {v.x / WALK_DIVISOR, v.y / WALK_DIVISOR, v.z / WALK_DIVISOR, 0});
    } else {
        cameraCoordinate(cam, axis) = wrapAdd(cameraCoordinate(cam, axis), step);
    }
    backUpCamera(view);
    return true;
}

// Turns the highlighted camera by one step; a camera with a target orbits it.
int32_t stepCameraAngle(int axis, int32_t step) {
    int view = highlightedCamera();
    ViewCamera& cam = session.cameras[view];
    if (cam.targetKind != TARGET_NONE) step *= ORBIT_STEP_FACTOR;
    cameraAngle(cam, axis) = wrapAdd(cameraAngle(cam, axis), step);
    for (int k = 0; k < 3; ++k) cameraAngle(cam, k) = wrapDegrees(cameraAngle(cam, k));
    if (cam.targetKind != TARGET_NONE) orbitCamera(view);
    else backUpCamera(view);
    return step;
}

void updateValuesAfterStep(int mode, int axis, int32_t step) {
    int32_t tool = session.toolState;
    if (mode == MODE_CAMERAS && session.walkMode && tool == TOOL_MOVE) {
        const ViewCamera& cam = session.cameras[highlightedCamera()];
        setToolValues(cam.x, cam.y, cam.z);
    } else {
        toolValues[axis] = wrapAdd(toolValues[axis], step);
    }
    for (int32_t& v : toolValues) {
        if (tool == TOOL_ROTATE) v = wrapDegrees(v);
        if (tool == TOOL_SCALE && v < 0) v = 0;
    }
    showValueLabels();
}

// The object modes' row for the space itself takes no steps.
bool spaceRowHighlighted(int mode) {
    return mode <= 1 && content::store.isSpaceFile && currentListElement() == 0;
}

}  // namespace

void fillToolValues() {
    int32_t tool = session.toolState;
    if (tool == TOOL_ROTATE) {
        if (session.currentMode == MODE_CAMERAS) {
            const ViewCamera& cam = session.cameras[highlightedCamera()];
            setToolValues(cam.pitch, cam.yaw, cam.roll);
        } else {
            setToolValues(0, 0, 0);
        }
    } else if (tool == TOOL_SCALE) {
        setToolValues(FULL_SCALE, FULL_SCALE, FULL_SCALE);
    } else if (tool == TOOL_MOVE) {
        int32_t p[3] = {0, 0, 0};
        elementPosition(currentElement(BONES_BELOW_FLAT), p);
        setToolValues(p[0], p[1], p[2]);
    }
}

void showToolValues() {
    if (session.toolState != TOOL_MOVE && session.toolState != TOOL_ROTATE && session.toolState != TOOL_SCALE)
        return;
    fillToolValues();
    showValueLabels();
}

void stepTool() {
    int id = activeStepButton();
    int mode = session.currentMode;
    int32_t tool = session.toolState;
    if (id < 0 || itemListEmpty() || mode < 0 || (mode > LAST_ELEMENT_MODE && mode != MODE_CAMERAS)) return;
    if (spaceRowHighlighted(mode)) return;
    int32_t step = (id % 2 == 1 ? 1 : -1) * (platform::shiftDown() ? SHIFT_STEP_FACTOR : 1);
    int axis = (id - FIRST_STEP_BUTTON) / 2;
    if (tool == TOOL_MOVE) {
        if (!stepMove(mode, axis, step)) return;
    } else if (tool == TOOL_ROTATE && mode == MODE_CAMERAS) {
        step = stepCameraAngle(axis, step);
    } else if (tool != TOOL_ROTATE && tool != TOOL_SCALE) {
        return;
    }
    updateValuesAfterStep(mode, axis, step);
    runListChanged();
    if (mode == MODE_CAMERAS) markView(highlightedCamera());
    else if (tool == TOOL_MOVE) markBothViews();
}

void applyTool() {
    int mode = session.currentMode;
    int32_t tool = session.toolState;
    if (mode < 0 || mode > LAST_ELEMENT_MODE || itemListEmpty()) return;
    if (tool != TOOL_ROTATE && tool != TOOL_SCALE) return;
    ToolElement e = currentElement(BONES_BELOW_WIRE);
    if (e.kind == ELEMENT_NONE) return;
    bool turns = mode != MODE_SPRITES;
    if (tool == TOOL_ROTATE) {
        if (turns) rotateTargets(turnTargetsOf(e), toolValues[0], toolValues[1], toolValues[2]);
        setToolValues(0, 0, 0);
    } else {
        if (platform::shiftDown()) toolValues[1] = toolValues[2] = toolValues[0];
        if (turns) scaleTargets(turnTargetsOf(e), toolValues);
        setToolValues(FULL_SCALE, FULL_SCALE, FULL_SCALE);
    }
    showValueLabels();
    markBothViews();
}

}  // namespace view
