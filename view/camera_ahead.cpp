// The point in front of a view camera.
#include "view/camera_ahead.h"

#include "view/interaction_support.h"
#include "view/turn_math.h"

namespace view {

Vector4 pointAheadOfCamera(const ViewCamera& camera, int32_t distance) {
    // The angles index the sine tables; a camera record written from outside may hold
    // any value, so they are wrapped into a whole turn first.
    ViewCamera turned = camera;
    turned.pitch = wrapDegrees(camera.pitch);
    turned.yaw = wrapDegrees(camera.yaw);
    Vector4 offset = pitchYawBack(Vector4{0, 0, distance, 0}, turned);
    return Vector4{wrapAdd(offset.x, camera.x), wrapAdd(offset.y, camera.y),
                   wrapAdd(offset.z, camera.z), 0};
}

}  // namespace view
