// Points a view camera gives: the camera of the selected view, and the point a click in a
// view stands for, where corners and bones are placed. The point in front of a camera,
// where new elements go, is view::pointInFrontOfCamera (camera_transform.h).
#pragma once
#include <cstdint>

#include "ui/event_step.h"
#include "view/camera_transform.h"
#include "view/geometry.h"
#include "session/view_session.h"

namespace view {

// The camera of the selected view (the left one when selectedCamera names neither).
const ViewCamera& selectedViewCamera();

// The world point a click in a view stands for: the centre-relative click rounded from
// eighths of a unit (whole units when zoomed out), turned back through the clicked
// view's roll, pitch and yaw (the view transform undone), plus that camera's position.
Vector4 pointAtViewClick(const ui::ViewClick& click);

// The point moved into the world box.
Vector4 clampedToWorld(const Vector4& p);

}  // namespace view
