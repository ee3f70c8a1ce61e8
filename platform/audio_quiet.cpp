// Silences the ALSA library's error printing. SDL opens libasound by name at run time;
// loading it here first and keeping it loaded makes SDL's copy the same library, so the
// handler set here is the one its driver sees.
#include "platform/audio_quiet.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace platform {

#if defined(__linux__)
namespace {

constexpr const char* ALSA_LIBRARY = "libasound.so.2";

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void silenceAudioLibraryMessages() {
    static bool done = false;
    if (done) return;
    done = true;
    void* library = dlopen(ALSA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return;
    auto setHandler = reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
    if (setHandler != nullptr) setHandler(ignoreAlsaError);
}

#else

void silenceAudioLibraryMessages() {}

#endif

}  // namespace platform
