// A space built by hand in the polygon mode: five polygons inserted and edited through
// the panel, saved and loaded back with every edited field in place.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/content_store.h"
#include "platform/input.h"
#include "tests/panels/polygon_panel_fixture.h"
#include "ui/item_list.h"
#include "ui/key_codes.h"
#include "ui/widgets.h"
#include "session/view_session.h"

namespace {

using content::Polygon;
using panels_test::PolygonPanelTest;
using Actions = std::vector<std::function<void()>>;

// Makes content with the panel's own keys, saves it with F2, starts new content and loads the file
// with F3. The records are copied before the save and compared after the load. Input for dialogs
// is collected as a list of actions and queued before the key that opens the dialog, because the
// dialog takes its keys from that queue.
constexpr ui::KeyCode ctrl(char letter) { return letter - 'A' + 1; }
constexpr ui::KeyCode ALT_Z = ui::extendedKey(44);
constexpr ui::KeyCode ALT_M = ui::extendedKey(50);
constexpr int POLYGONS = 5;

// The key is captured by value, since the action runs long after this call has returned.
void key(Actions& a, ui::KeyCode k) {
    a.push_back([k] { platform::injectKey(k); });
}

void typeCorner(Actions& a, int id, const std::string& text) {
    // The widget is looked up when the action runs, because the corner panel is not open yet while
    // the list is being built.
    a.push_back([id] {
        const ui::Widget& w = ui::registry.widgets[ui::findWidgetById(id)];
        platform::injectMouse(platform::MouseEventKind::Move, (w.left + w.right) / 2, (w.top + w.bottom) / 2, 0);
    });
    // The field's text is not known while the queue is built, so a fixed number of backspaces is
    // sent, enough for six characters such as "-12345".
    for (int i = 0; i < 6; i++) key(a, ui::KEY_BACKSPACE);
    for (char c : text) key(a, c);
}

void answer(Actions a) {
    config_test::queueDialogActions(a);
}

// Saves the content under the name, starts a new content and loads the file back.
void saveAndLoadAgain(PolygonPanelTest& test, const std::string& name, bool space) {
    Actions save;
    // Clears up to twelve characters of a name already in the field, so that only the given name
    // is used.
    for (int i = 0; i < 12; i++) key(save, ui::KEY_BACKSPACE);
    for (char c : name) key(save, c);
    key(save, ui::KEY_ENTER);
    answer(save);
    test.press(ui::KEY_F2);
    test.startNew(space);
    // The new content must be empty, or the polygons compared later might not come from the file.
    ASSERT_EQ(content::store.polygonCount, 0);
    answer({[] { platform::injectKey(ui::KEY_ENTER); }});
    test.press(ui::KEY_F3);
    EXPECT_TRUE(config_test::dialogActionsDone());
    EXPECT_EQ(config_test::unexpectedDialogs(), 0);
}

TEST_F(PolygonPanelTest, AHandBuiltSpaceSurvivesSaveAndLoad) {
    startNew(true);
    press('4');  // the polygon mode's tab
    ASSERT_EQ(view::session.currentMode, 4);
    EXPECT_LT(ui::findWidgetById(219), 0);  // bones belong to object files
    for (int i = 0; i < POLYGONS; i++) {
        // Moves the camera to x = 0, 20, 40, 60 and 80, so the polygons lie in different places
        // and a changed order after loading would show.
        view::session.cameras[view::session.selectedCamera].x = 20 * i;
        rest();
        press(ui::KEY_INSERT);
    }
    ASSERT_EQ(content::store.polygonCount, POLYGONS);

    // Each of the five polygons gets its own kind of edit: texture fields, group and attributes,
    // rotation and flags, corner positions, and a flip.
    selectRow(0);
    typeIntoField(156, "8");
    typeIntoField(157, "12");
    typeIntoField(166, "2");
    typeIntoField(167, "40");
    rest();
    // Sets bit 31 of texU beside the typed 8, giving the 0x80000008 expected below.
    press(ctrl('X'));
    press(ALT_M);

    selectRow(1);
    typeIntoField(164, "77");
    typeIntoField(187, "200");
    typeIntoField(188, "1234");
    rest();
    // Sets bit 0 of the attributes. The typed 200 goes to bits 8 to 15 and 1234 to the upper half.
    press('D');
    press('I');

    selectRow(2);
    rest();
    press(ALT_Z);
    press(ALT_Z);
    press('P');
    press(ctrl('K'));

    selectRow(3);
    Actions corners;
    typeCorner(corners, 231, "100");
    typeCorner(corners, 232, "-50");
    typeCorner(corners, 233, "30");
    key(corners, ui::KEY_ESC);
    // Must be queued before '+', which opens the corner panel that takes these keys. The Esc at
    // the end closes the panel and the typed numbers stay.
    answer(corners);
    rest();
    press('+');

    selectRow(4);
    rest();
    press(ctrl('I'));

    // Copied once all edits are done. The checks that follow prove that the edits took effect, so
    // the round trip does not merely compare untouched records.
    Polygon edited[POLYGONS];
    for (int i = 0; i < POLYGONS; i++) edited[i] = polygon(i);
    EXPECT_EQ(edited[0].texU, static_cast<int32_t>(0x80000008u));
    EXPECT_EQ(edited[1].attributes, (1234 << 16) | (200 << 8) | 1);
    EXPECT_EQ(edited[2].shading & 0xFFFF0000, 0x01000000);
    EXPECT_EQ(edited[3].vertices[0].y, -50);

    saveAndLoadAgain(*this, "HANDMADE", true);

    ASSERT_EQ(content::store.polygonCount, POLYGONS);
    EXPECT_EQ(view::session.currentMode, 4);
    for (int i = 0; i < POLYGONS; i++) {
        SCOPED_TRACE(i);
        Polygon loaded = polygon(i);
        for (int k = 0; k < 4; k++) loaded.vertexLinks[k] = edited[i].vertexLinks[k];  // welding may add links
        // Compares whole records, so fields that no step edited must survive as well.
        EXPECT_EQ(memcmp(&loaded, &edited[i], sizeof(Polygon)), 0);
    }
}

TEST_F(PolygonPanelTest, FlippedWeldedPolygonsStayFlippedThroughSaveAndLoad) {
    listPolygons(2);
    const content::Vertex left[4] = {{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 10, 0, 0}, {0, 10, 0, 0}};
    const content::Vertex right[4] = {{10, 0, 0, 0}, {20, 0, 0, 0}, {20, 10, 0, 0}, {10, 10, 0, 0}};
    for (int k = 0; k < 4; k++) {
        polygon(0).vertices[k] = left[k];
        polygon(1).vertices[k] = right[k];
    }
    rest();
    press(ui::extendedKey(33));  // weld: polygon 1 follows two corners of polygon 0
    ASSERT_NE(polygon(1).vertexLinks[0], 0u);
    press(ctrl('I'));
    selectRow(1);
    press(ctrl('I'));
    // Only positions are kept for the comparison, as loading may change the links.
    content::Vertex flipped[2][4];
    for (int i = 0; i < 2; i++)
        for (int k = 0; k < 4; k++) flipped[i][k] = polygon(i).vertices[k];

    saveAndLoadAgain(*this, "FLIPPED", false);

    for (int i = 0; i < 2; i++) {
        for (int k = 0; k < 4; k++) {
            SCOPED_TRACE(testing::Message() << "polygon " << i << " corner " << k);
            EXPECT_EQ(polygon(i).vertices[k].x, flipped[i][k].x);
            EXPECT_EQ(polygon(i).vertices[k].y, flipped[i][k].y);
        }
    }
    // Fixed numbers show that the flip happened at all: corner 0 moved from x = 0 to 10 here and
    // from 10 to 20 in polygon 1. Links that still named the old corners could pull the shared
    // points back.
    EXPECT_EQ(polygon(0).vertices[0].x, 10);  // flipped: corners 0 and 1 changed places
    EXPECT_EQ(polygon(1).vertices[0].x, 20);
}

}  // namespace
