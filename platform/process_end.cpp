// Ending on a termination signal or a lost display. The signal handler only records the
// signal; the editor's thread ends the program at its next event pump, where running the
// exit procedures (which release the window and the audio device) is safe.
#include "platform/process_end.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__unix__)
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace platform {

EndHook beforeSignalledEnd = nullptr;

namespace {

constexpr int CAUGHT_SIGNALS[] = {SIGTERM, SIGINT
#if defined(SIGHUP)
                                  , SIGHUP
#endif
};

volatile std::sig_atomic_t pendingSignal = 0;

void recordSignal(int number) { pendingSignal = number; }

const char* signalName(int number) {
    switch (number) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    default: return "a hang-up signal";
    }
}

#if defined(__unix__)
constexpr const char* X11_LIBRARY = "libX11.so.6";
constexpr char DISPLAY_LOST_LINE[] = "vkeditor: the connection to the display was lost\n";

using IoErrorHandler = int (*)(void* display);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler handler);

int displayLost(void*) {
    ssize_t written = write(STDERR_FILENO, DISPLAY_LOST_LINE, sizeof DISPLAY_LOST_LINE - 1);
    (void)written;
    _exit(EXIT_DISPLAY_LOST);
}
#endif

}  // namespace

void installTerminationHandlers() {
    // SDL would otherwise turn these signals into a close request, which asks the quit
    // question of a window nobody may be looking at.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    for (int number : CAUGHT_SIGNALS) std::signal(number, recordSignal);
}

void endWhenDisplayIsLost() {
#if defined(__unix__)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || SDL_strcasecmp(driver, "x11") != 0) return;
    // SDL has loaded the X library already; this only finds it.
    void* library = dlopen(X11_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) return;
    auto setHandler = reinterpret_cast<SetIoErrorHandler>(dlsym(library, "XSetIOErrorHandler"));
    if (setHandler != nullptr) setHandler(displayLost);
    dlclose(library);
#endif
}

void endIfSignalled() {
    int number = pendingSignal;
    if (number == 0) return;
    pendingSignal = 0;
    std::fprintf(stderr, "vkeditor: ended by %s\n", signalName(number));
    if (beforeSignalledEnd != nullptr) beforeSignalledEnd();
    std::exit(EXIT_SIGNAL_BASE + number);
}

}  // namespace platform
