// The input queues and states: the key byte queue, the mouse event queue, button and
// modifier states, the wheel count, the clipboard and the close request. The window
// backend fills them from SDL events (input_sdl.cpp); tests inject them directly.
#include <SDL.h>

#include <cstring>

#include "platform/cp1252.h"
#include "platform/input.h"
#include "platform/sdl_window.h"
#include "platform/window.h"

namespace platform {

namespace {

constexpr int KEY_QUEUE_SIZE = 512;
constexpr int MOUSE_QUEUE_SIZE = 256;
constexpr int CLIPBOARD_CAPACITY = 65536;
constexpr int EXTENDED_SHIFT = 8;
constexpr int BYTE_MASK = 0xFF;

struct InputState {
    uint8_t keys[KEY_QUEUE_SIZE];  // ring of key bytes; 0 introduces an extended code
    int keyHead;                   // next byte to read
    int keyCount;
    MouseEvent mouse[MOUSE_QUEUE_SIZE];  // ring of mouse events, oldest first
    int mouseHead;
    int mouseCount;
    int mouseX, mouseY;  // latest mouse position, canvas pixels
    int buttons;         // MOUSE_* held now
    int latchedButtons;  // pressed, reported as held until their release event is taken
    int wheel;           // wheel steps not yet taken
    bool shift, ctrl;
    bool closeRequest;
    char clipboard[CLIPBOARD_CAPACITY];  // headless clipboard, UTF-8
};

InputState input;

void pushKeyByte(uint8_t byte) {
    input.keys[(input.keyHead + input.keyCount) % KEY_QUEUE_SIZE] = byte;
    input.keyCount++;
}

bool systemClipboard() { return windowOpen() && currentBackend() == Backend::Window; }

}  // namespace

bool keyWaiting() {
    pumpEvents();
    return input.keyCount > 0;
}

int readKeyByte() {
    if (input.keyCount == 0) return 0;
    int byte = input.keys[input.keyHead];
    input.keyHead = (input.keyHead + 1) % KEY_QUEUE_SIZE;
    input.keyCount--;
    return byte;
}

bool shiftDown() { return input.shift; }
bool ctrlDown() { return input.ctrl; }
int mouseButtons() { return input.buttons | input.latchedButtons; }

int heldButtons() { return input.buttons; }

void latchButtonPress(int button) { input.latchedButtons |= button; }

int mouseX() { return input.mouseX; }
int mouseY() { return input.mouseY; }

bool peekMouseEvent(MouseEvent* event) {
    if (input.mouseCount == 0) return false;
    if (event) *event = input.mouse[input.mouseHead];
    return true;
}

bool takeMouseEvent(MouseEvent* event) {
    if (!peekMouseEvent(nullptr)) return false;
    const MouseEvent& taken = input.mouse[input.mouseHead];
    if (taken.kind == MouseEventKind::ButtonUp) input.latchedButtons &= taken.buttons;
    if (event) *event = taken;
    input.mouseHead = (input.mouseHead + 1) % MOUSE_QUEUE_SIZE;
    input.mouseCount--;
    return true;
}

int takeWheelCount() {
    int steps = input.wheel;
    input.wheel = 0;
    return steps;
}

// UTF-8 to Windows-1252 (characters without a code become "?"), LF alone to CR LF.
int clipboardText(char* buffer, int capacity) {
    if (buffer == nullptr || capacity <= 0) return 0;
    char* system = systemClipboard() ? SDL_GetClipboardText() : nullptr;
    const char* p = system ? system : input.clipboard;
    int length = 0;
    uint32_t previous = 0;
    while (uint32_t c = nextUtf8(&p)) {
        bool addCr = c == '\n' && previous != '\r';
        if (length + (addCr ? 2 : 1) >= capacity) break;
        if (addCr) buffer[length++] = '\r';
        uint8_t byte = unicodeToCp1252(c);
        buffer[length++] = char(byte ? byte : '?');
        previous = c;
    }
    buffer[length] = 0;
    SDL_free(system);
    return length;
}

bool closeRequested() {
    pumpEvents();
    return input.closeRequest;
}

void clearCloseRequest() { input.closeRequest = false; }

void delayMs(int milliseconds) {
    if (milliseconds > 0) SDL_Delay(Uint32(milliseconds));
}

uint32_t ticksMs() { return SDL_GetTicks(); }

// --- injection ---------------------------------------------------------------------

void injectKey(int keyCode) {
    if (keyCode <= 0) return;
    if (keyCode <= BYTE_MASK) {
        if (input.keyCount < KEY_QUEUE_SIZE) pushKeyByte(uint8_t(keyCode));
        return;
    }
    if (input.keyCount + 2 > KEY_QUEUE_SIZE) return;
    pushKeyByte(0);
    pushKeyByte(uint8_t((keyCode >> EXTENDED_SHIFT) & BYTE_MASK));
}

// A full queue drops its oldest event, so the latest position is never lost.
void injectMouse(MouseEventKind kind, int x, int y, int buttons) {
    input.mouseX = x;
    input.mouseY = y;
    input.buttons = buttons;
    if (input.mouseCount == MOUSE_QUEUE_SIZE) takeMouseEvent(nullptr);
    input.mouse[(input.mouseHead + input.mouseCount) % MOUSE_QUEUE_SIZE] = MouseEvent{kind, x, y, buttons};
    input.mouseCount++;
}

void injectWheel(int steps) { input.wheel += steps; }

void setModifiers(bool shift, bool ctrl) {
    input.shift = shift;
    input.ctrl = ctrl;
}

// The text is Windows-1252 like the text clipboardText gives.
void setClipboardText(const char* text) {
    cp1252ToUtf8(text ? text : "", input.clipboard, CLIPBOARD_CAPACITY);
    if (systemClipboard()) SDL_SetClipboardText(input.clipboard);
}

void requestClose() { input.closeRequest = true; }

void resetInput() {
    std::memset(&input, 0, sizeof input);
}

}  // namespace platform
