// Key codes as the event step sees them: an ordinary key is its character code 1..255,
// an extended key its PC keyboard extended code x 256.
#pragma once
#include <cstdint>

namespace ui {

using KeyCode = int32_t;

constexpr KeyCode NO_KEY = -1;
constexpr KeyCode EXTENDED_KEY_FACTOR = 256;

constexpr KeyCode KEY_BACKSPACE = 8;
constexpr KeyCode KEY_TAB = 9;
constexpr KeyCode KEY_ENTER = 13;
constexpr KeyCode KEY_ESC = 27;

constexpr KeyCode extendedKey(int code) { return code * EXTENDED_KEY_FACTOR; }

constexpr KeyCode KEY_F1 = extendedKey(59);
constexpr KeyCode KEY_F2 = extendedKey(60);
constexpr KeyCode KEY_F3 = extendedKey(61);
constexpr KeyCode KEY_F4 = extendedKey(62);
constexpr KeyCode KEY_F5 = extendedKey(63);
constexpr KeyCode KEY_F8 = extendedKey(66);
constexpr KeyCode KEY_F9 = extendedKey(67);
constexpr KeyCode KEY_F10 = extendedKey(68);
constexpr KeyCode KEY_SHIFT_F5 = extendedKey(88);
constexpr KeyCode KEY_SHIFT_F8 = extendedKey(91);
constexpr KeyCode KEY_CTRL_F5 = extendedKey(98);
constexpr KeyCode KEY_CTRL_F8 = extendedKey(101);
constexpr KeyCode KEY_HOME = extendedKey(71);
constexpr KeyCode KEY_UP = extendedKey(72);
constexpr KeyCode KEY_PAGE_UP = extendedKey(73);
constexpr KeyCode KEY_LEFT = extendedKey(75);
constexpr KeyCode KEY_RIGHT = extendedKey(77);
constexpr KeyCode KEY_END = extendedKey(79);
constexpr KeyCode KEY_DOWN = extendedKey(80);
constexpr KeyCode KEY_PAGE_DOWN = extendedKey(81);
constexpr KeyCode KEY_INSERT = extendedKey(82);
constexpr KeyCode KEY_DELETE = extendedKey(83);
constexpr KeyCode KEY_ALT_C = extendedKey(46);

// Upper case of the letters a..z; every other code unchanged.
constexpr KeyCode upperKey(KeyCode key) {
    return (key >= 'a' && key <= 'z') ? key - ('a' - 'A') : key;
}

}  // namespace ui
