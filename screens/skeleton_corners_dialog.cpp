// The bound corners dialog: the polygon corners bound to the selected bone, listed in
// the borrowed item list, with the list's cursor buttons and a button that unbinds the
// corner of the current row.
#include <cstdio>

#include "config/messages.h"
#include "content/content_store.h"
#include "screens/definition_fields.h"
#include "screens/skeleton_controls.h"
#include "session/view_session.h"
#include "ui/event_step.h"
#include "ui/item_list.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace screens {
namespace {

constexpr int PANEL_X = 305, PANEL_Y = 106, PANEL_WIDTH = 210, PANEL_HEIGHT = 310, PANEL_TITLE = 897;
constexpr int LIST_X = 313, LIST_Y = 134, LIST_WIDTH = 194, LIST_HEIGHT = 244;
constexpr int BUTTON_ROW_Y = 391, CONFIRM_X = 483, UP_X = 313;
constexpr int UP_ID = 240, DOWN_ID = 241, PAGE_UP_ID = 242, PAGE_DOWN_ID = 243;
constexpr int UNBIND_ID = 244, CONFIRM_ID = 245, FIRST_DIALOG_ID = 240;
constexpr int CONFIRM_CAPTION = 1, CONFIRM_HINT = 3, UNBIND_CAPTION = 40, UNBIND_HINT = 898;
// A corner reference packs the polygon index from bit 16 up and the corner number in the low eight
// bits, so 0x00050002 is polygon 5, corner 2, listed as "5 B".
constexpr uint32_t POLYGON_SHIFT = 16;
constexpr uint32_t CORNER_BITS = 0xFF;
constexpr uint32_t FIRST_CORNER = 1, LAST_CORNER = 4;

struct CursorButton {
    int id, caption, hint;
    ui::KeyCode hotkey;
    ui::Action action;
    int x;
};

// Entry 0 starts the button row at a fixed x. The later entries carry a relative x of -8 and are
// added with y 0, so the order here is also the order on screen.
const CursorButton CURSOR_BUTTONS[] = {
    {UP_ID, 20, 21, ui::KEY_UP, ui::cursorUp, UP_X},
    {DOWN_ID, 18, 19, ui::KEY_DOWN, ui::cursorDown, -8},
    {PAGE_UP_ID, 24, 25, ui::KEY_PAGE_UP, ui::pageUp, -8},
    {PAGE_DOWN_ID, 22, 23, ui::KEY_PAGE_DOWN, ui::pageDown, -8},
};

bool closed = false;
bool unbound = false;

// The index is not checked here. Bones are numbered from 1, so bone 1 is record 0, and
// boundCornersDialog tests the range before anything calls this.
content::Bone& selectedBoneRecord() { return content::store.bones[view::session.selectedBone - 1]; }

// Polygon index, a blank and the corner letter; a corner number outside 1..4 (from a
// damaged file) shows "?".
void addCornerRow(uint32_t ref, int slot) {
    uint32_t corner = ref & CORNER_BITS;
    uint32_t polygon = ref >> POLYGON_SHIFT;
    char letter = corner >= FIRST_CORNER && corner <= LAST_CORNER ? static_cast<char>('A' + (corner - FIRST_CORNER)) : '?';
    char text[24];
    snprintf(text, sizeof text, "%u %c", polygon, letter);
    if (ui::ListItem* row = ui::appendListItem(text, static_cast<int>(polygon))) {
        row->info0 = static_cast<int32_t>(corner);
        // Empty reference slots get no row, so a row number is not a slot number: with references
        // in slots 0 and 3, row 1 must remember slot 3 for unbinding.
        row->info1 = slot;
    }
}

void listBoundCorners() {
    ui::ItemList& l = ui::itemList;
    l.listBuilder = nullptr;
    l.listSorted = false;
    l.rowColour = nullptr;
    l.listItemCount = 0;
    const content::Bone& b = selectedBoneRecord();
    for (int i = 0; i < content::BONE_VERTEX_REFS; i++)
        if (b.vertexRefs[i] != 0) addCornerRow(b.vertexRefs[i], i);
    l.listTop = 0;
    l.listCursor = 0;
    ui::setupList(LIST_X, LIST_Y, LIST_WIDTH, LIST_HEIGHT, nullptr, nullptr);
}

// Clears the reference in the bone record through the slot kept in info1, then takes the row out
// of the list by hand. The other references stay in their slots, so the slots remembered by the
// remaining rows stay valid.
void unbindCurrentCorner() {
    ui::ItemList& l = ui::itemList;
    int row = ui::currentRow();
    if (row < 0 || row >= l.listItemCount) return;
    int slot = l.listItems[row].info1;
    if (slot >= 0 && slot < content::BONE_VERTEX_REFS) selectedBoneRecord().vertexRefs[slot] = 0;
    for (int r = row; r + 1 < l.listItemCount; r++) l.listItems[r] = l.listItems[r + 1];
    l.listItemCount--;
    // Removing the last row leaves the cursor one past the end. With five rows and row 4 removed,
    // the count is 4 and the current row has to become 3: the cursor moves up, or, when it is
    // already on the first visible row, the list scrolls back by one.
    if (row == l.listItemCount && row > 0) {
        if (l.listCursor > 0) l.listCursor--;
        else l.listTop--;
    }
    unbound = true;
    ui::drawList();
}

void confirm() { closed = true; }

void addButtons() {
    ui::addAutoButton(CONFIRM_X, BUTTON_ROW_Y, config::msgText(CONFIRM_CAPTION), confirm, ui::KEY_ENTER, CONFIRM_ID,
                      CONFIRM_HINT, 0, MOUSE_ON);
    ui::addAutoButton(UP_X, BUTTON_ROW_Y, config::msgText(CURSOR_BUTTONS[0].caption), CURSOR_BUTTONS[0].action,
                      CURSOR_BUTTONS[0].hotkey, CURSOR_BUTTONS[0].id, CURSOR_BUTTONS[0].hint, 0, MOUSE_ON);
    for (int k = 1; k < 4; k++) {
        const CursorButton& b = CURSOR_BUTTONS[k];
        ui::addAutoButton(b.x, 0, config::msgText(b.caption), b.action, b.hotkey, b.id, b.hint, 0, MOUSE_ON);
    }
    ui::addAutoButton(-16, 0, config::msgText(UNBIND_CAPTION), unbindCurrentCorner, ui::KEY_DELETE, UNBIND_ID,
                      UNBIND_HINT, 0, MOUSE_ON);
}

}  // namespace

void boundCornersDialog() {
    int32_t bone = view::session.selectedBone;
    // The range test has to come first because selectedBoneRecord indexes with the bone number. A
    // parent word of 0 means that the bone does not exist.
    if (bone < 1 || bone > content::MAX_BONES || selectedBoneRecord().parent == 0) return;
    if (!ui::openPanel(PANEL_X, PANEL_Y, PANEL_WIDTH, PANEL_HEIGHT, PANEL_TITLE)) return;
    // Saved before listBoundCorners overwrites the rows of the screen below. A failed openPanel
    // returns earlier, when there is nothing to give back.
    ui::saveListState();
    listBoundCorners();
    addButtons();
    // Both flags keep their values from the previous run; a closed left true would end the loop
    // before its first step.
    closed = false;
    unbound = false;
    while (!closed) ui::modalStep();
    ui::removeWidgetRange(FIRST_DIALOG_ID);
    ui::closePanel();
    ui::restoreListState(true);
    if (unbound && view::session.skeletonSubMode == SUB_MODE_BONES) refreshSkeletonButtons();
}

}  // namespace screens
