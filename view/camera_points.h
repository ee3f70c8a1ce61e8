// Points a view camera gives: the point a fixed distance in front of it, where new
// objects and bones go, and the point a click in a view stands for, where corners and
// bones are placed.
#pragma once
#include <cstdint>

#include "ui/event_step.h"
#include "view/geometry.h"
#include "session/view_session.h"

namespace view {

constexpr int32_t IN_FRONT_DISTANCE = 64;  // world units

// The camera-space point (0, 0, distance) taken back into the world: turned back
// through the camera's pitch, then its yaw, plus its position. It projects to the centre
// of the camera's view.
Vector4 pointInFrontOfCamera(const ViewCamera& camera, int32_t distance = IN_FRONT_DISTANCE);

// The camera of the selected view (the left one when selectedCamera names neither).
const ViewCamera& selectedViewCamera();

// The world point a click in a view stands for: the centre-relative click rounded from
// eighths of a unit (whole units when zoomed out), turned back through the clicked
// view's roll, yaw and pitch, plus that camera's position.
Vector4 pointAtViewClick(const ui::ViewClick& click);

// The point moved into the world box.
Vector4 clampedToWorld(const Vector4& p);

}  // namespace view
