// The point a given distance in front of a view camera: where new elements are placed so
// that they appear in the middle of that camera's view.
#pragma once
#include <cstdint>

#include "session/view_session.h"
#include "view/geometry.h"

namespace view {

// The offset (0, 0, distance) turned back through the camera's pitch and then its yaw
// (the inverse of the view transform, which turns by yaw first), plus the camera
// position. The fourth word is 0.
Vector4 pointAheadOfCamera(const ViewCamera& camera, int32_t distance);

}  // namespace view
