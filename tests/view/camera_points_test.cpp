// The point in front of a camera: it projects to the centre of that camera's view at the
// placing distance, whatever the camera's turn.
#include <cstdlib>

#include "view/camera_points.h"
#include "view/camera_transform.h"
#include "view_fixture.h"

namespace {

TEST(CameraPoints, PointProjectsToTheViewCentre) {
    viewtest::setUpViewWorld();
    const view::ViewCamera cameras[] = {
        {0, 0, 0, 0, 0, 0, 0, 0},        {10, -20, 30, 0, 90, 0, 0, 0},  {5, 5, 5, 45, 0, 0, 0, 0},
        {-100, 40, 7, 330, 210, 0, 0, 0}, {0, 0, 0, 90, 135, 0, 0, 0},    {300, -200, 400, 17, 359, 0, 0, 0},
    };
    for (const view::ViewCamera& c : cameras) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " yaw " << c.yaw);
        view::Vector4 p = view::pointInFrontOfCamera(c);
        view::setCamera(c);
        view::Vector4 seen = view::worldToCamera(p.x, p.y, p.z);
        const int32_t unit = view::CAMERA_UNITS_PER_WORLD_UNIT;
        EXPECT_LE(std::abs(seen.x), 2 * unit);
        EXPECT_LE(std::abs(seen.y), 2 * unit);
        EXPECT_NEAR(seen.z, view::IN_FRONT_DISTANCE * unit, 2 * unit);
    }
}

}  // namespace
