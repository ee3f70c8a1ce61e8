// Picking by a click in a view, driven through the event step: the first candidate of
// the list within the tolerance wins, in every mode's own way.
#include <functional>

#include "interaction_fixture.h"

namespace viewtest {
namespace {

// The left camera 64 units before the plane z = 0, looking along +z: a point (x, y, 0)
// shows 4x, 4y pixels from the view centre in perspective.
void cameraBeforePlane() {
    // The plane lies 64 units ahead of this camera, so a corner with z below -64 is behind it. The
    // cases below use that limit with z = -65 and with an origin at z = -100.
    view::session.cameras[0] = {0, 0, -64, 0, 0, 0, 0, 0};
    view::session.renderMode = view::RENDER_FLAT;
}

class PickingTest : public InteractionTest {};

// Corners under test lie at 4 pixels per unit: (5, 5) shows at (20, 20), (10, 0) at (40, 0) and
// (0, -10) at (0, -40). The click at (46, -6) is 6 off on both axes and still hits, while (47, 0)
// is 7 off on one axis and misses, so the tolerance holds for each axis by itself.
TEST_F(PickingTest, PolygonModeTakesTheFirstListedPolygonWithACornerInTolerance) {
    struct Case {
        const char* name;
        int clickX, clickY;
        int expectedPolygon;  // -1 = nothing hit, the cursor stays on the first row
        int expectedVertex;
    };
    const Case cases[] = {
        {"two polygons share the corner: list order wins", 20, 20, 5, 0},
        {"six pixels off is still a hit", 46, -6, 3, 2},
        {"seven pixels off misses", 47, 0, -1, -1},
        {"a corner behind the camera is passed over", 0, -40, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUpViewWorld();
        cameraBeforePlane();
        view::session.currentMode = 4;
        // Starting from -1 lets the missing case show that no corner was stored.
        view::session.currentVertex = -1;
        polygonWithCorner(0, 0, 300, 300, 0);
        polygonWithCorner(5, 0, 5, 5, 0);
        polygonWithCorner(2, 0, 5, 5, 0);
        polygonWithCorner(3, 2, 10, 0, 0);
        // Only corner 3 moves to z = -65, one unit behind the camera. Polygon 4 stands before
        // polygon 1 in the list, so it would win the click at (0, -40) if the depth were not
        // checked.
        polygonWithCorner(4, 3, 0, -10, 0).vertices[3].z = -65;  // behind, first in the list
        polygonWithCorner(1, 1, 0, -10, 0);
        // Polygon 5 comes before polygon 2 although its index is higher, which tells list order
        // from index order. Polygon 0 holds the first row with its corner 1200 pixels off centre,
        // so a current element of 0 means the cursor did not move.
        listElements({0, 4, 5, 2, 3, 1});
        clickView(0, c.clickX, c.clickY);
        EXPECT_EQ(currentElement(), c.expectedPolygon < 0 ? 0 : c.expectedPolygon);
        EXPECT_EQ(view::session.currentVertex, c.expectedVertex);
        // Both views are expected to be marked for redraw after the miss as well, as long as the
        // list has rows.
        EXPECT_TRUE(view::session.viewDirty[0] && view::session.viewDirty[1]);
    }
}

TEST_F(PickingTest, RightViewPicksWithItsOwnCamera) {
    view::session.currentMode = 4;
    view::session.renderMode = view::RENDER_FLAT;
    view::session.cameras[0] = {0, 0, 500, 0, 0, 0, 0, 0};  // the left camera sees nothing
    // Only this camera has the plane z = 0 in front of it. Corner 2 of polygon 1 at (10, 10) shows
    // 40 pixels right of and below the right view's centre, and the same offset clicked in the
    // left view must leave the cursor on row 0.
    view::session.cameras[1] = {0, 0, -64, 0, 0, 0, 0, 0};
    polygonWithCorner(0, 0, 300, 300, 0);
    polygonWithCorner(1, 2, 10, 10, 0);
    listElements({0, 1});
    clickView(0, 40, 40);
    EXPECT_EQ(currentElement(), 0);
    clickView(1, 40, 40);
    EXPECT_EQ(currentElement(), 1);
    EXPECT_EQ(view::session.currentVertex, 2);
}

TEST_F(PickingTest, PicksTheElementOfEachMode) {
    struct Case {
        const char* name;
        // Sets the mode and fills the store and the list for one case. A std::function is needed
        // because the builders capture the store.
        std::function<void()> build;
        int clickX;
        int expected;  // element of the current row, or the selected bone
        bool bone;
    };
    content::ContentStore& s = content::store;
    auto sprites = [&s] {
        view::session.currentMode = 2;
        makeFlatTexture(0, 16, 5);
        for (int i : {0, 1}) {
            s.sprites[i].textureIndex = 0;
            s.sprites[i].perspective = 1;
            s.sprites[i].wholeTexture = 1;
        }
        // Sprite 0 goes 1200 pixels to the right, so only sprite 1 can move the cursor off the
        // first row.
        s.sprites[0].position[0] = 300;
        listElements({0, 1});
    };
    // Returns a builder for the given origin depth. The depth is captured by value because the
    // builder runs after this call has ended. Particle positions count from the origin: x is 100 -
    // 100 = 0, and z is originZ - originZ = 0, so the particle of system 1 stays on the plane even
    // when its origin is at -100, behind the camera.
    auto particles = [&s](int32_t originZ) {
        return [&s, originZ] {
            view::session.currentMode = 3;
            for (int i : {0, 1}) {
                content::ParticleSystem& ps = s.particleSystems[i];
                ps.textureIndex = content::DEFAULT_TEXTURE;
                ps.particleCount = 2;
                ps.origin[0] = 100;
                ps.particles[1] = {-100, 0, 0, 1};  // shows at the view centre
            }
            // System 0 is listed first and its particle is at the same place, so it would win if
            // particles that are not alive were candidates.
            s.particleSystems[0].particles[1].alive = 0;
            s.particleSystems[1].origin[2] = originZ;
            s.particleSystems[1].particles[1].z = -originZ;
            listElements({0, 1});
        };
    };
    // Element n of the list stands for objects[n - 1]. The click at the centre hits objects[1],
    // hence element 2, while objects[0] is far to the right.
    auto objects = [&s] {
        s.isSpaceFile = true;
        view::session.currentMode = 1;
        for (int i : {0, 1}) s.objects[i].inUse = 1;
        s.objects[0].origin[0] = 300;
        listElements({0, 1, 2});  // the space row, then objects 1 and 2
    };
    // The bone at x = 1 shows 4 pixels right of the centre, under the click. It is bones[2] and
    // the expected selection is 3, so bones are numbered from 1.
    auto bones = [&s] {
        view::session.currentMode = 1;
        view::session.renderMode = view::RENDER_WIRE;
        view::session.perspectiveWire = true;
        s.bonesPresent = true;
        s.bones[1] = {{300, 0, 0}, 0xFFFF, {}};
        s.bones[2] = {{1, 0, 0}, 2, {}};
        listElements({1});
    };
    // Frame 2 is frames[1], counted from 1. Four candidates sit at x = 1 under the click, and only
    // poses[3] of that frame both belongs to it and maps to a bone, so the selection must be 9,
    // the value in boneMap[3].
    auto posedBones = [&s] {
        view::session.currentMode = 0;
        view::session.renderMode = view::RENDER_WIRE;
        view::session.perspectiveWire = true;
        view::session.animationFrame = 2;
        view::session.currentAnimation = 1;
        s.bonesPresent = true;
        s.bones[0] = {{1, 0, 0}, 0xFFFF, {}};  // at rest under the click, not in the frame
        content::Animation& a = s.animations[1];
        a.frameCount = 2;
        a.frames[1].poses[0] = {1, 0, 0, 0, 0, 0, 0};  // an entry mapping no bone
        a.boneMap[3] = 9;
        a.frames[1].poses[3] = {1, 0, 0, 0, 0, 0, 0};
        a.frames[0].poses[5] = {1, 0, 0, 0, 0, 0, 0};  // another frame
        a.boneMap[5] = 4;
        listElements({1});
    };
    const Case cases[] = {
        {"a sprite is hit inside its half-width", sprites, 4, 1, false},
        {"a sprite is missed just outside it", sprites, 5, 0, false},
        {"a particle selects its system's row", particles(0), 0, 1, false},
        {"a system whose origin is behind the camera hides its particles", particles(-100), 0, 0, false},
        {"an object is hit at its origin; the space row is never a candidate", objects, 0, 2, false},
        {"object files with bones shown pick bones", bones, 4, 3, true},
        {"in an animation frame the posed entries are picked by their bone", posedBones, 4, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUpViewWorld();
        cameraBeforePlane();
        // Runs after cameraBeforePlane, which sets flat rendering: the bone builders replace that
        // with wire, and the other order would undo it.
        c.build();
        clickView(0, c.clickX, 0);
        if (c.bone) EXPECT_EQ(view::session.selectedBone, c.expected);
        else EXPECT_EQ(currentElement(), c.expected);
    }
}

TEST_F(PickingTest, ObjectPicksMoveTheCursorToThePickedObjectsRow) {
    struct Case {
        const char* name;
        bool spaceFile;
        int clickX;
        int expected;  // element of the current row
    };
    const Case cases[] = {
        {"space file: the first object", true, 40, 1},
        {"space file: the third object", true, 80, 3},
        {"object file: the first object, on row 0", false, 40, 1},
        {"object file: the third object", false, 80, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUpViewWorld();
        cameraBeforePlane();
        content::ContentStore& s = content::store;
        s.isSpaceFile = c.spaceFile;
        view::session.currentMode = 1;
        for (int i : {0, 1, 2}) s.objects[i].inUse = 1;
        s.objects[0].origin[0] = 10;  // 40 pixels right of the centre
        s.objects[2].origin[0] = 20;
        // Without the space row each object moves up one: object 3 is on row 3 in a space file and
        // on row 2 here. A pick that mixed up row and object number would fail in one of the two.
        if (c.spaceFile) listElements({0, 1, 2, 3});
        else listElements({1, 2, 3});
        // Object 2 shows at 120 pixels, 40 away from the nearer click, so it cannot be picked
        // itself.
        s.objects[1].origin[0] = 30;
        ui::cursorDown();  // the cursor starts on the row of object 2, far from the click
        // The space row takes one more step to reach object 2. From there a pick of object 1 has
        // to move the cursor up and a pick of object 3 down.
        if (c.spaceFile) ui::cursorDown();
        clickView(0, c.clickX, 0);
        EXPECT_EQ(currentElement(), c.expected);
    }
}

TEST_F(PickingTest, EmptyListAndOtherModesPickNothing) {
    cameraBeforePlane();
    // This corner lies exactly under the clicks at the centre, so first only the empty list and
    // then only the mode can keep it from being picked.
    polygonWithCorner(0, 0, 0, 0, 0);
    view::session.currentMode = 4;
    listElements({});
    clickView(0, 0, 0);
    // With no rows the click leaves the view unmarked, unlike a miss in a filled list.
    EXPECT_FALSE(view::session.viewDirty[0]);
    listElements({0});
    view::session.currentMode = 5;
    clickView(0, 0, 0);
    EXPECT_FALSE(view::session.viewDirty[0]);
}

}  // namespace
}  // namespace viewtest
