// The element clipboard through its buttons' hotkeys in the started editor: the mode a
// copy belongs to, pastes in place and in front of a camera (checked against the
// renderer's projection), polygon groups, objects and script instructions.
#include <string>

#include "config/buffers.h"
#include "content/content_store.h"
#include "editor_fixture.h"
#include "shell/clipboard_state.h"
#include "ui/item_list.h"
#include "ui/key_codes.h"
#include "view/camera_transform.h"
#include "session/view_session.h"

namespace {

using config_test::EditorTest;

constexpr ui::KeyCode COPY = 3;           // Ctrl+C
constexpr ui::KeyCode PASTE_IN_PLACE = 22;  // Ctrl+V
constexpr ui::KeyCode PASTE_LEFT = 12;    // Ctrl+L
constexpr ui::KeyCode PASTE_RIGHT = 18;   // Ctrl+R, and the script mode's paste is Ctrl+V
constexpr ui::KeyCode POLYGON_TAB = '4', SCRIPT_TAB = '7', OBJECT_TAB = '1', DEFINITION_TAB = '2';
constexpr int VIEW_SIZE = 318;

class ClipboardTest : public EditorTest {
public:
    content::ContentStore& s = content::store;
    void rowDown(int n) {
        for (int k = 0; k < n; ++k) press(ui::KEY_DOWN);
    }
    void addObjects(int n) {
        for (int i = 0; i < n; ++i) {
            s.objects[i] = content::ObjectRecord{};
            s.objects[i].inUse = 1;
            s.objects[i].type = 1;
            s.objects[i].script = content::NO_SCRIPT;
            content::setName(s.objects[i].name, i == 0 ? "SHIP" : ("OBJ" + std::to_string(i + 1)).c_str());
        }
        s.objectCount = n;
    }
};

TEST_F(ClipboardTest, APasteBelongsToTheModeOfTheCopy) {
    startNew(true);
    addObjects(1);
    press(OBJECT_TAB);
    rowDown(1);
    press(COPY);
    EXPECT_EQ(shell::clipboardKind, 1);
    press(DEFINITION_TAB);
    rowDown(1);
    press(PASTE_IN_PLACE);
    EXPECT_EQ(s.objectCount, 1);
    // Back in the mode of the copy the paste makes a second object with a name of its own,
    // and again in front of the left camera.
    press(OBJECT_TAB);
    view::session.cameras[0] = {0, 0, 0, 0, 0, 0, 0, 0};
    s.objects[0].origin[0] = 100;
    press(PASTE_IN_PLACE);
    press(PASTE_LEFT);
    ASSERT_EQ(s.objectCount, 3);
    char name[content::NAME_LENGTH + 1];
    content::nameText(s.objects[1].name, name);
    EXPECT_STREQ(name, "OBJ2");
    content::nameText(s.objects[2].name, name);
    EXPECT_STREQ(name, "OBJ3");
    EXPECT_EQ(s.objects[1].origin[0], 0);
    EXPECT_EQ(s.objects[2].origin[2], 64);
    // The space's own row copies nothing; a full object table takes no paste.
    press(ui::KEY_UP);
    press(ui::KEY_UP);
    press(ui::KEY_UP);
    addObjects(content::MAX_OBJECTS);
    press(PASTE_IN_PLACE);
    EXPECT_EQ(s.objectCount, content::MAX_OBJECTS);
}

// A polygon pasted in front of a camera at the origin lands where the camera's view
// centre shows it, whatever way the camera looks.
TEST_F(ClipboardTest, PasteInFrontLandsAtTheViewCentre) {
    addPolygons(1);
    press(POLYGON_TAB);
    press(COPY);
    const int32_t angles[] = {0, 30, 45, 90, 135, 200, 270, 315, 359};
    for (int32_t pitch : angles) {
        for (int32_t yaw : angles) {
            SCOPED_TRACE(std::to_string(pitch) + " " + std::to_string(yaw));
            int right = (pitch + yaw) % 2;
            view::ViewCamera camera{40, -30, 20, pitch, yaw, 45, 0, 0};
            view::session.cameras[right] = camera;
            int before = s.polygonCount;
            press(right ? PASTE_RIGHT : PASTE_LEFT);
            ASSERT_EQ(s.polygonCount, before + 1);
            const content::Vertex& c = s.polygons[before].vertices[0];
            view::setCamera(camera);
            view::Vector4 p = view::worldToCamera(c.x, c.y, c.z);
            view::ScreenPoint centre = view::projectPerspective(p, VIEW_SIZE, VIEW_SIZE);
            EXPECT_EQ(centre.x, VIEW_SIZE / 2);
            EXPECT_EQ(centre.y, VIEW_SIZE / 2);
            EXPECT_NEAR(p.z, 64 * view::CAMERA_UNITS_PER_WORLD_UNIT, 16);
            // The copy keeps its shape and none of the original's corner links.
            EXPECT_EQ(s.polygons[before].vertices[3].y - c.y, 3);
            EXPECT_EQ(s.polygons[before].vertexLinks[0], 0u);
        }
    }
}

TEST_F(ClipboardTest, APointAheadOutsideTheWorldPastesNothing) {
    addPolygons(1);
    press(POLYGON_TAB);
    press(COPY);
    view::session.cameras[0] = {0, 0, 500, 0, 0, 0, 0, 0};
    view::session.cameras[1] = {0, 0, 2147483600, 0, 0, 0, 0, 0};
    press(PASTE_LEFT);
    press(PASTE_RIGHT);
    EXPECT_EQ(s.polygonCount, 1);
}

// Corners pushed past the world's edge are kept on it; a polygon whose corners then
// coincide is not made.
TEST_F(ClipboardTest, PastedCornersStayInsideTheWorld) {
    struct EdgeCase {
        const char* name;
        int32_t cornerY[4], cornerZ[4];
        int made;
    };
    const EdgeCase cases[] = {{"kept on the edge", {0, 1, 2, 3}, {0, 20, 20, 0}, 1},
                              {"corners meet on the edge", {0, 0, 0, 3}, {0, 20, 30, 0}, 0}};
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        startNew(false);
        addPolygons(1);
        for (int k = 0; k < 4; ++k) s.polygons[0].vertices[k] = {0, c.cornerY[k], c.cornerZ[k], 0};
        press(POLYGON_TAB);
        press(COPY);
        view::session.cameras[0] = {0, 0, 440, 0, 0, 0, 0, 0};
        press(PASTE_LEFT);
        ASSERT_EQ(s.polygonCount, 1 + c.made);
        if (c.made == 0) continue;
        EXPECT_EQ(s.polygons[1].vertices[0].z, 504);
        EXPECT_EQ(s.polygons[1].vertices[1].z, 511);
        EXPECT_EQ(s.polygons[1].vertices[2].z, 511);
    }
}

// Group 7 is polygons 0, 2 and 3 around a free record 1; polygon 3 is linked to 2.
TEST_F(ClipboardTest, AGroupPasteCopiesEachMemberOnce) {
    addPolygons(4, 7);
    s.polygons[1].textureIndex = content::FREE_TEXTURE_INDEX;
    s.polygons[3].vertexLinks[0] = (2u << 16) + 1;
    view::session.wholeGroup = true;
    press(POLYGON_TAB);
    press(COPY);
    press(PASTE_IN_PLACE);
    // The copies fill the free record and two new ones; none is copied again.
    EXPECT_EQ(s.polygonCount, 6);
    const int copies[][2] = {{0, 1}, {2, 4}, {3, 5}};
    for (const auto& c : copies) {
        SCOPED_TRACE(c[1]);
        const content::Polygon& copy = s.polygons[c[1]];
        EXPECT_EQ(copy.group, 7);
        EXPECT_EQ(copy.vertices[0].x, s.polygons[c[0]].vertices[0].x);
        for (uint32_t link : copy.vertexLinks) EXPECT_EQ(link, 0u);
    }
}

// Words 0..2 hold a 3-word instruction, words 3..19 one-word instructions.
class ScriptClipboardTest : public ClipboardTest {
public:
    void SetUp() override {
        ClipboardTest::SetUp();
        s.scriptCode[0] = 0x0001;
        s.scriptCode[1] = 0xAAAA;
        s.scriptCode[2] = 0xBBBB;
        for (int w = 3; w < 20; ++w) s.scriptCode[w] = 0x0000;
        s.scriptLength = 20;
        press(SCRIPT_TAB);
        press(COPY);
    }
};

TEST_F(ScriptClipboardTest, APasteMovesTheReferencesAboveIt) {
    ASSERT_EQ(shell::clipboardKind, 7);
    addPolygons(1);
    s.polygons[0].script = 10;
    s.objects[0].script = 12;
    s.objectCount = 1;
    s.sprites[0].textureIndex = content::DEFAULT_TEXTURE;
    s.sprites[0].script = 11;
    s.sprites[1].textureIndex = content::DEFAULT_TEXTURE;
    s.sprites[1].wholeTexture = 1;
    s.sprites[1].script = 11;
    s.spriteCount = 2;
    rowDown(8);  // the row of word 10
    ASSERT_EQ(ui::itemList.listItems[ui::currentRow()].element, 10);
    press(PASTE_IN_PLACE);
    EXPECT_EQ(s.scriptLength, 23);
    EXPECT_EQ(s.scriptCode[10], 0x0001);
    EXPECT_EQ(s.scriptCode[12], 0xBBBB);
    EXPECT_EQ(s.scriptCode[13], 0x0000);
    EXPECT_EQ(s.polygons[0].script, 10);
    EXPECT_EQ(s.objects[0].script, 15);
    EXPECT_EQ(s.sprites[0].script, 14);
    EXPECT_EQ(s.sprites[1].script, 11);
}

TEST_F(ScriptClipboardTest, TheCodeMustHoldThePastedWords) {
    struct Case {
        const char* name;
        int length;
        int rows;
        bool pasted;
    };
    const Case cases[] = {{"room left", 4093, 0, true}, {"one word short", 4094, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int w = 3; w < c.length; ++w) s.scriptCode[w] = 0x0000;
        s.scriptLength = c.length;
        press(SCRIPT_TAB);
        press(PASTE_IN_PLACE);
        EXPECT_EQ(s.scriptLength, c.pasted ? c.length + 3 : c.length);
    }
    // An instruction whose words run past the end of the code is not copied.
    s.scriptLength = 4;
    s.scriptCode[3] = 0x0003;
    press(SCRIPT_TAB);
    rowDown(1);
    press(COPY);
    EXPECT_EQ(config::itemClipboard->record[2], 0xAA);
}

}  // namespace
