// vkeditor: starts the editor and, until the main screen exists, shows the empty
// window until it is closed.
#include "gfxutil/gfxutil.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "shell/startup.h"

namespace {

constexpr int LOOP_DELAY_MS = 10;

}  // namespace

int main(int argc, char** argv) {
    gfx::initGraphicsLibrary();
    shell::startUp(argc, argv);
    while (!platform::closeRequested()) {
        platform::present();
        platform::delayMs(LOOP_DELAY_MS);
    }
    return 0;
}
