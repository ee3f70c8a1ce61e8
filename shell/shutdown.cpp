// The end-of-program procedure installed by start-up.
#include "shell/shutdown.h"

#include <cstdlib>

#include "content/content_store.h"
#include "gfxutil/gfxutil.h"
#include "platform/audio.h"
#include "platform/process_end.h"
#include "platform/window.h"
#include "ui/undo_history.h"
#include "config/buffers.h"

namespace shell {
namespace {

bool registered;  // shutdown is on the exit procedure list (it stays there)
bool armed;       // installed and not run since

void releaseTexturePixels(content::ContentStore& s) {
    for (content::Texture& t : s.textures) {
        if (t.hasImage != 0 && t.pixels != nullptr) gfx::countedRelease(t.pixels);
        t.pixels = nullptr;
    }
}

void releaseSoundsAndAudio(content::ContentStore& s) {
    platform::audioPause();
    for (content::SoundEntry& sound : s.sounds) {
        if (sound.sampleHandle != 0) platform::freeSample(sound.sampleHandle);
        sound.sampleHandle = 0;
    }
    platform::audioFree();
}

void runAtExit() {
    shutdown();
}

}  // namespace

void installShutdown() {
    // The C library runs exit procedures newest first, so the ones registered earlier
    // run after this one, as a chain.
    if (!registered) registered = std::atexit(runAtExit) == 0;
    armed = true;
}

void shutdown() {
    if (!armed) return;
    armed = false;
    platform::beforeSignalledEnd = nullptr;
    ui::endUndoHistory();
    config::releaseBuffers();
    releaseTexturePixels(content::store);
    releaseSoundsAndAudio(content::store);
    platform::closeWindow();
}

}  // namespace shell
