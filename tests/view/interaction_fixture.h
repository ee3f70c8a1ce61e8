// Shared set-up of the view interaction tests: the view world of the renderer tests, an
// empty widget table, the event step with the view hooks the mode switch installs, an
// item list of given elements, and input helpers that go through the event step.
#pragma once
#include <initializer_list>

#include "content/content_store.h"
#include "platform/input.h"
#include "config/messages.h"
#include "ui/event_step.h"
#include "ui/item_list.h"
#include "ui/widgets.h"
#include "view/interaction.h"
#include "session/view_session.h"
#include "view_fixture.h"

namespace viewtest {

constexpr int LEFT_CENTRE_X = 161, RIGHT_CENTRE_X = 485, CENTRE_Y = 161;

class InteractionTest : public ::testing::Test {
protected:
    static inline int listChangedRuns = 0;
    static inline int elementButtonBuilds = 0;

    void SetUp() override {
        setUpViewWorld();
        config::resetMessages();
        ui::resetWidgets();
        ui::resetEventStep();
        ui::resetItemList();
        ui::showToolValuesHook = view::showToolValues;
        ui::stepHooks.leftViewActive = true;
        ui::stepHooks.rightViewActive = true;
        ui::stepHooks.viewClickHandler = view::pickElement;
        ui::stepHooks.wheelHook = view::moveByWheel;
        ui::stepHooks.closeHandler = [] {};
        view::installViewStepHooks();
        view::interactionHooks = {[] { elementButtonBuilds++; }, nullptr, nullptr, nullptr, nullptr};
        listChangedRuns = 0;
        elementButtonBuilds = 0;
        view::resetToolScreenState();
        for (bool& d : view::session.viewDirty) d = false;
    }

    void TearDown() override { platform::resetInput(); }

    // The item list holds one row per element, the first row current.
    static void listElements(std::initializer_list<int> elements) {
        ui::resetItemList();
        for (int e : elements) ui::appendListItem("row", e);
        ui::setupList(ui::MAIN_LIST_X, ui::MAIN_LIST_Y, ui::MAIN_LIST_WIDTH, ui::MAIN_LIST_HEIGHT, nullptr,
                      [] { listChangedRuns++; });
        listChangedRuns = 0;
    }

    static int currentElement() { return ui::itemList.listItems[ui::currentRow()].element; }

    static void clean() {
        for (bool& d : view::session.viewDirty) d = false;
    }

    // A plain left click at a window pixel, one event step pressed and one released.
    static void clickAt(int x, int y) {
        platform::injectMouse(platform::MouseEventKind::Move, x, y, 0);
        platform::injectMouse(platform::MouseEventKind::ButtonDown, x, y, platform::MOUSE_LEFT);
        ui::eventStep();
        platform::injectMouse(platform::MouseEventKind::ButtonUp, x, y, 0);
        ui::eventStep();
    }

    // A click relative to the centre of the left (0) or right (1) view.
    static void clickView(int view, int cx, int cy) {
        clickAt((view == 0 ? LEFT_CENTRE_X : RIGHT_CENTRE_X) + cx, CENTRE_Y + cy);
    }

    // Presses buttons at a window pixel, moves by the steps (one event step each) and
    // lets go.
    static void drag(int x, int y, int buttons, std::initializer_list<std::pair<int, int>> moves) {
        platform::injectMouse(platform::MouseEventKind::Move, x, y, 0);
        platform::injectMouse(platform::MouseEventKind::ButtonDown, x, y, buttons);
        ui::eventStep();
        for (auto [dx, dy] : moves) {
            x += dx;
            y += dy;
            platform::injectMouse(platform::MouseEventKind::Move, x, y, buttons);
            ui::eventStep();
        }
        platform::injectMouse(platform::MouseEventKind::ButtonUp, x, y, 0);
        ui::eventStep();
    }

    static void press(int key) {
        platform::injectKey(key);
        ui::eventStep();
    }

    static int widgetNumber(int id) {
        int slot = ui::findWidgetById(id);
        return slot < 0 ? -99999 : ui::registry.widgets[slot].number;
    }

    static void addLabel(int id) { ui::addWidget(600, 480, 30, 20, "", 0, nullptr, 0, id, 0, 0, ui::NO_HINT, 0, 0, 0); }
};

// A polygon with corner k at (x, y, z) and its other corners far to the left.
inline content::Polygon& polygonWithCorner(int index, int k, int32_t x, int32_t y, int32_t z) {
    content::Polygon& p = makeFacingQuad(index, content::DEFAULT_TEXTURE, -400, 0, z, 10);
    p.vertices[k] = {x, y, z, 0};
    return p;
}

}  // namespace viewtest
