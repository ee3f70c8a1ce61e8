// The current camera, the world-to-camera transform and the projections.
#include "view/camera_transform.h"

#include "gfxutil/gfxutil.h"
#include "view/turn_math.h"

namespace view {

ViewCamera currentCamera;

static bool isTableAngle(int32_t angle) {
    return angle >= 0 && angle <= FULL_TURN;
}

// The camera's angle as a table index; setCamera keeps them in range, this guards a
// camera record written directly.
static int32_t tableAngle(int32_t angle) {
    return isTableAngle(angle) ? angle : 0;
}

void setCamera(int32_t x, int32_t y, int32_t z, int32_t pitch, int32_t yaw, int32_t roll) {
    currentCamera.x = x;
    currentCamera.y = y;
    currentCamera.z = z;
    if (isTableAngle(pitch)) currentCamera.pitch = pitch;
    if (isTableAngle(yaw)) currentCamera.yaw = yaw;
    if (isTableAngle(roll)) currentCamera.roll = roll;
}

void setCamera(const ViewCamera& camera) {
    setCamera(camera.x, camera.y, camera.z, camera.pitch, camera.yaw, camera.roll);
}

void worldToCamera(const Vector4& point, Vector4& result) {
    const ViewCamera& c = currentCamera;
    const float* s = gfx::sinTable;
    const float* k = gfx::cosTable;
    const int32_t yaw = tableAngle(c.yaw);
    const int32_t pitch = tableAngle(c.pitch);
    const int32_t roll = tableAngle(c.roll);
    int32_t dx = wrapMul(wrapSub(point.x, c.x), CAMERA_UNITS_PER_WORLD_UNIT);
    int32_t dy = wrapMul(wrapSub(point.y, c.y), CAMERA_UNITS_PER_WORLD_UNIT);
    int32_t dz = wrapMul(wrapSub(point.z, c.z), CAMERA_UNITS_PER_WORLD_UNIT);
    int32_t x1 = turnDifference(dx, k[yaw], dz, s[yaw]);
    int32_t z1 = turnSum(dx, s[yaw], dz, k[yaw]);
    int32_t z2 = turnDifference(z1, k[pitch], dy, s[pitch]);
    int32_t y2 = turnSum(z1, s[pitch], dy, k[pitch]);
    result.x = turnDifference(x1, k[roll], y2, s[roll]);
    result.y = turnSum(x1, s[roll], y2, k[roll]);
    result.z = z2;
}

Vector4 worldToCamera(int32_t x, int32_t y, int32_t z) {
    Vector4 result{0, 0, 0, 0};
    worldToCamera(Vector4{x, y, z, 0}, result);
    return result;
}

int32_t perspectiveCoordinate(int32_t value, int32_t z) {
    // Widened: z + 512 never wraps and the quotient's magnitude stays within value's.
    // Points behind the camera are never projected; a divisor below 1 is kept at 1.
    int64_t divisor = static_cast<int64_t>(z) + FOCAL_LENGTH;
    if (divisor < 1) divisor = 1;
    return static_cast<int32_t>(static_cast<int64_t>(value) * FOCAL_LENGTH / divisor);
}

ScreenPoint projectPerspective(const Vector4& p, int32_t w, int32_t h) {
    return {wrapAdd(perspectiveCoordinate(p.x, p.z), w / 2),
            wrapAdd(perspectiveCoordinate(p.y, p.z), h / 2)};
}

ScreenPoint projectOrthographic(const Vector4& p, int32_t w, int32_t h, bool zoomOut) {
    if (zoomOut) {
        return {wrapAdd(p.x / ORTHO_ZOOM_DIVISOR, w / 2), wrapAdd(p.y / ORTHO_ZOOM_DIVISOR, h / 2)};
    }
    return {wrapAdd(p.x, w / 2), wrapAdd(p.y, h / 2)};
}

}  // namespace view
