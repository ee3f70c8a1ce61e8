// The object screen of mode 1: its fields and switches through the event step, the
// controls a file cannot keep, the space row, names and new objects.
#include <string>

#include "content/content_store.h"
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

TEST_F(ScreensTest, ObjectScreenShowsItsControls) {
    openScreen(false, 1);
    for (int id : {155, 156, 157, 158, 159, 160, 161, 162, 151, 200, 152, 153, 201, 154, 164, 163, 165})
        EXPECT_GE(ui::findWidgetById(id), 0) << id;
}

}  // namespace

namespace {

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
