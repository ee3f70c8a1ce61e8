// The camera screen through its hotkeys in the started editor: orbits about a target,
// looking at it, the stereo switch, render modes, picking and clearing targets.
#include <string>

#include "config/messages.h"
#include "content/content_store.h"
#include "platform/input.h"
#include "screens/camera_screen.h"
#include "tests/shell/editor_fixture.h"
#include "ui/key_codes.h"
#include "ui/widgets.h"
#include "view/camera_transform.h"
#include "session/view_session.h"

namespace {

using config_test::EditorTest;
using config_test::caption;

// Drives the camera screen with key presses and checks the view session, the captions and the
// widget table. SetUp opens the screen in the started editor; a test then writes a pose straight
// into the left camera and presses the key that should change it. Tests that start a new space
// file press the camera tab again before they go on. The last test formats target texts without an
// editor.
constexpr ui::KeyCode CAMERA_TAB = '3';
// A Ctrl key arrives as the letter's place in the alphabet: B is 2 and R is 18.
constexpr ui::KeyCode CTRL_B = 2, CTRL_D = 4, CTRL_E = 5, CTRL_F = 6, CTRL_K = 11, CTRL_R = 18;

class CameraScreenTest : public EditorTest {
public:
    void SetUp() override {
        EditorTest::SetUp();
        press(CAMERA_TAB);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on the
        // wrong screen.
        ASSERT_EQ(view::session.currentMode, 8);
    }
    // Returns a reference to the live session camera, so assigning to it sets the pose the next
    // key press works on.
    view::ViewCamera& left() { return view::session.cameras[0]; }
    // The modifiers are released afterwards, or they would change the meaning of the next plain
    // press.
    void pressWith(bool shift, bool ctrl, ui::KeyCode key) {
        platform::setModifiers(shift, ctrl);
        press(key);
        platform::setModifiers(false, false);
    }
};

struct OrbitCase {
    const char* name;
    ui::KeyCode key;
    int32_t start[3];
    int32_t end[3];
    int32_t pitch, yaw;
};

// The target is corner 0 of polygon 0 at the origin; the camera looks at it from z -128.
TEST_F(CameraScreenTest, OrbitsTurnTheOffsetAboutTheTarget) {
    // The distance to the target stays 128 while the offset turns: yaw +90 takes (0, 0, -128) to
    // (-128, 0, 0). Angles stay in 0 to 359, so a turn of -90 from 0 reads 270. The last row shows
    // that the position is not clamped to the world box.
    const OrbitCase cases[] = {
        {"yaw +90", CTRL_D, {0, 0, -128}, {-128, 0, 0}, 0, 90},
        {"pitch +90", CTRL_E, {0, 0, -128}, {0, 128, 0}, 90, 0},
        {"yaw -90", CTRL_F, {0, 0, -128}, {128, 0, 0}, 0, 270},
        {"pitch -90", CTRL_R, {0, 0, -128}, {0, -128, 0}, 270, 0},
        {"far outside the world", CTRL_D, {0, 0, -100000}, {-100000, 0, 0}, 0, 90},
    };
    addPolygons(1);
    for (const OrbitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from a fresh pose, in the order x, y, z, pitch, yaw, roll, target
        // index, target kind.
        left() = {c.start[0], c.start[1], c.start[2], 0, 0, 0, 0, view::TARGET_POLYGON};
        press(c.key);
        EXPECT_EQ(left().x, c.end[0]);
        EXPECT_EQ(left().y, c.end[1]);
        EXPECT_EQ(left().z, c.end[2]);
        EXPECT_EQ(left().pitch, c.pitch);
        EXPECT_EQ(left().yaw, c.yaw);
        // The backup camera has to follow the orbit, not keep the starting pose.
        EXPECT_EQ(view::session.cameraBackup[0].x, c.end[0]);
        // Only the rows at distance 128 go on to the look-at check.
        if (c.start[2] != -128) continue;
        // The camera still looks at the target: looking at it keeps the position.
        press('C');
        EXPECT_EQ(left().x, c.end[0]);
        EXPECT_EQ(left().y, c.end[1]);
        EXPECT_EQ(left().z, c.end[2]);
    }
}

TEST_F(CameraScreenTest, WithoutALiveTargetOrbitsOnlyTurn) {
    addPolygons(1);
    // Three ways to have no target: no kind at all, a kind without records, and a polygon index
    // past the single polygon.
    for (int32_t kind : {view::TARGET_NONE, view::TARGET_SPRITE, view::TARGET_POLYGON}) {
        SCOPED_TRACE(kind);
        // Index 5 names no live record of any kind.
        left() = {10, 20, 30, 0, 0, 0, 5, kind};
        press(CTRL_D);
        EXPECT_EQ(left().yaw, 90);
        EXPECT_EQ(left().x, 10);
        EXPECT_EQ(left().z, 30);
        press('C');
        EXPECT_EQ(left().x, 10);
    }
}

// Ctrl+Y steps along z: the world's without walking, the camera's own viewing axis with it.
TEST_F(CameraScreenTest, StepsFollowTheCameraWhenWalking) {
    struct StepCase {
        int32_t pitch, yaw, roll;
    };
    const StepCase cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 200, 0}, {45, 60, 90}};
    for (bool walk : {false, true}) {
        // The pass without walking runs first, so one press of M is enough for the second pass.
        if (walk) press('M');
        ASSERT_EQ(view::session.walkMode, walk);
        for (const StepCase& c : cases) {
            SCOPED_TRACE(std::to_string(walk) + " " + std::to_string(c.yaw) + " " + std::to_string(c.roll));
            left() = {0, 0, 0, c.pitch, c.yaw, c.roll, 0, 0};
            // Code 25 is Ctrl+Y.
            press(25);
            if (!walk) {
                // Without walking, z grows by 128 whatever the angles are.
                EXPECT_EQ(left().z, 128);
                continue;
            }
            // The old position now lies 128 units straight behind the camera.
            view::setCamera(left());
            view::Vector4 p = view::worldToCamera(0, 0, 0);
            EXPECT_NEAR(p.x, 0, 16);
            EXPECT_NEAR(p.y, 0, 16);
            // The tolerance is in camera units, finer than world units if the factor is above 1;
            // it absorbs the rounding of the stepped position to whole numbers.
            EXPECT_NEAR(p.z, -128 * view::CAMERA_UNITS_PER_WORLD_UNIT, 16);
        }
    }
    // rfind with position 0 is a starts-with test, so the caption may go on after the message.
    EXPECT_EQ(caption(215).rfind(config::msgText(223), 0), 0u);
}

TEST_F(CameraScreenTest, StereoSwitchSwapsTheEyesOnARepeatedPress) {
    struct Press {
        bool shift, ctrl;
        bool anaglyph;
        int32_t eyeOffset;
    };
    // Shift gives an offset of 12, its absence 6. A press that changes the mode or the size gives
    // a positive offset, and repeating the same press flips the sign: 6, -6, 6, then 12 with
    // Shift.
    const Press presses[] = {
        {false, true, true, 6}, {false, true, true, -6}, {false, true, true, 6},
        {true, true, true, 12}, {false, false, false, 6}, {false, false, false, -6},
    };
    // The first row depends on this start: Ctrl switches the anaglyph on and must leave the offset
    // at 6, not swap it.
    view::session.anaglyphOn = false;
    view::session.eyeOffset = 6;
    int n = 0;
    for (const Press& p : presses) {
        SCOPED_TRACE(n++);
        pressWith(p.shift, p.ctrl, ui::extendedKey(122));
        EXPECT_TRUE(view::session.perspectiveWire);
        EXPECT_EQ(view::session.anaglyphOn, p.anaglyph);
        EXPECT_EQ(view::session.eyeOffset, p.eyeOffset);
    }
    EXPECT_EQ(caption(screens::PROJECTION_LABEL), "3D");
    pressWith(true, false, ui::extendedKey(121));
    EXPECT_FALSE(view::session.perspectiveWire);
    EXPECT_TRUE(view::session.orthoZoomOut);
    EXPECT_EQ(caption(screens::PROJECTION_LABEL), "2D");
}

TEST_F(CameraScreenTest, RenderModesAndTheDepthBuffer) {
    struct ModeCase {
        ui::KeyCode key;
        bool shift;
        int32_t mode;
        bool zBuffer;
    };
    // Mode 3 comes first and turns the depth buffer on, so the next row proves that mode 2 turns
    // it off again.
    const ModeCase cases[] = {{ui::extendedKey(36), true, 3, true},
                              {ui::extendedKey(34), true, 2, false},
                              {ui::extendedKey(37), false, 0, false}};
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.mode);
        pressWith(c.shift, false, c.key);
        EXPECT_EQ(view::session.renderMode, c.mode);
        EXPECT_EQ(view::session.zBufferOn, c.zBuffer);
        EXPECT_EQ(caption(screens::RENDER_MODE_LABEL), std::to_string(c.mode));
    }
    // A space file has no skeleton render mode; its first button starts further right.
    startNew(true);
    press(CAMERA_TAB);
    EXPECT_LT(ui::findWidgetById(150), 0);
    int slot = ui::findWidgetById(151);
    // A missing id gives a negative slot, which must not be used as an index below.
    ASSERT_GE(slot, 0);
    EXPECT_EQ(ui::registry.widgets[slot].left, 77);
}

TEST_F(CameraScreenTest, PickingObjectsAndClearingTheTarget) {
    startNew(true);
    content::ContentStore& s = content::store;
    for (int i = 0; i < 3; ++i) {
        s.objects[i] = content::ObjectRecord{};
        s.objects[i].inUse = 1;
        content::setName(s.objects[i].name, ("OBJ" + std::to_string(i + 1)).c_str());
    }
    s.objectCount = 3;
    press(CAMERA_TAB);
    // Row 0 of the object list is the space itself, rows 1..3 the objects 1..3.
    press(CTRL_B);
    // Three steps down from row 0 reach object 3, which is stored as index 2.
    for (int k = 0; k < 3; ++k) press(ui::KEY_DOWN);
    press(ui::KEY_ENTER);
    EXPECT_EQ(left().targetKind, view::TARGET_OBJECT);
    EXPECT_EQ(left().targetIndex, 2);
    EXPECT_EQ(caption(screens::CAMERA_TARGET_LABEL), "O:2    ");
    press(CTRL_B);
    // Enter without moving takes row 0, the space itself, and that clears the target.
    press(ui::KEY_ENTER);
    EXPECT_EQ(left().targetKind, view::TARGET_NONE);
    EXPECT_EQ(left().targetIndex, 0);
    EXPECT_EQ(caption(screens::CAMERA_TARGET_LABEL), "-:0    ");
    left().targetKind = view::TARGET_POLYGON;
    // No polygon 300 exists here; Ctrl+K must clear a dead target as well.
    left().targetIndex = 300;
    press(CTRL_K);
    EXPECT_EQ(left().targetKind, view::TARGET_NONE);
    EXPECT_EQ(caption(screens::CAMERA_TARGET_LABEL), "-:0    ");
}

TEST(CameraTargetText, KindsAndPadding) {
    struct TextCase {
        int32_t kind, index;
        const char* text;
    };
    // Texts are padded with spaces to seven characters. Kinds 7 and -3 have no letter and give a
    // question mark, so a kind must be checked at both ends before any lookup.
    const TextCase cases[] = {{view::TARGET_POLYGON, 300, "P:300  "},
                              {view::TARGET_PARTICLE_SYSTEM, 1, "*:1    "},
                              {7, 4, "?:4    "},
                              {-3, 0, "?:0    "}};
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        view::ViewCamera camera{0, 0, 0, 0, 0, 0, c.index, c.kind};
        EXPECT_STREQ(screens::cameraTargetText(camera).chars, c.text);
    }
}

}  // namespace
