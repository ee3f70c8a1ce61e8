// Moving, rotating and scaling the current element through the event step: Ctrl drags,
// step buttons, the wheel, tool clicks and the apply button.
#include <cstdlib>

#include "interaction_fixture.h"

namespace viewtest {
namespace {

// Drives the move, rotate and scale tools with simulated input and checks what they change in the
// content store. The fixture makes one square the current list row; a test picks a tool with a
// control key, then steps, clicks, turns the wheel or presses Enter, and compares coordinates and
// tool labels. The mode, the list row and session flags such as wholePolygon or wholeGroup decide
// what a tool acts on: corners, polygons, objects, bone points or particles. Those settings must
// therefore be in place before the input is sent.
constexpr int KEY_CTRL_P = 16, KEY_CTRL_O = 15, KEY_CTRL_Z = 26;

class ElementToolsTest : public InteractionTest {
protected:
    // Polygon 0, a square of half-size 10 around (0, 0, 50) facing the left camera at the
    // origin, is the current row of the polygon mode.
    void SetUp() override {
        InteractionTest::SetUp();
        view::session.currentMode = 4;
        // Whole-polygon editing is the default for these tests; with the flag off a tool touches
        // only currentVertex.
        view::session.wholePolygon = true;
        makeFacingQuad(0, content::DEFAULT_TEXTURE, 0, 0, 50, 10);
        // Non-zero links make it visible which corners a move has unlinked.
        for (uint32_t& link : content::store.polygons[0].vertexLinks) link = 0x10001;
        listElements({0});
        view::buildToolBar();
    }

    // The reference points into the live store, so it shows later edits; a test that needs the
    // earlier value has to copy the vertex.
    static const content::Vertex& corner(int k) { return content::store.polygons[0].vertices[k]; }

    static void expectCorner(int k, int32_t x, int32_t y, int32_t z) {
        EXPECT_EQ(corner(k).x, x) << "corner " << k;
        EXPECT_EQ(corner(k).y, y) << "corner " << k;
        EXPECT_EQ(corner(k).z, z) << "corner " << k;
    }
};

// The two movements add up to (4, 3) at one unit per pixel, so corner 0 goes from (-10, -10) to
// (-6, -7) and corner 2 from (10, 10) to (14, 13). Depth stays at 50.
TEST_F(ElementToolsTest, CtrlDragMovesThePolygonInTheViewPlaneAndClearsLinks) {
    platform::setModifiers(false, true);
    drag(LEFT_CENTRE_X, CENTRE_Y, platform::MOUSE_LEFT, {{5, 3}, {-1, 0}});
    expectCorner(0, -6, -7, 50);
    expectCorner(2, 14, 13, 50);
    for (uint32_t link : content::store.polygons[0].vertexLinks) EXPECT_EQ(link, 0u);
    EXPECT_TRUE(view::session.viewDirty[0] && view::session.viewDirty[1]);
    // Each of the two movements has to report a change to the list.
    EXPECT_GE(listChangedRuns, 2);
}

TEST_F(ElementToolsTest, CtrlDragFollowsATurnedCamera) {
    view::session.cameras[0].yaw = 90;  // the view's right is the world's -z
    platform::setModifiers(false, true);
    // Six pixels to the right lower z from 50 to 44 and leave x at -10; the tolerance of one
    // covers the truncation in the turned directions.
    drag(LEFT_CENTRE_X, CENTRE_Y, platform::MOUSE_LEFT, {{6, 0}});
    EXPECT_NEAR(corner(0).x, -10, 1);
    EXPECT_NEAR(corner(0).z, 44, 1);
}

TEST_F(ElementToolsTest, StepButtonsMoveByOneOrEightAndShowThePosition) {
    struct Case {
        int key;
        bool shift;
        int32_t dx, dy, dz;
    };
    // Each key pair works on one axis: Q and W on x, A and S on y, Y and X on z. Shift makes the
    // step 8 instead of 1, and the lower-case letter works as well.
    const Case cases[] = {{'Q', false, -1, 0, 0}, {'W', false, 1, 0, 0}, {'A', false, 0, -1, 0},
                          {'S', false, 0, 1, 0},  {'Y', false, 0, 0, -1}, {'X', false, 0, 0, 1},
                          {'W', true, 8, 0, 0},   {'y', true, 0, 0, -8}};
    press(KEY_CTRL_P);
    ASSERT_EQ(view::session.toolState, view::TOOL_MOVE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The polygon is not reset between cases, so each one is measured from a copy of the
        // corner taken just before the key.
        content::Vertex before = corner(1);
        platform::setModifiers(c.shift, false);
        press(c.key);
        platform::setModifiers(false, false);
        expectCorner(1, before.x + c.dx, before.y + c.dy, before.z + c.dz);
        // For a whole polygon the labels show the position of corner 0, with x in the first label
        // and z in the third.
        EXPECT_EQ(widgetNumber(view::FIRST_TOOL_VALUE_LABEL), corner(0).x);
        EXPECT_EQ(widgetNumber(view::FIRST_TOOL_VALUE_LABEL + 2), corner(0).z);
    }
}

// Only corner 2 moves, from z 50 to 51, and only its link is cleared. The third label then shows
// the z of that corner rather than of corner 0.
TEST_F(ElementToolsTest, SingleCornerStepsMoveOnlyTheCurrentCorner) {
    view::session.wholePolygon = false;
    view::session.currentVertex = 2;
    press(KEY_CTRL_P);
    press('X');
    expectCorner(2, 10, 10, 51);
    expectCorner(0, -10, -10, 50);
    EXPECT_EQ(content::store.polygons[0].vertexLinks[2], 0u);
    EXPECT_EQ(content::store.polygons[0].vertexLinks[0], 0x10001u);
    EXPECT_EQ(widgetNumber(view::FIRST_TOOL_VALUE_LABEL + 2), 51);
}

// Polygon 1 is not the current row but shares group 7 with polygon 0, so both move by 1: -10
// becomes -9 and 90 becomes 91. Polygon 2 is in group 8 and stays at 190.
TEST_F(ElementToolsTest, GroupEditingMovesTheWholeGroup) {
    view::session.wholeGroup = true;
    makeFacingQuad(1, content::DEFAULT_TEXTURE, 100, 0, 50, 10).group = 7;
    makeFacingQuad(2, content::DEFAULT_TEXTURE, 200, 0, 50, 10).group = 8;
    content::store.polygons[0].group = 7;
    press(KEY_CTRL_P);
    press('W');
    EXPECT_EQ(corner(0).x, -9);
    EXPECT_EQ(content::store.polygons[1].vertices[0].x, 91);
    EXPECT_EQ(content::store.polygons[2].vertices[0].x, 190);
}

TEST_F(ElementToolsTest, WheelMovesAlongTheViewDirection) {
    struct Case {
        int notches;
        bool shift, ctrl;
        int32_t dz;
    };
    // The modifiers do not simply multiply: one notch gives 4, Ctrl 8, Shift 16, and both together
    // 128. Two notches arriving in one event step move 2, less than a single notch does.
    const Case cases[] = {{1, false, false, 4},  {-1, false, false, -4}, {1, false, true, 8},
                          {1, true, false, 16},  {1, true, true, 128},   {2, false, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.notches << " shift " << c.shift << " ctrl " << c.ctrl);
        int32_t before = corner(0).z;
        // The pointer has to be over a view before the notch arrives, since the wheel moves the
        // element along that view's direction.
        platform::injectMouse(platform::MouseEventKind::Move, 100, 100, 0);
        platform::setModifiers(c.shift, c.ctrl);
        platform::injectWheel(c.notches);
        ui::eventStep();
        platform::setModifiers(false, false);
        EXPECT_EQ(corner(0).z - before, c.dz);
        // The step must use up the notches, or they would count again in the next case.
        EXPECT_EQ(ui::input.wheelCount, 0);
    }
}

// The click position sets the factors: the left edge gives 0, 79 pixels further in gives 1, and
// the centre gives 2. Without Shift x and y take their own factors, so a click at the left edge at
// centre height gives x = -10 * 0 = 0 and y = -10 * 2 = -20. All corners share the pivot's z, so z
// stays 50.
TEST_F(ElementToolsTest, ScaleClicksScaleAboutTheCentre) {
    struct Case {
        const char* name;
        int windowX;
        bool shift;
        int32_t x0, y0;  // corner 0 after the click
    };
    const Case cases[] = {
        {"the view centre doubles", LEFT_CENTRE_X, false, -20, -20},
        {"the left edge collapses x onto the pivot", 3, false, 0, -20},
        {"Shift takes the three factors from x alone", 3 + 79, true, -10, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh square and no active tool give every case the same start; otherwise the scalings
        // would add up and the key would meet a tool already chosen.
        makeFacingQuad(0, content::DEFAULT_TEXTURE, 0, 0, 50, 10);
        view::session.toolState = view::TOOL_NONE;
        press(KEY_CTRL_Z);
        platform::setModifiers(c.shift, false);
        clickAt(c.windowX, CENTRE_Y);
        platform::setModifiers(false, false);
        EXPECT_EQ(corner(0).x, c.x0);
        EXPECT_EQ(corner(0).y, c.y0);
        EXPECT_EQ(corner(0).z, 50);
    }
}

TEST_F(ElementToolsTest, RotateClickLeftOfCentreTurnsALittleTheOtherWay) {
    makeFacingQuad(0, content::DEFAULT_TEXTURE, 0, 0, 50, 100);
    content::store.polygons[0].vertices[0] = {0, 0, 150, 0};  // 100 behind the centre
    press(KEY_CTRL_O);
    // The offset of -8 in the last argument makes the second angle -2, stored as 358. The click
    // applies the angles at once, without Enter, and the label returns to 0 afterwards.
    clickView(0, 0, -8);  // pending angles (0, 358, 0): a turn about y by -2 degrees
    EXPECT_NEAR(corner(0).x, 3, 1);
    EXPECT_NEAR(corner(0).z, 149, 1);
    EXPECT_EQ(widgetNumber(view::FIRST_TOOL_VALUE_LABEL + 1), 0);
}

TEST_F(ElementToolsTest, PendingAnglesAndPercentagesApplyWithEnter) {
    press(KEY_CTRL_O);
    ASSERT_GE(ui::findWidgetById(view::APPLY_TOOL_BUTTON), 0);
    // Step keys in this tool change the pending angle only, wrapping below 0; the polygon stays
    // put until the values are applied.
    press('Q');  // pitch -1 becomes 359
    EXPECT_EQ(widgetNumber(view::FIRST_TOOL_VALUE_LABEL), 359);
    EXPECT_EQ(corner(0).x, -10);  // pending only
    // The first angle goes back to 0 so that Enter applies the quarter turn alone. Corner 1 at
    // (10, -10, 50) then moves to (0, -10, 60), and the pending angles are cleared.
    view::toolValues[0] = 0;
    view::toolValues[1] = 90;
    press(ui::KEY_ENTER);
    // A quarter turn about y: x offsets become z offsets.
    EXPECT_NEAR(corner(1).x, 0, 1);
    EXPECT_NEAR(corner(1).z, 60, 1);
    EXPECT_EQ(widgetNumber(view::FIRST_TOOL_VALUE_LABEL + 1), 0);

    press(KEY_CTRL_Z);
    press('S');  // y percent 101
    // The first value differs from the y percentage of 101, so the result shows that Shift takes
    // the first value for every axis. The z offset of 10 becomes 5, giving 55, and y goes from -10
    // to -5. The labels then return to 100.
    view::toolValues[0] = 50;
    platform::setModifiers(true, false);
    press(ui::KEY_ENTER);  // Shift: all three become 50
    platform::setModifiers(false, false);
    EXPECT_NEAR(corner(1).x, 0, 1);
    EXPECT_NEAR(corner(1).z, 55, 1);
    EXPECT_NEAR(corner(1).y, -5, 1);
    EXPECT_EQ(widgetNumber(view::FIRST_TOOL_VALUE_LABEL), 100);
}

// In mode 1 of a space file list entry 0 is not an object, while entry 1 stands for objects[0].
// With the cursor on entry 0 neither the step key nor the wheel may move an object or report a
// change.
TEST_F(ElementToolsTest, SpaceRowAndEmptyListTakeNoTool) {
    content::ContentStore& s = content::store;
    s.isSpaceFile = true;
    s.objects[0].inUse = 1;
    view::session.currentMode = 1;
    listElements({0, 1});
    press(KEY_CTRL_P);
    press('W');
    platform::injectWheel(1);
    ui::eventStep();
    EXPECT_EQ(s.objects[0].origin[0], 0);
    EXPECT_EQ(listChangedRuns, 0);

    // With an empty list there is no current element, so a Ctrl drag leaves the polygon alone even
    // though polygon 0 still exists.
    listElements({});
    view::session.currentMode = 4;
    platform::setModifiers(false, true);
    drag(LEFT_CENTRE_X, CENTRE_Y, platform::MOUSE_LEFT, {{5, 3}});
    EXPECT_EQ(corner(0).x, -10);
}

// Entry 1 selects objects[0], whose polygonCount says how many polygons move along. With a count
// of 1 the origin and the corner both go up by 1; with 0 the origin goes on to 2 while the corner
// stays at 51.
TEST_F(ElementToolsTest, ObjectMovesCarryItsPolygons) {
    content::ContentStore& s = content::store;
    s.isSpaceFile = true;
    s.objects[0] = {};
    s.objects[0].inUse = 1;
    s.objects[0].polygonCount = 1;  // polygon 0 belongs to object 1
    view::session.currentMode = 1;
    listElements({0, 1});
    ui::cursorDown();
    press(KEY_CTRL_P);
    press('X');
    EXPECT_EQ(s.objects[0].origin[2], 1);
    EXPECT_EQ(corner(0).z, 51);
    s.objects[0].polygonCount = 0;  // counted as owning nothing: only the origin moves
    press('X');
    EXPECT_EQ(s.objects[0].origin[2], 2);
    EXPECT_EQ(corner(0).z, 51);
}

// Bone numbers count from 1, so bone 3 is bones[2]. Frame 0 is the rest pose and frame 2 is
// frames[1]. The quarter turn sends (10, 20, 30) to (-30, 20, 10): the new x is minus the old z,
// and the new z is the old x.
TEST_F(ElementToolsTest, BoneToolsActOnThePointOfTheShownFrame) {
    struct Case {
        const char* name;
        int32_t frame, bone, renderMode;
        void (*act)();
        int32_t x, y, z;  // the point of bone 3 afterwards, in the frame or at rest
    };
    const Case cases[] = {
        {"a step moves the first pose entry of the bone in the frame", 2, 3, view::RENDER_WIRE,
         [] { press(KEY_CTRL_P), press('W'); }, 11, 20, 30},
        {"the wheel moves it along the view direction", 2, 3, view::RENDER_WIRE,
         [] { platform::injectMouse(platform::MouseEventKind::Move, 100, 100, 0), platform::injectWheel(1),
              ui::eventStep(); }, 10, 20, 34},
        {"a scale click at the centre doubles it about the world origin", 2, 3, view::RENDER_WIRE,
         [] { press(KEY_CTRL_Z), clickView(0, 0, 0); }, 20, 40, 60},
        {"applied angles turn it about the world origin", 2, 3, view::RENDER_NONE,
         [] { press(KEY_CTRL_O), view::toolValues[1] = 90, press(ui::KEY_ENTER); }, -30, 20, 10},
        {"at rest the bone's own position moves", 0, 3, view::RENDER_WIRE,
         [] { press(KEY_CTRL_P), press('S'); }, 1, 3, 5},
        {"a bone no entry of the animation maps takes no tool", 2, 7, view::RENDER_WIRE,
         [] { press(KEY_CTRL_P), press('W'); }, 10, 20, 30},
        {"from the flat fill on the tools act on the object instead", 2, 3, view::RENDER_FLAT,
         [] { press(KEY_CTRL_P), press('W'); }, 10, 20, 30},
    };
    content::ContentStore& s = content::store;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view::session.toolState = view::TOOL_NONE;
        view::session.currentMode = 1;
        view::session.renderMode = c.renderMode;
        view::session.animationFrame = c.frame;
        view::session.selectedBone = c.bone;
        view::session.currentAnimation = 2;
        s.bonesPresent = true;
        s.bones[2] = {{1, 2, 5}, 0xFFFF, {}};
        content::Animation& a = s.animations[2];
        a.frameCount = 3;
        a.boneMap[1] = 5;
        a.boneMap[4] = 3;
        a.boneMap[6] = 3;  // a later entry for the same bone is never the point
        // Every frame gets the same points, so an edit that lands in the wrong frame or in the
        // later entry 6 shows up in the checks below.
        for (content::AnimationFrame& f : a.frames) f.poses[4] = f.poses[6] = {10, 20, 30, 0, 0, 0, 0};
        listElements({1});
        c.act();
        // At rest the bone's own position is read, otherwise entry 4 of the shown frame, since
        // that is the first map entry holding bone 3.
        const int32_t* p = c.frame == 0 ? s.bones[2].position : &a.frames[c.frame - 1].poses[4].x;
        EXPECT_NEAR(p[0], c.x, 1);
        EXPECT_NEAR(p[1], c.y, 1);
        EXPECT_NEAR(p[2], c.z, 1);
        EXPECT_EQ(a.frames[0].poses[4].x, 10);  // other frames and entries stay
        EXPECT_EQ(a.frames[1].poses[6].x, 10);
        if (c.frame != 0) {
            EXPECT_EQ(s.bones[2].position[0], 1);
        }
    }
}

// List entries are system numbers, or particle numbers of listedParticleSystem when
// particleSubSelect is on. Particle 1 has its alive field at 0 and must stay unchanged in each
// case. A yaw of 90 sends (10, 0, 0) to (0, 0, 10), and a pitch of 90 sends (0, 20, 0) to (0, 0,
// -20).
TEST_F(ElementToolsTest, ParticleSystemsTurnAndScaleTheirLiveOffsets) {
    struct Case {
        const char* name;
        bool subSelect;
        void (*act)();
        content::Particle expected[3];
    };
    const Case cases[] = {
        {"applied angles turn every live offset about the origin", false,
         [] { press(KEY_CTRL_O), view::toolValues[1] = 90, press(ui::KEY_ENTER); },
         {{0, 0, 10, 1}, {10, 0, 0, 0}, {0, 20, 0, 1}}},
        {"a scale click at the centre doubles every live offset", false,
         [] { press(KEY_CTRL_Z), clickView(0, 0, 0); },
         {{20, 0, 0, 1}, {10, 0, 0, 0}, {0, 40, 0, 1}}},
        {"a listed particle alone is scaled", true,
         [] { press(KEY_CTRL_Z), clickView(0, 0, 0); },
         {{10, 0, 0, 1}, {10, 0, 0, 0}, {0, 40, 0, 1}}},
        {"a listed particle alone is turned", true,
         [] { press(KEY_CTRL_O), view::toolValues[0] = 90, press(ui::KEY_ENTER); },
         {{10, 0, 0, 1}, {10, 0, 0, 0}, {0, 0, -20, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view::session.toolState = view::TOOL_NONE;
        view::session.currentMode = 3;
        view::session.particleSubSelect = c.subSelect;
        view::session.listedParticleSystem = 1;
        content::ParticleSystem& ps = content::store.particleSystems[1];
        ps.textureIndex = content::DEFAULT_TEXTURE;
        // The origin is not zero, so a tool that treated the offsets as world positions, or scaled
        // the origin too, would give different numbers.
        ps.origin[0] = 100;
        ps.origin[2] = 7;
        ps.particleCount = 3;
        ps.particles[0] = {10, 0, 0, 1};
        ps.particles[1] = {10, 0, 0, 0};
        ps.particles[2] = {0, 20, 0, 1};
        c.subSelect ? listElements({2}) : listElements({1});
        c.act();
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            EXPECT_NEAR(ps.particles[k].x, c.expected[k].x, 1);
            EXPECT_NEAR(ps.particles[k].y, c.expected[k].y, 1);
            EXPECT_NEAR(ps.particles[k].z, c.expected[k].z, 1);
        }
        EXPECT_EQ(ps.origin[0], 100);
        EXPECT_EQ(ps.origin[2], 7);
    }
}

}  // namespace
}  // namespace viewtest
