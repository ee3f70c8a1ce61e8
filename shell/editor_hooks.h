// Connects the parts of the editor that meet only through hooks: the view interaction's
// share of the main screen and the event step, and the lightmap bake's progress marks
// and Esc key.
#pragma once

namespace shell {

void installEditorHooks();

}  // namespace shell
