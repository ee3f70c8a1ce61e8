// The polygon panel's dialogs and hand-overs through the event loop: the corner editor,
// placing corners by clicks, the colour and pattern pickers, the texture picker, binding
// corners to a bone, welding, the refresh, and the buttons of tools still to come.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/content_store.h"
#include "panels/polygon_panel.h"
#include "platform/input.h"
#include "platform/sdl_window.h"
#include "tests/panels/polygon_panel_fixture.h"
#include "ui/event_step.h"
#include "ui/item_list.h"
#include "ui/key_codes.h"
#include "ui/names.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "view/camera_transform.h"
#include "view/renderer.h"
#include "session/view_session.h"

namespace {

using config_test::caption;
using content::Polygon;
using panels_test::PolygonPanelTest;
using Actions = std::vector<std::function<void()>>;

constexpr ui::KeyCode ctrl(char letter) { return letter - 'A' + 1; }
constexpr ui::KeyCode alt(int scanCode) { return ui::extendedKey(scanCode); }

void widgetCentre(int id, int* x, int* y) {
    int slot = ui::findWidgetById(id);
    ASSERT_GE(slot, 0) << "no widget " << id;
    const ui::Widget& w = ui::registry.widgets[slot];
    *x = (w.left + w.right) / 2;
    *y = (w.top + w.bottom) / 2;
}

void hoverAction(Actions& a, int id) {
    a.push_back([id] {
        int x = 0, y = 0;
        widgetCentre(id, &x, &y);
        platform::injectMouse(platform::MouseEventKind::Move, x, y, 0);
    });
}

void keyAction(Actions& a, ui::KeyCode k) {
    a.push_back([k] { platform::injectKey(k); });
}

void typeAction(Actions& a, int id, const std::string& text) {
    hoverAction(a, id);
    for (int i = 0; i < 6; i++) keyAction(a, ui::KEY_BACKSPACE);
    for (char c : text) keyAction(a, c);
}

// A press and release as the window delivers them: the press is seen until its release
// is taken from the queue.
void quickClick(int x, int y) {
    platform::injectMouse(platform::MouseEventKind::Move, x, y, 0);
    platform::injectMouse(platform::MouseEventKind::ButtonDown, x, y, platform::MOUSE_LEFT);
    platform::injectMouse(platform::MouseEventKind::ButtonUp, x, y, 0);
    platform::latchButtonPress(platform::MOUSE_LEFT);
}

void expectAnswered() {
    EXPECT_TRUE(config_test::dialogActionsDone());
    EXPECT_EQ(config_test::unexpectedDialogs(), 0);
}

// Answers the next message box with OK and counts it.
void answerBox(int* boxes) {
    config_test::queueDialogActions({[boxes] {
        (*boxes)++;
        platform::injectKey(ui::KEY_ENTER);
    }});
}

TEST_F(PolygonPanelTest, CornerEditorLimitsTypedCoordinatesAndUnlinksWhatItChanges) {
    listPolygons(1);
    for (uint32_t& link : polygon(0).vertexLinks) link = 0x10001;
    std::string during[3];
    Actions a;
    typeAction(a, 231, "600");  // corner 1 x
    a.push_back([&] { during[0] = caption(231); });
    typeAction(a, 232, "-");  // corner 1 y: a lone minus stays
    a.push_back([&] { during[1] = caption(232); });
    keyAction(a, '3');
    keyAction(a, '0');
    keyAction(a, '0');
    a.push_back([] {  // a click on corner 1 z empties it
        int x = 0, y = 0;
        widgetCentre(233, &x, &y);
        quickClick(x, y);
    });
    a.push_back([&] { during[2] = caption(233); });
    hoverAction(a, 255);
    keyAction(a, '2');  // unlinks corner 2
    keyAction(a, ui::KEY_ESC);
    config_test::queueDialogActions(a);
    rest();
    press('+');
    expectAnswered();
    EXPECT_EQ(during[0], "511");
    EXPECT_EQ(during[1], "-");
    EXPECT_EQ(during[2], "");
    const Polygon& p = polygon(0);
    EXPECT_EQ(p.vertices[0].x, 511);
    EXPECT_EQ(p.vertices[0].y, -256);
    EXPECT_EQ(p.vertices[0].z, 0);
    EXPECT_EQ(p.vertexLinks[0], 0u);
    EXPECT_EQ(p.vertexLinks[1], 0u);
    EXPECT_EQ(p.vertexLinks[2], 0x10001u);
    EXPECT_EQ(p.vertices[2].y, 2);  // untouched corners keep their place
    EXPECT_LT(ui::findWidgetById(231), 0);
}

// Runs one action per event step while corners are being placed, after the step hook
// that was in force (the fixture's dialog driver).
std::vector<std::function<void()>> placingSteps;
ui::Action hookBeforePlacing = nullptr;

void placingDriver() {
    if (hookBeforePlacing) hookBeforePlacing();
    if (!view::session.placingVertex || placingSteps.empty()) return;
    std::function<void()> next = placingSteps.front();
    placingSteps.erase(placingSteps.begin());
    next();
}

void clickLeftView(int dx, int dy) {
    constexpr int CENTRE = 161;
    placingSteps.push_back([=] { quickClick(CENTRE + dx, CENTRE + dy); });
}

// The caption of a widget in use or resting under a dialog.
std::string shownCaption(int id) {
    for (int slot = 0; slot < ui::registry.widgetCount; slot++) {
        const ui::Widget& w = ui::registry.widgets[slot];
        if (w.id == id && (w.inUse || w.suspendDepth > 0)) return w.caption;
    }
    return "";
}

TEST_F(PolygonPanelTest, PlacingCornersTakesOneCornerPerClickUntilDoneOrEsc) {
    struct Case {
        bool wholePolygon;
        int clicks;
        bool esc;
        int first;                // the current corner
        std::string lettersShown;  // the corner button before each click
    } cases[] = {{true, 4, false, 0, "ABCD"}, {true, 2, true, 0, "AB"}, {false, 1, false, 2, "C"},
                 {false, 0, true, 2, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "whole " << c.wholePolygon << " clicks " << c.clicks);
        view::session.cameras[0] = {100, 50, -20, 0, 0, 0, 0, 0};
        view::session.wholePolygon = c.wholePolygon;
        view::session.currentVertex = c.first;
        listPolygons(1);
        placingSteps.clear();
        std::string letters;
        for (int i = 0; i < c.clicks; i++) {
            placingSteps.push_back([&] { letters += shownCaption(172); });
            clickLeftView(8 * (i + 1), -16 * (i + 1));  // eighths of a unit, rounded away from 0
        }
        if (c.esc) placingSteps.push_back([] { platform::injectKey(ui::KEY_ESC); });
        ui::stepHooks.stepHook = placingDriver;
        rest();
        press('B');
        ui::stepHooks.stepHook = nullptr;
        EXPECT_TRUE(placingSteps.empty());
        EXPECT_FALSE(view::session.placingVertex);
        EXPECT_EQ(letters, c.lettersShown);
        EXPECT_EQ(caption(172), c.wholePolygon ? "P" : std::string(1, char('A' + c.first)));
        for (int k = 0; k < 4; k++) {
            SCOPED_TRACE(k);
            bool placed = c.wholePolygon ? k < c.clicks : (c.clicks == 1 && k == c.first);
            int click = c.wholePolygon ? k : 0;
            const content::Vertex& v = polygon(0).vertices[k];
            EXPECT_EQ(v.x, placed ? 100 + click + 1 : 0);
            EXPECT_EQ(v.y, placed ? 50 - 2 * (click + 1) : k);  // addPolygons put corner k at y = k
            EXPECT_EQ(v.z, placed ? -20 : 0);
        }
    }
}

TEST_F(PolygonPanelTest, APlacedCornerLandsUnderTheMouseOfATurnedCamera) {
    listPolygons(1);
    view::ViewCamera camera = {10, -20, 30, 30, 60, 0, 0, 0};
    view::session.cameras[0] = camera;
    view::session.wholePolygon = false;
    view::session.currentVertex = 0;
    placingSteps.clear();
    clickLeftView(80, -40);  // ten units right and five up
    ui::stepHooks.stepHook = placingDriver;
    rest();
    press('B');
    ui::stepHooks.stepHook = nullptr;
    const content::Vertex& v = polygon(0).vertices[0];
    view::setCamera(camera);
    view::Vector4 seen = view::worldToCamera(v.x, v.y, v.z);
    constexpr int UNIT = view::CAMERA_UNITS_PER_WORLD_UNIT;
    EXPECT_NEAR(seen.x, 80, UNIT);
    EXPECT_NEAR(seen.y, -40, UNIT);
    EXPECT_NEAR(seen.z, 0, UNIT);
}

TEST_F(PolygonPanelTest, CornersStayInTheWorldAndNeverCoincide) {
    listPolygons(1);
    int boxes = 0;
    // Two clicks on the same spot: the corners are put back and the designer is told.
    view::session.cameras[0] = {0, 0, 0, 0, 0, 0, 0, 0};
    placingSteps.clear();
    clickLeftView(40, 40);
    clickLeftView(40, 40);
    placingSteps.push_back([] { platform::injectKey(ui::KEY_ESC); });
    answerBox(&boxes);
    hookBeforePlacing = ui::stepHooks.stepHook;
    ui::stepHooks.stepHook = placingDriver;
    rest();
    press('B');
    expectAnswered();
    hookBeforePlacing = nullptr;
    EXPECT_EQ(boxes, 1);
    for (int k = 0; k < 4; k++) EXPECT_EQ(polygon(0).vertices[k].y, k) << k;

    // A camera far outside the world: the placed corner is kept inside.
    view::session.cameras[0] = {2000, 0, 0, 0, 0, 0, 0, 0};
    view::session.wholePolygon = false;
    view::session.currentVertex = 3;
    placingSteps.clear();
    clickLeftView(0, 0);
    ui::stepHooks.stepHook = placingDriver;
    press('B');
    ui::stepHooks.stepHook = nullptr;
    EXPECT_EQ(polygon(0).vertices[3].x, content::WORLD_MAX_X);

    // The corner editor: corner 1 typed onto corner 2.
    Actions a;
    typeAction(a, 232, "1");
    keyAction(a, ui::KEY_ESC);
    a.push_back([&boxes] {
        boxes++;
        platform::injectKey(ui::KEY_ENTER);
    });
    config_test::queueDialogActions(a);
    rest();
    press('+');
    expectAnswered();
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(polygon(0).vertices[0].y, 0);
}

// Presses the hotkey while the left button is held on a point of the picker that the
// key opens: the picker's first step takes the click.
void pickAt(PolygonPanelTest& test, ui::KeyCode key, int x, int y) {
    platform::injectMouse(platform::MouseEventKind::Move, x, y, 0);
    platform::injectMouse(platform::MouseEventKind::ButtonDown, x, y, platform::MOUSE_LEFT);
    test.press(key);
    platform::injectMouse(platform::MouseEventKind::ButtonUp, x, y, 0);
    test.turns(1);
}

TEST_F(PolygonPanelTest, PickersSetLineColourFillColourAndPattern) {
    listPolygons(2);
    polygon(0).colours = 0x00010002;
    polygon(0).fillStyle = 1;
    constexpr int CELLS_X = 262, CELLS_Y = 128, CELL = 16;
    pickAt(*this, 'C', CELLS_X + 3 * CELL + 8, CELLS_Y + 2 * CELL + 8);  // row 2, column 3
    EXPECT_EQ(polygon(0).colours, 0x00010000 | 35);
    EXPECT_EQ(caption(71), "35");
    pickAt(*this, 'V', CELLS_X + 1 * CELL + 2, CELLS_Y + 5 * CELL + 14);
    EXPECT_EQ(polygon(0).colours, (81 << 16) | 35);
    pickAt(*this, 'F', 256, 256);  // the first pattern
    EXPECT_EQ(polygon(0).fillStyle, 0);
    EXPECT_EQ(polygon(1).colours, 0);
    EXPECT_FALSE(ui::findWidgetById(250) >= 0);

    pickAt(*this, 'C', 500, 402);  // its close button
    EXPECT_EQ(polygon(0).colours, (81 << 16) | 35);
    EXPECT_FALSE(ui::panelOpen());
}

TEST_F(PolygonPanelTest, PickedTextureReachesTheGroupAndTheList) {
    listPolygons(3, 8);
    polygon(2).group = 9;
    view::session.wholeGroup = true;
    rest();
    press('T');  // the texture list takes the item list's place
    press(ui::KEY_DOWN);
    int32_t picked = ui::itemList.listItems[ui::currentRow()].element;
    press(ui::KEY_ENTER);
    EXPECT_NE(picked, content::DEFAULT_TEXTURE);
    EXPECT_EQ(polygon(0).textureIndex, picked);
    EXPECT_EQ(polygon(1).textureIndex, picked);
    EXPECT_EQ(polygon(2).textureIndex, content::DEFAULT_TEXTURE);
    EXPECT_EQ(caption(200), ui::textureName(picked).chars);
    EXPECT_EQ(ui::itemList.listItemCount, 3);  // the polygon list again
}

TEST_F(PolygonPanelTest, BindingCornersToTheSelectedBone) {
    listPolygons(2, 0, 1);
    content::ContentStore& s = content::store;
    int boxes = 0;

    answerBox(&boxes);
    rest();
    press('*');  // the skeleton is off
    EXPECT_EQ(boxes, 1);

    s.bonesPresent = true;
    view::session.selectedBone = 2;  // not present
    answerBox(&boxes);
    press('*');
    EXPECT_EQ(boxes, 2);

    s.bones[1].parent = 1;
    for (int e = 0; e < content::BONE_VERTEX_REFS; e++) s.bones[1].vertexRefs[e] = 0x50001 + e;
    s.bones[1].vertexRefs[4] = 0;
    s.bones[1].vertexRefs[9] = 0;
    s.bones[1].vertexRefs[6] = 0x10002;  // corner B of polygon 1 is bound already
    answerBox(&boxes);
    press('*');  // A, C, D to add, two entries free
    expectAnswered();
    EXPECT_EQ(boxes, 3);
    EXPECT_EQ(s.bones[1].vertexRefs[4], 0x10001u);
    EXPECT_EQ(s.bones[1].vertexRefs[9], 0x10003u);

    view::session.wholePolygon = false;
    view::session.currentVertex = 2;
    press('*');  // C is there already: nothing to do, nothing said
    expectAnswered();
    EXPECT_EQ(boxes, 3);
}

TEST_F(PolygonPanelTest, TheLastPolygonSlotIsNotBoundToABone) {
    listPolygons(content::MAX_POLYGONS);
    ui::itemList.listTop = content::MAX_POLYGONS - 1;
    ui::itemList.listCursor = 0;
    ui::drawList();
    content::store.bonesPresent = true;
    content::store.bones[0].parent = 0xFFFF;
    view::session.selectedBone = 1;
    int boxes = 0;
    answerBox(&boxes);
    rest();
    press('*');
    expectAnswered();
    EXPECT_EQ(boxes, 1);
    for (uint32_t r : content::store.bones[0].vertexRefs) EXPECT_EQ(r, 0u);
}

TEST_F(PolygonPanelTest, TheObjectButtonGivesThePolygonToTheCurrentObject) {
    listPolygons(2, 0, 1);
    view::session.currentObject = 3;
    rest();
    press(alt(48));
    EXPECT_EQ(polygon(1).ownerObject, 3);
    EXPECT_EQ(polygon(0).ownerObject, 1);
    EXPECT_EQ(ui::itemList.listItems[1].info2, 3);  // the row was rebuilt
}

TEST_F(PolygonPanelTest, WeldAndLinkButtonsKeepSharedCornersTogether) {
    listPolygons(2);
    polygon(1).vertices[2] = polygon(0).vertices[0];
    rest();
    press(alt(33));
    EXPECT_EQ(polygon(1).vertexLinks[2], 1u);
    polygon(0).vertices[0].x = 77;
    press(alt(30));
    EXPECT_EQ(polygon(1).vertices[2].x, 77);
}

TEST_F(PolygonPanelTest, RefreshShowsTheCurrentRowOrTheClearedSpareRecord) {
    rest();
    EXPECT_GE(ui::findWidgetById(219), 0);  // an object file's panel binds corners to bones
    EXPECT_EQ(panels::shownPolygon, panels::SPARE_POLYGON);
    EXPECT_EQ(caption(200), "???");
    EXPECT_EQ(caption(167), "0");
    listPolygons(2, 0, 1);
    polygon(1).shading = 33;
    polygon(1).script = 4;
    polygon(1).texU = 250;
    selectRow(1);
    EXPECT_EQ(panels::shownPolygon, 1);
    EXPECT_EQ(caption(167), "33");
    EXPECT_EQ(caption(156), "250");
    EXPECT_TRUE(ui::registry.widgets[ui::findWidgetById(195)].highlighted);
    view::session.renderMode = view::RENDER_TEXTURED;  // drawing corrects the offset
    view::session.viewDirty[0] = true;
    view::refreshViews();
    EXPECT_EQ(polygon(1).texU, 28);  // inside the 32 texels of texture 128
    EXPECT_EQ(caption(156), "28");
    selectRow(0);
    EXPECT_FALSE(ui::registry.widgets[ui::findWidgetById(195)].highlighted);
}

}  // namespace
