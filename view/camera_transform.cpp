// The current camera, the world-to-camera transform and the projections.
#include "view/camera_transform.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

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

// The rotation steps of the transform, as turnDifference and turnSum give them, in
// double precision where that is exact enough. For |a|, |b| < 2^29 both products are
// exact doubles; their sum s is rounded once and err, found by the exact two-sum, is what
// rounding dropped (s + err is the exact sum). When s is no integer, the integers nearest
// to it are at least one unit of its last place away, more than |err|, so the exact sum
// and its extended-precision rounding lie between the same two integers and truncate
// alike. An integer s with err 0 is exact. An integer s with err != 0 truncates to s or to
// its neighbour toward zero, by the side of s on which the extended-precision rounding
// of s + err falls. Built only where double arithmetic is rounded to double at every step
// (SSE2, not the x87 unit, whose excess precision breaks the two-sum) and the compiler
// cannot fuse a product into the sum.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2_MATH__) && !defined(__FMA__) && \
    !defined(__FP_FAST_FMA)
constexpr int32_t EXACT_PRODUCT_LIMIT = 1 << 29;

static inline bool smallFactor(int32_t v) {
    return v > -EXACT_PRODUCT_LIMIT && v < EXACT_PRODUCT_LIMIT;
}

static inline int32_t truncatedSum(double p, double q) {
    double s = p + q;
    double qPart = s - p;
    double err = (p - (s - qPart)) + (q - qPart);
    int64_t k = static_cast<int64_t>(s);
    if (static_cast<double>(k) != s || err == 0.0) return static_cast<int32_t>(k);
    long double rounded = static_cast<long double>(s) + static_cast<long double>(err);
    if (rounded < s && s > 0) --k;
    if (rounded > s && s < 0) ++k;
    return static_cast<int32_t>(k);
}

static inline int32_t rotateDifference(int32_t a, float ta, int32_t b, float tb) {
    if (!smallFactor(a) || !smallFactor(b)) return turnDifference(a, ta, b, tb);
    return truncatedSum(static_cast<double>(a) * ta, -(static_cast<double>(b) * tb));
}

static inline int32_t rotateSum(int32_t a, float ta, int32_t b, float tb) {
    if (!smallFactor(a) || !smallFactor(b)) return turnSum(a, ta, b, tb);
    return truncatedSum(static_cast<double>(a) * ta, static_cast<double>(b) * tb);
}
#else
static inline int32_t rotateDifference(int32_t a, float ta, int32_t b, float tb) {
    return turnDifference(a, ta, b, tb);
}

static inline int32_t rotateSum(int32_t a, float ta, int32_t b, float tb) {
    return turnSum(a, ta, b, tb);
}
#endif

// One turn of the transform: difference = trunc(a cos - b sin), sum = trunc(a sin + b cos).
// At an angle whose table entries are exactly sin 0 and cos 1 (angle 0) the turn is the
// identity: a x 1 and b x 0 are exact in both the double and the extended formulas, the
// other product is +-0, and the sum of an integer and +-0 is that integer with no
// rounding error, so difference = a and sum = b for every a and b.
static inline void turn(int32_t a, int32_t b, int32_t angle, int32_t& difference, int32_t& sum) {
    const float sine = gfx::sinTable[angle], cosine = gfx::cosTable[angle];
    if (sine == 0.0f && cosine == 1.0f) {
        difference = a;
        sum = b;
        return;
    }
    difference = rotateDifference(a, cosine, b, sine);
    sum = rotateSum(a, sine, b, cosine);
}

void worldToCamera(const Vector4& point, Vector4& result) {
    const ViewCamera& c = currentCamera;
    int32_t dx = wrapMul(wrapSub(point.x, c.x), CAMERA_UNITS_PER_WORLD_UNIT);
    int32_t dy = wrapMul(wrapSub(point.y, c.y), CAMERA_UNITS_PER_WORLD_UNIT);
    int32_t dz = wrapMul(wrapSub(point.z, c.z), CAMERA_UNITS_PER_WORLD_UNIT);
    int32_t x1 = 0, z1 = 0, y2 = 0;
    turn(dx, dz, tableAngle(c.yaw), x1, z1);
    turn(z1, dy, tableAngle(c.pitch), result.z, y2);
    turn(x1, y2, tableAngle(c.roll), result.x, result.y);
}

Vector4 worldToCamera(int32_t x, int32_t y, int32_t z) {
    Vector4 result{0, 0, 0, 0};
    worldToCamera(Vector4{x, y, z, 0}, result);
    return result;
}

ScreenPoint projectOrthographic(const Vector4& p, int32_t w, int32_t h, bool zoomOut) {
    if (zoomOut) {
        return {wrapAdd(p.x / ORTHO_ZOOM_DIVISOR, w / 2), wrapAdd(p.y / ORTHO_ZOOM_DIVISOR, h / 2)};
    }
    return {wrapAdd(p.x, w / 2), wrapAdd(p.y, h / 2)};
}

static Vector4 turnBack(const Vector4& v, int32_t angle, int axis) {
    if (angle == 0) return v;
    int32_t back = FULL_TURN - angle;
    return rotateVector(v, axis == 0 ? back : 0, axis == 1 ? back : 0, axis == 2 ? back : 0);
}

Vector4 cameraDirectionToWorld(const ViewCamera& camera, const Vector4& direction) {
    Vector4 v = turnBack(direction, tableAngle(camera.roll), 2);
    v = turnBack(v, tableAngle(camera.pitch), 0);
    return turnBack(v, tableAngle(camera.yaw), 1);
}

constexpr int FIXED_SHIFT = 16;
constexpr int64_t FIXED_HALF = int64_t{1} << (FIXED_SHIFT - 1);

static int32_t saturatedSum(int32_t a, int64_t b) {
    int64_t s = static_cast<int64_t>(a) + b;
    if (s > INT32_MAX) return INT32_MAX;
    if (s < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(s);
}

// A 16.16 coordinate rounded to the nearest whole unit, halves away from zero.
static int64_t roundedFixed(int32_t v) {
    int64_t magnitude = (std::abs(static_cast<int64_t>(v)) + FIXED_HALF) >> FIXED_SHIFT;
    return v < 0 ? -magnitude : magnitude;
}

// How far from the view's centre a point shows, in pixels, seen by the current camera.
static int64_t centreMiss(const Vector4& point) {
    Vector4 p{0, 0, 0, 0};
    worldToCamera(point, p);
    if (p.z < 0) return INT64_MAX;
    return std::abs(int64_t{perspectiveCoordinate(p.x, p.z)}) + std::abs(int64_t{perspectiveCoordinate(p.y, p.z)});
}

Vector4 pointInFrontOfCamera(const ViewCamera& camera, int32_t distance) {
    // Turned in 16.16 fixed point and rounded, then moved by at most one unit per axis to
    // the neighbour that the renderer shows nearest to the view's centre.
    int32_t fixed = static_cast<int32_t>(std::clamp<int64_t>(int64_t{distance} << FIXED_SHIFT, INT32_MIN, INT32_MAX));
    Vector4 d = cameraDirectionToWorld(camera, Vector4{0, 0, fixed, 0});
    Vector4 best{saturatedSum(camera.x, roundedFixed(d.x)), saturatedSum(camera.y, roundedFixed(d.y)),
                 saturatedSum(camera.z, roundedFixed(d.z)), 0};
    ViewCamera saved = currentCamera;
    setCamera(camera);
    const Vector4 rounded = best;
    int64_t bestMiss = centreMiss(best);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dz = -1; dz <= 1; ++dz) {
                Vector4 c{saturatedSum(rounded.x, dx), saturatedSum(rounded.y, dy), saturatedSum(rounded.z, dz), 0};
                int64_t miss = centreMiss(c);
                if (miss < bestMiss) bestMiss = miss, best = c;
            }
    currentCamera = saved;
    return best;
}

}  // namespace view
