// The shape chooser and the parameter dialog in a started editor, driven by keys and
// mouse moves fed while their panels are open.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "config/messages.h"
#include "content/content_store.h"
#include "platform/input.h"
#include "script/shape_chooser.h"
#include "script/shape_translate.h"
#include "tests/shell/editor_fixture.h"
#include "ui/areas.h"
#include "ui/drawing.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace shape_test {
namespace {

// Steps still to be played into the panels. The chooser and the dialog run inside one call that
// returns when they are closed, so a test cannot act between them; it queues its steps beforehand
// and panelTick plays them from the hover events that arrive while a panel is open.
std::deque<std::function<void()>> actions;
// Hover ticks still to pass over before the next step, so that the panel can handle the last key
// or mouse move first.
int cooldown = 0;
// Counts the times an open panel found no step left. Esc then closes it so that the test cannot
// hang, and tests expect 0 here when their steps should have been enough.
int unanswered = 0;

// Runs the next action while a panel is open; a panel with no action left gets Esc.
void panelTick(int, int event) {
    if (event != ui::AREA_HOVER || !ui::panelOpen()) return;
    if (cooldown > 0) {
        cooldown--;
        return;
    }
    cooldown = 2;
    if (actions.empty()) {
        unanswered++;
        platform::injectKey(ui::KEY_ESC);
        return;
    }
    // The step is copied and taken off the queue before it runs, because pop_front destroys the
    // stored function.
    auto next = actions.front();
    actions.pop_front();
    next();
}

// Reads a file of the source tree's data folder in binary mode, so the bitmap's bytes arrive
// unchanged. A file that cannot be opened gives an empty string.
std::string shipped(const std::string& name) {
    std::ifstream in(config_test::sourceDir() + "/data/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ShapeChooser : public config_test::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The program text must be in the test's folder before translateShapePrograms reads it.
        dir.write("edtvary.cfg", shipped("edtvary.cfg"));
        script::translateShapePrograms();
        dir.write("GRAFIKA/editor/2-0.bmp", shipped("GRAFIKA/editor/2-0.bmp"));
        // These variables live at file scope and would otherwise carry steps and counts from one
        // test into the next.
        actions.clear();
        cooldown = 0;
        unanswered = 0;
    }
    // Runs the shape button's action of the bank with the actions fed to its panels.
    void pressShapeButton(int bank, std::vector<std::function<void()>> steps) {
        for (auto& s : steps) actions.push_back(s);
        ui::areaTable.areaCallback = panelTick;
        // Hover events need an area under the mouse, so a window-wide one is added when the editor
        // has none.
        if (ui::areaTable.areaCount == 0) ui::addArea(0, 0, ui::WINDOW_WIDTH - 1, ui::WINDOW_HEIGHT - 1, 0);
        // Parks the mouse away from the dialog's fields, so that typed keys do not go into one of
        // them.
        platform::injectMouse(platform::MouseEventKind::Move, 700, 450, 0);
        script::chooseAndRunShape(bank);
        // A step left over means that fewer panels opened, or closed sooner, than the test planned
        // for.
        EXPECT_TRUE(actions.empty());
    }
};

std::function<void()> key(int k) {
    return [k] { platform::injectKey(k); };
}

TEST_F(ShapeChooser, TheChooserListsTheShippedShapesAndABoxRoomIsBuilt) {
    std::vector<std::string> names;
    pressShapeButton(2, {[&] {
                             // The chooser's entries have the widget ids from 260 up to 279. The
                             // captions are collected while the chooser is open, then the key A
                             // picks the first entry and Enter accepts its dialog.
                             for (int id = 260; id < 280; id++)
                                 if (ui::findWidgetById(id) >= 0) names.push_back(config_test::caption(id));
                             platform::injectKey('A');
                         },
                         key(ui::KEY_ENTER)});
    EXPECT_EQ(names, (std::vector<std::string>{"Box room", "Stairs", "Ramp", "Column", "Arch", "Terrain patch"}));
    EXPECT_EQ(content::store.polygonCount, 6);
    EXPECT_EQ(unanswered, 0);
    EXPECT_FALSE(ui::panelOpen());
    EXPECT_LT(ui::findWidgetById(260), 0) << "the dialog's widgets are removed";
}

TEST_F(ShapeChooser, CancelInTheChooserOrTheDialogMakesNothing) {
    pressShapeButton(2, {key(ui::KEY_ESC)});
    pressShapeButton(2, {key('B'), key(ui::KEY_ESC)});
    EXPECT_EQ(content::store.polygonCount, 0);
    EXPECT_EQ(unanswered, 0);
}

TEST_F(ShapeChooser, ATypedFieldIsStoredWithinItsRange) {
    // The box room's dialog has ten rows; its open sides field is the last one.
    int top = 256 - (25 * 10 + 30) / 2;
    // With ten rows top is 256 - 280 / 2 = 116, so the tenth row's field is hit at 116 + 24 + 225
    // + 10 = 375.
    int fieldY = top + 24 + 25 * 9 + 10;
    // The mouse has to be over the field when 1 is typed, and is moved off it again before Enter
    // accepts the dialog.
    pressShapeButton(2, {key('A'),
                         [=] { platform::injectMouse(platform::MouseEventKind::Move, 460, fieldY, 0); },
                         key('1'),
                         [] { platform::injectMouse(platform::MouseEventKind::Move, 700, 450, 0); },
                         key(ui::KEY_ENTER)});
    EXPECT_EQ(content::store.polygonCount, 5) << "the floor is left open";
}

// Pixels of the preview's edge colour where the box room's dialog shows its picture.
int previewEdgePixels() {
    int top = 256 - (25 * 10 + 30) / 2;
    // The picture is a square of 64 by 64 pixels from (268, 140) to (331, 203).
    return config_test::EditorTest::countColour(268, top + 24, 268 + 63, top + 24 + 63, 254);
}

TEST_F(ShapeChooser, TheDialogShowsAValidPreviewOnly) {
    int shown = 0;
    pressShapeButton(2, {key('A'), [&] {
                             shown = previewEdgePixels();
                             platform::injectKey(ui::KEY_ESC);
                         }});
    EXPECT_GT(shown, 40);
    std::string bmp = shipped("GRAFIKA/editor/2-0.bmp");
    struct Row {
        const char* name;
        size_t offset;
        char value;
    };
    // Each row changes one byte of the bitmap's header, and any one of these changes must keep the
    // picture from being drawn.
    const Row rows[] = {{"width", 18, 32}, {"bits", 28, 8}, {"compression", 30, 1}, {"file size", 2, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Starts from the intact bitmap again, so a row tests its own damage alone.
        std::string damaged = bmp;
        damaged[r.offset] = r.value;
        dir.write("GRAFIKA/editor/2-0.bmp", damaged);
        pressShapeButton(2, {key('A'), [&] {
                                 shown = previewEdgePixels();
                                 platform::injectKey(ui::KEY_ESC);
                             }});
        EXPECT_EQ(shown, 0);
    }
}

TEST_F(ShapeChooser, TheDialogsCancelAndOkFormOneColumnUnderThePicture) {
    ui::Widget cancel{}, ok{};
    pressShapeButton(2, {key('A'), [&] {
                             // The widgets are copied while the dialog is open, since they are
                             // removed when it closes.
                             cancel = ui::registry.widgets[ui::findWidgetById(280)];
                             ok = ui::registry.widgets[ui::findWidgetById(281)];
                             platform::injectKey(ui::KEY_ESC);
                         }});
    int top = 256 - (25 * 10 + 30) / 2;
    EXPECT_EQ(cancel.left, 260 + 10);
    // That is 116 + 104 = 220, below the picture's last line at 203.
    EXPECT_EQ(cancel.top, top + 104);
    EXPECT_EQ(ok.left, cancel.left);
    EXPECT_EQ(ok.right, cancel.right) << "both buttons have one width";
    EXPECT_GT(ok.top, cancel.bottom);
}

TEST_F(ShapeChooser, AChooserTallerThanTheWindowStartsInsideIt) {
    std::string extra;
    // Adds the messages 823 to 839, which fill the list up to its twentieth entry, widget 279.
    for (int n = 3; n < 20; n++) extra += std::to_string(820 + n) + ",Shape " + std::to_string(n) + "\n";
    config::readMessageFile(dir.write("more.msg", extra).c_str());
    bool allInside = false;
    pressShapeButton(3, {[&] {
                             int first = ui::findWidgetById(260), cancel = ui::findWidgetById(280);
                             allInside = first >= 0 && cancel >= 0 && ui::findWidgetById(279) >= 0 &&
                                         ui::registry.widgets[first].top >= 0 &&
                                         ui::registry.widgets[cancel].bottom < ui::WINDOW_HEIGHT;
                             platform::injectKey(ui::KEY_ESC);
                         }});
    EXPECT_TRUE(allInside);
}

}  // namespace
}  // namespace shape_test
