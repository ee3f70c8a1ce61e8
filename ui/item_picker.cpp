// The item picker: filling the item list with the rows of the picked kind, its two
// buttons, and giving the list back.
#include "ui/item_picker.h"

#include <cstdio>
#include <cstring>

#include "config/messages.h"
#include "ui/drawing.h"
#include "session/view_session.h"

namespace ui {

// Opening the picker saves the item list, refills it through the hooks of the mode belonging to
// pickerKind, suspends the other widgets and adds its own buttons, then returns to the caller. A
// pick copies the current row to pickedItem, closes the picker and runs pickerCallback; cancelling
// closes it without the callback. Closing puts back the list, the particle sub-selection and the
// widgets.
int32_t pickerKind = 0;
Action pickerCallback = nullptr;
bool pickerOpen = false;
ListItem pickedItem;
Action showWholeScriptHook = nullptr;

namespace {

constexpr int PICK_ID = 20, CANCEL_ID = 21;
constexpr int ROW_COUNTER_ID = 70;
constexpr int FIRST_INFO_LABEL_ID = 71, LAST_INFO_LABEL_ID = 73;
constexpr int FIRST_SCROLL_ID = 10, LAST_SCROLL_ID = 19;
constexpr int BUTTONS_LEFT = 652, BUTTONS_TOP = 351, BUTTONS_RIGHT = 776, BUTTONS_BOTTOM = 371;
constexpr int CANCEL_X = 716;
constexpr int BUTTON_WIDTH = 60, BUTTON_HEIGHT = 20;
constexpr int NO_MODE = -1;

// The mode whose list a picker kind shows, and the particle sub-selection it needs
// (-1 = leave it).
struct PickerKindRows {
    int mode;
    int particleSubSelect;
};

// Kinds 3 and 9 share mode 3 and differ only in the sub-selection, 0 or 1. Kind 8 has no rows.
PickerKindRows rowsOfKind(int kind) {
    switch (kind) {
        case PICK_OBJECT: return {1, -1};
        case PICK_SPRITE: return {2, -1};
        case PICK_PARTICLE_SYSTEM: return {3, 0};
        case PICK_POLYGON: return {4, -1};
        case PICK_TEXTURE: return {5, -1};
        case PICK_SOUND: return {6, -1};
        case PICK_SCRIPT: return {7, -1};
        case PICK_PARTICLE: return {3, 1};
        default: return {NO_MODE, -1};
    }
}

bool rememberedSubSelect = false;

void showRowCounter() {
    char counter[32];
    if (itemList.listItemCount == 0) snprintf(counter, sizeof counter, "0 / 0");
    else snprintf(counter, sizeof counter, "1 / %d", itemList.listItemCount);
    setWidgetCaption(ROW_COUNTER_ID, counter, 0);
    for (int id = FIRST_INFO_LABEL_ID; id <= LAST_INFO_LABEL_ID; id++) setWidgetCaption(id, " ", 0);
}

// The item list's scroll buttons stay usable while the rest of the screen is suspended.
void keepScrollButtons() {
    for (int slot = 0; slot < registry.widgetCount; slot++) {
        Widget& w = registry.widgets[slot];
        if (widgetSuspended(w) && w.id >= FIRST_SCROLL_ID && w.id <= LAST_SCROLL_ID) w.inUse = 1;
    }
}

void clearButtonPlace() { clearRect(BUTTONS_LEFT, BUTTONS_TOP, BUTTONS_RIGHT, BUTTONS_BOTTOM, COLOUR_PANEL); }

}  // namespace

void resetItemPicker() {
    pickerOpen = false;
    pickerCallback = nullptr;
    pickerKind = 0;
    memset(&pickedItem, 0, sizeof pickedItem);
}

void openItemPicker() {
    PickerKindRows rows = rowsOfKind(pickerKind);
    // Leaves before anything is saved or changed, so the list stays with its owner.
    if (rows.mode == NO_MODE) return;
    view::ViewSession& s = view::session;
    saveListState();
    rememberedSubSelect = s.particleSubSelect;
    // Has to be set before the list builder runs, as do the whole-script hook's effects.
    if (rows.particleSubSelect >= 0) s.particleSubSelect = rows.particleSubSelect != 0;
    if (pickerKind == PICK_SCRIPT && showWholeScriptHook) showWholeScriptHook();
    const ModeListHooks& hooks = modeListHooks[rows.mode];
    // A mode without a builder thus shows an empty list instead of the borrowed rows.
    itemList.listItemCount = 0;
    if (hooks.listBuilder) hooks.listBuilder();
    itemList.rowColour = hooks.rowColour;
    showRowCounter();
    // Set before setupList, whose drawing runs the list-changed hook.
    pickerOpen = true;
    if (itemList.listSorted) sortList();
    itemList.listTop = 0;
    itemList.listCursor = 0;
    setupList(MAIN_LIST_X, MAIN_LIST_Y, MAIN_LIST_WIDTH, MAIN_LIST_HEIGHT, hooks.rowText,
              hooks.listChanged);
    // The order matters: keepScrollButtons looks for suspended widgets, and the picker's own
    // buttons are added afterwards so that they are not suspended too.
    suspendWidgets();
    keepScrollButtons();
    clearButtonPlace();
    // An empty list gets no pick button, only the cancel button.
    if (itemList.listItemCount > 0)
        addWidget(BUTTONS_LEFT, BUTTONS_TOP, BUTTON_WIDTH, BUTTON_HEIGHT, config::msgText(60), 0,
                  pickItem, KEY_ENTER, PICK_ID, 0, 0, 61, 0, 0, 1);
    addWidget(CANCEL_X, BUTTONS_TOP, BUTTON_WIDTH, BUTTON_HEIGHT, config::msgText(62), 0,
              closeItemPicker, KEY_ESC, CANCEL_ID, 0, 0, 63, 0, 0, 1);
    clearStatusLine();
}

void closeItemPicker() {
    if (!pickerOpen) return;
    pickerOpen = false;
    // Goes back before restoreListState, which may run the mode's list builder.
    view::session.particleSubSelect = rememberedSubSelect;
    restoreListState(true);
    removeWidget(findWidgetById(PICK_ID));
    removeWidget(findWidgetById(CANCEL_ID));
    resumeWidgets();
    clearButtonPlace();
    markAllWidgetsForRedraw();
    // restoreListState has already run this hook while the widgets were suspended; it runs again
    // now that they are back.
    if (itemList.listChanged) itemList.listChanged();
}

void pickItem() {
    if (!pickerOpen) return;
    int row = currentRow();
    // Copied before closing, because closing replaces the rows.
    if (row >= 0 && row < itemList.listItemCount) pickedItem = itemList.listItems[row];
    closeItemPicker();
    // Runs last, when the list is back with its owner, so the callback may open the picker again.
    if (pickerCallback) pickerCallback();
}

}  // namespace ui
