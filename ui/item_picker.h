// The item picker: it borrows the item list to let the user pick one element of a given
// kind (a texture, a sound, a script entry, an object ...) for a screen that needs a
// reference. It is not modal: the caller opens it and returns, and pickerCallback runs
// later, when the user has picked a row.
#pragma once
#include <cstdint>

#include "ui/item_list.h"
#include "ui/widgets.h"

namespace ui {

// Kinds of the picker; each lists the rows of one mode's list.
constexpr int PICK_OBJECT = 1;
constexpr int PICK_SPRITE = 2;
constexpr int PICK_PARTICLE_SYSTEM = 3;
constexpr int PICK_POLYGON = 4;
constexpr int PICK_TEXTURE = 5;
constexpr int PICK_SOUND = 6;
constexpr int PICK_SCRIPT = 7;
constexpr int PICK_PARTICLE = 9;

extern int32_t pickerKind;      // set by the caller before openItemPicker
extern Action pickerCallback;   // run after a pick; none = nothing
extern bool pickerOpen;         // the picker has the item list; screens do not refresh
extern ListItem pickedItem;     // the row picked last
// Run before the script listing is built for the picker, so that it lists the whole code.
extern Action showWholeScriptHook;

// Opens the picker for pickerKind; a kind without rows opens nothing.
void openItemPicker();
// The actions of the picker's two buttons.
void pickItem();
void closeItemPicker();

// Counts the picker as closed without restoring anything (new content, tests).
void resetItemPicker();

}  // namespace ui
