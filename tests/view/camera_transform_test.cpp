// The world-to-camera transform with its extended-precision truncations, the camera
// angle guard and the two projections.
#include <gtest/gtest.h>

#include "gfxutil/gfxutil.h"
#include "view/camera_transform.h"
#include "view/turn_math.h"

#include <cmath>
#include <random>

namespace {

// Checks the integer results of the world-to-camera transform, the angle guard of setCamera, both
// projections and the fast truncation behind them. setCamera stores a current camera that
// worldToCamera then reads, so every transform check sets the camera first, and the sine tables
// must be filled before that. Fixed rows pin down known values, while the random tests compare the
// quick paths with a plain conversion or with the step-by-step turns.
struct TransformRow {
    const char* name;
    view::ViewCamera camera;
    int32_t x, y, z;
    int32_t ex, ey, ez;
};

// Expected values follow from the tables: cos 90 and sin 180 are tiny non-zero values,
// which the extended-precision products keep, so 8 - tiny truncates to 7.
const TransformRow TRANSFORM_ROWS[] = {
    {"no turn", {0, 0, 0, 0, 0, 0, 0, 0}, 1, 2, 3, 8, 16, 24},
    {"camera offset", {10, 20, 30, 0, 0, 0, 0, 0}, 11, 22, 33, 8, 16, 24},
    {"yaw 90", {0, 0, 0, 0, 90, 0, 0, 0}, 1, 2, 3, -24, 16, 7},
    {"yaw 180, behind", {0, 0, 0, 0, 180, 0, 0, 0}, 1, 2, 3, -8, 16, -23},
    {"pitch 90", {0, 0, 0, 90, 0, 0, 0, 0}, 1, 2, 3, 8, 23, -16},
    {"roll 30", {0, 0, 0, 0, 0, 30, 0, 0}, 1, 2, 3, -1, 17, 24},
    {"32-bit wrap", {0, 0, 0, 0, 0, 0, 0, 0}, 268435456, 0, 0, -2147483647 - 1, 0, 0},
};

}  // namespace

// World offsets are scaled by 8 before turning. For roll 30 the point (1, 2, 3) becomes (8, 16,
// 24); x is 8 * 0.866 - 16 * 0.5 = -1.07, cut to -1, and y is 4 + 13.86 = 17.86, cut to 17. In the
// wrap row 268435456 * 8 is 2^31, which turns into the lowest int32.
TEST(CameraTransform, TableOfPointsAndCameras) {
    gfx::fillSineTables();
    for (const TransformRow& row : TRANSFORM_ROWS) {
        SCOPED_TRACE(row.name);
        view::setCamera(row.camera);
        // The fourth words differ, 99 going in and 1234 in the result, so copying the input's word
        // would be noticed.
        view::Vector4 result{0, 0, 0, 1234};
        view::worldToCamera(view::Vector4{row.x, row.y, row.z, 99}, result);
        EXPECT_EQ(result.x, row.ex);
        EXPECT_EQ(result.y, row.ey);
        EXPECT_EQ(result.z, row.ez);
        EXPECT_EQ(result.w, 1234);  // the fourth word of the result stays
    }
}

// Each angle is checked on its own: 361 and -1 are refused while 360 is still accepted, and the
// position is taken over even when an angle is not.
TEST(CameraTransform, AnglesOutsideTheTableKeepThePreviousOnes) {
    view::setCamera(1, 2, 3, 10, 20, 30);
    view::setCamera(4, 5, 6, 361, -1, 360);
    EXPECT_EQ(view::currentCamera.x, 4);
    EXPECT_EQ(view::currentCamera.z, 6);
    EXPECT_EQ(view::currentCamera.pitch, 10);
    EXPECT_EQ(view::currentCamera.yaw, 20);
    EXPECT_EQ(view::currentCamera.roll, 360);
}

// Half of 317 is cut to 158, the centre added to each result. A depth of 0 is valid input for the
// perspective: x = -3 then lands 3 pixels left of the centre.
TEST(CameraTransform, Projections) {
    const int w = 317, h = 317;
    view::ScreenPoint p = view::projectPerspective({512, -512, 512, 0}, w, h);
    EXPECT_EQ(p.x, 256 + 158);
    EXPECT_EQ(p.y, -256 + 158);
    p = view::projectPerspective({-3, 3, 0, 0}, w, h);  // truncation toward zero
    EXPECT_EQ(p.x, 155);
    EXPECT_EQ(p.y, 161);
    p = view::projectPerspective({100, 0, 1000000, 0}, w, h);
    EXPECT_EQ(p.x, 158);
    // The last argument chooses the scale: without it a camera unit is one pixel, so -17 gives
    // 141; with it eight units share a pixel, so 20 / 8 = 2 gives 160.
    p = view::projectOrthographic({-17, 20, 5, 0}, w, h, false);
    EXPECT_EQ(p.x, 141);
    EXPECT_EQ(p.y, 178);
    p = view::projectOrthographic({-17, 20, 5, 0}, w, h, true);
    EXPECT_EQ(p.x, 156);  // -17 / 8 = -2
    EXPECT_EQ(p.y, 160);
}

TEST(CameraTransform, FastTruncationCutsTowardZeroLikeAConversion) {
    // The values just off 8 and -24 need extended precision, since a double would round them to
    // the whole number. -2^63 is the lowest int64; 2^63 itself would not fit, so the upper edge
    // stays below it.
    const long double edges[] = {0.0L, -0.0L, 0.5L, -0.5L, 1.5L, -1.5L, 2.5L, -2.5L,
                                 8.0L - 8.4e-18L, -24.0L + 3.3e-17L, 0x1p62L + 1, -0x1p62L - 1,
                                 0x1p63L - 4096, -0x1p63L};
    for (long double v : edges) {
        SCOPED_TRACE(static_cast<double>(v));
        EXPECT_EQ(view::truncToInt64(v), static_cast<int64_t>(v));
    }
    std::mt19937_64 rng(3);
    for (int i = 0; i < 200000; ++i) {
        int32_t a = static_cast<int32_t>(rng()), b = static_cast<int32_t>(rng());
        float ta = static_cast<float>(static_cast<int64_t>(rng() % 2000001) - 1000000) / 999983.0f;
        // Every seventh round uses a tiny factor, so the second product is at most about 7.5e-10
        // and hardly shifts the first.
        float tb = i % 7 == 0 ? 3.5e-19f : static_cast<float>(static_cast<int64_t>(rng() % 2000001) - 1000000) / 999983.0f;
        long double v = static_cast<long double>(a) * ta - static_cast<long double>(b) * tb;
        ASSERT_EQ(view::truncToInt64(v), static_cast<int64_t>(v)) << i;
    }
}

namespace {

// Transforms random points seen from random cameras, coordinates within +-largeLimit
// every fourth time (one in four near the world, one in four anywhere in int32), and
// checks each against the integers of the extended products. With zeroAngles each angle
// is 0 half of the time, so that every mix of turns the transform skips occurs.
void expectExtendedPrecisionSteps(uint64_t seed, int count, int64_t largeLimit, bool zeroAngles) {
    gfx::fillSineTables();
    const float* s = gfx::sinTable;
    const float* k = gfx::cosTable;
    std::mt19937_64 rng(seed);
    const int64_t limits[] = {600, 1 << 20, largeLimit, 0};  // 0: any int32
    for (int i = 0; i < count; ++i) {
        int64_t lim = limits[i % 4];
        auto value = [&]() {
            return lim ? static_cast<int32_t>(static_cast<int64_t>(rng() % (2 * lim + 1)) - lim)
                       : static_cast<int32_t>(rng());
        };
        auto angle = [&]() { return zeroAngles && rng() % 2 ? 0 : static_cast<int32_t>(rng() % 361); };
        view::ViewCamera c{value(), value(), value(), angle(), angle(), angle(), 0, 0};
        view::setCamera(c);
        int32_t x = value(), y = value(), z = value();
        view::Vector4 r = view::worldToCamera(x, y, z);
        int32_t dx = view::wrapMul(view::wrapSub(x, c.x), 8);
        int32_t dy = view::wrapMul(view::wrapSub(y, c.y), 8);
        int32_t dz = view::wrapMul(view::wrapSub(z, c.z), 8);
        int32_t x1 = view::turnDifference(dx, k[c.yaw], dz, s[c.yaw]);
        int32_t z1 = view::turnSum(dx, s[c.yaw], dz, k[c.yaw]);
        int32_t z2 = view::turnDifference(z1, k[c.pitch], dy, s[c.pitch]);
        int32_t y2 = view::turnSum(z1, s[c.pitch], dy, k[c.pitch]);
        ASSERT_EQ(r.z, z2) << i;
        ASSERT_EQ(r.x, view::turnDifference(x1, k[c.roll], y2, s[c.roll])) << i;
        ASSERT_EQ(r.y, view::turnSum(x1, s[c.roll], y2, k[c.roll])) << i;
    }
}

}  // namespace

// The transform's double-precision shortcut must give the integers of the extended
// products for any camera and point, near the world and far from it.
TEST(CameraTransform, MatchesTheExtendedPrecisionStepsEverywhere) {
    expectExtendedPrecisionSteps(11, 400000, 1 << 26, false);
}

// A turn by angle 0 is skipped by the transform: it must give what the extended products
// give, for points near the world and far from it (both precision paths).
TEST(CameraTransform, TurnsByAngleZeroMatchTheExtendedPrecisionSteps) {
    expectExtendedPrecisionSteps(17, 200000, 1 << 29, true);
}
