// vkeditor: runs a command of the command line on the headless canvas, or starts the
// editor, opens a new empty object file in the polygon mode and runs the main loop until
// the user quits.
#include "gfxutil/gfxutil.h"
#include "shell/command_line.h"
#include "shell/editor_hooks.h"
#include "shell/file_commands.h"
#include "shell/main_loop.h"
#include "shell/recovery.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    gfx::initGraphicsLibrary();
    if (shell::isCommandLine(argc, argv)) return shell::runCommandLine(argc, argv);
    shell::startUp(argc, argv);
    shell::installEditorHooks();
    shell::newCommand();
    shell::offerRecovery();
    shell::mainLoop();
}
