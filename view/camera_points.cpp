// The selected view's camera and the point under a click in a view.
#include "view/camera_points.h"

#include "content/content_store.h"
#include "view/camera_transform.h"
#include "view/interaction_support.h"
#include "view/turn_math.h"

namespace view {
namespace {

constexpr int32_t CLICK_ROUNDING = 4;  // half of the eighths a click is counted in

// A click coordinate rounded away from the centre to world units.
int32_t clickOffset(int32_t c) {
    int32_t s = c > 0 ? 1 : -1;
    int32_t rounded = c + CLICK_ROUNDING * s;
    return session.orthoZoomOut ? rounded : rounded / CAMERA_UNITS_PER_WORLD_UNIT;
}

Vector4 plusCamera(const Vector4& o, const ViewCamera& cam) {
    return {wrapAdd(o.x, cam.x), wrapAdd(o.y, cam.y), wrapAdd(o.z, cam.z), o.w};
}

}  // namespace

const ViewCamera& selectedViewCamera() {
    int32_t c = session.selectedCamera;
    return session.cameras[c >= 0 && c < VIEW_COUNT ? c : 0];
}

Vector4 pointAtViewClick(const ui::ViewClick& click) {
    const ViewCamera& cam = session.cameras[click.leftView ? 0 : 1];
    Vector4 o{clickOffset(click.centreX), clickOffset(click.centreY), 0, 0};
    o = zTurnBack(o, cam.roll);
    o = pitchYawBack(o, cam);
    return plusCamera(o, cam);
}

Vector4 clampedToWorld(const Vector4& p) {
    return {content::clampWorldX(p.x), content::clampWorldY(p.y), content::clampWorldZ(p.z), p.w};
}

}  // namespace view
