// The tool bar and list buttons of each mode, selecting and deselecting tools, the grid
// cycle, and placing polygon corners by clicks.
#include <vector>

#include "interaction_fixture.h"
#include "view/renderer.h"

namespace viewtest {
namespace {

// Drives the tool bar by simulated key presses and view clicks, then reads the outcome back from
// the shared globals: the widget registry, the session, the canvas and the content store. The
// fixture supplies polygon 0 and the labels that receive captions. Hotkeys belong to the buttons,
// so a test builds the bar before it presses a key, while the corner tests click straight into a
// view. The key codes are ASCII control codes, the letter's place in the alphabet: Ctrl+P is 16.
constexpr int KEY_CTRL_P = 16, KEY_CTRL_O = 15, KEY_CTRL_G = 7, KEY_CTRL_C = 3, KEY_CTRL_V = 22;

class ToolBarTest : public InteractionTest {
protected:
    // Static so that the captureless hook lambdas can count without an instance; the tests share
    // them, hence the reset in SetUp.
    static inline int copies = 0, pastes = 0;

    void SetUp() override {
        InteractionTest::SetUp();
        view::interactionHooks.copyElement = [] { copies++; };
        view::interactionHooks.pasteElement = [] { pastes++; };
        copies = pastes = 0;
        // The mode for tests that set none; it offers all of the tools 40 to 43.
        view::session.currentMode = 4;
        // Centre (0, 0), depth 50 and half-size 10 put corner 0 at (-10, -10, 50), which is where
        // the move tool's first value of -10 comes from.
        makeFacingQuad(0, content::DEFAULT_TEXTURE, 0, 0, 50, 10);
        listElements({0});
        addLabel(view::GRID_SPACING_LABEL);
        addLabel(view::TOOL_SIGN_LABEL);
    }

    // Probes each id of the closed range in rising order, so comparing with a sorted list also
    // fails on a button that should be absent.
    static std::vector<int> presentIds(int first, int last) {
        std::vector<int> ids;
        for (int id = first; id <= last; ++id)
            if (ui::findWidgetById(id) >= 0) ids.push_back(id);
        return ids;
    }

    static std::string sign() {
        ui::Text t;
        int32_t n = 0;
        ui::getWidgetCaption(view::TOOL_SIGN_LABEL, &t, &n);
        return t.chars;
    }
};

// The cases run one after another with no reset between them, so each build must also remove what
// the previous mode left: mode 2 shows 110 to 113, and mode 8 right after it expects none of them.
TEST_F(ToolBarTest, EachModeGetsItsToolAndClipboardButtons) {
    struct Case {
        int mode;
        // Matters for mode 1, listed twice: the flag alone brings in the list buttons 110 to 113.
        bool spaceFile;
        std::vector<int> tools, listButtons;
    };
    const Case cases[] = {
        {4, false, {40, 41, 42, 43}, {110, 111, 112, 113}},
        {2, false, {40, 43}, {110, 111, 112, 113}},
        {8, false, {40, 41, 43}, {}},
        {5, false, {43}, {}},
        {1, false, {40, 41, 42, 43}, {}},
        {1, true, {40, 41, 42, 43}, {110, 111, 112, 113}},
        {7, false, {43}, {111, 112}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        view::session.currentMode = c.mode;
        content::store.isSpaceFile = c.spaceFile;
        view::buildToolBar();
        view::buildListButtons();
        EXPECT_EQ(presentIds(40, 49), c.tools);
        EXPECT_EQ(presentIds(110, 119), c.listButtons);
    }
    // In the script mode Ctrl+V is the paste button's key.
    press(KEY_CTRL_V);
    // Relies on the loop ending in mode 7. Button 113, which has Ctrl+V in mode 3, is absent
    // there, so one of the two list buttons present must answer the key.
    EXPECT_EQ(pastes, 1);
    press(KEY_CTRL_C);
    EXPECT_EQ(copies, 1);
}

TEST_F(ToolBarTest, ButtonsSitWhereTheyBelongWithTheirHintsAndKeys) {
    struct Case {
        int id, left, top, right, bottom;  // -1 = placed by the layout cursor, not checked
        int hint, hotkey;
    };
    const Case cases[] = {
        {40, 3, 469, 63, 489, 96, KEY_CTRL_P},  // the particle sub-list adds 2 to the mode
        {41, 65, 469, 125, 489, 106, KEY_CTRL_O},
        {42, 127, 469, 187, 489, 116, 26},
        {43, 191, 469, 251, 489, 121, KEY_CTRL_G},
        {20, 652, 351, 671, 371, 142, 'Q'},  // hints of the rotate tool: 140 and 141 + 2
        {21, 673, 351, 692, 371, 143, 'W'},
        {22, 694, 351, 713, 371, 142, 'A'},
        {23, 715, 351, 734, 371, 143, 'S'},
        {24, 736, 351, 755, 371, 142, 'Y'},
        {25, 757, 351, 776, 371, 143, 'X'},
        {110, 3, 445, -1, 465, 198, 12},
        {111, -1, 445, -1, 465, 211, KEY_CTRL_C},
        {112, -1, 445, -1, 465, 203, 18},
        {113, -1, 445, -1, 465, 219, KEY_CTRL_V},
        {100, 340, 469, -1, 489, ui::NO_HINT, 0},
    };
    view::session.currentMode = 3;
    view::session.particleSubSelect = true;
    view::buildToolBar();
    view::buildListButtons();
    // The rotate tool has to be active before the table is checked, because the hints expected for
    // 20 to 25 are those of that tool.
    press(KEY_CTRL_O);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        int slot = ui::findWidgetById(c.id);
        // The slot indexes the widget array next, so a missing button must end the test here
        // instead of being read at a negative index.
        ASSERT_GE(slot, 0);
        const ui::Widget& w = ui::registry.widgets[slot];
        if (c.left >= 0) {
            EXPECT_EQ(w.left, c.left);
        }
        if (c.right >= 0) {
            EXPECT_EQ(w.right, c.right);
        }
        EXPECT_EQ(w.top, c.top);
        EXPECT_EQ(w.bottom, c.bottom);
        EXPECT_EQ(w.hintMessage, c.hint);
        EXPECT_EQ(w.hotkey, c.hotkey);
    }
    // Each value label 8 pixels right of the previous, the apply button 10 past the last.
    auto left = [](int id) { return ui::registry.widgets[ui::findWidgetById(id)].left; };
    auto right = [](int id) { return ui::registry.widgets[ui::findWidgetById(id)].right; };
    // Label 100 starts at a fixed 340; its followers are measured from their neighbour's right
    // edge, so the check holds whatever widths the labels get.
    EXPECT_EQ(left(101), right(100) + 8);
    EXPECT_EQ(left(102), right(101) + 8);
    EXPECT_EQ(left(view::APPLY_TOOL_BUTTON), right(102) + 10);
    EXPECT_EQ(ui::registry.widgets[ui::findWidgetById(view::APPLY_TOOL_BUTTON)].hotkey, ui::KEY_ENTER);
    EXPECT_EQ(left(111), right(110) + 8);
}

// Three presses cover the three transitions: none to move, move straight to rotate, and rotate to
// none.
TEST_F(ToolBarTest, PressingAToolTwiceTurnsItOffAgain) {
    view::buildToolBar();
    press(KEY_CTRL_P);
    EXPECT_EQ(view::session.toolState, view::TOOL_MOVE);
    EXPECT_EQ(ui::stepHooks.viewClickHandler, view::moveByClick);
    EXPECT_EQ(presentIds(20, 29), (std::vector<int>{20, 21, 22, 23, 24, 25}));
    EXPECT_EQ(presentIds(100, 109), (std::vector<int>{100, 101, 102}));
    EXPECT_EQ(widgetNumber(view::FIRST_TOOL_VALUE_LABEL), -10);  // corner 0's x
    EXPECT_EQ(sign(), ">");

    press(KEY_CTRL_O);
    EXPECT_EQ(ui::stepHooks.viewClickHandler, view::rotateByClick);
    // Rotate has one value more than move, so switching tools has to change the set of labels and
    // not just their numbers.
    EXPECT_EQ(presentIds(100, 109), (std::vector<int>{100, 101, 102, 103}));
    EXPECT_EQ(widgetNumber(view::FIRST_TOOL_VALUE_LABEL), 0);
    EXPECT_EQ(sign(), "()");

    press(KEY_CTRL_O);
    EXPECT_EQ(view::session.toolState, view::TOOL_NONE);
    EXPECT_EQ(ui::stepHooks.viewClickHandler, view::pickElement);
    // The count runs over the whole test, so a second build during any of the presses would fail
    // as well.
    EXPECT_EQ(elementButtonBuilds, 1);
    EXPECT_TRUE(presentIds(100, 109).empty());
    EXPECT_EQ(sign(), "-");
}

TEST_F(ToolBarTest, GridCyclesAndErasesItsLines) {
    view::buildToolBar();
    // Taken after the bar is built, so that only what the grid key draws counts as a change.
    std::vector<uint8_t> before(platform::canvasPixels(), platform::canvasPixels() + platform::CANVAS_WIDTH * platform::CANVAS_HEIGHT);
    auto changedPixels = [&before] {
        int changed = 0;
        for (int y = 3; y <= 320; ++y)
            for (int x = 3; x <= 644; ++x) changed += canvasPixel(x, y) != before[y * platform::CANVAS_WIDTH + x];
        return changed;
    };
    // The spacing doubles from 4 to 64 and then drops to 1, which means no grid and is shown as 0.
    // Lines left over from any of the five real spacings would still show up in the final count.
    const int32_t cycle[] = {4, 8, 16, 32, 64, 1};
    for (int32_t spacing : cycle) {
        SCOPED_TRACE(spacing);
        press(KEY_CTRL_G);
        EXPECT_EQ(view::session.gridSpacing, spacing);
        EXPECT_EQ(widgetNumber(view::GRID_SPACING_LABEL), spacing == 1 ? 0 : spacing);
        if (spacing != 1) {
            EXPECT_GT(changedPixels(), 0);
        }
    }
    // Back to no grid: every line drawn was drawn over again and is gone.
    EXPECT_EQ(changedPixels(), 0);
    view::session.gridSpacing = 0;  // a damaged setting rejoins the cycle
    // Doubling alone would keep 0 at 0 for good, so the step must lead back to 4.
    view::cycleGrid();
    EXPECT_EQ(view::session.gridSpacing, 4);
}

TEST_F(ToolBarTest, TheGridIsRedrawnOnlyOverEnabledViews) {
    view::buildToolBar();
    view::session.viewEnabled[1] = false;  // the right view's place shows something else
    press(KEY_CTRL_G);
    int leftChanged = 0, rightChanged = 0;
    for (int y = 3; y <= 320; ++y) {
        // Counts pixels other than 0 without a snapshot, so both areas must hold colour 0 before
        // the key is pressed.
        for (int x = 3; x <= 320; ++x) leftChanged += canvasPixel(x, y) != 0;
        for (int x = 327; x <= 644; ++x) rightChanged += canvasPixel(x, y) != 0;
    }
    EXPECT_GT(leftChanged, 0);
    EXPECT_EQ(rightChanged, 0);
}

TEST_F(ToolBarTest, PlacingCornersWalksTheCornersOrPlacesOne) {
    struct Case {
        const char* name;
        bool wholePolygon, moveTool;
        int32_t firstCorner;
        // The value of placeVertexIndex after each click; -1 means that placing has ended.
        std::vector<int32_t> indexAfterEachClick;
    };
    const Case cases[] = {
        {"all four corners A to D", true, false, 0, {1, 2, 3, -1}},
        {"the current corner alone", false, false, 2, {-1}},
        {"whatever tool is active", false, true, 1, {-1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addLabel(view::PLACED_CORNER_LABEL);
        view::session.cameras[1] = {10, 20, 30, 0, 0, 0, 0, 0};
        view::session.wholePolygon = c.wholePolygon;
        view::session.placingVertex = true;
        view::session.placeVertexIndex = c.firstCorner;
        view::session.toolState = view::TOOL_NONE;
        // With placingVertex set, the click must place a corner even though moveByClick is the
        // installed handler.
        ui::stepHooks.viewClickHandler = c.moveTool ? view::moveByClick : view::pickElement;
        // Any value but 0 serves here; placing the corner must clear its link, as checked after
        // the clicks.
        content::store.polygons[0].vertexLinks[c.firstCorner] = 0x20003;
        int32_t corner = c.firstCorner;
        for (int32_t next : c.indexAfterEachClick) {
            // For corner 2 the offset is 20 pixels, or 2.5 units, rounded to 3, so x becomes 10 +
            // 3 = 13. The 8 pixels upwards are exactly one unit, giving y = 20 - 1 = 19. The
            // camera is not turned, so z stays at its 30.
            clickView(1, 8 * corner + 4, -8);  // 8 pixels are one unit, rounded away from the centre
            const content::Vertex& v = content::store.polygons[0].vertices[corner];
            EXPECT_EQ(v.x, 10 + corner + 1);
            EXPECT_EQ(v.y, 19);
            EXPECT_EQ(v.z, 30);
            EXPECT_EQ(view::session.placeVertexIndex, next);
            // The label names the corner the next click will place, 'B' after the first; once the
            // index is -1 there is no letter to check.
            if (next >= 0) {
                ui::Text t;
                int32_t n;
                ui::getWidgetCaption(view::PLACED_CORNER_LABEL, &t, &n);
                EXPECT_EQ(t.chars[0], 'A' + next);
            }
            corner = next;
        }
        EXPECT_EQ(content::store.polygons[0].vertexLinks[c.firstCorner], 0u);
    }
}

TEST_F(ToolBarTest, ACornerPlacedAtTheCentreLandsOnTheCamera) {
    // The camera is turned on purpose: a click at the centre has no offset to rotate, so the
    // angles must not affect the result.
    view::session.cameras[0] = {-7, 5, 300, 30, 60, 0, 0, 0};
    view::session.placingVertex = true;
    view::session.placeVertexIndex = 3;
    view::session.wholePolygon = false;
    clickView(0, 0, 0);
    const content::Vertex& v = content::store.polygons[0].vertices[3];
    EXPECT_EQ(v.x, -7);
    EXPECT_EQ(v.y, 5);
    EXPECT_EQ(v.z, 300);
}

}  // namespace
}  // namespace viewtest
