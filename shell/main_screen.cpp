// Building the main screen: the state it starts from, the frame, the fixed widgets and
// the entry into the current mode.
#include "shell/main_screen.h"

#include <initializer_list>

#include "shell/problems_dialog.h"

#include "content/container.h"
#include "content/content_store.h"
#include "content/element_delete.h"
#include "platform/canvas.h"
#include "shell/file_commands.h"
#include "config/messages.h"
#include "shell/mode_hooks.h"
#include "shell/mode_lists.h"
#include "ui/areas.h"
#include "ui/drawing.h"
#include "ui/event_step.h"
#include "ui/item_list.h"
#include "ui/item_picker.h"
#include "ui/undo_commands.h"
#include "ui/widgets.h"
#include "session/view_session.h"

namespace shell {
namespace {

// The tabs in screen order: their modes, the digit that selects them and whether only
// space files show them.
constexpr int TAB_MODES[TAB_COUNT] = {1, 0, 8, 4, 2, 3, 7, 5, 6};
// Runs parallel to TAB_MODES: the true entries at positions 1 and 5 belong to modes 0 and 3.
// Reordering one table means reordering the other.
constexpr bool TAB_SPACE_ONLY[TAB_COUNT] = {false, true, false, false, false, true, false, false, false};

// Frame colours.
constexpr int VIEW_OUTER_COLOUR = 255, VIEW_INNER_COLOUR = 254;
constexpr int LIST_PANEL_OUTLINE = 222;
constexpr int TOOL_AREA_OUTLINE = 223;
constexpr int PANEL_OUTLINE = 255;
constexpr int SEPARATOR_COLOUR = 255;

// Fixed widget layout.
constexpr int LABEL_HEIGHT = 20;
constexpr int INFO_LABEL_X = 652, INFO_LABEL_WIDTH = 124;
constexpr int INFO_LABEL_Y1 = 403, INFO_LABEL_Y2 = 425, INFO_LABEL_Y3 = 447, ROW_COUNTER_Y = 469;
constexpr int VIEWS_LIVE_X = 530, VIEWS_LIVE_Y = 469;
// The two marks right of the tabs. The kind mark takes the room up to the tool area's
// edge, so that both of its characters show even for the widest pair ("M@").
constexpr int TOOL_MARK_X = 580, TOOL_MARK_WIDTH = 20;
constexpr int KIND_MARK_X = 604, KIND_MARK_WIDTH = 41;
constexpr int VIEWS_LIVE_MESSAGE = 425, VIEWS_LIVE_HINT = 427;
// The problems button sits right of the views-live switch, where no screen puts controls.
constexpr int PROBLEMS_X = 570, PROBLEMS_Y = 469, PROBLEMS_WIDTH = 75;
constexpr int PROBLEMS_CAPTION = 1001, PROBLEMS_HINT = 1002;

// One row of the button table below. The height is missing because createFixedWidgets gives all of
// them LABEL_HEIGHT; caption and hint are message numbers.
struct FixedButton {
    int id, x, y, width, caption;
    ui::Action action;
    ui::KeyCode hotkey;
    int hint;
};

void runNewCommand() { newCommand(); }
void runLoadCommand() { loadCommand(); }
void runSaveCommand() { saveCommand(); }
void runProblemsDialog() { openProblemsDialog(); }

const FixedButton FIXED_BUTTONS[] = {
    {NEW_BUTTON, 650, 2, 36, 6, runNewCommand, ui::KEY_F10, 7},
    {LOAD_BUTTON, 692, 2, 40, 13, runLoadCommand, ui::KEY_F3, 10},
    {SAVE_BUTTON, 737, 2, 40, 11, runSaveCommand, ui::KEY_F2, 12},
    {CURSOR_UP_BUTTON, 652, 327, 20, 20, ui::cursorUp, ui::KEY_UP, 21},
    {CURSOR_DOWN_BUTTON, 674, 327, 20, 18, ui::cursorDown, ui::KEY_DOWN, 19},
    {PAGE_UP_BUTTON, 700, 327, 36, 24, ui::pageUp, ui::KEY_PAGE_UP, 25},
    {PAGE_DOWN_BUTTON, 740, 327, 36, 22, ui::pageDown, ui::KEY_PAGE_DOWN, 23},
    // The event step serves their keys, which the key name table cannot name: the hints
    // name them.
    {UNDO_BUTTON, 652, 375, 60, ui::UNDO_CAPTION_MESSAGE, ui::undoCommand, 0, ui::UNDO_HINT_MESSAGE},
    {REDO_BUTTON, 716, 375, 60, ui::REDO_CAPTION_MESSAGE, ui::redoCommand, 0, ui::REDO_HINT_MESSAGE},
};

// A label is a widget without action, hotkey or hint; it shows its caption and number.
void addLabel(int id, int x, int y, int width, const char* caption, int number) {
    ui::addWidget(x, y, width, LABEL_HEIGHT, caption, number, nullptr, 0, id, 0, 0, ui::NO_HINT,
                  0, 0, 0);
}

// The caption follows the new state: message 425 when off, 426 when on. It is set on the current
// widget, so this has to run as the action of the button itself. createFixedWidgets picks the
// first caption by the same rule.
void toggleViewsLive() {
    view::ViewSession& v = view::session;
    v.viewsLive = !v.viewsLive;
    ui::setWidgetCaption(ui::CURRENT_WIDGET, config::msgText(VIEWS_LIVE_MESSAGE + (v.viewsLive ? 1 : 0)), 0);
}

// The list position the save stores for the current mode: the item list's own.
bool listPositionNow(int32_t* listTop, int32_t* listCursor) {
    *listTop = ui::itemList.listTop;
    *listCursor = ui::itemList.listCursor;
    return true;
}

void installScreenHooks() {
    installModeLists();
    // The hook is copied here, so a later change of viewModeHooks.showToolValues takes effect when
    // the fixed widgets are next created.
    ui::showToolValuesHook = viewModeHooks.showToolValues;
    content::currentListPosition = listPositionNow;
}

void outlinedBar(int x1, int y1, int x2, int y2, int fill, int outline) {
    platform::setFillStyle(platform::FILL_SOLID, fill);
    platform::setColour(outline);
    platform::barOutlined(x1, y1, x2, y2);
}

// The inner rectangle lies one pixel inside the outer one, which gives a two-colour border without
// touching the area within.
void framedRect(int x1, int y1, int x2, int y2, int outer, int inner) {
    platform::setColour(outer);
    platform::rectangle(x1, y1, x2, y2);
    platform::setColour(inner);
    platform::rectangle(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
}

// Position, key, id and messages all follow from k, so a hidden tab leaves a gap and the others
// keep their digits. Tab 5 stands at x 3 + 64 * 5 = 323, has key '6', id 35, caption 80 and hint
// 81.
void createTabs() {
    bool space = content::store.isSpaceFile;
    for (int k = 0; k < TAB_COUNT; k++) {
        if (!tabShown(k, space)) continue;
        ui::addWidget(TAB_LEFT + TAB_PITCH * k, TAB_TOP, TAB_WIDTH, TAB_HEIGHT,
                      config::msgText(FIRST_TAB_MESSAGE + 2 * k), 0, switchMode, '1' + k, FIRST_TAB + k,
                      0, 0, FIRST_TAB_MESSAGE + 2 * k + 1, 0, 0, 1);
    }
}

void createLabels() {
    addLabel(INFO_LABEL_1, INFO_LABEL_X, INFO_LABEL_Y1, INFO_LABEL_WIDTH, " ", 0);
    addLabel(INFO_LABEL_2, INFO_LABEL_X, INFO_LABEL_Y2, INFO_LABEL_WIDTH, " ", 0);
    addLabel(INFO_LABEL_3, INFO_LABEL_X, INFO_LABEL_Y3, INFO_LABEL_WIDTH, " ", 0);
    addLabel(ROW_COUNTER_LABEL, INFO_LABEL_X, ROW_COUNTER_Y, INFO_LABEL_WIDTH, listStartText().chars, 0);
    int32_t grid = view::session.gridSpacing;
    // The off value is shown as 0, whatever number stands for it in the session.
    addLabel(GRID_LABEL, 253, 469, 60, "", grid == view::GRID_OFF ? 0 : grid);
    addLabel(KIND_MARK_LABEL, KIND_MARK_X, TAB_TOP, KIND_MARK_WIDTH, content::store.isSpaceFile ? "M" : "#", 0);
    addLabel(TOOL_MARK_LABEL, TOOL_MARK_X, TAB_TOP, TOOL_MARK_WIDTH, "-", 0);
}

}  // namespace

void redrawHistoryButtons() {
    for (int id : {UNDO_BUTTON, REDO_BUTTON}) {
        int slot = ui::findWidgetById(id);
        // Just marks the button for drawing. A button that is not in the widget table has a
        // negative slot and is passed over.
        if (slot >= 0) ui::registry.widgets[slot].needsRedraw = 1;
    }
}

// A tab outside 0..8 gives -1, which is no mode.
int tabMode(int tab) { return tab >= 0 && tab < TAB_COUNT ? TAB_MODES[tab] : -1; }

// The reverse of tabMode, by search: mode 8 is found at tab 2, mode 1 at tab 0. A mode that is not
// in the table gives -1.
int modeTab(int mode) {
    for (int k = 0; k < TAB_COUNT; k++)
        if (TAB_MODES[k] == mode) return k;
    return -1;
}

// Tabs count from 0 and digits from 1: mode 4 sits on tab 3 and so has group 4. An unknown mode
// gives 0, which is no tab's digit.
int modeKeyGroup(int mode) { return modeTab(mode) + 1; }

// The range test comes first, so the table is not read with a bad tab number.
bool tabShown(int tab, bool spaceFile) {
    return tab >= 0 && tab < TAB_COUNT && (spaceFile || !TAB_SPACE_ONLY[tab]);
}

void resetMainScreenState() {
    view::ViewSession& v = view::session;
    ui::clearRect(0, 0, ui::WINDOW_WIDTH - 1, ui::WINDOW_HEIGHT - 1, ui::COLOUR_BLACK);
    for (bool& enabled : v.viewEnabled) enabled = true;
    // The view tools reset their own part, if they have installed a hook for it.
    if (viewModeHooks.resetScreenState) viewModeHooks.resetScreenState();
    ui::registry.digitsTyped = false;
    v.anaglyphOn = false;
    ui::input.pasteState = ui::PASTE_IDLE;
    ui::input.macroPlaying = false;
    // -1 stands for no selection. The indexes are dropped because the content may have been
    // replaced since they were set.
    v.selectedPolygon = -1;
    v.selectedSprite = -1;
    v.selectedParticleSystem = -1;
    v.selectedParticle = -1;
    ui::pickerOpen = false;
    v.placingVertex = false;
    v.zBufferOn = false;
}

void drawMainFrame() {
    framedRect(1, 1, 322, 322, VIEW_OUTER_COLOUR, VIEW_INNER_COLOUR);
    framedRect(325, 1, 646, 322, VIEW_OUTER_COLOUR, VIEW_INNER_COLOUR);
    outlinedBar(650, 24, 778, 322, ui::COLOUR_LIST_BACK, LIST_PANEL_OUTLINE);
    // The bar fills its whole area, so the two separator lines at y 348 and 350, which lie inside
    // it, have to be drawn after it.
    outlinedBar(1, 325, 647, 491, ui::COLOUR_PANEL, TOOL_AREA_OUTLINE);
    platform::setColour(SEPARATOR_COLOUR);
    platform::line(4, 348, 620, 348);
    platform::line(4, 350, 620, 350);
    outlinedBar(650, 325, 778, 491, ui::COLOUR_PANEL, PANEL_OUTLINE);
    view::session.frameDirty = true;
}

void createFixedWidgets() {
    // The hooks go in before any widget exists, and the table is emptied before the first widget
    // is added, so that nothing of an earlier screen remains.
    installScreenHooks();
    ui::emptyWidgetTable();
    ui::resetAreas();
    for (const FixedButton& b : FIXED_BUTTONS)
        ui::addWidget(b.x, b.y, b.width, LABEL_HEIGHT, config::msgText(b.caption), 0, b.action, b.hotkey,
                      b.id, 0, 0, b.hint, 0, 0, 1);
    ui::addAutoButton(VIEWS_LIVE_X, VIEWS_LIVE_Y,
                      config::msgText(VIEWS_LIVE_MESSAGE + (view::session.viewsLive ? 1 : 0)),
                      toggleViewsLive, ui::KEY_F1, VIEWS_LIVE_BUTTON, VIEWS_LIVE_HINT, 0, 1);
    ui::addWidget(PROBLEMS_X, PROBLEMS_Y, PROBLEMS_WIDTH, LABEL_HEIGHT, config::msgText(PROBLEMS_CAPTION), 0,
                  runProblemsDialog, ui::KEY_F9, PROBLEMS_BUTTON, 0, 0, PROBLEMS_HINT, 0, 0, 1);
    createTabs();
    createLabels();
}

void enterCurrentMode() {
    view::ViewSession& v = view::session;
    // The tabs must have been created by now, because the mode is entered through its tab's
    // widget. For a mode unknown to modeTab the id looked up is 29, one below the first tab.
    int slot = ui::findWidgetById(FIRST_TAB + modeTab(v.currentMode));
    // A mode whose tab this kind of content lacks (from a damaged file) falls back to
    // the polygon mode, whose tab every content shows.
    if (slot < 0) {
        v.currentMode = content::MODE_POLYGONS;
        slot = ui::findWidgetById(FIRST_TAB + modeTab(v.currentMode));
    }
    // Read after the fallback, so that currentMode is a mode with a tab and a valid index here.
    const view::ListPosition& saved = v.modeListPositions[v.currentMode];
    // The particle mode shows either the systems or the particles of one system. The second list
    // keeps its own position, so that going into a system does not disturb the place in the list
    // of systems.
    bool subList = v.currentMode == content::MODE_PARTICLES && v.particleSubSelect;
    const view::ListPosition& position = subList ? v.particleListPosition.position : saved;
    // The position is put in place before switchMode, so the mode is entered with its stored row
    // rather than the one of the list shown before.
    ui::itemList.listTop = position.listTop;
    ui::itemList.listCursor = position.listCursor;
    // switchMode is the action of the tabs, so the tab is made the current widget for the call, as
    // if it had been pressed, and released again afterwards.
    ui::registry.currentWidget = slot;
    switchMode();
    ui::registry.currentWidget = -1;
    for (bool& dirty : v.viewDirty) dirty = true;
    // The row of the camera list equals the view number, so the stored cursor of that mode serves
    // directly as the selected camera.
    v.selectedCamera = v.modeListPositions[content::MODE_CAMERAS].listCursor;
}

// The order matters: the reset clears the whole window, the frame's bars would paint over widgets,
// and entering the mode needs its tab.
void buildMainScreen() {
    resetMainScreenState();
    drawMainFrame();
    createFixedWidgets();
    enterCurrentMode();
}

}  // namespace shell
