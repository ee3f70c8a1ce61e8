// The shell's side of the undo history: showing restored content, the unsaved-changes
// mark in the window title, and starting the history with the editor.
#pragma once

namespace shell {

// Moves the selections onto live elements and rebuilds the list, the mode's screen and
// both views around the content as it is now.
void showRestoredContent();
// The window title: the editor's name, the content's name and "*" for unsaved changes.
void showUnsavedState();
// Installs the hooks above into the history and starts it at the current content.
void startContentHistory();

}  // namespace shell
