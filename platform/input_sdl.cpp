// Turns SDL events of the window backend into the editor's input: key bytes as from a
// PC keyboard queue (characters in Windows-1252, extended keys as 0 and their PC code),
// mouse events in canvas pixels, the wheel, modifier states and the close request.
//
// Function keys with Shift, Ctrl or Alt give the PC codes of those combinations (Shift+F1
// 84, Ctrl+F1 94, Alt+F1 104, ...); the arrows and the other cursor keys give the same
// code whatever modifier is held, which shiftDown() and ctrlDown() tell apart.
// Ctrl+F11 is kept by the window itself: it steps the picture scale.
#include "platform/cp1252.h"
#include "platform/input.h"
#include "platform/process_end.h"
#include "platform/sdl_window.h"
#include "platform/window.h"

namespace platform {

namespace {

constexpr int EXTENDED = 256;
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_TAB = 9;
constexpr int KEY_BACKSPACE = 8;
constexpr int ALT_BACKSPACE = 14;
constexpr int ALT_DIGIT_ONE = 120;
constexpr int ALT_DIGIT_ZERO = 129;
constexpr int FUNCTION_KEYS = 12;

struct KeyMapping {
    SDL_Keycode sym;
    int code;  // PC extended code
};

constexpr KeyMapping CURSOR_KEYS[] = {
    {SDLK_UP, 72},     {SDLK_DOWN, 80},   {SDLK_LEFT, 75},      {SDLK_RIGHT, 77},   {SDLK_PAGEUP, 73},
    {SDLK_PAGEDOWN, 81}, {SDLK_INSERT, 82}, {SDLK_DELETE, 83},  {SDLK_HOME, 71},    {SDLK_END, 79},
};
// The keypad gives cursor keys while Num Lock is off.
constexpr KeyMapping KEYPAD_KEYS[] = {
    {SDLK_KP_8, 72}, {SDLK_KP_2, 80}, {SDLK_KP_4, 75}, {SDLK_KP_6, 77}, {SDLK_KP_9, 73},
    {SDLK_KP_3, 81}, {SDLK_KP_0, 82}, {SDLK_KP_PERIOD, 83}, {SDLK_KP_7, 71}, {SDLK_KP_1, 79},
};

constexpr SDL_Keycode FUNCTION_SYMS[FUNCTION_KEYS] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4,  SDLK_F5,  SDLK_F6,
                                                      SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};
// PC codes of F1..F12 alone and with Shift, Ctrl and Alt.
constexpr int FUNCTION_CODES[4][FUNCTION_KEYS] = {
    {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 133, 134},
    {84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 135, 136},
    {94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 137, 138},
    {104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 139, 140},
};

// PC scan codes of the letter keys A..Z, by position on the keyboard.
constexpr int LETTER_SCAN_CODES[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                       49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

bool altHeld(Uint16 mod) { return (mod & KMOD_ALT) && !(mod & (KMOD_MODE | KMOD_CTRL)); }
bool ctrlHeld(Uint16 mod) { return (mod & KMOD_CTRL) && !(mod & (KMOD_MODE | KMOD_ALT)); }

int lookup(const KeyMapping* table, int count, SDL_Keycode sym) {
    for (int i = 0; i < count; i++) {
        if (table[i].sym == sym) return table[i].code;
    }
    return 0;
}

// The key code of a key press, or 0 when the press gives none (characters come as text).
int keyCodeOf(const SDL_Keysym& key) {
    Uint16 mod = key.mod;
    for (int i = 0; i < FUNCTION_KEYS; i++) {
        if (key.sym != FUNCTION_SYMS[i]) continue;
        int row = altHeld(mod) ? 3 : (mod & KMOD_CTRL) ? 2 : (mod & KMOD_SHIFT) ? 1 : 0;
        return FUNCTION_CODES[row][i] * EXTENDED;
    }
    if (int code = lookup(CURSOR_KEYS, int(SDL_arraysize(CURSOR_KEYS)), key.sym)) return code * EXTENDED;
    if (!(mod & KMOD_NUM)) {
        if (int code = lookup(KEYPAD_KEYS, int(SDL_arraysize(KEYPAD_KEYS)), key.sym)) return code * EXTENDED;
    }
    if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) return KEY_ENTER;
    if (key.sym == SDLK_ESCAPE) return KEY_ESCAPE;
    if (key.sym == SDLK_TAB) return KEY_TAB;
    if (key.sym == SDLK_BACKSPACE) return altHeld(mod) ? ALT_BACKSPACE * EXTENDED : KEY_BACKSPACE;
    bool letterKey = key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z;
    if (altHeld(mod) && letterKey) return LETTER_SCAN_CODES[key.scancode - SDL_SCANCODE_A] * EXTENDED;
    if (altHeld(mod) && key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_9) {
        return (ALT_DIGIT_ONE + (key.scancode - SDL_SCANCODE_1)) * EXTENDED;
    }
    if (altHeld(mod) && key.scancode == SDL_SCANCODE_0) return ALT_DIGIT_ZERO * EXTENDED;
    if (ctrlHeld(mod) && key.sym >= SDLK_a && key.sym <= SDLK_z) return int(key.sym - SDLK_a) + 1;
    if (ctrlHeld(mod) && letterKey) return int(key.scancode - SDL_SCANCODE_A) + 1;
    return 0;
}

void handleKeyDown(const SDL_Keysym& key) {
    if (key.sym == SDLK_F11 && (key.mod & KMOD_CTRL)) {
        cycleWindowScale();
        return;
    }
    injectKey(keyCodeOf(key));
}

// Typed characters; dropped while Alt or Ctrl make the press a key combination.
void handleText(const char* text) {
    Uint16 mod = Uint16(SDL_GetModState());
    if (altHeld(mod) || ctrlHeld(mod)) return;
    const char* p = text;
    while (uint32_t c = nextUtf8(&p)) {
        if (uint8_t byte = unicodeToCp1252(c); byte >= ' ') injectKey(byte);
    }
}

int buttonBit(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return MOUSE_LEFT;
    if (button == SDL_BUTTON_RIGHT) return MOUSE_RIGHT;
    if (button == SDL_BUTTON_MIDDLE) return MOUSE_MIDDLE;
    return 0;
}

void handleButton(const SDL_MouseButtonEvent& e) {
    int bit = buttonBit(e.button);
    if (bit == 0) return;
    int x, y;
    windowToCanvas(e.x, e.y, &x, &y);
    bool down = e.type == SDL_MOUSEBUTTONDOWN;
    int held = heldButtons();
    int buttons = down ? (held | bit) : (held & ~bit);
    injectMouse(down ? MouseEventKind::ButtonDown : MouseEventKind::ButtonUp, x, y, buttons);
    if (down) latchButtonPress(bit);
}

}  // namespace

void handleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        requestClose();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) requestClose();
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            redrawWindow();
        }
        break;
    case SDL_KEYDOWN:
        handleKeyDown(event.key.keysym);
        break;
    case SDL_TEXTINPUT:
        handleText(event.text.text);
        break;
    case SDL_MOUSEMOTION: {
        int x, y;
        windowToCanvas(event.motion.x, event.motion.y, &x, &y);
        if (x != mouseX() || y != mouseY()) injectMouse(MouseEventKind::Move, x, y, heldButtons());
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        handleButton(event.button);
        break;
    case SDL_MOUSEWHEEL:
        injectWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
        break;
    default:
        break;
    }
}

void pumpEvents() {
    endIfSignalled();
    if (!windowOpen() || currentBackend() != Backend::Window) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleSdlEvent(event);
    SDL_Keymod mod = SDL_GetModState();
    setModifiers((mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0);
}

}  // namespace platform
