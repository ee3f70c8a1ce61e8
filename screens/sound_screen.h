// The screen of the sound mode (6): it has no controls of its own below the views (the
// list's play button previews the sounds), only the mode's key bindings.
#pragma once

namespace screens {

// Applies key group 9.
void buildSoundScreen();

}  // namespace screens
