// The tool bar under the views (move, rotate and scale tools and the grid button), the
// selection of a tool with its step buttons, value labels and apply button, the grid
// setting, and the clipboard buttons under the left view.
#include "content/content_store.h"
#include "config/messages.h"
#include "ui/drawing.h"
#include "ui/event_step.h"
#include "ui/widgets.h"
#include "view/camera_transform.h"
#include "view/interaction.h"
#include "view/interaction_support.h"
#include "view/renderer.h"
#include "session/view_session.h"

namespace view {
namespace {

// Rebuilds three button rows from constant tables and the current mode, and switches the active
// tool. Each builder first removes its widget ids and clears its area, so it can run again after a
// mode change. selectTool carries the main flow: it stores the tool in session.toolState, from
// which the step buttons, the click handler, the sign and the value labels then follow. Its order
// matters, because the later steps read the state and the toolValues set by the earlier ones.
constexpr int MODE_OBJECTS = 1, MODE_PARTICLES = 3, MODE_SCRIPT = 7, MODE_CAMERAS = 8;
constexpr int BUTTON_HEIGHT = 20;
constexpr int MOUSE_ON = 1;

// --- tool bar ------------------------------------------------------------------------------
constexpr int TOOL_BAR_Y = 469, TOOL_BUTTON_WIDTH = 60;
constexpr int KEY_CTRL_P = 16, KEY_CTRL_O = 15, KEY_CTRL_Z = 26, KEY_CTRL_G = 7;

// The mode must be below the bit width of unsigned, which is why modeOffers tests the range before
// it shifts.
constexpr unsigned modeBit(int mode) { return 1u << mode; }
constexpr unsigned ELEMENT_MODES = modeBit(0) | modeBit(1) | modeBit(2) | modeBit(3) | modeBit(4);
constexpr unsigned ALL_MODES = 0x1FF;

// One row of the tool bar. The caption and hint are message numbers, and modes is a modeBit mask
// of the modes that get the button.
struct ToolButton {
    int id, x, caption, hint;
    bool hintByMode;  // the hint adds the mode, and 2 in the particle sub-list
    ui::KeyCode hotkey;
    ui::Action action;
    unsigned modes;
};

// Mode 2 is masked out of rotate and scale, so it offers only move and the grid. Scale also lacks
// the camera mode: its mask is 0x1F without bit 2, or 0x1B.
const ToolButton TOOL_BUTTONS[] = {
    {FIRST_TOOL_BUTTON, 3, 90, 91, true, KEY_CTRL_P, selectMoveTool, ELEMENT_MODES | modeBit(MODE_CAMERAS)},
    {FIRST_TOOL_BUTTON + 1, 65, 100, 101, true, KEY_CTRL_O, selectRotateTool,
     (ELEMENT_MODES & ~modeBit(2)) | modeBit(MODE_CAMERAS)},
    {FIRST_TOOL_BUTTON + 2, 127, 110, 111, true, KEY_CTRL_Z, selectScaleTool, ELEMENT_MODES & ~modeBit(2)},
    {FIRST_TOOL_BUTTON + 3, 191, 120, 121, false, KEY_CTRL_G, cycleGrid, ALL_MODES},
};

bool modeOffers(unsigned modes, int mode) { return mode >= 0 && mode < MODE_COUNT && (modes & modeBit(mode)) != 0; }

// The particle mode (3) turns base 91 into 94, or into 96 in the sub-list. The camera mode reaches
// 99, just below the next caption, 100.
int modeHint(int base) {
    int mode = session.currentMode;
    return base + mode + (mode == MODE_PARTICLES && session.particleSubSelect ? 2 : 0);
}

// --- tools -----------------------------------------------------------------------------------
constexpr const char* TOOL_SIGNS[] = {">", "()", "%"};
constexpr const char* NO_TOOL_SIGN = "-";
// Indexed by the tool number, like TOOL_SIGNS, so both must keep the order of the TOOL_ constants.
constexpr ui::Action CLICK_OPERATIONS[] = {moveByClick, rotateByClick, scaleByClick};
constexpr int VALUE_LABELS_X = 340, VALUE_LABEL_GAP = 8, APPLY_BUTTON_GAP = 10;
constexpr const char* VALUE_LABEL_SIZE = "-1024";  // the widest value the labels are sized for
constexpr int APPLY_CAPTION = 3;

bool toolActive(int32_t tool) { return tool == TOOL_MOVE || tool == TOOL_ROTATE || tool == TOOL_SCALE; }

void addValueLabels(int32_t tool) {
    ui::addAutoLabel(VALUE_LABELS_X, TOOL_BAR_Y, VALUE_LABEL_SIZE, FIRST_TOOL_VALUE_LABEL);
    for (int k = 1; k < 3; ++k) ui::addAutoLabel(-VALUE_LABEL_GAP, 0, VALUE_LABEL_SIZE, FIRST_TOOL_VALUE_LABEL + k);
    // The labels get their width from the sample text first; only then does the number replace it.
    for (int k = 0; k < 3; ++k) ui::setWidgetCaption(FIRST_TOOL_VALUE_LABEL + k, "", toolValues[k]);
    // Moves and camera steps take effect at once in stepTool, so there are no pending values to
    // apply.
    if (tool == TOOL_MOVE || session.currentMode == MODE_CAMERAS) return;
    ui::addAutoButton(-APPLY_BUTTON_GAP, 0, config::msgText(APPLY_CAPTION), applyTool, ui::KEY_ENTER,
                      APPLY_TOOL_BUTTON, ui::NO_HINT, 0, MOUSE_ON);
    // A long caption is cut rather than drawn over the views button.
    int slot = ui::findWidgetById(APPLY_TOOL_BUTTON);
    if (slot >= 0 && ui::registry.widgets[slot].right > TOOL_VALUE_AREA_X2)
        ui::registry.widgets[slot].right = TOOL_VALUE_AREA_X2;
}

// Choosing the active tool again switches it off and gives clicks back to pickElement. In the
// camera mode neither branch runs then, so the tool stays active and only its values and labels
// are refreshed. The tool must be a valid index into CLICK_OPERATIONS.
void selectTool(int32_t tool) {
    if (session.toolState != tool) {
        session.toolState = tool;
        // Needs the new toolState, from which the hints are worked out.
        buildStepButtons();
        ui::stepHooks.viewClickHandler = CLICK_OPERATIONS[tool];
    } else if (session.currentMode != MODE_CAMERAS) {
        session.toolState = TOOL_NONE;
        if (interactionHooks.buildElementButtons) interactionHooks.buildElementButtons();
        ui::stepHooks.viewClickHandler = pickElement;
    }
    int32_t now = session.toolState;
    ui::setWidgetCaption(TOOL_SIGN_LABEL, toolActive(now) ? TOOL_SIGNS[now] : NO_TOOL_SIGN, 0);
    // Has to come before addValueLabels, which copies toolValues into the captions.
    fillToolValues();
    ui::input.wheelCount = 0;
    ui::removeWidgetRange(FIRST_TOOL_VALUE_LABEL);
    ui::clearRect(TOOL_VALUE_AREA_X1, TOOL_VALUE_AREA_Y1, TOOL_VALUE_AREA_X2, TOOL_VALUE_AREA_Y2,
                  ui::COLOUR_PANEL);
    if (toolActive(now)) addValueLabels(now);
}

// --- step buttons ------------------------------------------------------------------------------
constexpr int STEP_BUTTONS_X = 652, STEP_BUTTONS_Y = 351, STEP_BUTTON_PITCH = 21, STEP_BUTTON_WIDTH = 19;
// The area ends with the sixth button: 652 + 5 * 21 + 19 = 776, and 351 + 20 = 371.
constexpr int STEP_AREA_X2 = 776, STEP_AREA_Y2 = 371;
constexpr int STEP_CAPTIONS[] = {131, 130, 133, 132, 135, 134};
// Two keys for each axis, minus before plus. stepTool derives the axis from the button's offset
// divided by 2 and the sign from the id's parity, so this order must hold.
constexpr ui::KeyCode STEP_HOTKEYS[] = {'Q', 'W', 'A', 'S', 'Y', 'X'};
constexpr int STEP_HINT = 140;  // minus steps; plus steps 141; each tool 2 further on

// --- grid --------------------------------------------------------------------------------------
constexpr int32_t MAX_GRID_SPACING = 64;
constexpr int32_t FIRST_GRID_SPACING = 4;

void drawEnabledGrids() {
    for (int v = 0; v < VIEW_COUNT; ++v)
        if (session.viewEnabled[v]) drawViewGrid(v);
}

// 1, 4, 8, 16, 32, 64 and back to 1 (no grid).
int32_t nextGridSpacing(int32_t spacing) {
    if (spacing <= GRID_OFF) return FIRST_GRID_SPACING;  // doubling 1 gives 2, which is skipped
    // 64 goes back to no grid. A spacing above 32 is never doubled, so the result cannot exceed
    // 64.
    if (spacing > MAX_GRID_SPACING / 2) return GRID_OFF;
    return spacing * 2;
}

// --- clipboard buttons ----------------------------------------------------------------------------
constexpr int LIST_BUTTONS_X = 3, LIST_BUTTONS_Y = 445, LIST_BUTTON_GAP = 8;
constexpr int LIST_AREA_X2 = 136, LIST_AREA_Y2 = 465;
constexpr int SCRIPT_COPY_OFFSET = 15;  // the script mode's copy button sits past the first caption
constexpr int KEY_CTRL_L = 12, KEY_CTRL_C = 3, KEY_CTRL_R = 18, KEY_CTRL_V = 22;

// Reads the hook when the button is used, so the constant table works even if the hook is set
// later. An unset hook does nothing.
void runCopyElement() {
    if (interactionHooks.copyElement) interactionHooks.copyElement();
}

void runPasteElement() {
    if (interactionHooks.pasteElement) interactionHooks.pasteElement();
}

struct ListButton {
    int id, caption, hint;
    ui::KeyCode hotkey;
    ui::Action action;
};

// Each hint is the start of a block indexed by mode. The first covers modes 0 to 4 as 195 to 199;
// the third reaches 207 in the script mode, just before the copy block at 208.
const ListButton LIST_BUTTONS[] = {
    {FIRST_LIST_BUTTON, 190, 195, KEY_CTRL_L, runPasteElement},
    {FIRST_LIST_BUTTON + 1, 191, 208, KEY_CTRL_C, runCopyElement},
    {FIRST_LIST_BUTTON + 2, 192, 200, KEY_CTRL_R, runPasteElement},
    {FIRST_LIST_BUTTON + 3, 193, 216, KEY_CTRL_V, runPasteElement},
};

// The hotkey is passed separately because the script mode gives the third row a different key.
void addListButton(int x, const ListButton& b, ui::KeyCode hotkey) {
    int mode = session.currentMode;
    ui::addAutoButton(x, LIST_BUTTONS_Y, config::msgText(b.caption), b.action, hotkey, b.id, b.hint + mode, 0,
                      MOUSE_ON);
}

}  // namespace

void buildToolBar() {
    ui::removeWidgetRange(FIRST_TOOL_BUTTON);
    ui::clearRect(3, TOOL_BAR_Y, 252, TOOL_BAR_Y + BUTTON_HEIGHT, ui::COLOUR_PANEL);
    for (const ToolButton& b : TOOL_BUTTONS) {
        // The x positions are fixed, so a tool that is not offered leaves a gap.
        if (!modeOffers(b.modes, session.currentMode)) continue;
        ui::addWidget(b.x, TOOL_BAR_Y, TOOL_BUTTON_WIDTH, BUTTON_HEIGHT, config::msgText(b.caption), 0, b.action,
                      b.hotkey, b.id, 0, 0, b.hintByMode ? modeHint(b.hint) : b.hint, 0, 0, MOUSE_ON);
    }
}

void selectMoveTool() { selectTool(TOOL_MOVE); }
void selectRotateTool() { selectTool(TOOL_ROTATE); }
void selectScaleTool() { selectTool(TOOL_SCALE); }

void buildStepButtons() {
    ui::removeWidgetRange(FIRST_STEP_BUTTON);
    ui::clearRect(STEP_BUTTONS_X, STEP_BUTTONS_Y, STEP_AREA_X2, STEP_AREA_Y2, ui::COLOUR_PANEL);
    int tool = session.toolState;
    for (int k = 0; k < 6; ++k) {
        // For the fourth button (k = 3) with tool number 1 this gives 140 + 1 + 2 = 143.
        int hint = STEP_HINT + k % 2 + 2 * tool;
        ui::addWidget(STEP_BUTTONS_X + STEP_BUTTON_PITCH * k, STEP_BUTTONS_Y, STEP_BUTTON_WIDTH, BUTTON_HEIGHT,
                      config::msgText(STEP_CAPTIONS[k]), 0, stepTool, STEP_HOTKEYS[k], FIRST_STEP_BUTTON + k, 0, 0,
                      hint, 0, 0, MOUSE_ON);
    }
}

void cycleGrid() {
    // This pass must run before the spacing changes, as the old spacing is lost afterwards.
    drawEnabledGrids();
    session.gridSpacing = nextGridSpacing(session.gridSpacing);
    drawEnabledGrids();
    int32_t spacing = session.gridSpacing;
    ui::setWidgetCaption(GRID_SPACING_LABEL, "", spacing == GRID_OFF ? 0 : spacing);
    session.frameDirty = true;
}

void buildListButtons() {
    ui::removeWidgetRange(FIRST_LIST_BUTTON);
    ui::clearRect(LIST_BUTTONS_X, LIST_BUTTONS_Y, LIST_AREA_X2, LIST_AREA_Y2, ui::COLOUR_PANEL);
    int mode = session.currentMode;
    // Returns only after the clearing above, so an object file shows no leftover buttons from
    // another mode.
    if (mode == MODE_OBJECTS && !content::store.isSpaceFile) return;
    if (mode >= 0 && mode <= 4) {
        addListButton(LIST_BUTTONS_X, LIST_BUTTONS[0], LIST_BUTTONS[0].hotkey);
        for (int k = 1; k < 4; ++k) addListButton(-LIST_BUTTON_GAP, LIST_BUTTONS[k], LIST_BUTTONS[k].hotkey);
    } else if (mode == MODE_SCRIPT) {
        int x = ui::captionWidth(config::msgText(LIST_BUTTONS[0].caption)) + SCRIPT_COPY_OFFSET;
        addListButton(x, LIST_BUTTONS[1], LIST_BUTTONS[1].hotkey);
        addListButton(-LIST_BUTTON_GAP, LIST_BUTTONS[2], KEY_CTRL_V);
    }
}

// Leaves the camera's position alone and does not redraw the value labels.
void resetToolScreenState() {
    for (int32_t& v : toolValues) v = 0;
    currentCamera.pitch = 0;
    currentCamera.yaw = 0;
    currentCamera.roll = 0;
}

}  // namespace view
