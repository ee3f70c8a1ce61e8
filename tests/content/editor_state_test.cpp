// The saved editor state: values that fail their checks fall back, valid ones survive
// the packing, and the list position of the current mode is stored first.
#include <gtest/gtest.h>

#include <cstring>

#include "content/editor_state_pack.h"
#include "content_fixture.h"
#include "session/view_session.h"

namespace content_test {
namespace {

using namespace content;

using EditorStateRecord = ContentFiles;

// Checks how the editor state moves between the global session and store and its fixed 512-byte
// record. packEditorState gathers the current values into a record, and unpackEditorState writes
// them back, replacing those that fail their checks. The first test spoils a field of a freshly
// packed record, unpacks it and reads the result from the globals. The second goes one way only:
// it sets session values, packs them and inspects the record and its raw bytes. Both run on the
// ContentFiles fixture, so they start with an empty space and a reset session.
TEST_F(EditorStateRecord, ChecksWhenUnpacking) {
    // Makes polygon 2 a live camera target. Polygon 1 lies below the count too but keeps the free
    // texture index, so the target rows can tell a free polygon from one out of range.
    store.polygons[2].textureIndex = 128;
    store.polygonCount = 3;
    struct Row {
        const char* name;
        // Both pointers come from lambdas without captures; they can reach the session and the
        // store because those are globals.
        void (*set)(EditorState&);
        int32_t (*get)();
        int32_t expected;
    };
    // Not every bad value falls back to a default. A grid of 48 drops to 32, while 65 gives 1; an
    // angle of -30 wraps to 330; 0x1FF is masked to 0x7F; and target kind 0x104 keeps its low
    // byte, 4. Preview 132 is one past the last built-in texture, 131, and becomes -1, but 0x10005
    // passes with its high bit because the index below it is 5.
    const Row rows[] = {
        {"mode beyond 8", [](EditorState& e) { e.mode = 9; }, [] { return view::session.currentMode; }, 0},
        {"tool 3", [](EditorState& e) { e.viewOptionA = 3; }, [] { return view::session.toolState; }, 0},
        {"tool 255", [](EditorState& e) { e.viewOptionA = 255; }, [] { return view::session.toolState; }, 255},
        {"grid 48 lowered", [](EditorState& e) { e.gridSpacing = 48; }, [] { return view::session.gridSpacing; }, 32},
        {"grid 65", [](EditorState& e) { e.gridSpacing = 65; }, [] { return view::session.gridSpacing; }, 1},
        {"render 0 in a space", [](EditorState& e) { e.renderMode = 0; }, [] { return view::session.renderMode; }, 1},
        {"render 5", [](EditorState& e) { e.renderMode = 5; }, [] { return view::session.renderMode; }, 1},
        {"pose entry 33", [](EditorState& e) { e.poseEntry = 33; }, [] { return view::session.selectedBone; }, 1},
        {"frame 15", [](EditorState& e) { e.animationFrame = 15; }, [] { return view::session.animationFrame; }, 0},
        {"import group bits", [](EditorState& e) { e.optionH = 0x1FF; }, [] { return view::session.importGroupCounter; }, 0x7F},
        {"tool before camera 65535", [](EditorState& e) { e.optionJ = 65535; }, [] { return view::session.toolBeforeCameraMode; }, 65535},
        {"tool before camera 2", [](EditorState& e) { e.optionJ = 2; }, [] { return view::session.toolBeforeCameraMode; }, 2},
        {"tool before camera 255", [](EditorState& e) { e.optionJ = 255; }, [] { return view::session.toolBeforeCameraMode; }, 0},
        {"texture zoom 5", [](EditorState& e) { e.optionK = 5; }, [] { return view::session.textureZoom; }, 0},
        {"corner 4", [](EditorState& e) { e.viewOptionE = 4; }, [] { return view::session.currentVertex; }, 0},
        {"shape group 255", [](EditorState& e) { e.optionL = 255; }, [] { return view::session.nextShapeGroup; }, 256},
        {"shape group 10000", [](EditorState& e) { e.optionL = 10000; }, [] { return view::session.nextShapeGroup; }, 256},
        {"sub-mode 7", [](EditorState& e) { e.optionM = 7; }, [] { return view::session.skeletonSubMode; }, 2},
        {"preview 132", [](EditorState& e) { e.texturePreview = 132; }, [] { return view::session.texturePreview; }, -1},
        {"preview -2", [](EditorState& e) { e.texturePreview = -2; }, [] { return view::session.texturePreview; }, -1},
        {"preview flag kept", [](EditorState& e) { e.texturePreview = 0x10005; }, [] { return view::session.texturePreview; }, 0x10005},
        {"merge count negative", [](EditorState& e) { e.mergeCount = -3; }, [] { return store.mergeCount; }, 0},
        {"object not in use", [](EditorState& e) { e.currentObject = 1; }, [] { return view::session.currentObject; }, 0},
        {"angle -30", [](EditorState& e) { e.cameras[0].angles[1] = -30; }, [] { return view::session.cameras[0].yaw; }, 330},
        {"live polygon target", [](EditorState& e) { e.cameras[1].targetKind = 0x104; e.cameras[1].targetIndex = 2; },
         [] { return view::session.storedCameras[1].targetKind; }, 4},
        {"free polygon target", [](EditorState& e) { e.cameras[1].targetKind = 4; e.cameras[1].targetIndex = 1; },
         [] { return view::session.storedCameras[1].targetKind; }, 0},
        {"negative target", [](EditorState& e) { e.cameras[1].targetKind = 4; e.cameras[1].targetIndex = -1; },
         [] { return view::session.storedCameras[1].targetKind; }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditorState state;
        // Packing again for each row gives a valid record in which only the row's own fields are
        // off. The session isn't reset in between, so results of earlier rows are packed along.
        packEditorState(state);
        row.set(state);
        unpackEditorState(state);
        EXPECT_EQ(row.get(), row.expected);
    }
    // The same record is judged differently outside a space: stored mode 3 comes back as 4, and
    // current object 0 as 1.
    store.isSpaceFile = false;
    EditorState state;
    packEditorState(state);
    state.mode = 3;
    state.currentObject = 0;
    unpackEditorState(state);
    EXPECT_EQ(view::session.currentMode, 4);
    EXPECT_EQ(view::session.currentObject, 1);
}

TEST_F(EditorStateRecord, PackedLayoutAndListPositions) {
    view::session.currentMode = 3;
    view::session.particleSubSelect = true;
    view::session.listedParticleSystem = 2;
    // With particleSubSelect set, the position goes to the particle list, along with the number of
    // the listed system.
    storeCurrentListPosition(5, 6);
    // The flag must be off before the next call, so that 7 and 8 land in the list of mode 6.
    view::session.particleSubSelect = false;
    view::session.currentMode = 6;
    storeCurrentListPosition(7, 8);
    // 300 doesn't fit in one byte; a field cut to a byte would come back as 44.
    view::session.nextShapeGroup = 300;
    store.mergeCount = 4;
    EditorState state;
    packEditorState(state);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&state);
    EXPECT_EQ(state.particleListSystem, 2);
    EXPECT_EQ(state.particleList.listTop, 5);
    EXPECT_EQ(state.modeLists[6].listCursor, 8);
    EXPECT_EQ(state.optionL, 300);
    EXPECT_EQ(state.mergeCount, 4);
    // The marker takes bytes 252 to 255, right before the unused second half, which must be stored
    // as zeros.
    EXPECT_EQ(memcmp(bytes + 252, "####", 4), 0);
    for (int i = 256; i < 512; ++i) ASSERT_EQ(bytes[i], 0) << i;
}

}  // namespace
}  // namespace content_test
