// Keyboard, mouse, clipboard and close-request input. On the window backend these are
// filled from SDL2 events; on the headless backend the caller injects them.
//
// Keys are read in two steps, as from a PC keyboard queue: an ordinary key reads as its
// Windows-1252 code (Ctrl+letter 1..26, Enter 13, Esc 27, Tab 9, Backspace 8); an
// extended key reads as 0 followed by its extended code (F1..F10 = 59..68, F11 = 133,
// F12 = 134, Up 72, Down 80, Left 75, Right 77, PageUp 73, PageDown 81, Insert 82,
// Delete 83, Home 71, End 79, Alt+letters by their scan codes, Alt+1..Alt+0 = 120..129).
// Function keys held with Shift, Ctrl or Alt give the PC codes of those combinations
// (Shift+F1..F10 = 84..93, Ctrl 94..103, Alt 104..113; F11/F12: Shift 135/136, Ctrl
// 137/138, Alt 139/140). The cursor keys give their own code with any modifier held.
#pragma once
#include <cstdint>

namespace platform {

constexpr int MOUSE_LEFT = 1;
constexpr int MOUSE_RIGHT = 2;
constexpr int MOUSE_MIDDLE = 4;

enum class MouseEventKind { Move, ButtonDown, ButtonUp };

struct MouseEvent {
    MouseEventKind kind;
    int x;        // canvas pixel
    int y;
    int buttons;  // button state after the event (MOUSE_LEFT | ...)
};

// Handles pending window events and fills the queues (also done by present()).
void pumpEvents();

bool keyWaiting();
int readKeyByte();  // 0 when nothing is waiting

bool shiftDown();
bool ctrlDown();
int mouseButtons();
int mouseX();
int mouseY();
bool takeMouseEvent(MouseEvent* event);
bool peekMouseEvent(MouseEvent* event);
// Wheel steps since the last call (positive away from the user), then reset to 0.
int takeWheelCount();

// Copies the system clipboard's text (Windows-1252, lines ended by CR LF) into buffer,
// at most capacity - 1 bytes, zero-terminated. Returns the number of bytes copied.
int clipboardText(char* buffer, int capacity);

bool closeRequested();
void clearCloseRequest();

void delayMs(int milliseconds);
uint32_t ticksMs();

// --- injection (headless backend; also usable on the window backend by tests) ------
// keyCode: an ordinary code 1..255, or an extended code x 256.
void injectKey(int keyCode);
void injectMouse(MouseEventKind kind, int x, int y, int buttons);
void injectWheel(int steps);
void setModifiers(bool shift, bool ctrl);
void setClipboardText(const char* text);
void requestClose();
// Empties every input queue and state (between tests).
void resetInput();

}  // namespace platform
