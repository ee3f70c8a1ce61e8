// The tables of mode screens and view tool hooks. Only the file loads of the texture
// and sound modes are there from the start; the rest stays empty until its part of the
// editor fills it.
#include "shell/mode_hooks.h"

#include "ui/add_from_file.h"

namespace shell {
namespace {

constexpr ModeScreen DEFAULT_SCREENS[MODE_COUNT] = {
    {}, {}, {}, {}, {},
    {nullptr, nullptr, ui::addTextureFromFile},  // textures
    {nullptr, nullptr, ui::addSoundFromFile},    // sounds
    {}, {}};

}  // namespace

ModeScreen modeScreens[MODE_COUNT] = {
    DEFAULT_SCREENS[0], DEFAULT_SCREENS[1], DEFAULT_SCREENS[2],
    DEFAULT_SCREENS[3], DEFAULT_SCREENS[4], DEFAULT_SCREENS[5],
    DEFAULT_SCREENS[6], DEFAULT_SCREENS[7], DEFAULT_SCREENS[8]};
ViewModeHooks viewModeHooks;
ui::Action scriptListing = nullptr;

void resetModeHooks() {
    for (int m = 0; m < MODE_COUNT; m++) modeScreens[m] = DEFAULT_SCREENS[m];
    viewModeHooks = ViewModeHooks{};
    scriptListing = nullptr;
}

}  // namespace shell
