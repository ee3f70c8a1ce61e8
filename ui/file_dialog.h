// The file list dialog: it borrows the item list to show the files of one or two
// working directories in a panel and lets the user choose one; and the row formatters
// of file lists.
#pragma once
#include "ui/item_list.h"
#include "ui/text.h"

namespace ui {

constexpr int FILE_NAME_SHOWN = 32;       // characters of a file name a row shows
constexpr int FILE_KIND_SHIFT = 24;       // the kind byte is the top byte of info1
constexpr int FILE_FROM_ANIM = 1;         // info1 bit of rows from an ANIM directory
constexpr int FILE_KIND_SPACE = 1;        // kind byte of a space file (vkr)

// A directory to list: a working directory variable (which gains a final "\") and the
// extension of its files (none or empty = every file).
struct FileSource {
    char* directory;
    int capacity;  // bytes of directory
    const char* extension;
};

// Appends a row per file of programDir + directory matching the extension.
void addFilesToList(char* directory, int capacity, const char* extension);

// Runs the dialog over the given sources; true when a file was chosen, the row being
// the item list's current row. Either way, also when no panel could be opened, the caller
// reads the row and then calls restoreListState.
bool chooseFile(int titleMessage, const FileSource* sources, int sourceCount, RowText rowText);

// "(kK)" with k the row's file size in KiB, ">>>" in place of k above 4 digits.
Text fileSizeText(const ListItem& row);
// The shown name, blanks and the size text of a file row, the size at the row's right
// end and never cut off by the scroll bar.
Text sizedRowText(const char* shown, const ListItem& row);
// The name cut to FILE_NAME_SHOWN characters and the size text right-aligned in the row;
// imageRowText marks rows from an ANIM directory with a leading "*".
Text fileRowText(const ListItem& row);
Text imageRowText(const ListItem& row);

}  // namespace ui
