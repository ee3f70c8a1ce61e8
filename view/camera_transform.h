// The world-to-camera transform of the view being drawn and the two projections onto a
// view. Camera units are eighths of world units; camera space has x to the right, y
// down the screen and z into the screen.
#pragma once
#include <cstdint>

#include "view/geometry.h"
#include "view/turn_math.h"
#include "session/view_session.h"

namespace view {

constexpr int32_t CAMERA_UNITS_PER_WORLD_UNIT = 8;
constexpr int32_t FOCAL_LENGTH = 512;  // camera units
constexpr int32_t ORTHO_ZOOM_DIVISOR = 8;
constexpr int32_t FULL_TURN = 360;

struct ScreenPoint {
    int32_t x, y;
};

// The camera the transform uses now.
extern ViewCamera currentCamera;

// Copies the position; each angle only when it lies in 0..360.
void setCamera(int32_t x, int32_t y, int32_t z, int32_t pitch, int32_t yaw, int32_t roll);
void setCamera(const ViewCamera& camera);

// Writes x, y, z of the camera-space point into result; its fourth word stays.
void worldToCamera(const Vector4& point, Vector4& result);
Vector4 worldToCamera(int32_t x, int32_t y, int32_t z);

// Projections of a camera-space point in a view of width w and height h (the centre is
// w / 2, h / 2). The perspective one expects z >= 0; it is inline, as the textured quads
// project four corners each.
inline int32_t perspectiveCoordinate(int32_t value, int32_t z) {  // value x 512 / (z + 512)
    // Widened: z + 512 never wraps and the quotient's magnitude stays within value's.
    // Points behind the camera are never projected; a divisor below 1 is kept at 1.
    int64_t divisor = static_cast<int64_t>(z) + FOCAL_LENGTH;
    if (divisor < 1) divisor = 1;
    // |value x 512| < 2^40 and the divisor are exact doubles, and the rounded quotient
    // truncates to the integer quotient below 2^53; cheaper than a 64-bit division.
    return static_cast<int32_t>(static_cast<double>(static_cast<int64_t>(value) * FOCAL_LENGTH) /
                                static_cast<double>(divisor));
}

inline ScreenPoint projectPerspective(const Vector4& p, int32_t w, int32_t h) {
    return {wrapAdd(perspectiveCoordinate(p.x, p.z), w / 2), wrapAdd(perspectiveCoordinate(p.y, p.z), h / 2)};
}

ScreenPoint projectOrthographic(const Vector4& p, int32_t w, int32_t h, bool zoomOut);

// The inverse of the camera's turns: a direction given in the camera's own axes (x right,
// y down, z ahead, in world units) turned into the world, back through roll, pitch and
// yaw in that order.
Vector4 cameraDirectionToWorld(const ViewCamera& camera, const Vector4& direction);
// Where new elements go: this far in front of the camera, in world units.
constexpr int32_t IN_FRONT_DISTANCE = 64;

// The point `distance` world units straight ahead of the camera: it projects to the
// centre of the camera's view. Computed in 64 bits and saturated to int32, so a camera
// far outside the world gives a point far outside it.
Vector4 pointInFrontOfCamera(const ViewCamera& camera, int32_t distance = IN_FRONT_DISTANCE);

}  // namespace view
