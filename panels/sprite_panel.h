// The sprite panel of mode 2: the controls below the views that edit the current sprite
// (the sprite of the item list's current row), their refresh, and the mode's Insert.
#pragma once

namespace panels {

// Creates the controls, shows the current sprite in them and applies key group 5.
void buildSpritePanel();
// Shows the current sprite; nothing while the item picker has the list.
void refreshSpritePanel();
// Insert: a new sprite 64 units in front of the selected camera, a copy of the current
// sprite's look (or the default look for the first sprite).
void addSpriteAtCamera();

}  // namespace panels
