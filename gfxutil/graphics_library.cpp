// Start-up of the graphics utility library, the processor check, the fatal error box
// and the mouse cursor state.
#include <cstdlib>

#include "gfxutil/gfxutil.h"
#include "platform/window.h"

namespace gfx {

namespace {

// Runs the one-time start-up and remembers the last cursor state asked for. The order of the
// start-up matters: the directory must be known before the message file is opened, and the texts
// must be in place before a failed processor check shows two of them.
constexpr int FATAL_EXIT_CODE = 0;

bool cursorIsShown = false;
// Stays false until the first request, so that one reaches the hook even when it asks for hidden,
// which cursorIsShown already holds.
bool cursorStateKnown = false;

}  // namespace

ErrorBoxHook errorBoxHook = platform::showErrorBox;
CursorHook cursorHook = platform::showMouseCursor;

void fatalError(const char* caption, const char* text) {
    setCursorShown(true);
    errorBoxHook(caption, text);
    exit(FATAL_EXIT_CODE);
}

void setCursorShown(bool shown) {
    if (cursorStateKnown && cursorIsShown == shown) return;
    cursorHook(shown);
    cursorIsShown = shown;
    cursorStateKnown = true;
}

bool cursorShown() {
    return cursorIsShown;
}

bool processorHasSimd() {
#if defined(__x86_64__) || defined(__i386__)
    return __builtin_cpu_supports("sse2");
#else
    return true;
#endif
}

void initGraphicsLibrary() {
    findProgramDir();
    loadLibraryMessages();
    if (!processorHasSimd()) {
        fatalError(libraryMessages[MSG_HARDWARE_CAPTION], libraryMessages[MSG_HARDWARE_TEXT]);
    }
    fillSineTables();
    setCursorShown(true);
}

}  // namespace gfx
