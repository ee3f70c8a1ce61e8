// Undo and redo on keys and buttons, with the step's name in the status line.
#include "ui/undo_commands.h"

#include <cstdio>

#include "config/messages.h"
#include "platform/input.h"
#include "ui/event_step.h"
#include "ui/text.h"
#include "ui/undo_history.h"
#include "ui/widgets.h"

namespace ui {

namespace {

void reportStep(bool taken, int doneMessage, const char* name, int noneMessage) {
    char text[TEXT_MAX_LENGTH + 1];
    if (taken) snprintf(text, sizeof text, "%s %s", config::msgText(doneMessage), name);
    else snprintf(text, sizeof text, "%s", config::msgText(noneMessage));
    showStatusText(text);
}

// Undo and redo act only on a plain turn of the main loop: under a dialog the screen
// they rebuild is not the one shown.
bool atMainScreen() { return modalSteps == 0 && undoHistory.depth == 1; }

}  // namespace

void undoCommand() {
    if (!atMainScreen()) return;
    char name[UNDO_NAME_LENGTH + 1];
    snprintf(name, sizeof name, "%s", undoName());
    reportStep(undoStep(), UNDONE_MESSAGE, name, NOTHING_TO_UNDO_MESSAGE);
}

void redoCommand() {
    if (!atMainScreen()) return;
    char name[UNDO_NAME_LENGTH + 1];
    snprintf(name, sizeof name, "%s", redoName());
    reportStep(redoStep(), REDONE_MESSAGE, name, NOTHING_TO_REDO_MESSAGE);
}

bool serveUndoKey(KeyCode key) {
    if (key == KEY_ALT_R || (key == KEY_ALT_BACKSPACE && platform::shiftDown())) {
        redoCommand();
        return true;
    }
    if (key != KEY_ALT_BACKSPACE) return false;
    undoCommand();
    return true;
}

}  // namespace ui
