// Connects the parts of the editor that meet only through hooks: the view interaction's
// share of the main screen and the event step, the screens of the sprite, particle,
// texture and sound modes, and the lightmap bake's progress marks and Esc key.
#pragma once

namespace shell {

void installEditorHooks();

}  // namespace shell
