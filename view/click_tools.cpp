// The tools' clicks in a view: the move tool moves the current element in the clicked
// view's screen plane, the rotate tool turns it about its pivot by angles from the
// click, and the scale tool scales it about its pivot by percentages from the click.
#include "platform/input.h"
#include "ui/event_step.h"
#include "view/interaction.h"
#include "view/interaction_support.h"
#include "view/tool_targets.h"
#include "view/turn_math.h"
#include "session/view_session.h"

namespace view {
namespace {

constexpr int32_t MOVE_CLICK_DIVISOR = 8;    // a click moves by eighths of its pixels
constexpr int32_t ROTATE_CLICK_DIVISOR = 4;  // a quarter of a degree per pixel
constexpr int32_t SCALE_HALF_VIEW = 158;     // pixels from the centre to the edge
constexpr int32_t SCALE_AT_CENTRE = 200;     // percent at the view centre
constexpr int MODE_SPRITES = 2, LAST_ELEMENT_MODE = 4, MODE_CAMERAS = 8;

int clickedView() { return ui::viewClick.leftView ? 0 : 1; }

// True when the click is the tool's to handle; a click while corners are being placed
// places one instead.
bool toolTakesClick() {
    if (itemListEmpty()) return false;
    if (!session.placingVertex) return true;
    placeVertexAtClick();
    return false;
}

bool turnsElements(int mode) { return mode >= 0 && mode <= LAST_ELEMENT_MODE && mode != MODE_SPRITES; }

void finishClick() {
    markBothViews();
    runListChanged();
    toolPause(CLICK_PAUSE_MS);
}

}  // namespace

void moveByClick() {
    if (!toolTakesClick()) return;
    int mode = session.currentMode;
    int view = clickedView();
    ViewCamera& cam = session.cameras[view];
    Vector4 d{ui::viewClick.centreX / MOVE_CLICK_DIVISOR, ui::viewClick.centreY / MOVE_CLICK_DIVISOR, 0, 0};
    d = yawPitchBack(d, cam);
    if (mode == MODE_CAMERAS) {
        addToCameraPosition(cam, d);
        backUpCamera(highlightedCamera());
    } else {
        ToolElement e = currentElement(BONES_BELOW_FLAT);
        if (e.kind == ELEMENT_NONE || e.kind == ELEMENT_CAMERA) return;
        moveTargets(moveTargetsOf(e), d);
    }
    showToolValues();
    runListChanged();
    if (mode == MODE_CAMERAS) markView(view);
    else markBothViews();
    toolPause(CLICK_PAUSE_MS);
}

void rotateByClick() {
    if (!toolTakesClick()) return;
    int mode = session.currentMode;
    ViewCamera& cam = session.cameras[clickedView()];
    Vector4 a{ui::viewClick.centreX / ROTATE_CLICK_DIVISOR, ui::viewClick.centreY / ROTATE_CLICK_DIVISOR, 0, 0};
    if (mode != MODE_CAMERAS) a = rotateVector(a, cam.pitch, cam.yaw, cam.roll);
    a = {wrapDegrees(a.x), wrapDegrees(a.y), wrapDegrees(a.z), 0};
    if (mode == MODE_CAMERAS) {
        cam.pitch = wrapDegrees(wrapAdd(cam.pitch, a.x));
        cam.yaw = wrapDegrees(wrapAdd(cam.yaw, a.y));
        toolValues[0] = cam.pitch;
        toolValues[1] = cam.yaw;
        toolValues[2] = cam.roll;
        for (int k = 0; k < 3; ++k) ui::setWidgetCaption(FIRST_TOOL_VALUE_LABEL + k, "", toolValues[k]);
        backUpCamera(highlightedCamera());
    } else {
        if (!turnsElements(mode)) return;
        ToolElement e = currentElement(BONES_BELOW_WIRE);
        if (e.kind == ELEMENT_NONE) return;
        rotateTargets(turnTargetsOf(e), a.x, a.y, a.z);
    }
    finishClick();
}

void scaleByClick() {
    if (!toolTakesClick()) return;
    if (!turnsElements(session.currentMode)) return;
    ToolElement e = currentElement(BONES_BELOW_FLAT);
    if (e.kind == ELEMENT_NONE) return;
    Vector4 v;
    if (platform::shiftDown()) {
        int32_t x = ui::viewClick.localX;
        v = {x, x, x, 0};
    } else {
        const ViewCamera& cam = session.cameras[clickedView()];
        v = rotateVector({ui::viewClick.centreX, ui::viewClick.centreY, 0, 0}, cam.pitch, cam.yaw, cam.roll);
        v = {v.x + SCALE_HALF_VIEW, v.y + SCALE_HALF_VIEW, v.z + SCALE_HALF_VIEW, 0};
        if (v.x < 0) v.x = 0;
        if (v.y < 0) v.y = 0;
        if (v.z < 0) v.z = 0;
    }
    const int32_t percent[3] = {v.x * SCALE_AT_CENTRE / SCALE_HALF_VIEW, v.y * SCALE_AT_CENTRE / SCALE_HALF_VIEW,
                                v.z * SCALE_AT_CENTRE / SCALE_HALF_VIEW};
    scaleTargets(turnTargetsOf(e), percent);
    finishClick();
}

}  // namespace view
