// vkeditor: starts the editor, opens a new empty object file in the polygon mode and
// runs the main loop until the user quits.
#include "gfxutil/gfxutil.h"
#include "shell/editor_hooks.h"
#include "shell/file_commands.h"
#include "shell/main_loop.h"
#include "shell/recovery.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    gfx::initGraphicsLibrary();
    shell::startUp(argc, argv);
    shell::installEditorHooks();
    shell::newCommand();
    shell::offerRecovery();
    shell::mainLoop();
}
