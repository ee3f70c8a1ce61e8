// The tables of mode screens and view tool hooks, empty until their parts fill them.
#include "shell/mode_hooks.h"

#include "shell/mode_lists.h"

namespace shell {

ModeScreen modeScreens[MODE_COUNT];
ViewModeHooks viewModeHooks;
ui::Action scriptListing = listScriptInstructions;

void resetModeHooks() {
    for (ModeScreen& m : modeScreens) m = ModeScreen{};
    viewModeHooks = ViewModeHooks{};
    scriptListing = listScriptInstructions;
}

}  // namespace shell
