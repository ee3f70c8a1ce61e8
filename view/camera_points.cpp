// The points in front of a view camera and under a click in a view.
#include "view/camera_points.h"

#include <cmath>

#include "content/content_store.h"
#include "view/camera_transform.h"
#include "view/interaction_support.h"
#include "view/turn_math.h"

namespace view {
namespace {

constexpr int32_t CLICK_ROUNDING = 4;  // half of the eighths a click is counted in
constexpr double DEGREE = 3.14159265358979323846 / 180.0;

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

Vector4 pointInFrontOfCamera(const ViewCamera& camera, int32_t distance) {
    // Turned in double precision and rounded once, so the point lies within half a world
    // unit of the camera's line of sight.
    double pitch = (camera.pitch % FULL_TURN) * DEGREE;
    double yaw = (camera.yaw % FULL_TURN) * DEGREE;
    double y = -distance * std::sin(pitch);
    double z = distance * std::cos(pitch);
    double x = z * std::sin(yaw);
    z = z * std::cos(yaw);
    Vector4 offset{static_cast<int32_t>(std::llround(x)), static_cast<int32_t>(std::llround(y)),
                   static_cast<int32_t>(std::llround(z)), 0};
    return plusCamera(offset, camera);
}

const ViewCamera& selectedViewCamera() {
    int32_t c = session.selectedCamera;
    return session.cameras[c >= 0 && c < VIEW_COUNT ? c : 0];
}

Vector4 pointAtViewClick(const ui::ViewClick& click) {
    const ViewCamera& cam = session.cameras[click.leftView ? 0 : 1];
    Vector4 o{clickOffset(click.centreX), clickOffset(click.centreY), 0, 0};
    o = zTurnBack(o, cam.roll);
    o = yawPitchBack(o, cam);
    return plusCamera(o, cam);
}

Vector4 clampedToWorld(const Vector4& p) {
    return {content::clampWorldX(p.x), content::clampWorldY(p.y), content::clampWorldZ(p.z), p.w};
}

}  // namespace view
