// The screen tests' editor and the driver of panel loops.
#include "screens_fixture.h"

#include <deque>

#include "content/content_store.h"
#include "platform/input.h"
#include "ui/areas.h"
#include "ui/drawing.h"
#include "ui/item_list.h"
#include "ui/key_codes.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace screens_test {
namespace {

std::deque<std::function<void()>> pending;
bool cooling = false;
constexpr int AWAY_X = 700, AWAY_Y = 490;

// Runs the next action while a panel is open, every other step so that a key it
// injected is read before the next action.
void panelArea(int, int event) {
    if (event != ui::AREA_HOVER || !ui::panelOpen() || pending.empty()) return;
    if (cooling) {
        cooling = false;
        return;
    }
    cooling = true;
    std::function<void()> next = pending.front();
    pending.pop_front();
    next();
}

void centreOf(int id, int* x, int* y) {
    int slot = ui::findWidgetById(id);
    ASSERT_GE(slot, 0) << "no widget " << id;
    const ui::Widget& w = ui::registry.widgets[slot];
    *x = (w.left + w.right) / 2;
    *y = (w.top + w.bottom) / 2;
}

}  // namespace

void queuePanelActions(std::vector<std::function<void()>> actions) {
    for (auto& a : actions) pending.push_back(a);
    cooling = false;
    ui::areaTable.areaCallback = panelArea;
    if (ui::areaTable.areaCount == 0) ui::addArea(0, 0, ui::WINDOW_WIDTH - 1, ui::WINDOW_HEIGHT - 1, 0);
}

bool panelActionsDone() { return pending.empty(); }

void hoverNow(int id) {
    int x = 0, y = 0;
    centreOf(id, &x, &y);
    platform::injectMouse(platform::MouseEventKind::Move, x, y, 0);
}

void ScreensTest::openScreen(bool spaceFile, int mode) {
    pending.clear();
    moveMouse(AWAY_X, AWAY_Y);  // over no control, so that keys act as hotkeys
    if (spaceFile != content::store.isSpaceFile || spaceFile) startNew(spaceFile);
    press(mode == 1 ? '1' : '2');
}

void ScreensTest::typeInto(int id, const std::string& text) {
    int x = 0, y = 0;
    centreOf(id, &x, &y);
    moveMouse(x, y);
    for (int i = 0; i < 12; i++) press(ui::KEY_BACKSPACE);
    for (char c : text) press(static_cast<unsigned char>(c));
}

void ScreensTest::pressWidget(int id, bool shift, bool ctrl) {
    int x = 0, y = 0;
    centreOf(id, &x, &y);
    platform::setModifiers(shift, ctrl);
    click(x, y);
    platform::setModifiers(false, false);
}

void ScreensTest::selectRow(int row) {
    ui::itemList.listTop = 0;
    ui::itemList.listCursor = row;
    ui::drawList();
    if (ui::itemList.listChanged) ui::itemList.listChanged();
    turns(1);
}

}  // namespace screens_test
