// The definition record screen of mode 0: building its controls, showing the record
// and the lightmap mask name, and the actions that edit them. Every action works only
// while the item list's current row is the space's own row 0.
#include "screens/definition_screen.h"

#include <cstring>

#include "config/messages.h"
#include "content/content_store.h"
#include "content/name_checks.h"
#include "platform/input.h"
#include "screens/choice_panel.h"
#include "screens/definition_fields.h"
#include "screens/grid_dialog.h"
#include "ui/item_list.h"
#include "ui/item_picker.h"
#include "ui/names.h"
#include "ui/widgets.h"

namespace screens {
namespace {

// Edits the definition record and the lightmap name directly in content::store, without a separate
// saving step here. Building adds the widgets with template widths, then refreshDefinitionScreen
// fills in their captions from the record or shows them as empty. An action checks the current
// row, changes its part of the record and updates its own caption. The amount, the variant and the
// switches share packed words, so their edits must keep the neighbouring bits. Picking a sound
// takes two steps: pickSound opens the picker, and takePickedSound stores the result when the
// picker calls back.
constexpr int KEY_GROUP = 2;
constexpr const char* WIDE = "-OS*PTZWC";
constexpr const char* NUMBER = "-1024 ";
constexpr const char* SWITCH = "iooooooi";
// The choice button and the switches of groups B and C are sized for their captions in
// the caption font, so that each row fits the tool area.
constexpr const char* CHOICE_TEMPLATE = "-OS*PTZWC";
constexpr const char* GROUP_SWITCH = "-OS*PTZ";
constexpr int FIRST_ROW_X = 5, FIRST_ROW_Y = 353, ROW_GAP = -6, SWITCH_A_X = 150;

constexpr int SOUND_CAPTION = 342, SOUND_HINT = 560, CLEAR_CAPTION = 8, CLEAR_HINT = 561;
constexpr int AMOUNT_HINT = 562, VARIANT_HINT = 563, FIRST_VARIANT_MESSAGE = 564;
constexpr int CHOICE_HINT = 569, LIMIT_A_HINT = 570, LIMIT_B_HINT = 571;
constexpr int FIRST_SWITCH_C_HINT = 572, FIRST_SWITCH_B_HINT = 578, FIRST_SWITCH_A_HINT = 596;
constexpr int GRID_CAPTION = 603, GRID_HINT = 602, MASK_HINT = 698;
constexpr int SWITCH_OFF_MESSAGE = 584;  // switch k of groups B and C: 584 + 2k, on 585 + 2k
constexpr int SWITCH_A_OFF_MESSAGE = 555, SWITCH_A_ON_MESSAGE = 556;
constexpr ui::KeyCode KEY_CTRL_Z = 26, KEY_CTRL_U = 21;
constexpr uint32_t BYTE_MASK = 0xFF;

constexpr ui::KeyCode SWITCH_C_KEYS[SWITCHES_PER_GROUP] = {'R', 'F', 'V', 'T', 'G', 'B'};
constexpr ui::KeyCode SWITCH_B_KEYS[SWITCHES_PER_GROUP] = {'U', 'J', 'M', 'N', 'B', 'H'};
constexpr ui::KeyCode SWITCH_A_KEYS[SWITCHES_PER_GROUP] = {'I', 'O', 'P', 'J', 'K', 'L'};

// A group of six switches: the word it lives in, its first bit and its first button.
struct SwitchGroup {
    int firstId;
    // A pointer to the member, so the same code can read and flip switches in either packed word.
    int32_t content::DefinitionRecord::*word;
    int shift;
};

// Groups C and B share switchWord, in bits 16 to 21 and 0 to 5. Group A uses bits 16 to 21 of
// packedA, between the amount below and the variant in the top byte. buildDefinitionScreen picks
// the groups by index, so the order matters.
constexpr SwitchGroup SWITCH_GROUPS[] = {
    {FIRST_SWITCH_C_BUTTON, &content::DefinitionRecord::switchWord, SWITCHES_C_SHIFT},
    {FIRST_SWITCH_B_BUTTON, &content::DefinitionRecord::switchWord, SWITCHES_B_SHIFT},
    {FIRST_SWITCH_A_BUTTON, &content::DefinitionRecord::packedA, SWITCHES_A_SHIFT},
};

content::DefinitionRecord& record() { return content::store.definitionRecord; }

// The record is edited only from the space's own row.
bool onSpaceRow() {
    // The item count is tested before currentRow, so the row is not asked for when the list is
    // empty.
    return content::store.isSpaceFile && ui::itemList.listItemCount > 0 && ui::currentRow() == 0;
}

// The current widget's id, or -1 for a slot outside the registry, which toggleSwitch matches to no
// group.
int currentId() {
    int slot = ui::registry.currentWidget;
    return slot >= 0 && slot < ui::MAX_WIDGETS ? ui::registry.widgets[slot].id : -1;
}

// Shifts and masks work on the unsigned form, so a set top bit is not spread as a sign when
// shifting right.
uint32_t bits(int32_t word) { return static_cast<uint32_t>(word); }
// The variant is the top byte of packedA. For example, 0x02010040 holds variant 2, the first
// switch of group A set, and amount 64.
int32_t variant() { return static_cast<int32_t>((bits(record().packedA) >> VARIANT_SHIFT) & BYTE_MASK); }

bool switchSet(const SwitchGroup& g, int k) { return (bits(record().*g.word) >> (g.shift + k)) & 1; }

int switchCaption(const SwitchGroup& g, int k) {
    bool on = switchSet(g, k);
    if (g.firstId == FIRST_SWITCH_A_BUTTON) return on ? SWITCH_A_ON_MESSAGE : SWITCH_A_OFF_MESSAGE;
    // Groups B and C share these captions: the switch with k = 2 shows message 588 when off and
    // 589 when on, in either group.
    return SWITCH_OFF_MESSAGE + 2 * k + (on ? 1 : 0);
}

void showSwitch(const SwitchGroup& g, int k) {
    ui::setWidgetCaption(g.firstId + k, config::msgText(switchCaption(g, k)), 0);
}

void showSound() { ui::setWidgetCaption(DEFINITION_SOUND_LABEL, ui::soundName(record().sound).chars, 0); }
void showVariant() {
    // Variants 0 to 4 show messages 564 to 568. The byte can hold more than 4, and such a value
    // shows the missing-message text.
    ui::setWidgetCaption(DEFINITION_VARIANT_BUTTON, messageInRange(FIRST_VARIANT_MESSAGE, variant(), VARIANT_MAX), 0);
}
void showChoice() {
    ui::setWidgetCaption(DEFINITION_CHOICE_BUTTON,
                         messageInRange(FIRST_CHOICE_MESSAGE, record().choice, CHOICE_COUNT - 1), 0);
}

// The name's characters up to its first zero byte; all eight when none is zero.
void showMaskName() {
    // One byte longer than the stored name and zeroed, so a name that fills all eight bytes still
    // ends.
    char name[content::LIGHTMAP_NAME_BYTES + 1] = {};
    memcpy(name, content::store.lightmapName, content::LIGHTMAP_NAME_BYTES);
    ui::setWidgetCaption(DEFINITION_MASK_FIELD, name[0] ? name : ui::EMPTY_CAPTION, 0);
}

void showRecord() {
    const content::DefinitionRecord& r = record();
    showSound();
    // Shows all 16 bits of the amount. A stored value above 256 appears unchanged, since the limit
    // is applied when a number is typed.
    showNumber(DEFINITION_AMOUNT_FIELD, static_cast<int32_t>(bits(r.packedA) & AMOUNT_MASK));
    showVariant();
    showChoice();
    showNumber(DEFINITION_LIMIT_A_FIELD, r.limitA);
    showNumber(DEFINITION_LIMIT_B_FIELD, r.limitB);
    for (const SwitchGroup& g : SWITCH_GROUPS)
        for (int k = 0; k < SWITCHES_PER_GROUP; k++) showSwitch(g, k);
    showMaskName();
}

void showNoRecord() {
    showNothing(DEFINITION_SOUND_LABEL);
    showNothing(DEFINITION_VARIANT_BUTTON);
    showNothing(DEFINITION_CHOICE_BUTTON);
    // Relies on ids 157 to 176 being the switches, the grid button and the mask field. The grid
    // button is skipped because its caption is fixed at building and showRecord would not bring it
    // back.
    for (int id = FIRST_SWITCH_C_BUTTON; id <= DEFINITION_MASK_FIELD; id++)
        if (id != DEFINITION_GRID_BUTTON) showNothing(id);
    blankField(DEFINITION_AMOUNT_FIELD);
    blankField(DEFINITION_LIMIT_A_FIELD);
    blankField(DEFINITION_LIMIT_B_FIELD);
}

// --- actions -----------------------------------------------------------------------------

void takePickedSound() {
    // The row is checked again because this runs as the picker's callback, apart from the check in
    // pickSound.
    if (!onSpaceRow()) return;
    record().sound = ui::pickedItem.element;
    showSound();
}

void pickSound() {
    if (!onSpaceRow()) return;
    // The kind and the callback are set before the picker opens, so it starts with this screen's
    // request.
    ui::pickerKind = ui::PICK_SOUND;
    ui::pickerCallback = takePickedSound;
    ui::openItemPicker();
}

void clearSound() {
    if (!onSpaceRow()) return;
    record().sound = content::NO_SOUND;
    showSound();
}

// Runs a number field's edit; off the space row the field blanks.
bool fieldNumber(int32_t lo, int32_t hi, int32_t* value) {
    // A false result means that value was not written, and the callers then leave the record
    // alone.
    if (onSpaceRow()) return typedNumber(lo, hi, value);
    blankField(ui::CURRENT_WIDGET);
    return false;
}

void amountTyped() {
    int32_t v = 0;
    if (!fieldNumber(0, AMOUNT_MAX, &v)) return;
    // Replaces the low 16 bits and keeps the switches and the variant above them. Typing 300 is
    // clamped to 256, so 0x02010040 becomes 0x02010100.
    record().packedA = static_cast<int32_t>((bits(record().packedA) & ~AMOUNT_MASK) | static_cast<uint32_t>(v));
}

// Serves both limit fields, with the current widget's id deciding which one is stored. Numbers are
// clamped to 0 to 64.
void limitTyped() {
    int32_t v = 0;
    if (!fieldNumber(0, LIMIT_MAX, &v)) return;
    (currentId() == DEFINITION_LIMIT_A_FIELD ? record().limitA : record().limitB) = v;
}

void nextVariant() {
    if (!onSpaceRow()) return;
    int32_t v = variant();
    // Wraps from 4 to 0, and a stored value above 4 also goes to 0. The other three bytes are
    // kept, so 0x04010040 becomes 0x00010040.
    uint32_t next = v >= VARIANT_MAX ? 0 : static_cast<uint32_t>(v + 1);
    uint32_t kept = bits(record().packedA) & ~(BYTE_MASK << VARIANT_SHIFT);
    record().packedA = static_cast<int32_t>(kept | (next << VARIANT_SHIFT));
    showVariant();
}

void changeChoice() {
    if (!onSpaceRow()) return;
    int32_t& choice = record().choice;
    // A stored choice outside 0 to 25 has no neighbour to step to, so Shift starts it at 25 and a
    // plain press at 0. The same lines make the ends wrap: 0 steps back to 25, and 25 steps on to
    // 0.
    bool known = choice >= 0 && choice < CHOICE_COUNT;
    if (platform::ctrlDown()) {
        int32_t picked = chooseFromPanel();
        // A panel that could not open returns -1, and the old choice stays.
        if (picked >= 0) choice = picked;
    } else if (platform::shiftDown()) {
        choice = !known || choice == 0 ? CHOICE_COUNT - 1 : choice - 1;
    } else {
        choice = !known || choice == CHOICE_COUNT - 1 ? 0 : choice + 1;
    }
    showChoice();
}

void toggleSwitch() {
    if (!onSpaceRow()) return;
    int id = currentId();
    for (const SwitchGroup& g : SWITCH_GROUPS) {
        // The id's distance from the group's first button is the switch number. Id 165 gives 8 for
        // group C, which is skipped, then 2 for group B, so bit 2 of switchWord flips and the rest
        // of the word stays.
        int k = id - g.firstId;
        if (k < 0 || k >= SWITCHES_PER_GROUP) continue;
        record().*g.word = static_cast<int32_t>(bits(record().*g.word) ^ (1u << (g.shift + k)));
        showSwitch(g, k);
        return;
    }
}

void openGrid() {
    if (onSpaceRow()) gridDialog();
}

// The mask name becomes part of a file path: only letters, digits, "_" and "-" are
// taken, in upper case, at most eight of them.
void maskTyped() {
    if (!onSpaceRow()) {
        showNothing(ui::CURRENT_WIDGET);
        return;
    }
    ui::Text typed;
    int32_t number = 0;
    ui::getWidgetCaption(ui::CURRENT_WIDGET, &typed, &number);
    char kept[content::LIGHTMAP_NAME_BYTES + 1] = {};
    int n = 0;
    // The limit counts the characters kept, so a rejected one does not use up one of the eight
    // places.
    for (const char* c = typed.chars; *c && n < content::LIGHTMAP_NAME_BYTES; c++) {
        char u = (*c >= 'a' && *c <= 'z') ? static_cast<char>(*c - 'a' + 'A') : *c;
        if (content::isPathNameChar(u)) kept[n++] = u;
    }
    // Clearing the whole name first fills the rest with zeros, so a shorter name keeps no letters
    // of the previous one.
    memset(content::store.lightmapName, 0, content::LIGHTMAP_NAME_BYTES);
    memcpy(content::store.lightmapName, kept, static_cast<size_t>(n));
    // The field is rewritten only when the kept name differs from the typed text: "map" comes back
    // as "MAP", while "MAP" is left alone.
    if (strcmp(kept, typed.chars) != 0) ui::setWidgetCaption(ui::CURRENT_WIDGET, n ? kept : ui::EMPTY_CAPTION, 0);
}

// --- building ----------------------------------------------------------------------------

void addSwitchRow(const SwitchGroup& g, int firstX, int gap, const char* widthTemplate, int firstHint,
                  const ui::KeyCode* keys) {
    // The first button opens a new row at firstX, and the others follow it at the given gap. Ids
    // run on from firstId in step with k, which toggleSwitch and showSwitch depend on.
    for (int k = 0; k < SWITCHES_PER_GROUP; k++)
        addSizedButton(k == 0 ? firstX : gap, k == 0 ? ROW_GAP : 0, widthTemplate, toggleSwitch, keys[k],
                       g.firstId + k, firstHint + k);
}

// The first button has a fixed position and the others are placed by gaps after it, so the order
// of the calls is the order on the screen.
void buildFirstRow() {
    addSizedButton(FIRST_ROW_X, FIRST_ROW_Y, config::msgText(SOUND_CAPTION), pickSound, 'Z',
                   DEFINITION_SOUND_BUTTON, SOUND_HINT);
    addSizedLabel(-8, 0, WIDE, DEFINITION_SOUND_LABEL);
    addSizedButton(-8, 0, config::msgText(CLEAR_CAPTION), clearSound, KEY_CTRL_Z, DEFINITION_SOUND_CLEAR,
                   CLEAR_HINT);
    addSizedField(-16, 0, NUMBER, amountTyped, DEFINITION_AMOUNT_FIELD, AMOUNT_HINT);
    addSizedButton(-16, 0, WIDE, nextVariant, 'M', DEFINITION_VARIANT_BUTTON, VARIANT_HINT);
    addSizedButton(-16, 0, CHOICE_TEMPLATE, changeChoice, 'E', DEFINITION_CHOICE_BUTTON, CHOICE_HINT);
    addSizedField(-16, 0, NUMBER, limitTyped, DEFINITION_LIMIT_A_FIELD, LIMIT_A_HINT);
    addSizedField(-8, 0, NUMBER, limitTyped, DEFINITION_LIMIT_B_FIELD, LIMIT_B_HINT);
}

}  // namespace

void buildDefinitionScreen() {
    // The calls follow the layout: the grid button ends the row of group C, and the mask field
    // ends the row of group B. The refresh comes after the widgets are added because it finds them
    // by id to set their captions.
    buildFirstRow();
    addSwitchRow(SWITCH_GROUPS[0], FIRST_ROW_X, -8, GROUP_SWITCH, FIRST_SWITCH_C_HINT, SWITCH_C_KEYS);
    addSizedButton(-8, 0, config::msgText(GRID_CAPTION), openGrid, KEY_CTRL_U, DEFINITION_GRID_BUTTON, GRID_HINT);
    addSwitchRow(SWITCH_GROUPS[1], FIRST_ROW_X, -8, GROUP_SWITCH, FIRST_SWITCH_B_HINT, SWITCH_B_KEYS);
    addSizedField(-12, 0, NAME_TEMPLATE, maskTyped, DEFINITION_MASK_FIELD, MASK_HINT);
    addSwitchRow(SWITCH_GROUPS[2], SWITCH_A_X, -6, SWITCH, FIRST_SWITCH_A_HINT, SWITCH_A_KEYS);
    refreshDefinitionScreen();
    ui::applyKeyGroup(KEY_GROUP);
}

void refreshDefinitionScreen() {
    // While the picker is open the captions stay as they are; takePickedSound updates the sound
    // label by itself.
    if (ui::pickerOpen) return;
    if (onSpaceRow()) showRecord();
    else showNoRecord();
}

}  // namespace screens
