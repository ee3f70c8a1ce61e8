// vkeditor: starts the editor, opens a new empty object file in the polygon mode and
// runs the main loop until the user quits.
#include "gfxutil/gfxutil.h"
#include "shell/file_commands.h"
#include "shell/main_loop.h"
#include "shell/main_screen.h"
#include "shell/mode_hooks.h"
#include "shell/startup.h"
#include "view/interaction.h"

// The view interaction's share of the main screen and of the event step.
static void installViewInteraction() {
    shell::viewModeHooks = {view::pickElement,     view::moveByWheel,
                            view::buildToolBar,    view::buildListButtons,
                            {view::selectMoveTool, view::selectRotateTool, view::selectScaleTool},
                            view::showToolValues,  view::resetToolScreenState};
    view::interactionHooks.buildElementButtons = shell::buildElementButtons;
    view::installViewStepHooks();
}

int main(int argc, char** argv) {
    gfx::initGraphicsLibrary();
    shell::startUp(argc, argv);
    installViewInteraction();
    shell::newCommand();
    shell::mainLoop();
}
