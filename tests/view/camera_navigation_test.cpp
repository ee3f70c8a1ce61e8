// Camera navigation through the event step: Shift + arrow keys, middle-button pans,
// Ctrl + middle-button turns that orbit a target, and the camera mode's tools.
#include <cmath>

#include "interaction_fixture.h"
#include "view/camera_transform.h"

namespace viewtest {
namespace {

// Feeds arrow keys, middle-button drags, clicks and wheel notches through the interaction fixture,
// then checks the camera poses, their backup poses and the viewDirty flags. The tests share the
// global view session and content store, so they write the poses they need first and send the
// input afterwards. Camera 0 belongs to the left view and camera 1 to the right one. Modifiers
// stay set until they are set again, which is why each use of Shift or Ctrl is followed by a
// reset.
constexpr int KEY_CTRL_P = 16, KEY_CTRL_O = 15;

class CameraNavigationTest : public InteractionTest {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        view::session.currentMode = 4;
        makeFacingQuad(0, content::DEFAULT_TEXTURE, 0, 0, 50, 10);
        listElements({0});
    }

    // The first factor of each square is a double, so the product is not formed in 32-bit
    // integers, where a difference above 46340 would overflow.
    static double distance(const view::ViewCamera& c, int32_t x, int32_t y, int32_t z) {
        return std::sqrt(double(c.x - x) * (c.x - x) + double(c.y - y) * (c.y - y) + double(c.z - z) * (c.z - z));
    }
};

// A turn step is 4 degrees and wraps within 360: 2 - 4 gives 358, and 358 + 4 gives 2. A move step
// is 8 units. Without walk mode it follows the world's z even at yaw 90; in walk mode the same key
// at yaw 90 adds the 8 to x.
TEST_F(CameraNavigationTest, ShiftArrowKeysStepTheSelectedCamera) {
    struct Case {
        const char* name;
        int key;
        bool walk;
        int32_t yaw;
        int32_t expectedYaw, dx, dz;
    };
    const Case cases[] = {
        {"left wraps below 0", ui::KEY_LEFT, false, 2, 358, 0, 0},
        {"right wraps past 360", ui::KEY_RIGHT, false, 358, 2, 0, 0},
        {"up without walking steps z", ui::KEY_UP, false, 90, 90, 0, 8},
        {"down without walking steps z back", ui::KEY_DOWN, false, 90, 90, 0, -8},
        {"up walking follows the heading", ui::KEY_UP, true, 90, 90, 8, 0},
        {"down walking at yaw 0", ui::KEY_DOWN, true, 0, 0, 0, -8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view::session.selectedCamera = 1;
        view::session.walkMode = c.walk;
        view::session.cameras[1] = {100, 0, 100, 0, c.yaw, 0, 0, 0};
        // Camera 0 and the backup start at zero, so a step that wrote to either of them would show
        // in the checks below.
        view::session.cameras[0] = {};
        view::session.cameraBackup[1] = {};
        clean();
        platform::setModifiers(true, false);
        press(c.key);
        platform::setModifiers(false, false);
        const view::ViewCamera& cam = view::session.cameras[1];
        EXPECT_EQ(cam.yaw, c.expectedYaw);
        EXPECT_EQ(cam.x, 100 + c.dx);
        EXPECT_EQ(cam.z, 100 + c.dz);
        EXPECT_EQ(view::session.cameras[0].x, 0);
        EXPECT_TRUE(view::session.viewDirty[1]);
        EXPECT_FALSE(view::session.viewDirty[0]);
        EXPECT_EQ(view::session.cameraBackup[1].x, 0);  // steps leave the backup alone
    }
}

// At yaw 0 one pixel of drag is one world unit: (10, 20) plus (5, 3) gives (15, 23), while the
// depth stays 30.
TEST_F(CameraNavigationTest, MiddleDragPansOnlyTheDraggedView) {
    view::session.cameras[1] = {10, 20, 30, 0, 0, 0, 0, 0};
    drag(RIGHT_CENTRE_X, CENTRE_Y, platform::MOUSE_MIDDLE, {{5, 3}});
    const view::ViewCamera& cam = view::session.cameras[1];
    EXPECT_EQ(cam.x, 15);
    EXPECT_EQ(cam.y, 23);
    EXPECT_EQ(cam.z, 30);
    // A pan carries the backup along, unlike the arrow-key steps above.
    EXPECT_EQ(view::session.cameraBackup[1].x, 15);
    EXPECT_TRUE(view::session.viewDirty[1]);
    EXPECT_FALSE(view::session.viewDirty[0]);

    platform::setModifiers(true, false);  // Shift: along the view direction
    // With Shift the vertical movement goes into depth instead of height: 30 - 4 = 26. The
    // reference taken above already shows the new pose.
    drag(RIGHT_CENTRE_X, CENTRE_Y, platform::MOUSE_MIDDLE, {{0, 4}});
    platform::setModifiers(false, false);
    EXPECT_EQ(cam.z, 26);
    EXPECT_EQ(cam.y, 23);
}

// Object 2 at (20, 0, 0) lies 100 units straight ahead of the camera. Each drag of (7, 2) adds 7
// to the yaw and takes 2 from the pitch, so ten drags end at yaw 70 and pitch 360 - 20 = 340.
TEST_F(CameraNavigationTest, CtrlMiddleDragOrbitsTheTargetFromTheBackupPose) {
    content::store.objects[2].inUse = 1;
    content::store.objects[2].origin[0] = 20;
    view::session.cameras[0] = {20, 0, -100, 0, 0, 0, 2, view::TARGET_OBJECT};
    view::session.cameraBackup[0] = view::session.cameras[0];
    platform::setModifiers(false, true);
    int x = LEFT_CENTRE_X;
    for (int step = 0; step < 10; ++step) {
        SCOPED_TRACE(step);
        drag(x, CENTRE_Y, platform::MOUSE_MIDDLE, {{7, 2}});
        const view::ViewCamera& cam = view::session.cameras[0];
        // The allowance is the same after the tenth turn as after the first, so rounding to whole
        // units must not build up from drag to drag.
        EXPECT_NEAR(distance(cam, 20, 0, 0), 100.0, 2.0);
        // The camera keeps looking at its target.
        view::setCamera(cam);
        view::Vector4 seen = view::worldToCamera(20, 0, 0);
        // Camera space has 8 units per world unit: 16 allows two world units off the centre, and a
        // target 100 units ahead has a depth near 800.
        EXPECT_NEAR(seen.x, 0, 16);
        EXPECT_NEAR(seen.y, 0, 16);
        EXPECT_GT(seen.z, 700);
    }
    platform::setModifiers(false, false);
    EXPECT_EQ(view::session.cameras[0].yaw, 70);
    EXPECT_EQ(view::session.cameras[0].pitch, 340);
    EXPECT_EQ(view::session.cameraBackup[0].z, -100);
    EXPECT_EQ(view::session.cameraBackup[0].yaw, 0);
}

TEST_F(CameraNavigationTest, TurningWithAGoneTargetKeepsTheBackupPosition) {
    view::session.cameras[0] = {0, 0, -100, 0, 0, 0, 5, view::TARGET_SPRITE};  // sprite 5 is free
    // The backup differs from the camera's own position, so the checks can tell which of the two
    // the turn starts from.
    view::session.cameraBackup[0] = {1, 2, 3, 0, 0, 0, 5, view::TARGET_SPRITE};
    platform::setModifiers(false, true);
    drag(LEFT_CENTRE_X, CENTRE_Y, platform::MOUSE_MIDDLE, {{-5, 0}});
    platform::setModifiers(false, false);
    const view::ViewCamera& cam = view::session.cameras[0];
    EXPECT_EQ(cam.x, 1);
    EXPECT_EQ(cam.z, 3);
    EXPECT_EQ(cam.yaw, 355);
}

// The distance rules out moving the camera around the target, yet the turn itself still happens: a
// 10 pixel drag gives yaw 10.
TEST_F(CameraNavigationTest, TurningAroundATargetTooFarForTheOrbitKeepsTheBackupPosition) {
    content::store.objects[0].inUse = 1;
    view::session.cameras[0] = {0, 0, -40000, 0, 0, 0, 0, view::TARGET_OBJECT};
    view::session.cameraBackup[0] = view::session.cameras[0];
    platform::setModifiers(false, true);
    drag(LEFT_CENTRE_X, CENTRE_Y, platform::MOUSE_MIDDLE, {{10, 0}});
    platform::setModifiers(false, false);
    const view::ViewCamera& cam = view::session.cameras[0];
    EXPECT_EQ(cam.x, 0);
    EXPECT_EQ(cam.z, -40000);
    EXPECT_EQ(cam.yaw, 10);
}

TEST_F(CameraNavigationTest, CameraModeToolsActOnTheCameras) {
    view::session.currentMode = 8;
    listElements({0, 1});
    ui::cursorDown();  // the right camera's row
    view::session.cameras[0] = {0, 0, 0, 0, 0, 0, 0, 0};
    view::session.cameras[1] = {0, 0, 0, 0, 90, 0, 0, 0};
    view::buildToolBar();
    press(KEY_CTRL_P);
    EXPECT_EQ(ui::stepHooks.viewClickHandler, view::moveByClick);

    clean();
    // Eight pixels from the centre make one unit: 16 / 8 = 2 and 8 / 8 = 1. The clicked view picks
    // the camera here, although the list row is on the other one.
    clickView(0, 16, 8);  // moves the clicked (left) camera by (2, 1, 0)
    EXPECT_EQ(view::session.cameras[0].x, 2);
    EXPECT_EQ(view::session.cameras[0].y, 1);
    EXPECT_TRUE(view::session.viewDirty[0]);
    EXPECT_FALSE(view::session.viewDirty[1]);

    view::session.walkMode = true;
    press('X');  // 4 units along the right camera's own z, which is world +x
    EXPECT_EQ(view::session.cameras[1].x, 4);
    EXPECT_EQ(widgetNumber(view::FIRST_TOOL_VALUE_LABEL), 4);
    EXPECT_EQ(view::session.cameraBackup[1].x, 4);

    clean();  // a wheel notch over the right view moves its camera 4 units forward
    // The pointer position decides which view the wheel acts on, so the move is queued before the
    // notch and one event step handles both.
    platform::injectMouse(platform::MouseEventKind::Move, RIGHT_CENTRE_X, CENTRE_Y, 0);
    platform::injectWheel(1);
    ui::eventStep();
    EXPECT_EQ(view::session.cameras[1].x, 8);
    EXPECT_TRUE(view::session.viewDirty[1]);
    EXPECT_FALSE(view::session.viewDirty[0]);

    press(KEY_CTRL_P);  // a second press keeps the tool in this mode
    EXPECT_EQ(view::session.toolState, view::TOOL_MOVE);
    press(KEY_CTRL_O);
    // Angles act on the camera at once in this mode, so there is no apply button, and the label
    // shows the camera's real yaw of 90 rather than a pending angle.
    EXPECT_LT(ui::findWidgetById(view::APPLY_TOOL_BUTTON), 0);
    EXPECT_EQ(widgetNumber(view::FIRST_TOOL_VALUE_LABEL + 1), 90);
    view::session.cameras[1].targetKind = view::TARGET_POLYGON;  // polygon 0: steps double
    press('S');
    EXPECT_EQ(view::session.cameras[1].yaw, 92);
    EXPECT_EQ(widgetNumber(view::FIRST_TOOL_VALUE_LABEL + 1), 92);
    clickView(1, 40, 0);  // pitch + 10
    EXPECT_EQ(view::session.cameras[1].pitch, 10);
}

}  // namespace
}  // namespace viewtest
