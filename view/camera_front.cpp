// The point in front of a view camera.
#include "view/camera_front.h"

#include "view/interaction_support.h"
#include "view/turn_math.h"

namespace view {

Vector4 pointInFrontOf(const ViewCamera& camera, int32_t distance) {
    Vector4 d = pitchYawBack({0, 0, distance, 0}, camera);
    return {wrapAdd(camera.x, d.x), wrapAdd(camera.y, d.y), wrapAdd(camera.z, d.z), 0};
}

const ViewCamera& selectedViewCamera() {
    int32_t c = session.selectedCamera;
    return session.cameras[c >= 0 && c < VIEW_COUNT ? c : 0];
}

}  // namespace view
