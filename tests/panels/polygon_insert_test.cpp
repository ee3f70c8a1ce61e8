// Insert in the polygon mode: where the new polygon lands, the look it gets, and the
// two cases in which it is refused.
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "content/content_store.h"
#include "platform/input.h"
#include "tests/panels/polygon_panel_fixture.h"
#include "ui/item_list.h"
#include "ui/key_codes.h"
#include "view/camera_transform.h"
#include "session/view_session.h"

namespace {

using content::Polygon;
using panels_test::PolygonPanelTest;

// Presses Insert and compares the new record with the selected camera, the current polygon and the
// state before the key. The position is checked backwards: the centre of the new polygon is
// projected through the same camera and must fall in the middle of a square view with this side. A
// refused insert opens a message, so answerOk has to come before the key and expectAnswered after
// it. The tests of refusal also check that the counts are unchanged.
constexpr int VIEW_SIZE = 318;
// Corners are whole world units; at 64 units a unit spans 4 pixels of the view.
constexpr int HALF_UNIT_PIXELS = 2;

// Queues a single Enter, enough for one message box. It is used only where the insert is expected
// to be refused.
void answerOk() {
    config_test::queueDialogActions({[] { platform::injectKey(ui::KEY_ENTER); }});
}

void expectAnswered() {
    EXPECT_TRUE(config_test::dialogActionsDone());
    EXPECT_EQ(config_test::unexpectedDialogs(), 0);
}

TEST_F(PolygonPanelTest, NewPolygonAppearsInTheMiddleOfTheSelectedCamerasView) {
    struct Case {
        int selected;
        view::ViewCamera camera;
    } cases[] = {
        {0, {0, 0, 0, 0, 0, 0, 0, 0}},         {0, {100, -50, 30, 30, 45, 0, 0, 0}},
        {1, {-200, 20, 300, 330, 200, 0, 0, 0}}, {1, {5, 5, 5, 80, 300, 10, 0, 0}},
        {0, {0, 0, 0, 280, 90, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera " << c.selected << " pitch " << c.camera.pitch << " yaw "
                                        << c.camera.yaw);
        view::session.selectedCamera = c.selected;
        view::session.cameras[c.selected] = c.camera;
        // The other camera stands elsewhere and looks another way, so a polygon placed by the
        // wrong camera would miss the middle. The index 1 - selected turns 0 into 1 and 1 into 0.
        view::session.cameras[1 - c.selected] = {400, 100, -400, 45, 45, 0, 0, 0};
        // No slot has been freed in this test, so the new polygon is appended and the old count is
        // its index.
        int before = content::store.polygonCount;
        press(ui::KEY_INSERT);
        ASSERT_EQ(content::store.polygonCount, before + 1);
        const Polygon& p = polygon(before);
        // Sums of the four corners, divided by 4 below. The division drops the remainder, so the
        // centre can be off by part of a unit, which the pixel tolerance has to absorb.
        int32_t centre[3] = {0, 0, 0};
        for (const content::Vertex& v : p.vertices) {
            centre[0] += v.x;
            centre[1] += v.y;
            centre[2] += v.z;
        }
        // The transform must be set first, as worldToCamera takes only the point and no camera.
        view::setCamera(c.camera);
        view::Vector4 seen = view::worldToCamera(centre[0] / 4, centre[1] / 4, centre[2] / 4);
        // The polygon must lie in front of the camera; the screen position alone would not prove
        // that.
        EXPECT_GT(seen.z, 0);
        view::ScreenPoint s = view::projectPerspective(seen, VIEW_SIZE, VIEW_SIZE);
        // The middle is 318 / 2 = 159, so 157 to 161 passes.
        EXPECT_NEAR(s.x, VIEW_SIZE / 2, HALF_UNIT_PIXELS);
        EXPECT_NEAR(s.y, VIEW_SIZE / 2, HALF_UNIT_PIXELS);
        EXPECT_EQ(ui::itemList.listItems[ui::currentRow()].element, before);  // the cursor follows
    }
}

TEST_F(PolygonPanelTest, FirstPolygonGetsTheDefaultsAndLaterOnesTheCurrentLook) {
    int32_t owned = content::store.objects[0].polygonCount;
    rest();
    press(ui::KEY_INSERT);
    const Polygon& first = polygon(0);
    EXPECT_EQ(first.textureIndex, content::DEFAULT_TEXTURE);
    // Two 16-bit halves: 255 in the lower and 1 in the upper.
    EXPECT_EQ(first.colours, 255 | (1 << 16));
    EXPECT_EQ(first.fillStyle, 1);
    EXPECT_EQ(first.shading, 64);
    // 138 is 128 + 8 + 2, so bits 7, 3 and 1 are set.
    EXPECT_EQ(first.drawFlags, 138);
    EXPECT_EQ(first.group, 0);
    EXPECT_EQ(first.ownerObject, view::session.currentObject);
    EXPECT_EQ(first.script, content::NO_SCRIPT);

    Polygon& look = polygon(0);
    // The first polygon is still the current one, so its fields are the look the next insert
    // copies. The colours, group, shading, fill style and flags differ from the defaults checked
    // above, so a second polygon made from defaults would fail.
    look.textureIndex = 130;
    look.colours = 0x00170042;
    look.group = 12;
    look.shading = 0x01010220;  // transparent, tiled, rotation 2, level 32
    look.texU = static_cast<int32_t>(0x80000008u);
    look.texV = 4;
    look.textureScale = 2;
    look.fillStyle = 3;
    look.drawFlags = 0x85;
    look.script = 0;
    look.attributes = 0x1234;
    look.vertexLinks[2] = 5;
    press(ui::KEY_INSERT);
    ASSERT_EQ(content::store.polygonCount, 2);
    Polygon second = polygon(1);
    EXPECT_EQ(second.textureIndex, 130);
    EXPECT_EQ(second.colours, 0x00170042);
    EXPECT_EQ(second.group, 12);
    EXPECT_EQ(second.shading, 0x01010220);
    EXPECT_EQ(second.texU, static_cast<int32_t>(0x80000008u));
    EXPECT_EQ(second.texV, 4);
    EXPECT_EQ(second.textureScale, 2);
    EXPECT_EQ(second.fillStyle, 3);
    EXPECT_EQ(second.drawFlags, 0x85);
    EXPECT_EQ(second.script, 0);
    EXPECT_EQ(second.attributes, 0x1234);
    EXPECT_EQ(second.vertexLinks[2], 0u);  // links are not part of the look
    EXPECT_EQ(content::store.objects[0].polygonCount, owned + 2);
}

TEST_F(PolygonPanelTest, AReusedSlotStartsCleanAndARefusedInsertChangesNothing) {
    // Row 2 is current, so polygon 2 is the source of the look. The list is not rebuilt after
    // polygon 1 is freed, so that row still names polygon 2.
    listPolygons(3, 0, 2);
    Polygon& stale = polygon(1);
    stale.textureIndex = content::FREE_TEXTURE_INDEX;  // deleted, links and attributes left
    stale.vertexLinks[0] = 0x00000003;
    stale.attributes = 0x7777;
    // Differs from the 0x7777 left in the freed slot, which shows where the new attributes came
    // from.
    polygon(2).attributes = 0x11;
    rest();
    press(ui::KEY_INSERT);
    EXPECT_EQ(polygon(1).vertexLinks[0], 0u);
    EXPECT_EQ(polygon(1).attributes, 0x11);  // copied from the current polygon, not left over

    // A camera far outside the world: the world box squeezes the square to a line.
    view::session.selectedCamera = 0;
    view::session.cameras[0] = {5000, 0, 0, 0, 0, 0, 0, 0};
    // Taken after the first insert, so that only the refused one is measured.
    int32_t count = content::store.polygonCount;
    int rows = ui::itemList.listItemCount;
    int row = ui::currentRow();
    int32_t owned = content::store.objects[0].polygonCount;
    // A copy of the record just behind the last one in use, where an appended polygon would be
    // written. The byte comparison below shows that the refused insert left nothing in it.
    Polygon freeRecord = polygon(count);
    answerOk();
    press(ui::KEY_INSERT);
    expectAnswered();
    EXPECT_EQ(content::store.polygonCount, count);
    EXPECT_EQ(ui::itemList.listItemCount, rows);
    EXPECT_EQ(ui::currentRow(), row);
    EXPECT_EQ(content::store.objects[0].polygonCount, owned);
    EXPECT_EQ(memcmp(&polygon(count), &freeRecord, sizeof(Polygon)), 0);
}

TEST_F(PolygonPanelTest, AFullPolygonTableRefusesInsert) {
    // Every slot is taken and none is free, so Insert can neither append nor reuse a slot.
    listPolygons(content::MAX_POLYGONS);
    answerOk();
    press(ui::KEY_INSERT);
    expectAnswered();
    EXPECT_EQ(content::store.polygonCount, content::MAX_POLYGONS);
    EXPECT_EQ(ui::itemList.listItemCount, content::MAX_POLYGONS);
}

}  // namespace
