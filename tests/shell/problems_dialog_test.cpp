// Tests of the problems dialog in the started editor: a row takes the mode, the item list
// and both cameras to its element; the budget bars turn red near their limits; F9 and the
// button open it.
#include <string>

#include "content/container.h"
#include "content/content_store.h"
#include "platform/input.h"
#include "session/view_session.h"
#include "shell/file_commands.h"
#include "shell/finding_text.h"
#include "shell/problems_dialog.h"
#include "tests/shell/editor_fixture.h"
#include "ui/drawing.h"
#include "ui/item_list.h"
#include "ui/key_codes.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "view/camera_transform.h"
#include "view/camera_transform.h"

namespace {

using config_test::EditorTest;

constexpr int FIRST_ROW_X = 30, FIRST_ROW_Y = 32, ROW_HEIGHT = 18;
constexpr int BAR_X = 432, POLYGON_BAR_Y = 70;

class ProblemsDialog : public EditorTest {
protected:
    // A space file of n polygons, polygon `far` with a corner outside the world box,
    // loaded as the load command does.
    void loadSpaceWithFarCorner(int n, int far) {
        startNew(true);
        addPolygons(n, 0, 0);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < 4; ++c) content::store.polygons[i].vertices[c] = {i * 2, c * 3, 10 * c, 0};
        content::store.polygons[far].vertices[2].z = 2000;
        ASSERT_TRUE(content::saveContainer("FAR"));
        shell::collectFindings();
        ASSERT_TRUE(content::loadContainer("FAR.vkr", true));
        shell::stopCollectingFindings();
        shell::skipNewQuestion = true;
        shell::keepContent = true;
        shell::newCommand();
        turns(1);
    }

};

TEST_F(ProblemsDialog, ARowTakesTheListAndBothCamerasToItsPolygon) {
    loadSpaceWithFarCorner(30, 25);
    ASSERT_EQ(shell::lastLoadFindings.count, 1);
    EXPECT_EQ(view::session.currentMode, 0);
    // The mouse waits on the first row with its button down: the dialog's first step
    // takes it as a click.
    platform::injectKey(ui::KEY_F9);
    platform::injectMouse(platform::MouseEventKind::Move, FIRST_ROW_X, FIRST_ROW_Y + ROW_HEIGHT / 2, platform::MOUSE_LEFT);
    turns(1);
    EXPECT_FALSE(ui::panelOpen());
    EXPECT_EQ(view::session.currentMode, 4);
    int row = ui::currentRow();
    ASSERT_GE(row, 0);
    EXPECT_EQ(ui::itemList.listItems[row].element, 25);
    const content::Polygon& p = content::store.polygons[25];
    int32_t centre[3] = {0, 0, 0};
    for (const content::Vertex& v : p.vertices) {
        centre[0] += v.x;
        centre[1] += v.y;
        centre[2] += v.z;
    }
    for (int32_t& axis : centre) axis /= 4;
    // The polygon's centre lies ahead of each camera, on its line of sight.
    for (int c = 0; c < view::VIEW_COUNT; ++c) {
        SCOPED_TRACE(c);
        view::setCamera(view::session.cameras[c]);
        view::Vector4 seen = view::worldToCamera(centre[0], centre[1], centre[2]);
        EXPECT_EQ(seen.x, 0);
        EXPECT_EQ(seen.y, 0);
        EXPECT_GT(seen.z, 0);
    }
}

TEST_F(ProblemsDialog, PolygonBarTurnsRedNearTheLimit) {
    struct Row {
        int polygons;
        int colour;  // of the bar's first pixel
    } rows[] = {{100, 28}, {3686, 28}, {3687, ui::COLOUR_RED}, {4096, ui::COLOUR_RED}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.polygons);
        startNew(true);
        addPolygons(r.polygons, 0, 0);
        shell::drawBudgetBars();
        EXPECT_EQ(pixel(BAR_X, POLYGON_BAR_Y), r.colour);
    }
}

TEST_F(ProblemsDialog, OpensWithF9AndClosesWithEsc) {
    bool shown = false;
    config_test::queueDialogActions({[&] {
        shown = ui::panelOpen() && ui::findWidgetById(251) >= 0;
        platform::injectKey(ui::KEY_ESC);
    }});
    press(ui::KEY_F9);
    EXPECT_TRUE(config_test::dialogActionsDone());
    EXPECT_TRUE(shown);
    EXPECT_FALSE(ui::panelOpen());
}

// The button keeps its place free of every control the screens of both kinds of content
// put on the main screen.
TEST_F(ProblemsDialog, TheButtonOverlapsNoControlOfAnyScreen) {
    for (bool space : {false, true}) {
        startNew(space);
        for (int tab = 0; tab < 9; ++tab) {
            int slot = ui::findWidgetById(30 + tab);
            if (slot < 0) continue;
            SCOPED_TRACE(std::to_string(space) + " tab " + std::to_string(tab));
            click((ui::registry.widgets[slot].left + ui::registry.widgets[slot].right) / 2,
                  (ui::registry.widgets[slot].top + ui::registry.widgets[slot].bottom) / 2);
            int button = ui::findWidgetById(shell::PROBLEMS_BUTTON);
            ASSERT_GE(button, 0);
            const ui::Widget& b = ui::registry.widgets[button];
            EXPECT_EQ(b.hotkey, ui::KEY_F9);
            for (int i = 0; i < ui::MAX_WIDGETS; ++i) {
                const ui::Widget& w = ui::registry.widgets[i];
                if (i == button || !w.inUse) continue;
                bool overlaps = w.left <= b.right && b.left <= w.right && w.top <= b.bottom && b.top <= w.bottom;
                EXPECT_FALSE(overlaps) << "widget " << w.id;
            }
        }
    }
}

TEST_F(ProblemsDialog, NewContentHasNoFindings) {
    loadSpaceWithFarCorner(3, 1);
    EXPECT_EQ(shell::lastLoadFindings.count, 1);
    startNew(false);
    EXPECT_EQ(shell::lastLoadFindings.count, 0);
}

}  // namespace
