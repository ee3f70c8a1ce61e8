// Loading (or, with Shift, merging) a file chosen from the list of space and object
// files, and saving the content under a name typed into the save panel.
#include <cstdio>
#include <cstring>

#include "content/container.h"
#include "content/content_store.h"
#include "platform/input.h"
#include "config/directories.h"
#include "shell/content_history.h"
#include "shell/recovery.h"
#include "ui/undo_history.h"
#include "shell/file_commands.h"
#include "shell/finding_text.h"
#include "config/messages.h"
#include "ui/event_step.h"
#include "ui/file_dialog.h"
#include "ui/item_list.h"
#include "ui/message_box.h"
#include "ui/names.h"
#include "ui/panel.h"

namespace shell {
namespace {

constexpr int BOX_X = 265, BOX_WIDTH = 250;
constexpr int REPLACE_Y = 206, REPLACE_HEIGHT = 100, REPLACE_TITLE = 14, REPLACE_TEXT = 15;
constexpr int REPORT_Y = 216, REPORT_HEIGHT = 80;
constexpr int ERROR_TITLE = 150, LOAD_FAILED_TEXT = 159, SAVE_FAILED_TEXT = 151;
constexpr int QUESTION_TITLE = 152, OVERWRITE_TEXT = 153;
constexpr int LOAD_TITLE = 156;

constexpr int SAVE_PANEL_X = 300, SAVE_PANEL_Y = 206, SAVE_PANEL_WIDTH = 180, SAVE_PANEL_HEIGHT = 90;
constexpr int SAVE_TITLE = 154;
constexpr int SAVE_OK_BUTTON = 250, SAVE_CANCEL_BUTTON = 251, SAVE_NAME_FIELD = 252;
constexpr int SAVE_BUTTON_Y = 266, SAVE_BUTTON_WIDTH = 75, SAVE_BUTTON_HEIGHT = 20;
constexpr int SAVE_OK_X = 310, SAVE_CANCEL_X = 395;
constexpr int SAVE_FIELD_X = 310, SAVE_FIELD_Y = 236, SAVE_FIELD_WIDTH = 160;
constexpr int OK_CAPTION = 1, OK_HINT = 155, CANCEL_CAPTION = 8, CANCEL_HINT = 17;
constexpr int NO_RESULT = 0, RESULT_SAVE = 1, RESULT_CANCEL = 2;

// The five extra bytes hold the dot, an extension of up to three characters and the terminating
// zero.
constexpr int NAME_WITH_EXTENSION = FILE_NAME_MAX_LENGTH + 5;

int report(int text) {
    return ui::messageBox(BOX_X, REPORT_Y, BOX_WIDTH, REPORT_HEIGHT, ERROR_TITLE, text, ui::BUTTON_OK);
}

// The file kind is the byte of info1 that starts at bit FILE_KIND_SHIFT. The cast to unsigned
// makes the shift independent of the sign of info1.
bool spaceFileRow(const ui::ListItem& row) {
    return ((static_cast<uint32_t>(row.info1) >> ui::FILE_KIND_SHIFT) & 0xFF) == ui::FILE_KIND_SPACE;
}

// The answer of the save panel. The button actions take no arguments and return nothing, so they
// leave it here for the waiting loop in askSaveName.
int saveResult = NO_RESULT;

void chooseSave() { saveResult = RESULT_SAVE; }
void chooseCancel() { saveResult = RESULT_CANCEL; }

// Asks for the name in the save panel; false when cancelled or no panel could be
// opened. The Shift and Ctrl states at the answer set the lightmap options.
bool askSaveName() {
    if (!ui::openPanel(SAVE_PANEL_X, SAVE_PANEL_Y, SAVE_PANEL_WIDTH, SAVE_PANEL_HEIGHT, SAVE_TITLE))
        return false;
    ui::addWidget(SAVE_OK_X, SAVE_BUTTON_Y, SAVE_BUTTON_WIDTH, SAVE_BUTTON_HEIGHT, config::msgText(OK_CAPTION),
                  0, chooseSave, ui::KEY_ENTER, SAVE_OK_BUTTON, 0, 0, OK_HINT, 0, 0, 1);
    ui::addWidget(SAVE_CANCEL_X, SAVE_BUTTON_Y, SAVE_BUTTON_WIDTH, SAVE_BUTTON_HEIGHT,
                  config::msgText(CANCEL_CAPTION), 0, chooseCancel, ui::KEY_ESC, SAVE_CANCEL_BUTTON, 0, 0,
                  CANCEL_HINT, 0, 0, 1);
    ui::addWidget(SAVE_FIELD_X, SAVE_FIELD_Y, SAVE_FIELD_WIDTH, SAVE_BUTTON_HEIGHT,
                  currentFileName[0] ? currentFileName : ui::EMPTY_CAPTION, 0, nullptr, 0,
                  SAVE_NAME_FIELD, 0, 0, ui::NO_HINT, 1, 0, 0);
    // Cleared before the wait, because the answer to an earlier panel is still stored here and
    // would end the loop at once.
    saveResult = NO_RESULT;
    while (saveResult == NO_RESULT) ui::modalStep();
    content::ContentStore& s = content::store;
    // Shift switches the lightmap off, and a lightmap name already in the store turns that meaning
    // round. With no name, a plain answer gives true and Shift gives false; with a name, a plain
    // answer gives false and Shift gives true.
    s.lightmapEnabled = !platform::shiftDown();
    if (s.lightmapName[0] != 0) s.lightmapEnabled = !s.lightmapEnabled;
    s.lightmapRawExport = platform::ctrlDown();
    if (saveResult == RESULT_SAVE) {
        ui::Text name;
        int32_t number = 0;
        // The typed text lives in the name field, so it has to be read before the widgets are
        // removed below.
        ui::getWidgetCaption(SAVE_NAME_FIELD, &name, &number);
        snprintf(currentFileName, sizeof currentFileName, "%s", name.chars);
    }
    // The slot is looked up again for each removal, so no slot number is held across a change of
    // the widget table.
    ui::removeWidget(ui::findWidgetById(SAVE_OK_BUTTON));
    ui::removeWidget(ui::findWidgetById(SAVE_CANCEL_BUTTON));
    ui::removeWidget(ui::findWidgetById(SAVE_NAME_FIELD));
    ui::closePanel();
    return saveResult == RESULT_SAVE;
}

// The name a file is saved under: up to its first ".", at most 8 characters.
void cutSaveName(char* name) {
    // Works in place and can only shorten the name: "room.v2" becomes "room", and ".abc" becomes
    // an empty name, which saveCommand takes as nothing to save.
    if (char* dot = strchr(name, '.')) *dot = '\0';
    if (strlen(name) > SAVED_NAME_MAX_LENGTH) name[SAVED_NAME_MAX_LENGTH] = '\0';
}

}  // namespace

// Space files are told from object files by angle brackets: a space file "hall" shows as "<hall>".
// The name is cut first, so the buffer needs just three bytes more, for the two brackets and the
// terminating zero.
ui::Text loadRowText(const ui::ListItem& row) {
    char cut[ui::FILE_NAME_SHOWN + 1];
    ui::copyTextCut(row.text, cut, sizeof cut);
    char name[ui::FILE_NAME_SHOWN + 3];
    snprintf(name, sizeof name, spaceFileRow(row) ? "<%s>" : "%s", cut);
    return ui::sizedRowText(name, row);
}

namespace {

// The content matches the saved file: no unsaved changes, no recovery file needed.
void contentSaved() {
    ui::markContentSaved();
    removeRecoveryFile();
    showUnsavedState();
}

}  // namespace

void loadCommand() {
    // With no content present the question is skipped. A No leaves everything as it was, because
    // nothing has been changed yet.
    if (contentPresent() &&
        ui::messageBox(BOX_X, REPLACE_Y, BOX_WIDTH, REPLACE_HEIGHT, REPLACE_TITLE, REPLACE_TEXT,
                       ui::BUTTON_YES | ui::BUTTON_NO) == ui::BUTTON_NO)
        return;
    if (ui::panelOpen()) return;
    const ui::FileSource sources[] = {{config::spaceDir, sizeof config::spaceDir, content::SPACE_EXTENSION},
                                      {config::objectDir, sizeof config::objectDir, content::OBJECT_EXTENSION}};
    // Kept here too, so that a dialog that could not open gives back the list as it is.
    ui::saveListState();
    if (!ui::chooseFile(LOAD_TITLE, sources, 2, loadRowText)) {
        ui::restoreListState(false);
        return;
    }
    int chosen = ui::currentRow();
    // The chosen row is an index into the list and may point at no row, as when the list is empty,
    // so it is checked before the list is read.
    if (chosen < 0 || chosen >= ui::itemList.listItemCount) {
        ui::restoreListState(false);
        return;
    }
    // A copy rather than a reference: its text is read again after the load, and must not depend
    // on what the item list holds by then.
    const ui::ListItem row = ui::itemList.listItems[chosen];
    char name[NAME_WITH_EXTENSION];
    snprintf(name, sizeof name, "%s.%s", row.text,
             spaceFileRow(row) ? content::SPACE_EXTENSION : content::OBJECT_EXTENSION);
    // Shift is read after the file has been chosen, so it counts if held at that moment. Held, it
    // asks for a merge instead of a full load.
    bool fullLoad = !platform::shiftDown();
    collectFindings(fullLoad);
    bool loaded = content::loadContainer(name, fullLoad);
    // Stops before the result is looked at, so that a failed load does not leave the collecting
    // switched on.
    stopCollectingFindings();
    if (!loaded) {
        report(LOAD_FAILED_TEXT);
        ui::restoreListState(true);
        return;
    }
    // Set only after a successful load, so a failed one keeps the previous name. It is stored
    // without the extension, the form the save panel offers again.
    snprintf(currentFileName, sizeof currentFileName, "%s", row.text);
    if (fullLoad) ui::requestUndoReset();
    // Both flags must be set before newCommand runs, since the loaded content is already in the
    // store and the replace question was asked at the top.
    skipNewQuestion = true;
    keepContent = true;
    newCommand();
}

void saveCommand() {
    if (!askSaveName()) return;
    // The cut comes before the existence check, so that the check, the question and the save all
    // use the same name.
    cutSaveName(currentFileName);
    if (currentFileName[0] == '\0') return;
    if (content::containerExists(currentFileName) &&
        ui::messageBox(BOX_X, REPORT_Y, BOX_WIDTH, REPORT_HEIGHT, QUESTION_TITLE, OVERWRITE_TEXT,
                       ui::BUTTON_YES | ui::BUTTON_NO) == ui::BUTTON_NO)
        return;
    if (content::saveContainer(currentFileName)) contentSaved();
    else report(SAVE_FAILED_TEXT);
    // Reached after a successful and after a failed save alike.
    ui::saveListState();
    ui::restoreListState(true);
}

}  // namespace shell
