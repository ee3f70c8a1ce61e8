// The event step: one pass over the input that the main loop and every modal loop run.
// It feeds pasted clipboard lines, hands drags and clicks in the 3D views to the view
// hooks, serves the wheel, reads one key (or the next key of a playing macro), runs the
// widget loop (hover, activation, typing, redraw) and serves the areas.
#pragma once
#include <cstdint>

#include "ui/key_codes.h"
#include "ui/widgets.h"

namespace ui {

constexpr int VIEW_LEFT = 0;
constexpr int VIEW_RIGHT = 1;
constexpr int PASTE_FIELD_ID = 150;  // the script editor's input line
constexpr int PASTE_LINE_MAX = 100;
constexpr int MACRO_PLAY_BUFFER_BYTES = 255;

// Where a plain click in a view landed, filled before viewClickHandler runs.
struct ViewClick {
    int32_t centreX, centreY;  // relative to the view's centre
    int32_t localX, localY;    // relative to the view's top-left pixel
    int32_t leftView;          // 1 = left view, 0 = right view
};

// A drag in a view: the mouse position now, the one the previous drag step saw, and the
// view (VIEW_LEFT or VIEW_RIGHT).
using DragHook = void (*)(int view, int mouseX, int mouseY, int previousX, int previousY);
using KeyHook = void (*)(KeyCode key);

// Hooks and flags that screens set; an unset hook is skipped.
struct StepHooks {
    Action stepHook;             // at every step, before the views are served
    bool leftViewActive;         // the left view takes mouse input
    bool rightViewActive;
    Action viewClickHandler;     // a plain click in an active view; reads viewClick
    Action wheelHook;            // a wheel turn outside the item list; consumes wheelCount
    DragHook navigateDragHook;   // a middle-button drag
    DragHook dragElementHook;    // a left or right drag begun with Ctrl
    KeyHook stepCameraHook;      // Shift + arrow key in modes 0..4 and 8
    Action closeHandler;         // a close request of the window; none = end the program
};

extern StepHooks stepHooks;
extern ViewClick viewClick;

// The state the step keeps between passes.
constexpr int PASTE_IDLE = 0;
constexpr int PASTE_FEED = 1;
constexpr int PASTE_WAITING = 2;

struct InputState {
    int32_t wheelCount;       // pending wheel steps, positive away from the user
    int32_t pasteState;       // PASTE_IDLE, PASTE_FEED or PASTE_WAITING
    int32_t pastePosition;    // next byte of pasteTextBuffer to feed
    int32_t pasteLength;      // bytes of text in pasteTextBuffer
    bool macroPlaying;
    int32_t macroIndex;       // macro being played
    int32_t macroPosition;    // next byte of macroBuffer
    int32_t macroLength;      // bytes in macroBuffer, two a code, low byte first
    uint8_t macroBuffer[MACRO_PLAY_BUFFER_BYTES];
    bool middleDrag;          // a middle-button drag is under way
    bool ctrlDrag;            // a Ctrl drag is under way
    int32_t dragView;
    int32_t dragX, dragY;     // mouse position at the previous drag step
};

extern InputState input;

// Modal steps under way: a dialog's loop is running.
extern int32_t modalSteps;

// Every hook none, no drag, no paste, no macro.
void resetEventStep();

// Takes mouse events until every button is released. The headless backend, whose
// buttons change only by injection, stops waiting once its queue is empty.
void waitForButtonRelease();

// Builds the play buffer of macro k (config::macros) as F5 + k starts it; false when
// nothing was built.
bool buildMacro(int k);

void eventStep();
// One pass of a modal loop: the step, presenting a drawn frame, one mouse event, the
// close request, and a wait of 10 ms.
void modalStep();
// Presents the frame when something was drawn and clears the flag.
void presentIfDrawn();

}  // namespace ui
