// The commands on the content as a whole: new content (with the kind panel), load or
// merge a file, save under a name, and the quit question of the window's close button.
#pragma once
#include "ui/item_list.h"
#include "ui/text.h"

namespace shell {

constexpr int FILE_NAME_MAX_LENGTH = 255;
constexpr int SAVED_NAME_MAX_LENGTH = 8;  // characters a saved file's name keeps
constexpr int EXIT_QUIT = 0;

// The content's name as the user knows it, without directory and extension.
extern char currentFileName[FILE_NAME_MAX_LENGTH + 1];
// One-shot flags of the next newCommand: ask nothing and show no kind panel; keep the
// content and the view settings (only rebuild the screen).
extern bool skipNewQuestion;
extern bool keepContent;

// The content holds anything beyond an object file's own object.
bool contentPresent();

void newCommand();
void loadCommand();
void saveCommand();
// The close handler: ends the program, after asking when there is content.
void quitQuestion();

// The load list's row: the name (in "<" ">" for a space file) and its size at the right.
ui::Text loadRowText(const ui::ListItem& row);

}  // namespace shell
