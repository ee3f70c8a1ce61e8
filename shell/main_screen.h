// The main screen: the frame of the two 3D views, the item list, the tool and info
// panels, the fixed buttons and labels, the nine mode tabs and the switch between the
// editing modes with each mode's element buttons.
#pragma once
#include <cstdint>

namespace shell {

// --- fixed widgets ---------------------------------------------------------------------
constexpr int NEW_BUTTON = 0;
constexpr int LOAD_BUTTON = 1;
constexpr int SAVE_BUTTON = 2;
constexpr int UNDO_BUTTON = 3;
constexpr int REDO_BUTTON = 4;
// The undo and redo buttons stand in the info panel's element area, which the element
// buttons clear: this draws them again at the next event step.
void redrawHistoryButtons();
constexpr int CURSOR_UP_BUTTON = 10;
constexpr int CURSOR_DOWN_BUTTON = 11;
constexpr int PAGE_UP_BUTTON = 12;
constexpr int PAGE_DOWN_BUTTON = 13;
constexpr int INSERT_BUTTON = 20;
constexpr int DELETE_BUTTON = 21;
constexpr int REFRESH_BUTTON = 22;
constexpr int BROWSE_OR_PLAY_BUTTON = 23;
constexpr int FIRST_TAB = 30;  // tabs 30..38
constexpr int GRID_LABEL = 60;
constexpr int KIND_MARK_LABEL = 61;
constexpr int TOOL_MARK_LABEL = 62;
constexpr int VIEWS_LIVE_BUTTON = 230;

// --- the mode tabs ------------------------------------------------------------------------
constexpr int TAB_COUNT = 9;
constexpr int TAB_LEFT = 3, TAB_TOP = 327, TAB_PITCH = 64, TAB_WIDTH = 60, TAB_HEIGHT = 20;
constexpr int FIRST_TAB_MESSAGE = 70;  // tab k: caption 70 + 2k, hint 71 + 2k

// The mode of tab k, and the tab (0..8) of a mode.
int tabMode(int tab);
int modeTab(int mode);
// The tab's digit, which is also the mode's key group.
int modeKeyGroup(int mode);
// Tabs of the space definition and particle modes exist only in space files.
bool tabShown(int tab, bool spaceFile);

// --- building ---------------------------------------------------------------------------
// The whole main screen around the current content, entering the current mode.
void buildMainScreen();
// Its steps, run apart by the new content command: the state a rebuilt screen starts
// from; the frame; the fixed widgets; entering the current mode.
void resetMainScreenState();
void drawMainFrame();
void createFixedWidgets();
void enterCurrentMode();

// The action of the mode tabs: leaves the current mode and enters the pressed tab's.
void switchMode();
// Insert, Delete and Refresh of the current mode, and the browse or play button.
void buildElementButtons();

}  // namespace shell
