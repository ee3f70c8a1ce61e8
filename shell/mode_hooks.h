// What the editing modes and the 3D view tools add to the main screen: each mode's
// screen of controls below the views and its Insert action, the view interaction's
// parts of a mode switch, and the script listing. The parts of the editor that provide
// them fill these tables; an empty slot is skipped, so a mode without its screen shows
// its list and element buttons over an empty tool area.
#pragma once
#include "ui/widgets.h"

namespace shell {

constexpr int MODE_COUNT = 9;

struct ModeScreen {
    ui::Action build;       // creates the controls in the tool area; none = none
    ui::Action refresh;     // shows the current row's element in the controls
    ui::Action addElement;  // the Insert button's action
};

// Indexed by editing mode 0..8.
extern ModeScreen modeScreens[MODE_COUNT];

// The view tools' share of the main screen (mouse work in the views, tool bar, step
// buttons); none = skipped.
constexpr int VIEW_TOOL_COUNT = 3;  // move, rotate, scale

struct ViewModeHooks {
    ui::Action pickElement;       // a click in a view picks an element (modes 0..4)
    ui::Action moveByWheel;       // the wheel moves the selected camera (modes 0..4, 8)
    ui::Action buildToolBar;      // render and tool buttons under the views
    ui::Action buildListButtons;  // copy and paste buttons
    ui::Action selectTool[VIEW_TOOL_COUNT];  // turns a tool on with its step buttons
    ui::Action showToolValues;    // the tool's values after a cursor move
    // Resets what a rebuilt main screen starts from in the view tools, the renderer's
    // cached transform and the script editor (tool values, angle cache, flags).
    ui::Action resetScreenState;
};

extern ViewModeHooks viewModeHooks;

// Fills the item list with the script listing (mode 7): one row per listed line, the
// row's element the word index and info2 its colour; none = no rows.
extern ui::Action scriptListing;

// Puts every slot back to its default.
void resetModeHooks();

}  // namespace shell
