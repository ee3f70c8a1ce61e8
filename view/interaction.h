// Mouse and keyboard work in the two 3D views and the tool bar under them: picking the
// element under the mouse, moving, rotating and scaling the current element by clicks,
// step buttons, drags and the wheel, placing polygon corners, navigating the view
// cameras (pan, turn, orbit a target, step), the view grid setting, and the tool and
// clipboard buttons. The current element is the one named by the item list's current
// row in the current mode.
#pragma once
#include <cstdint>

#include "ui/key_codes.h"
#include "ui/widgets.h"

namespace view {

// --- widget ids --------------------------------------------------------------------------
constexpr int FIRST_STEP_BUTTON = 20;    // step buttons 20..25
constexpr int FIRST_TOOL_BUTTON = 40;    // tool bar 40..43
constexpr int GRID_SPACING_LABEL = 60;
constexpr int TOOL_SIGN_LABEL = 62;
constexpr int FIRST_TOOL_VALUE_LABEL = 100;  // tool values 100..102
constexpr int APPLY_TOOL_BUTTON = 103;
// The area of the tool value labels and the apply button: its last row is the labels'
// bottom edge (a widget covers y .. y + height), so clearing it leaves no line behind.
// It ends just before the views button at x 530; the apply button ends there at most.
constexpr int TOOL_VALUE_AREA_X1 = 340, TOOL_VALUE_AREA_Y1 = 469;
constexpr int TOOL_VALUE_AREA_X2 = 527, TOOL_VALUE_AREA_Y2 = 489;
constexpr int FIRST_LIST_BUTTON = 110;   // clipboard buttons 110..113
constexpr int PLACED_CORNER_LABEL = 172;  // the polygon panel's corner letter

// Pauses that keep one mouse press from acting several times and pace the wheel.
constexpr int CLICK_PAUSE_MS = 250;
constexpr int WHEEL_PAUSE_MS = 62;

// The three values the tool labels show: the current element's position (move), the
// pending angles in degrees (rotate) or the pending percentages (scale).
extern int32_t toolValues[3];

// What the view tools call in other parts of the editor; none = skipped.
struct InteractionHooks {
    ui::Action buildElementButtons;  // the item list's own buttons in the step buttons' place
    ui::Action copyElement;          // the element clipboard's copy and paste actions
    ui::Action pasteElement;
    ui::Action bonePicked;           // the object screen refreshes its skeleton controls
    void (*pause)(int milliseconds); // the pause after a click; none = no pause
};
extern InteractionHooks interactionHooks;

// --- view hooks ----------------------------------------------------------------------------
// Click handlers: pickElement while no tool is active, otherwise the tool's click
// operation. Each reads ui::viewClick.
void pickElement();
void moveByClick();
void rotateByClick();
void scaleByClick();
// Places corner placeVertexIndex of the current polygon where the view was clicked.
void placeVertexAtClick();
// The wheel hook: moves the current element (or in the camera mode the camera) along
// the view direction of the view under the mouse; consumes the wheel count.
void moveByWheel();
// The drag hooks of the event step: a middle-button drag pans or (with Ctrl) turns the
// dragged view's camera, orbiting its target when it has one; a Ctrl drag with the left
// or right button moves the current element in the dragged view's screen plane.
void navigateDrag(int view, int mouseX, int mouseY, int previousX, int previousY);
void dragElement(int view, int mouseX, int mouseY, int previousX, int previousY);
// Shift + an arrow key: turns or steps the camera of the selected view.
void stepCamera(ui::KeyCode key);
// Installs navigateDrag, dragElement and stepCamera as the event step's hooks.
void installViewStepHooks();

// --- tool bar, step buttons and values -------------------------------------------------------
void buildToolBar();
void selectMoveTool();
void selectRotateTool();
void selectScaleTool();
void cycleGrid();
void buildStepButtons();
void stepTool();   // action of the step buttons 20..25
void applyTool();  // action of the apply button: applies pending angles or percentages
// Takes the tool values from the current element and shows them; nothing without a tool.
void showToolValues();
// The clipboard buttons under the left view.
void buildListButtons();
// What a rebuilt main screen starts from: tool values 0 and the transform's angles 0.
void resetToolScreenState();

}  // namespace view
