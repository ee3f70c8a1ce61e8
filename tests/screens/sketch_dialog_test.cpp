// The floor plan sketch dialog in the started editor, driven one event step at a time
// through its own modal loops: drawing walls and quads on the canvas, zooming, typing
// into the fields, cancelling and confirming, and the polygons the plan becomes.
#include <deque>
#include <functional>
#include <string>

#include "config/messages.h"
#include "content/content_store.h"
#include "platform/input.h"
#include "screens/sketch_dialog.h"
#include "screens/sketch_state.h"
#include "tests/shell/editor_fixture.h"
#include "ui/areas.h"
#include "ui/drawing.h"
#include "ui/event_step.h"
#include "ui/key_codes.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "session/view_session.h"

namespace {

using config_test::EditorTest;
using config_test::caption;

constexpr int CANVAS_LEFT = 280, CANVAS_TOP = 134;  // the panel's inner left + 180, inner top
constexpr int IDLE_STEPS_ALLOWED = 50;
constexpr uint32_t MIRROR_BIT = 0x80000000u;

// Actions run one per event step of whatever loop is running, through an area over the
// whole window that the dialog keeps serving beside its canvas.
std::deque<std::function<void()>> actions;
int idleSteps = 0;
int boxesAnswered = 0;  // steps that found nothing queued: a message box, answered with Enter

void driverTick() {
    if (!actions.empty()) {
        idleSteps = 0;
        std::function<void()> next = actions.front();
        actions.pop_front();
        next();
        return;
    }
    if (++idleSteps < IDLE_STEPS_ALLOWED) return;
    idleSteps = 0;
    ++boxesAnswered;
    platform::injectKey(ui::KEY_ENTER);
}

void driverArea(int, int event) {
    if (event == ui::AREA_HOVER || event == ui::AREA_CLICK) driverTick();
}

class SketchTest : public EditorTest {
public:
    content::ContentStore& s = content::store;
    int mouseX = CANVAS_LEFT, mouseY = CANVAS_TOP;

    void SetUp() override {
        EditorTest::SetUp();
        actions.clear();
        idleSteps = boxesAnswered = 0;
    }
    void then(std::function<void()> f) { actions.push_back(f); }
    void key(ui::KeyCode k) { then([k] { platform::injectKey(k); }); }
    void type(const std::string& text) {
        for (char c : text) key(c);
    }
    void hover(int x, int y) {
        then([this, x, y] {
            mouseX = x, mouseY = y;
            platform::injectMouse(platform::MouseEventKind::Move, x, y, 0);
        });
    }
    // A click on canvas pixel (x, y): the move, the press and the release in steps of
    // their own (an area sees where the mouse was when its step began).
    void clickCanvas(int x, int y) {
        hover(CANVAS_LEFT + x, CANVAS_TOP + y);
        then([this] {
            platform::injectMouse(platform::MouseEventKind::ButtonDown, mouseX, mouseY, platform::MOUSE_LEFT);
        });
        then([this] { platform::injectMouse(platform::MouseEventKind::ButtonUp, mouseX, mouseY, 0); });
    }
    void hoverWidget(int id) {
        then([this, id] {
            int slot = ui::findWidgetById(id);
            ASSERT_GE(slot, 0);
            const ui::Widget& w = ui::registry.widgets[slot];
            mouseX = (w.left + w.right) / 2, mouseY = (w.top + w.bottom) / 2;
            platform::injectMouse(platform::MouseEventKind::Move, mouseX, mouseY, 0);
        });
    }
    // Moves the mouse onto the field and types the text in place of its caption.
    void typeInto(int field, const std::string& text) {
        hoverWidget(field);
        for (int k = 0; k < 8; ++k) key(ui::KEY_BACKSPACE);
        type(text);
    }
    void clickWidget(int id) {
        hoverWidget(id);
        then([this] { platform::injectMouse(platform::MouseEventKind::ButtonDown, mouseX, mouseY, platform::MOUSE_LEFT); });
        then([this] { platform::injectMouse(platform::MouseEventKind::ButtonUp, mouseX, mouseY, 0); });
    }
    void modifiers(bool shift) {
        then([shift] { platform::setModifiers(shift, false); });
    }
    void check(std::function<void()> f) { then(f); }
    // Opens the dialog, runs the queued actions in it and returns when it has closed.
    void runDialog() {
        platform::injectMouse(platform::MouseEventKind::Move, mouseX, mouseY, 0);
        // The area serves the dialog's loops; the step hook, which the dialog gives back
        // when it closes, serves the message box that may follow.
        ui::stepHooks.stepHook = driverTick;
        ui::areaTable.areaCallback = driverArea;
        ui::addArea(0, 0, ui::WINDOW_WIDTH - 1, ui::WINDOW_HEIGHT - 1, 0);
        screens::openSketchDialog();
        ui::areaTable.areaCount = 0;
        ui::areaTable.areaCallback = nullptr;
        ui::stepHooks.stepHook = nullptr;
        EXPECT_FALSE(ui::panelOpen());
        EXPECT_TRUE(actions.empty());
    }
    void expectCorner(int polygon, int corner, int x, int y, int z) {
        const content::Vertex& v = s.polygons[polygon].vertices[corner];
        EXPECT_EQ(v.x, x) << polygon << ":" << corner;
        EXPECT_EQ(v.y, y) << polygon << ":" << corner;
        EXPECT_EQ(v.z, z) << polygon << ":" << corner;
    }
};

TEST_F(SketchTest, ThreeWallClicksMakeTwoConnectedWalls) {
    key('L');
    clickCanvas(0, 0);
    clickCanvas(100, 0);
    clickCanvas(100, 100);
    key(' ');
    check([] { EXPECT_EQ(caption(264), "-112"); });  // point 2 of the last wall, selected
    key(ui::KEY_ENTER);
    runDialog();
    ASSERT_EQ(s.polygonCount, 2);
    // Plan (0, 0) - (400, 0) at level 0 with height 256.
    expectCorner(0, 0, -512, -1, 511);
    expectCorner(0, 1, -112, -1, 511);
    expectCorner(0, 2, -112, 255, 511);
    expectCorner(0, 3, -512, 255, 511);
    expectCorner(1, 0, -112, -1, 511);
    expectCorner(1, 2, -112, 255, 111);
    EXPECT_EQ(s.polygons[0].group, 255);
    EXPECT_EQ(s.polygons[0].vertexLinks[0], 0u);
    EXPECT_EQ(view::session.importGroupCounter, 1);
    EXPECT_EQ(boxesAnswered, 0);
}

// The far corner of the canvas is the plan's last point; every corner stays in the box.
TEST_F(SketchTest, AWallAcrossThePlanStaysInsideTheWorld) {
    key('L');
    clickCanvas(0, 0);
    clickCanvas(256, 256);
    key(' ');
    key(ui::KEY_ENTER);
    runDialog();
    ASSERT_EQ(s.polygonCount, 1);
    expectCorner(0, 0, -512, -1, 511);
    expectCorner(0, 1, 511, -1, -512);
    expectCorner(0, 2, 511, 255, -512);
    expectCorner(0, 3, -512, 255, 511);
}

TEST_F(SketchTest, AQuadWithShiftAddsTheFourWallsAroundIt) {
    modifiers(true);
    key('O');
    modifiers(false);
    clickCanvas(10, 10);
    clickCanvas(60, 10);
    clickCanvas(60, 60);
    clickCanvas(10, 60);
    check([] { EXPECT_EQ(caption(260), "-472"); });  // the last wall runs from corner 4 back to 1
    key(ui::KEY_ENTER);
    runDialog();
    // The floor, the ceiling facing back, and four walls.
    ASSERT_EQ(s.polygonCount, 6);
    expectCorner(0, 0, -472, 255, 471);
    expectCorner(0, 1, -272, 255, 471);
    expectCorner(1, 0, -272, -1, 471);
    expectCorner(1, 1, -472, -1, 471);
    expectCorner(1, 2, -472, -1, 271);
    expectCorner(5, 0, -472, -1, 271);
    expectCorner(5, 1, -472, -1, 471);
}

TEST_F(SketchTest, ZoomingInAtAPixelPansToItsPlanPoint) {
    hover(CANVAS_LEFT + 100, CANVAS_TOP + 37);
    then([] { platform::injectWheel(1); });
    key('L');
    clickCanvas(0, 0);
    clickCanvas(0, 0);
    key(' ');
    // The wall starts at the new top-left: plan (384, 128).
    check([] {
        EXPECT_EQ(caption(260), std::to_string(384 - 512));
        EXPECT_EQ(caption(261), std::to_string(511 - 128));
    });
    key(ui::KEY_ENTER);
    runDialog();
    // A wall of zero length makes no polygon, and no message either.
    EXPECT_EQ(s.polygonCount, 0);
    EXPECT_EQ(boxesAnswered, 0);
}

TEST_F(SketchTest, TypedNumbersAreSteppedAndLimited) {
    struct FieldCase {
        int field;
        const char* typed;
        const char* shown;
    };
    const FieldCase cases[] = {
        {263, "10+", "11"},   // height 1
        {276, "5", "4"},      // u offsets are multiples of 4
        {277, "5", "5"},
        {260, "900", "511"},  // x within the box
        {262, "600", "500"},  // level: level + height at most 511 (height 11)
        {266, "20/", "4"},    // level 2, stepped down by 16
        {280, "*", "6"},      // scale 0 + 16, limited to 6
    };
    key('L');
    clickCanvas(0, 0);
    clickCanvas(100, 0);
    key(' ');
    for (const FieldCase& c : cases) {
        typeInto(c.field, c.typed);
        check([c] { EXPECT_EQ(caption(c.field), c.shown) << c.field; });
    }
    // Quad fields show "-" on a wall and take nothing.
    check([] { EXPECT_EQ(caption(268), "-"); });
    key(ui::KEY_ENTER);
    runDialog();
    ASSERT_EQ(s.polygonCount, 1);
    EXPECT_EQ(s.polygons[0].vertices[0].x, 511);
    EXPECT_EQ(s.polygons[0].vertices[0].y, 255 - 500 - 11);
    EXPECT_EQ(s.polygons[0].vertices[2].y, 255 - 4);
    EXPECT_EQ(s.polygons[0].texU, 4);
    EXPECT_EQ(s.polygons[0].textureScale, 6);
}

TEST_F(SketchTest, ButtonsAndClicksEditTheSelectedWall) {
    key('L');
    clickCanvas(0, 0);
    clickCanvas(100, 0);
    key(' ');
    typeInto(262, "40");  // level 1
    typeInto(263, "7");   // height 1
    hover(CANVAS_LEFT + 128, CANVAS_TOP + 128);
    key('Y');  // every point takes the level of point 1
    key('V');  // and its height
    check([] {
        EXPECT_EQ(caption(266), "40");
        EXPECT_EQ(caption(267), "7");
        EXPECT_EQ(caption(284), config::msgText(455));
    });
    key('M');  // the wall's texture is tiled now
    check([] { EXPECT_EQ(caption(284), config::msgText(456)); });
    clickWidget(282);  // a click on the rotation field reverses the wall
    check([] {
        EXPECT_EQ(caption(260), "-112");
        EXPECT_EQ(caption(264), "-512");
    });
    key(ui::KEY_ENTER);
    runDialog();
    ASSERT_EQ(s.polygonCount, 1);
    expectCorner(0, 0, -112, 255 - 47, 511);
    EXPECT_EQ(s.polygons[0].shading & 0x10000, 0x10000);
}

// Texture names are typed in any case; Tab completes them, a character no name goes on
// with is taken back, and a click copies the texture into the following walls.
TEST_F(SketchTest, TextureNamesAreCompletedAndCopiedOnwards) {
    key('L');
    clickCanvas(0, 0);
    clickCanvas(100, 0);
    clickCanvas(100, 100);
    key(' ');
    key(ui::KEY_UP);  // the first wall
    typeInto(258, "*m");
    check([] { EXPECT_EQ(caption(258), "*M"); });
    key(ui::KEY_TAB);
    check([] { EXPECT_EQ(caption(258), "*MAP"); });
    typeInto(258, "*pq");
    check([] { EXPECT_EQ(caption(258), "*P"); });
    typeInto(258, "*map");
    clickWidget(258);
    key(ui::KEY_ENTER);
    runDialog();
    ASSERT_EQ(s.polygonCount, 2);
    EXPECT_EQ(s.polygons[0].textureIndex, 130);
    EXPECT_EQ(s.polygons[1].textureIndex, 130);
}

// A full plan takes no further entry: the wall the last click starts is dropped.
TEST_F(SketchTest, AFullPlanTakesNoMoreEntries) {
    check([] {
        while (screens::sketch.entryCount < screens::MAX_SKETCH_ENTRIES - 2)
            screens::appendEntry(screens::freshEntry(screens::SKETCH_WALL));
    });
    key('L');
    clickCanvas(0, 0);
    clickCanvas(10, 0);
    clickCanvas(20, 0);
    clickCanvas(30, 0);  // the tool has ended: the canvas only pans, at zoom 1 not at all
    key('L');            // and a tool does not start
    clickCanvas(40, 0);
    check([] {
        EXPECT_EQ(screens::sketch.entryCount, screens::MAX_SKETCH_ENTRIES);
        EXPECT_EQ(screens::sketch.entries[screens::MAX_SKETCH_ENTRIES - 1].points[1].x, 80);
    });
    then([] {
        platform::injectKey(ui::KEY_ESC);
        platform::injectKey('a');
    });
    runDialog();
    EXPECT_EQ(s.polygonCount, 0);
}

TEST_F(SketchTest, CancellingAPlanNeedsEscThenA) {
    key('L');
    clickCanvas(0, 0);
    clickCanvas(100, 0);
    key(' ');
    key(ui::KEY_ESC);
    check([] { EXPECT_TRUE(ui::panelOpen()); });
    then([] {
        platform::injectKey(ui::KEY_ESC);
        platform::injectKey('a');
    });
    runDialog();
    EXPECT_EQ(s.polygonCount, 0);
}

// A mirrored current polygon with offset 0 hands its mirror on to the plan's polygons.
TEST_F(SketchTest, TheCurrentPolygonsTextureSettingsCarryOver) {
    addPolygons(1);
    s.polygons[0].texU = static_cast<int32_t>(MIRROR_BIT);
    s.polygons[0].script = 7;
    press('4');
    key('L');
    clickCanvas(0, 0);
    clickCanvas(100, 0);
    key(' ');
    key(ui::KEY_ENTER);
    runDialog();
    ASSERT_EQ(s.polygonCount, 2);
    EXPECT_EQ(static_cast<uint32_t>(s.polygons[1].texU), MIRROR_BIT);
    EXPECT_EQ(s.polygons[1].script, 7);
}

TEST_F(SketchTest, TheMessageComesOnlyWhenEntriesAreLeftOver) {
    struct BudgetCase {
        const char* name;
        int walls;
        int made;
        int messages;
    };
    const BudgetCase cases[] = {{"the last entry fills the table", 1, 1, 0}, {"one entry left over", 2, 1, 1}};
    for (const BudgetCase& c : cases) {
        SCOPED_TRACE(c.name);
        startNew(false);
        addPolygons(content::MAX_POLYGONS - 1);
        boxesAnswered = 0;
        key('L');
        clickCanvas(0, 0);
        for (int k = 1; k <= c.walls; ++k) clickCanvas(20 * k, 0);
        key(' ');
        key(ui::KEY_ENTER);
        runDialog();
        EXPECT_EQ(s.polygonCount, content::MAX_POLYGONS - 1 + c.made);
        EXPECT_EQ(boxesAnswered, c.messages);
    }
}

}  // namespace

namespace {

// The fields and buttons beside the canvas stay left of it, the list's buttons under the
// list, so a click on the canvas always reaches the canvas.
TEST_F(SketchTest, NoControlCoversTheCanvas) {
    check([] {
        const int canvasRight = CANVAS_LEFT + 256, canvasBottom = CANVAS_TOP + 256;
        for (int id = 240; id <= 289; ++id) {
            int slot = ui::findWidgetById(id);
            if (slot < 0) continue;
            SCOPED_TRACE(id);
            const ui::Widget& w = ui::registry.widgets[slot];
            bool apart = w.right < CANVAS_LEFT || w.left > canvasRight || w.bottom < CANVAS_TOP || w.top > canvasBottom;
            EXPECT_TRUE(apart) << w.left << ".." << w.right;
            EXPECT_LE(w.right, ui::panelInner.right);
        }
    });
    key(ui::KEY_ESC);
    runDialog();
}

}  // namespace
