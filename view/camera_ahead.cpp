// The point in front of a view camera.
#include "view/camera_ahead.h"

#include <algorithm>
#include <cstdint>

#include "view/interaction_support.h"
#include "view/turn_math.h"

namespace view {

namespace {

// The offset is turned in 16.16 fixed point and rounded to whole units, so that the
// point lies within half a unit of the camera's line of sight; turned in whole units,
// each turn's truncation could take it a unit off, four pixels at 64 units.
constexpr int FRACTION_BITS = 16;
constexpr int64_t HALF_UNIT = int64_t{1} << (FRACTION_BITS - 1);
constexpr int64_t FIXED_DISTANCE_LIMIT = INT32_MAX / 2;  // the turns stay within 32 bits

int32_t roundedUnits(int32_t fixed) {
    int64_t v = fixed;
    return static_cast<int32_t>((v >= 0 ? v + HALF_UNIT : v - HALF_UNIT) / (int64_t{1} << FRACTION_BITS));
}

}  // namespace

Vector4 pointAheadOfCamera(const ViewCamera& camera, int32_t distance) {
    // The angles index the sine tables; a camera record written from outside may hold
    // any value, so they are wrapped into a whole turn first.
    ViewCamera turned = camera;
    turned.pitch = wrapDegrees(camera.pitch);
    turned.yaw = wrapDegrees(camera.yaw);
    int32_t fixedDistance = static_cast<int32_t>(std::clamp<int64_t>(
        int64_t{distance} << FRACTION_BITS, -FIXED_DISTANCE_LIMIT, FIXED_DISTANCE_LIMIT));
    Vector4 offset = pitchYawBack(Vector4{0, 0, fixedDistance, 0}, turned);
    return Vector4{wrapAdd(roundedUnits(offset.x), camera.x), wrapAdd(roundedUnits(offset.y), camera.y),
                   wrapAdd(roundedUnits(offset.z), camera.z), 0};
}

}  // namespace view
