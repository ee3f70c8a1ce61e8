// Input queues: key bytes with extended codes, SDL key translation, mouse events, the
// wheel, the clipboard's text conversion and the close request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/sdl_window.h"

using namespace platform;

namespace {

// Feeds the input queues, either with the inject calls or by passing hand-built SDL events to
// handleSdlEvent, and checks what the reading calls return. No window is opened. The input state
// is shared by all tests in the process, so it is reset before each one. An ordinary key reads as
// one byte, an extended key as a zero followed by its code.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { resetInput(); }
    // Reads until nothing waits and so leaves the queue empty, which keeps the rows of a table
    // independent of each other. An empty result means that no key was queued.
    static std::vector<int> drainKeys() {
        std::vector<int> bytes;
        while (keyWaiting()) bytes.push_back(readKeyByte());
        return bytes;
    }
};

TEST_F(InputTest, InjectedKeysReadAsBytesWithExtendedCodesAfterZero) {
    injectKey('a');
    // The extended code sits in the high byte: 59 * 256 has a low byte of 0, so it reads as 0 and
    // then 59.
    injectKey(59 * 256);   // F1
    injectKey(19);         // Ctrl+S
    injectKey(133 * 256);  // F11
    injectKey(0);          // no key
    EXPECT_EQ(drainKeys(), (std::vector<int>{'a', 0, 59, 19, 0, 133}));
    // An empty queue also reads as 0, the same value that introduces an extended key, so callers
    // need keyWaiting to tell them apart.
    EXPECT_EQ(readKeyByte(), 0);
}

TEST_F(InputTest, SdlKeyPressesBecomePcKeyCodes) {
    struct Row {
        const char* name;
        // The key code follows the keyboard layout and the scan code the position of the key. Alt
        // combinations go by position: the key left of X gives 44 even where it types a Y.
        SDL_Keycode sym;
        SDL_Scancode scancode;
        Uint16 mod;
        // Empty where the key press itself must queue nothing. Plain letters and keypad digits
        // with Num Lock arrive through the text event, and queuing them here as well would type
        // them twice.
        std::vector<int> bytes;
    };
    // F1 to F10 count up in steps of one from 59, from 84 with Shift, 94 with Ctrl and 104 with
    // Alt, so Shift+F5 is 84 + 4 = 88. F11 and F12 have their own run from 133, two codes for each
    // modifier state. Ctrl with a letter gives its place in the alphabet, S being 19, and Alt with
    // 1 to 9 and then 0 gives 120 to 129.
    const Row rows[] = {
        {"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, {0, 59}},
        {"Shift+F5", SDLK_F5, SDL_SCANCODE_F5, KMOD_LSHIFT, {0, 88}},
        {"Ctrl+F5", SDLK_F5, SDL_SCANCODE_F5, KMOD_LCTRL, {0, 98}},
        {"F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, {0, 134}},
        {"Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, {0, 72}},
        {"Shift+Left keeps its code", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LSHIFT, {0, 75}},
        {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, {0, 83}},
        {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, {13}},
        {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, {27}},
        {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, {8}},
        {"Ctrl+S", SDLK_s, SDL_SCANCODE_S, KMOD_LCTRL, {19}},
        {"Alt+F by scan code", SDLK_f, SDL_SCANCODE_F, KMOD_LALT, {0, 33}},
        {"Alt+key left of X", SDLK_y, SDL_SCANCODE_Z, KMOD_LALT, {0, 44}},
        {"Alt+2", SDLK_2, SDL_SCANCODE_2, KMOD_LALT, {0, 121}},
        {"Alt+0", SDLK_0, SDL_SCANCODE_0, KMOD_LALT, {0, 129}},
        {"F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, {0, 68}},
        {"F11", SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, {0, 133}},
        {"Shift+F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_RSHIFT, {0, 136}},
        {"Alt+F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LALT, {0, 104}},
        {"Alt+F11", SDLK_F11, SDL_SCANCODE_F11, KMOD_LALT, {0, 139}},
        {"Ctrl+F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_LCTRL, {0, 138}},
        {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, {0, 80}},
        {"Right with Ctrl", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_LCTRL, {0, 77}},
        {"PageUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_NONE, {0, 73}},
        {"PageDown", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, {0, 81}},
        {"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_NONE, {0, 82}},
        {"Home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE, {0, 71}},
        {"End", SDLK_END, SDL_SCANCODE_END, KMOD_NONE, {0, 79}},
        {"keypad 8 without Num Lock is Up", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE, {0, 72}},
        {"keypad 8 with Num Lock comes as text", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, {}},
        {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, {9}},
        {"Ctrl+A", SDLK_a, SDL_SCANCODE_A, KMOD_RCTRL, {1}},
        {"Ctrl+Shift+Z", SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL | KMOD_LSHIFT, {26}},
        {"Ctrl+letter of another layout by position", SDLK_UNKNOWN, SDL_SCANCODE_Q, KMOD_LCTRL, {17}},
        {"Alt+S", SDLK_s, SDL_SCANCODE_S, KMOD_RALT, {0, 31}},
        {"Alt+1", SDLK_1, SDL_SCANCODE_1, KMOD_LALT, {0, 120}},
        {"Alt+9", SDLK_9, SDL_SCANCODE_9, KMOD_LALT, {0, 128}},
        {"Ctrl+Alt+letter is neither", SDLK_s, SDL_SCANCODE_S, KMOD_LALT | KMOD_LCTRL, {}},
        {"plain letter comes as text", SDLK_a, SDL_SCANCODE_A, KMOD_NONE, {}},
        {"Ctrl+F11 only scales the window", SDLK_F11, SDL_SCANCODE_F11, KMOD_LCTRL, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = r.sym;
        event.key.keysym.scancode = r.scancode;
        event.key.keysym.mod = r.mod;
        handleSdlEvent(event);
        EXPECT_EQ(drainKeys(), r.bytes);
    }
}

TEST_F(InputTest, SdlTextBecomesWindows1252Bytes) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The pilcrow keeps its value 182, the euro sign moves from U+20AC to 128, and the CJK sign
    // has no place in the code page and is dropped without a substitute.
    SDL_strlcpy(event.text.text, "a\xC2\xB6\xE2\x82\xAC\xE4\xB8\xAD", sizeof event.text.text);  // a, pilcrow, euro, a CJK sign
    handleSdlEvent(event);
    EXPECT_EQ(drainKeys(), (std::vector<int>{'a', 182, 128}));
}

TEST_F(InputTest, QuickClickReadsAsHeldUntilItsReleaseIsTaken) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    handleSdlEvent(event);
    // The event is reused, so the button set for the press still applies to the release.
    event.type = SDL_MOUSEBUTTONUP;
    handleSdlEvent(event);  // released before anyone looked
    // The release has been handled but not yet taken, so the button still counts as held. Code
    // that polls the buttons would otherwise miss a click this short.
    EXPECT_EQ(mouseButtons(), MOUSE_LEFT);
    MouseEvent taken{};
    ASSERT_TRUE(takeMouseEvent(&taken));  // the press
    EXPECT_EQ(mouseButtons(), MOUSE_LEFT);
    ASSERT_TRUE(takeMouseEvent(&taken));  // the release
    EXPECT_EQ(taken.kind, MouseEventKind::ButtonUp);
    // Taking the release, not the press, is what lets go of the button.
    EXPECT_EQ(mouseButtons(), 0);
}

TEST_F(InputTest, MouseEventsQueueInOrderAndPeekKeepsThem) {
    injectMouse(MouseEventKind::Move, 10, 20, 0);
    injectMouse(MouseEventKind::ButtonDown, 11, 21, MOUSE_LEFT);
    injectMouse(MouseEventKind::ButtonUp, 12, 22, 0);
    // Injected events set the position and buttons at once, while all three still wait in the
    // queue. The buttons already read 0 here, unlike in the SDL click above.
    EXPECT_EQ(mouseX(), 12);
    EXPECT_EQ(mouseY(), 22);
    EXPECT_EQ(mouseButtons(), 0);
    MouseEvent event{};
    ASSERT_TRUE(peekMouseEvent(&event));
    // Peeking twice must give the first event both times, as the loop below still expects to take
    // it.
    ASSERT_TRUE(peekMouseEvent(&event));
    EXPECT_EQ(event.x, 10);
    const MouseEventKind kinds[3] = {MouseEventKind::Move, MouseEventKind::ButtonDown, MouseEventKind::ButtonUp};
    for (int i = 0; i < 3; i++) {
        ASSERT_TRUE(takeMouseEvent(&event));
        EXPECT_EQ(event.kind, kinds[i]);
        EXPECT_EQ(event.y, 20 + i);
    }
    EXPECT_FALSE(takeMouseEvent(&event));
}

TEST_F(InputTest, WheelModifiersAndCloseRequest) {
    injectWheel(2);
    injectWheel(-3);
    // Wheel steps add up, 2 - 3 = -1, and taking the count sets it back to zero.
    EXPECT_EQ(takeWheelCount(), -1);
    EXPECT_EQ(takeWheelCount(), 0);
    setModifiers(true, false);
    EXPECT_TRUE(shiftDown());
    EXPECT_FALSE(ctrlDown());
    EXPECT_FALSE(closeRequested());
    requestClose();
    EXPECT_TRUE(closeRequested());
    clearCloseRequest();
    EXPECT_FALSE(closeRequested());
}

TEST_F(InputTest, ClipboardTextEndsLinesWithCrLfAndIsCut) {
    struct Row {
        const char* name;
        const char* text;
        int capacity;
        std::string expected;
    };
    // The capacity includes the terminator, so 3 leaves room for two characters. "a" with CR LF
    // would need three, so the pair is left out whole instead of ending on a lone CR. The bytes
    // 0x80, 0x8A and 0x9F stand for signs whose Unicode values differ from the byte, so they show
    // that the conversion works in both directions.
    const Row rows[] = {
        {"lone LF gets CR", "one\ntwo\xB6", 64, "one\r\ntwo\xB6"},
        {"CR LF stays", "a\r\nb", 64, "a\r\nb"},
        {"code page signs above 127 come back", "\x80\x8A\x9F\xE9", 64, "\x80\x8A\x9F\xE9"},
        {"cut before a line end that does not fit", "a\nb", 3, "a"},
        {"empty", "", 8, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        setClipboardText(r.text);
        char buffer[64];
        int length = clipboardText(buffer, r.capacity);
        // Building the string stops at the terminator, so this also checks that one was written,
        // even for empty text.
        EXPECT_EQ(std::string(buffer), r.expected);
        EXPECT_EQ(length, int(r.expected.size()));
    }
}

}  // namespace
