// Working the polygon panel through the event loop.
#include "tests/panels/polygon_panel_fixture.h"

#include "content/content_store.h"
#include "content/element_delete.h"
#include "ui/item_list.h"
#include "ui/key_codes.h"
#include "ui/widgets.h"
#include "view/interaction.h"

namespace panels_test {
namespace {

constexpr int REST_X = 700, REST_Y = 200;

const ui::Widget& widgetOf(int id) {
    int slot = ui::findWidgetById(id);
    EXPECT_GE(slot, 0) << "no widget " << id;
    return ui::registry.widgets[slot < 0 ? 0 : slot];
}

}  // namespace

void PolygonPanelTest::SetUp() {
    // The new content takes the kind of the content before it, which a test that ended
    // in a space would leave behind.
    content::store.isSpaceFile = false;
    EditorTest::SetUp();
    view::interactionHooks.pause = nullptr;  // no 250 ms waits after view clicks
}

void PolygonPanelTest::listPolygons(int n, int group, int row) {
    addPolygons(n, group);
    ui::modeListHooks[content::MODE_POLYGONS].listBuilder();
    selectRow(row);
}

void PolygonPanelTest::selectRow(int row) {
    ui::itemList.listTop = 0;
    ui::itemList.listCursor = row;
    ui::drawList();
    turns(1);
}

void PolygonPanelTest::hoverWidget(int id) {
    const ui::Widget& w = widgetOf(id);
    moveMouse((w.left + w.right) / 2, (w.top + w.bottom) / 2);
}

void PolygonPanelTest::clickWidget(int id) {
    const ui::Widget& w = widgetOf(id);
    click((w.left + w.right) / 2, (w.top + w.bottom) / 2);
}

void PolygonPanelTest::typeIntoField(int id, const std::string& text) {
    hoverWidget(id);
    for (size_t n = config_test::caption(id).size(); n > 0; n--) press(ui::KEY_BACKSPACE);
    for (char c : text) press(c);
}

void PolygonPanelTest::rest() { moveMouse(REST_X, REST_Y); }

}  // namespace panels_test
