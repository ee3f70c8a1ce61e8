// The object screen of mode 1: its fields and switches through the event step, the
// controls a file cannot keep, the space row, names and new objects.
#include <cstdlib>
#include <cstring>
#include <string>

#include "content/content_store.h"
#include "platform/input.h"
#include "screens/object_screen.h"
#include "screens_fixture.h"
#include "session/view_session.h"
#include "ui/item_list.h"
#include "ui/widgets.h"
#include "view/camera_transform.h"

namespace {

using config_test::caption;
using screens_test::ScreensTest;

content::ObjectRecord& object(int i) { return content::store.objects[i]; }

uint32_t highHalf(const content::ObjectRecord& o) { return static_cast<uint32_t>(o.param) >> 16; }
uint32_t lowHalf(const content::ObjectRecord& o) { return static_cast<uint32_t>(o.param) & 0xFFFF; }

// A space file with objects 0 and 1 listed after the space row.
void addTwoObjects() {
    content::ContentStore& s = content::store;
    for (int i = 0; i < 2; i++) {
        s.objects[i] = content::ObjectRecord{};
        s.objects[i].inUse = 1;
        content::setName(s.objects[i].name, i == 0 ? "A" : "B");
        s.objects[i].type = 1;
        s.objects[i].soundIndex = -1;
        s.objects[i].script = -1;
        s.objects[i].param60 = -1;
    }
    s.objectCount = 2;
}

struct FieldCase {
    const char* name;
    bool spaceFile;
    int field;
    const char* typed;
    int32_t (*read)(const content::ObjectRecord&);
    int32_t stored;
    const char* shown;
};

TEST_F(ScreensTest, ObjectFieldsClampWhatIsTyped) {
    auto type = [](const content::ObjectRecord& o) { return o.type & 0xFF; };
    auto low = [](const content::ObjectRecord& o) { return static_cast<int32_t>(lowHalf(o)); };
    auto p48 = [](const content::ObjectRecord& o) { return o.param48; };
    auto value = [](const content::ObjectRecord& o) { return o.value; };
    const FieldCase cases[] = {
        {"object file keeps type 200", false, 155, "200", type, 200, "200"},
        {"space file type up to 127", true, 155, "200", type, 127, "127"},
        {"type at least 1", false, 155, "0", type, 1, "1"},
        {"first number up to 256", true, 157, "300", low, 256, "256"},
        {"param48 up to 65535", false, 156, "70000", p48, 65535, "65535"},
        {"value up to 9999", true, 164, "15000", value, 9999, "9999"},
        {"value as typed", false, 164, "-42", value, -42, "-42"},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        openScreen(c.spaceFile, 1);
        if (c.spaceFile) {
            addTwoObjects();
            press('1');
            selectRow(2);
        }
        int record = c.spaceFile ? 1 : 0;
        object(record).param = 0x00070007;
        typeInto(c.field, c.typed);
        EXPECT_EQ(c.read(object(record)), c.stored);
        EXPECT_EQ(caption(c.field), c.shown);
        if (c.field == 157) {
            EXPECT_EQ(highHalf(object(record)), 7u);
        }
        if (c.spaceFile) {
            EXPECT_EQ(object(0).value, 0);  // the other object stays
        }
    }
}

// A space file's save clears the high half of param and its load clears type bit 10:
// the controls of both take no edits there; in an object file the high half is kept
// from type 128 on.
TEST_F(ScreensTest, ControlsAFileCannotKeepAreInert) {
    openScreen(true, 1);
    addTwoObjects();
    press('1');
    selectRow(1);
    object(0).param = 256;
    typeInto(158, "99");  // the field takes no typing: the digits act as the tabs' keys
    EXPECT_EQ(highHalf(object(0)), 0u);
    press('1');
    selectRow(1);
    EXPECT_EQ(caption(158), "---");
    pressWidget(161);
    press('K');
    EXPECT_EQ(object(0).type & 0x400, 0);
    EXPECT_EQ(caption(161), "---");
    pressWidget(159);
    EXPECT_EQ(object(0).type & 0x100, 0x100);
    EXPECT_EQ(caption(159), "O+");

    openScreen(false, 1);
    EXPECT_EQ(caption(158), "---");  // type 1
    typeInto(155, "130");
    typeInto(158, "300");
    EXPECT_EQ(highHalf(object(0)), 256u);
    EXPECT_EQ(lowHalf(object(0)), 256u);
    pressWidget(161);
    EXPECT_EQ(object(0).type & 0x400, 0x400);
}

TEST_F(ScreensTest, TheSpaceRowEditsNothing) {
    openScreen(true, 1);
    addTwoObjects();
    press('1');
    selectRow(0);
    content::ObjectRecord before[2] = {object(0), object(1)};
    for (int id : {159, 160, 162, 163, 152, 154}) pressWidget(id);
    typeInto(155, "9");
    typeInto(164, "9");
    for (int i = 0; i < 2; i++) EXPECT_EQ(memcmp(&before[i], &object(i), sizeof before[i]), 0);
    EXPECT_EQ(caption(150), "---");
    EXPECT_EQ(caption(159), "---");
    EXPECT_EQ(caption(200), "---");
    EXPECT_EQ(caption(155), "");
    EXPECT_EQ(caption(164), "");
}

TEST_F(ScreensTest, TypedNamesAreCutAndAnEmptyOneNamesTheRecord) {
    openScreen(true, 1);
    addTwoObjects();
    press('1');
    selectRow(2);
    char name[9];
    typeInto(150, "crate1234x");
    content::nameText(object(1).name, name);
    EXPECT_STREQ(name, "CRATE123");
    typeInto(150, "wmwmwmwm");  // eight of the widest letters fit the field
    content::nameText(object(1).name, name);
    EXPECT_STREQ(name, "WMWMWMWM");
    EXPECT_STREQ(ui::itemList.listItems[2].text, "WMWMWMWM");  // the list row follows
    typeInto(150, "");
    content::nameText(object(1).name, name);
    EXPECT_STREQ(name, "OBJ1");
}

}  // namespace

namespace {

// Insert in a space file: the first free record, 64 units in front of the selected
// camera and inside the world box, with a value of its own.
TEST_F(ScreensTest, NewObjectsGoInFrontOfTheCamera) {
    openScreen(true, 1);
    addTwoObjects();
    object(0).inUse = 0;
    object(0).value = 77;
    view::ViewSession& v = view::session;
    press('1');
    v.selectedCamera = 1;
    v.cameras[1] = {10, -20, 30, 30, 45, 0, 0, 0};
    press(ui::KEY_INSERT);
    ASSERT_EQ(object(0).inUse, 1);
    EXPECT_EQ(object(0).value, 0);
    EXPECT_EQ(object(0).type, 1);
    EXPECT_EQ(object(0).param, 256);
    char name[9];
    content::nameText(object(0).name, name);
    EXPECT_STREQ(name, "OBJ0");
    EXPECT_EQ(ui::itemList.listItems[ui::currentRow()].element, 1);
    view::setCamera(v.cameras[1]);
    view::Vector4 seen = view::worldToCamera(object(0).origin[0], object(0).origin[1], object(0).origin[2]);
    EXPECT_LE(std::abs(seen.x), 8);  // one world unit of rounding
    EXPECT_LE(std::abs(seen.y), 8);
    EXPECT_GT(seen.z, 0);

    v.cameras[1] = {500, 250, 500, 0, 0, 0, 0, 0};
    press(ui::KEY_INSERT);
    ASSERT_EQ(content::store.objectCount, 3);
    EXPECT_EQ(object(2).origin[0], 500);
    EXPECT_EQ(object(2).origin[1], 250);
    EXPECT_EQ(object(2).origin[2], 511);
}

TEST_F(ScreensTest, ASeventeenthObjectIsRefused) {
    openScreen(true, 1);
    addTwoObjects();
    for (int i = 0; i < content::MAX_OBJECTS; i++) object(i) = object(0);
    content::store.objectCount = content::MAX_OBJECTS;
    press('1');
    bool boxShown = false;
    config_test::queueDialogActions({[&] {
        boxShown = true;
        platform::injectKey(ui::KEY_ENTER);
    }});
    press(ui::KEY_INSERT);
    turns(4);
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(config_test::unexpectedDialogs(), 0);
    EXPECT_EQ(content::store.objectCount, content::MAX_OBJECTS);
    EXPECT_EQ(ui::itemList.listItemCount, content::MAX_OBJECTS + 1);
}

// Every control of the screen lies inside the tool area under the views, which a mode
// switch clears.
TEST_F(ScreensTest, ScreensStayInsideTheToolArea) {
    struct Case {
        const char* name;
        bool spaceFile;
        int mode;
    };
    for (const Case& c : {Case{"object file, objects", false, 1}, Case{"space, objects", true, 1},
                          Case{"space, definition", true, 0}}) {
        SCOPED_TRACE(c.name);
        openScreen(c.spaceFile, c.mode);
        int controls = 0;
        for (int slot = 0; slot < ui::registry.widgetCount; slot++) {
            const ui::Widget& w = ui::registry.widgets[slot];
            if (!w.inUse || w.id < 150 || w.id > 229) continue;
            controls++;
            // The strip under the left part of the views is cleared too.
            bool lowStrip = w.left >= 150 && w.bottom > 443;
            EXPECT_GE(w.left, 3) << w.id;
            EXPECT_LE(w.right, lowStrip ? 644 : 622) << w.id << " " << w.left;
            EXPECT_GE(w.top, 351) << w.id;
            EXPECT_LE(w.bottom, lowStrip ? 466 : 443) << w.id;
        }
        EXPECT_GT(controls, 15);
    }
}

}  // namespace
