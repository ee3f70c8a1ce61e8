// The point a given distance in front of a view camera: where new elements are placed.
#pragma once
#include <cstdint>

#include "view/geometry.h"
#include "session/view_session.h"

namespace view {

constexpr int32_t PLACING_DISTANCE = 64;  // new elements appear this far in front

// The offset (0, 0, distance) turned back through the camera's pitch, then its yaw, plus
// the camera position: the inverse of the view transform, so the point projects to the
// centre of that camera's view. Sums past 32 bits wrap.
Vector4 pointInFrontOf(const ViewCamera& camera, int32_t distance = PLACING_DISTANCE);

// The camera of the selected view (the left one when selectedCamera names neither).
const ViewCamera& selectedViewCamera();

}  // namespace view
