// Switching between the editing modes: the list position of the mode being left is
// kept, the mode's list, hooks and screen are installed, its remembered list position
// is restored, the view tool is fitted to the mode and the views are marked for redraw.
#include <cstring>

#include "content/compaction.h"
#include "content/content_store.h"
#include "content/element_delete.h"
#include "shell/delete_followups.h"
#include "shell/main_screen.h"
#include "shell/mode_hooks.h"
#include "shell/mode_lists.h"
#include "ui/drawing.h"
#include "ui/event_step.h"
#include "ui/item_list.h"
#include "ui/widgets.h"
#include "session/view_session.h"
#include "view/interaction.h"

namespace shell {
namespace {

using content::MODE_CAMERAS;
using content::MODE_DEFINITION;
using content::MODE_OBJECTS;
using content::MODE_PARTICLES;
using content::MODE_POLYGONS;
using content::MODE_SCRIPT;
using content::MODE_SOUNDS;
using content::MODE_SPRITES;
using content::MODE_TEXTURES;

// The mark of each mode in the kind label, after the content's own mark.
constexpr const char* MODE_MARKS[MODE_COUNT] = {"M", "O", "$", "*", "#", "@", "~", "\xB6", "C"};
constexpr const char* SPACE_MARK = "M";
constexpr const char* OBJECT_FILE_MARK = "#";
// The tool label: move, rotate, scale, none.
constexpr const char* TOOL_MARKS[] = {">", "()", "%"};
constexpr const char* NO_TOOL_MARK = "-";

// Ids are removed in steps of ten, from 150 up to 220; a new screen widget needs an id in these
// ranges, or it stays on the panel after a mode switch.
constexpr int FIRST_SCREEN_ID = 150, LAST_SCREEN_ID = 229, ID_RANGE = 10;
constexpr int FIRST_STEP_BUTTON_ID = 100;
constexpr int LABEL_SIZE = 20;
constexpr int OBJECT_LABEL_X = 625, OBJECT_LABEL_Y = 349;

void compactObjectTable() { content::compactObjects(); }
void compactSpriteTable() { content::compactSprites(); }
void compactParticleTable() { content::compactParticleSystems(); }
void compactPolygonTable() { content::compactPolygons(); }
void compactTextureTable() { content::compactTextures(); }
void compactSoundTable() { content::compactSounds(); }
void compactScriptTable() { content::compactScriptCode(); }

// Indexed by mode, so the order must follow the mode numbers. The two object modes share one
// table, and the camera mode has none, so its entry is null.
constexpr ui::Action COMPACTIONS[MODE_COUNT] = {
    compactObjectTable,  compactObjectTable,  compactSpriteTable,
    compactParticleTable, compactPolygonTable, compactTextureTable,
    compactSoundTable,   compactScriptTable,  nullptr};

// The answer depends on particleSubSelect at the moment of the call. installMode may change that
// flag, so the old position has to be saved before it and the new one read after it.
bool particleSubList(int mode) { return mode == MODE_PARTICLES && view::session.particleSubSelect; }

// The remembered list position of a mode (the particle sub-list's in its sub-selection).
view::ListPosition& rememberedPosition(int mode) {
    view::ViewSession& v = view::session;
    return particleSubList(mode) ? v.particleListPosition.position : v.modeListPositions[mode];
}

// Besides the position, the particle mode records which system's particles were listed, or -1 for
// the list of systems. installMode reads that value to decide which of the two lists to open
// again.
void rememberListPosition(int mode) {
    view::ViewSession& v = view::session;
    rememberedPosition(mode) = {ui::itemList.listTop, ui::itemList.listCursor};
    if (particleSubList(mode)) v.particleListPosition.system = v.listedParticleSystem;
    else if (mode == MODE_PARTICLES) v.particleListPosition.system = -1;
}

void clearScreenWidgets() {
    for (int id = FIRST_SCREEN_ID; id <= LAST_SCREEN_ID; id += ID_RANGE) ui::removeWidgetRange(id);
    ui::clearRect(3, 351, 622, 443, ui::COLOUR_PANEL);
    ui::clearRect(150, 444, 644, 466, ui::COLOUR_PANEL);
}

void showKindMark(int mode) {
    // Holds the content's mark, the mode's mark and the terminator. An object file in mode 4 gives
    // "##", a space file in the same mode "M#".
    char mark[8];
    strcpy(mark, content::store.isSpaceFile ? SPACE_MARK : OBJECT_FILE_MARK);
    strcat(mark, MODE_MARKS[mode]);
    ui::setWidgetCaption(KIND_MARK_LABEL, mark, 0);
}

void setViewHooks(int mode) {
    ui::StepHooks& h = ui::stepHooks;
    // The script, texture and sound modes switch off mouse and wheel for both views. The camera
    // mode keeps both but gets no pickElement, since its number lies above MODE_POLYGONS.
    bool viewsTakeMouse = mode != MODE_SCRIPT && mode != MODE_TEXTURES && mode != MODE_SOUNDS;
    h.leftViewActive = viewsTakeMouse;
    h.rightViewActive = viewsTakeMouse;
    h.viewClickHandler = mode <= MODE_POLYGONS ? viewModeHooks.pickElement : nullptr;
    h.wheelHook = viewsTakeMouse ? viewModeHooks.moveByWheel : nullptr;
}

void buildModeScreen(int mode) {
    // A mode without a screen builder of its own still needs its keys, so its key group is applied
    // directly.
    if (modeScreens[mode].build) modeScreens[mode].build();
    else ui::applyKeyGroup(modeKeyGroup(mode));
}

// Sets the mode and installs its list, hooks and screen; true when the views must be
// redrawn for it.
bool installMode(int mode) {
    view::ViewSession& v = view::session;
    bool redraw = false;
    v.currentMode = mode;
    // In a space file the two object modes differ in what the views show: one object here, all of
    // them in the definition mode. The picture changes with the flag, hence the redraw. An object
    // file leaves the flag as it is here.
    if (mode == MODE_OBJECTS && content::store.isSpaceFile) {
        v.showAllObjects = false;
        redraw = true;
    } else if (mode == MODE_DEFINITION) {
        v.showAllObjects = true;
        redraw = true;
    } else if (mode == MODE_PARTICLES) {
        // Opens the sub-list of the remembered system, or the list of systems when the stored
        // value is -1. This must come before the list builder and restoreListPosition, which
        // depend on the sub-selection.
        v.particleSubSelect = v.particleListPosition.system != -1;
        if (v.particleSubSelect) v.listedParticleSystem = v.particleListPosition.system;
    } else if (mode == MODE_TEXTURES && v.textureZoom != 0) {
        // switchMode has enabled every view just before, so this is what keeps the last view off
        // while a texture is zoomed. Enabling the views after this call would undo it.
        v.viewEnabled[view::VIEW_COUNT - 1] = false;
    }
    showKindMark(mode);
    const ui::ModeListHooks& hooks = ui::modeListHooks[mode];
    // Emptied before the builder runs, so a mode without a builder ends with no rows and no
    // builder rather than those of the mode just left.
    ui::itemList.listItemCount = 0;
    ui::itemList.listBuilder = nullptr;
    if (hooks.listBuilder) hooks.listBuilder();
    ui::itemList.rowColour = hooks.rowColour;
    ui::itemList.compaction = COMPACTIONS[mode];
    deletionFollowUp = followUpOfMode(mode);
    setViewHooks(mode);
    // The camera screen is built with the remembered row already in the cursor;
    // restoreListPosition sets the cursor again later, once the list has been sorted.
    if (mode == MODE_CAMERAS) ui::itemList.listCursor = v.modeListPositions[MODE_CAMERAS].listCursor;
    buildModeScreen(mode);
    if (mode == MODE_CAMERAS) {
        // This has to follow buildModeScreen, or a button added there would stay. The history
        // buttons are drawn after the clear so that the panel colour cannot cover them.
        ui::removeWidgetRange(INSERT_BUTTON);
        ui::clearRect(652, 351, 776, 401, ui::COLOUR_PANEL);
        redrawHistoryButtons();
    }
    return redraw;
}

// A remembered value comes from the loaded file as it stands; one of MAX_LIST_ITEMS or
// more either way names a row beyond every list, and the list starts at the top.
bool rememberable(int32_t value) { return value > -ui::MAX_LIST_ITEMS && value < ui::MAX_LIST_ITEMS; }

void restoreListPosition(int mode) {
    const view::ListPosition& p = rememberedPosition(mode);
    const ui::ModeListHooks& hooks = ui::modeListHooks[mode];
    // Both values must pass: if either is out of range, top and cursor both go to 0, so they
    // cannot end up as a mismatched pair.
    bool usable = rememberable(p.listTop) && rememberable(p.listCursor);
    // The stored values are handed over negated and must be in place before setupList runs. A
    // remembered top of 12 and cursor of 15 become -12 and -15.
    ui::itemList.listTop = usable ? -p.listTop : 0;
    ui::itemList.listCursor = usable ? -p.listCursor : 0;
    ui::setupList(ui::MAIN_LIST_X, ui::MAIN_LIST_Y, ui::MAIN_LIST_WIDTH, ui::MAIN_LIST_HEIGHT,
                  hooks.rowText, hooks.listChanged);
}

// Guards the lookups in TOOL_MARKS and selectTool, which have no entry for TOOL_NONE.
bool toolActive(int32_t tool) { return tool >= view::TOOL_MOVE && tool <= view::TOOL_SCALE; }

// Reduces the tool to what the mode allows, then starts it again. With scaling on, entering the
// sprite mode gives no tool, while entering the camera mode gives moving.
void fitTool(int mode) {
    view::ViewSession& v = view::session;
    if (mode == MODE_SPRITES && v.toolState != view::TOOL_MOVE) v.toolState = view::TOOL_NONE;
    if (mode == MODE_TEXTURES || mode == MODE_SOUNDS || mode == MODE_SCRIPT)
        v.toolState = view::TOOL_NONE;
    if (mode == MODE_CAMERAS && v.toolState != view::TOOL_ROTATE) v.toolState = view::TOOL_MOVE;
    if (toolActive(v.toolState)) {
        ui::Action select = viewModeHooks.selectTool[v.toolState];
        if (select) {
            // Cleared first, so the select action starts from no tool, as with a fresh choice,
            // although the same tool was on before the switch.
            v.toolState = view::TOOL_NONE;
            select();
        }
        return;
    }
    // Reached with no tool on: the step buttons and the value area of an earlier tool are wiped
    // before the element buttons are built.
    ui::removeWidgetRange(FIRST_STEP_BUTTON_ID);
    ui::clearRect(view::TOOL_VALUE_AREA_X1, view::TOOL_VALUE_AREA_Y1, view::TOOL_VALUE_AREA_X2,
                  view::TOOL_VALUE_AREA_Y2, ui::COLOUR_PANEL);
    buildElementButtons();
}

void buildToolsAndMarks() {
    view::ViewSession& v = view::session;
    ui::stepHooks.stepHook = nullptr;
    ui::input.wheelCount = 0;
    if (viewModeHooks.buildToolBar) viewModeHooks.buildToolBar();
    if (viewModeHooks.buildListButtons) viewModeHooks.buildListButtons();
    // Taken from the camera mode's remembered cursor whatever mode is entered, so the other modes
    // have a selected camera too.
    v.selectedCamera = v.modeListPositions[MODE_CAMERAS].listCursor;
    ui::setWidgetCaption(TOOL_MARK_LABEL, toolActive(v.toolState) ? TOOL_MARKS[v.toolState] : NO_TOOL_MARK, 0);
}

void rebuildObjectLabel(int mode) {
    // The old label goes first in every mode. The modes that return below, such as sprites or
    // sounds, are therefore left with an empty, cleared square.
    ui::removeWidget(ui::findWidgetById(OBJECT_LABEL));
    ui::clearRect(625, 349, 645, 369, ui::COLOUR_PANEL);
    const view::ViewSession& v = view::session;
    int32_t shown;
    if (mode == MODE_DEFINITION || mode == MODE_OBJECTS || mode == MODE_POLYGONS) shown = v.currentObject;
    else if (mode == MODE_PARTICLES) shown = v.listedParticleSystem;
    else return;
    ui::addWidget(OBJECT_LABEL_X, OBJECT_LABEL_Y, LABEL_SIZE, LABEL_SIZE, "", shown, nullptr, 0,
                  OBJECT_LABEL, 0, 0, ui::NO_HINT, 0, 0, 0);
}

void markViews(const bool enabledBefore[], bool redraw) {
    view::ViewSession& v = view::session;
    // Marks that are already set survive. A view also becomes dirty if it is enabled now and was
    // off before, as when leaving a zoomed texture, even if the mode itself asks for no redraw.
    for (int i = 0; i < view::VIEW_COUNT; i++)
        v.viewDirty[i] = v.viewDirty[i] || (v.viewEnabled[i] && (redraw || !enabledBefore[i]));
}

// The mode of the pressed tab, or -1.
int pressedTabMode() {
    int slot = ui::registry.currentWidget;
    if (slot < 0 || slot >= ui::MAX_WIDGETS) return -1;
    return tabMode(ui::registry.widgets[slot].id - FIRST_TAB);
}

}  // namespace

void switchMode() {
    int mode = pressedTabMode();
    if (mode < 0) return;
    view::ViewSession& v = view::session;
    // An out-of-range current mode is replaced by the one being entered, so the position lookup
    // stays within its array.
    int leaving = v.currentMode >= 0 && v.currentMode < MODE_COUNT ? v.currentMode : mode;
    // Must come before installMode, which empties the list and changes the mode and sub-selection
    // this position belongs to.
    rememberListPosition(leaving);
    clearScreenWidgets();
    bool enabledBefore[view::VIEW_COUNT];
    for (int i = 0; i < view::VIEW_COUNT; i++) {
        enabledBefore[i] = v.viewEnabled[i];
        v.viewEnabled[i] = true;
    }
    // The tool is saved and restored only when the camera mode is entered or left, so pressing its
    // tab twice does not overwrite the saved tool. Scaling is saved on entry, fitTool turns it
    // into moving, and leaving brings scaling back. The restore must precede fitTool, which may
    // still drop the tool for the new mode.
    if (mode == MODE_CAMERAS && leaving != MODE_CAMERAS) v.toolBeforeCameraMode = v.toolState;
    if (leaving == MODE_CAMERAS && mode != MODE_CAMERAS) v.toolState = v.toolBeforeCameraMode;
    bool redraw = installMode(mode);
    ui::itemList.addElementAction = modeScreens[mode].addElement;
    showListStart();
    // Sorting comes before the restore because a remembered position is a row number, and it names
    // the same element only in the same order.
    if (ui::itemList.listSorted) ui::sortList();
    restoreListPosition(mode);
    fitTool(mode);
    buildToolsAndMarks();
    rebuildObjectLabel(mode);
    markViews(enabledBefore, redraw);
    ui::registry.digitsTyped = false;
}

}  // namespace shell
