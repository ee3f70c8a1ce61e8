// The main loop of the editor.
#include "shell/main_loop.h"

#include <cstdlib>

#include "platform/input.h"
#include "shell/file_commands.h"
#include "shell/recovery.h"
#include "ui/event_step.h"
#include "view/renderer.h"

namespace shell {

void mainLoopTurn() {
    view::refreshViews();
    ui::eventStep();
    // Presenting comes after both the views and the event step, so whatever either of them drew
    // appears in the same turn.
    ui::presentIfDrawn();
    autosaveTick(platform::ticksMs());
    platform::takeMouseEvent(nullptr);
    platform::delayMs(LOOP_WAIT_MS);
    if (!platform::closeRequested()) return;
    // A handler that returns lets the loop go on with its next turn.
    if (ui::stepHooks.closeHandler) ui::stepHooks.closeHandler();
    else std::exit(EXIT_QUIT);
}

void mainLoop() {
    for (;;) mainLoopTurn();
}

}  // namespace shell
