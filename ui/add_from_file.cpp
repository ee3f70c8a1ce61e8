// The Insert actions of the texture and sound modes.
#include "ui/add_from_file.h"

#include <cstdio>

#include "content/sounds.h"
#include "content/texture_images.h"
#include "config/directories.h"
#include "ui/file_dialog.h"
#include "ui/item_list.h"
#include "ui/message_box.h"

namespace ui {

namespace {

// Both actions take one path: show a file dialog over fixed directories, build a file name from
// the row left current in itemList, pass it to the content loader and let finishLoad settle the
// list. The name has to be built before finishLoad runs, because restoring the mode's list works
// on the same itemList that holds the chosen row. Each exit goes through restoreListState, with
// true only after a successful load.
constexpr int TEXTURE_DIALOG_TITLE = 157;
constexpr int SOUND_DIALOG_TITLE = 158;
constexpr int FAILURE_TITLE = 150;
constexpr int TEXTURE_FAILED_TEXT = 176;
constexpr int SOUND_FAILED_TEXT = 175;
constexpr int BOX_X = 265;
constexpr int BOX_Y = 216;
constexpr int BOX_WIDTH = 250;
constexpr int BOX_HEIGHT = 80;
constexpr const char* ANIM_SUBDIRECTORY = "ANIM";
constexpr int FILE_NAME_CAPACITY = LIST_TEXT_MAX_LENGTH + 16;

// Ends a file dialog: a failed load shows its message and keeps the list as it was; a
// successful one rebuilds the mode's list with the new element.
void finishLoad(bool loaded, int failureText) {
    if (!loaded) {
        messageBox(BOX_X, BOX_Y, BOX_WIDTH, BOX_HEIGHT, FAILURE_TITLE, failureText, BUTTON_OK);
        restoreListState(false);
        return;
    }
    restoreListState(true);
}

}  // namespace

void addTextureFromFile() {
    // The 8 spare bytes hold the backslash, ANIM and the closing zero, 6 bytes in all, after a
    // path of up to DIRECTORY_MAX_LENGTH characters.
    char animDirectory[config::DIRECTORY_MAX_LENGTH + 8];
    std::snprintf(animDirectory, sizeof animDirectory, "%s\\%s", config::graphicsDir, ANIM_SUBDIRECTORY);
    const FileSource sources[] = {
        {config::graphicsDir, sizeof config::graphicsDir, "pcx"},
        {animDirectory, sizeof animDirectory, "pcx"},
    };
    if (!chooseFile(TEXTURE_DIALOG_TITLE, sources, 2, imageRowText)) {
        restoreListState(false);
        return;
    }
    const ListItem& row = itemList.listItems[currentRow()];
    char name[FILE_NAME_CAPACITY];
    // The row text does not tell the two directories apart, so the row's flag decides on the
    // folder prefix. An unflagged row WALL gives WALL.pcx.
    std::snprintf(name, sizeof name, "%s%s.pcx", (row.info1 & FILE_FROM_ANIM) ? content::ANIMATION_FOLDER_PREFIX : "",
                  row.text);
    finishLoad(content::loadTextureImage(name) >= 0, TEXTURE_FAILED_TEXT);
}

void addSoundFromFile() {
    const FileSource sources[] = {{config::soundDir, sizeof config::soundDir, "wav"}};
    if (!chooseFile(SOUND_DIALOG_TITLE, sources, 1, fileRowText)) {
        restoreListState(false);
        return;
    }
    char name[FILE_NAME_CAPACITY];
    std::snprintf(name, sizeof name, "%s.wav", itemList.listItems[currentRow()].text);
    finishLoad(content::loadSound(name) >= 0, SOUND_FAILED_TEXT);
}

}  // namespace ui
