// The undo and redo commands as the designer reaches them: Alt+Backspace undoes,
// Alt+R (or Shift+Alt+Backspace) redoes, the two buttons of the main screen do the same,
// and the status line names the step taken.
#pragma once

#include "ui/key_codes.h"

namespace ui {

constexpr KeyCode KEY_ALT_BACKSPACE = extendedKey(14);
constexpr KeyCode KEY_ALT_R = extendedKey(19);

constexpr int UNDO_CAPTION_MESSAGE = 960;
constexpr int REDO_CAPTION_MESSAGE = 961;
constexpr int UNDONE_MESSAGE = 962;
constexpr int REDONE_MESSAGE = 963;
constexpr int NOTHING_TO_UNDO_MESSAGE = 964;
constexpr int NOTHING_TO_REDO_MESSAGE = 965;
constexpr int DRAG_STEP_MESSAGE = 966;
constexpr int VIEW_CLICK_STEP_MESSAGE = 967;
constexpr int WHEEL_STEP_MESSAGE = 968;
constexpr int PASTE_STEP_MESSAGE = 969;
constexpr int KEY_STEP_MESSAGE = 970;
constexpr int UNDO_HINT_MESSAGE = 975;
constexpr int REDO_HINT_MESSAGE = 976;

void undoCommand();
void redoCommand();

// Serves the undo and redo keys; true when the key was one of them. Under a dialog
// (a modal loop) the keys and the buttons do nothing.
bool serveUndoKey(KeyCode key);

}  // namespace ui
