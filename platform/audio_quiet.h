// Keeps the sound library's own complaints off the terminal while a device is looked for.
#pragma once

namespace platform {

// Gives the ALSA library (which SDL's audio driver loads) an error handler that prints
// nothing, so a machine without a sound card starts silently. Does nothing where the
// library is not present.
void silenceAudioLibraryMessages();

}  // namespace platform
