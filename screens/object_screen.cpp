// The object screen of mode 1: building its controls, showing the current object and
// the actions that edit it.
#include "screens/object_screen.h"

#include <cstdio>

#include "config/messages.h"
#include "content/content_store.h"
#include "screens/definition_fields.h"
#include "screens/skeleton_controls.h"
#include "script/script_link.h"
#include "session/view_session.h"
#include "ui/item_list.h"
#include "ui/item_picker.h"
#include "ui/key_codes.h"
#include "ui/names.h"
#include "ui/widgets.h"

namespace screens {
namespace {

// Ties the widgets of the object screen to one record of the content store. Each typing, switch,
// picker or script action looks the record up afresh through editedObjectIndex, changes it
// directly and then updates the affected widgets, so no copy of the object is kept between events.
// Building adds the controls row by row and then calls the refresh, which shows either the
// object's values or blanks. The kind of file decides which controls exist and which bits can be
// edited, and nameTypedRow keeps a refresh from overwriting a name that is being typed.
constexpr int KEY_GROUP = 1;
constexpr int MODE_OBJECTS = 1;
constexpr const char* WIDE = "-OS*PTZWC";
constexpr const char* NUMBER = "-1024 ";
// Narrower than the definition screen's switches, so that a row of four fits the tool
// area in the caption font.
constexpr const char* SWITCH = "iooooi";
constexpr int FIRST_ROW_Y = 353, NAME_X = 5, TYPE_X = 100, ROW_X = 5, ROW_GAP = -3;

constexpr int32_t TYPE_BYTE = 0xFF;
constexpr int32_t SPACE_TYPE_MAX = 127, OBJECT_FILE_TYPE_MAX = 255;
constexpr int32_t FIRST_OBJECT_FILE_TYPE = 128;  // lower types lose param's high half
// Both limits fit in 16 bits, so a typed half cannot spill into the other half of param.
constexpr int32_t PARAM_HALF_MAX = 256, PARAM48_MAX = 65535;
constexpr uint32_t LOW_HALF = 0xFFFF;
constexpr int HIGH_SHIFT = 16;
constexpr int32_t NO_TEXTURE = -1;

constexpr int TEXTURE_CAPTION = 340, TEXTURE_HINT = 341, CLEAR_CAPTION = 8;
constexpr int TEXTURE_CLEAR_HINT = 344, SOUND_CAPTION = 342, SOUND_HINT = 343;
constexpr int SOUND_CLEAR_HINT = 345, SCRIPT_CAPTION = 631, SCRIPT_HINT = 650;
constexpr int NAME_HINT = 346, TYPE_HINT = 350, PARAM48_HINT = 347;
constexpr int PARAM_LOW_HINT = 348, PARAM_HIGH_HINT = 349, VALUE_HINT = 366;
constexpr ui::KeyCode KEY_CTRL_Z = 26, KEY_ALT_Z = ui::extendedKey(44);

// A switch on one bit of `type`: its caption is clearMessage, or the next message when set.
struct TypeSwitch {
    int id, x;
    // Counted from 0. The bits used lie above the low byte, which holds the type number, so
    // switches and type field never change each other's part.
    int bit;
    int clearMessage, hint;
    ui::KeyCode hotkey;
};

// The order decides the placement: the first row takes the entries below FIRST_ROW_SWITCHES, the
// second row the entry at that index. A new entry has to respect this split.
constexpr TypeSwitch TYPE_SWITCHES[] = {
    {OBJECT_SWITCH_O, -24, 8, 351, 359, 'O'},  {OBJECT_SWITCH_F, -8, 9, 353, 360, 'F'},
    {OBJECT_SWITCH_K, -8, 10, 355, 361, 'K'},  {OBJECT_SWITCH_M, -8, 15, 357, 362, 'M'},
    {OBJECT_SWITCH_P, -24, 11, 363, 365, 'P'},
};
constexpr int FIRST_ROW_SWITCHES = 4;  // the P switch sits on the second row

// The row whose name the user is typing in field 150; -1 = none.
int nameTypedRow = -1;

content::ContentStore& store() { return content::store; }

// Null means that there is nothing to edit, and each action has to test for it. The pointer leads
// into the store itself, so writing through it is the edit.
content::ObjectRecord* editedObject() {
    int32_t i = editedObjectIndex();
    return i < 0 ? nullptr : &store().objects[i];
}

// Tells which widget's action is running, so that several buttons can share one action. The -1 for
// a slot out of range matches no entry of TYPE_SWITCHES.
int currentId() {
    int slot = ui::registry.currentWidget;
    return slot >= 0 && slot < ui::MAX_WIDGETS ? ui::registry.widgets[slot].id : -1;
}

const TypeSwitch* switchOf(int id) {
    for (const TypeSwitch& s : TYPE_SWITCHES)
        if (s.id == id) return &s;
    return nullptr;
}

// A space file's load clears bit 10 of every object's type.
bool switchKept(const TypeSwitch& s) { return !(store().isSpaceFile && s.id == OBJECT_SWITCH_K); }

// Saves and loads clear the high half of param below the object-file types.
bool highHalfKept(const content::ObjectRecord& o) { return (o.type & TYPE_BYTE) >= FIRST_OBJECT_FILE_TYPE; }

int32_t typeMax() { return store().isSpaceFile ? SPACE_TYPE_MAX : OBJECT_FILE_TYPE_MAX; }

void showSwitch(const TypeSwitch& s, const content::ObjectRecord& o) {
    if (!switchKept(s)) {
        showNothing(s.id);
        return;
    }
    // With type 0x105 bit 8 is set, so the O switch shows message 352; with 0x005 it shows 351.
    bool set = (o.type >> s.bit) & 1;
    ui::setWidgetCaption(s.id, config::msgText(s.clearMessage + (set ? 1 : 0)), 0);
}

void showHighHalf(const content::ObjectRecord& o) {
    bool kept = highHalfKept(o);
    setControlEnabled(OBJECT_PARAM_HIGH_FIELD, kept);
    // The shift is done unsigned so that a negative param brings no sign bits along: -1 shows
    // 65535, and 0x01000100 shows 256.
    if (kept) showNumber(OBJECT_PARAM_HIGH_FIELD, static_cast<int32_t>(static_cast<uint32_t>(o.param) >> HIGH_SHIFT));
    else showNothing(OBJECT_PARAM_HIGH_FIELD);
}

// True while the name field is the hovered widget and the current row is still the one typed in.
// Moving to another row ends it, so that the other object's name appears.
bool typingName() {
    int slot = ui::findWidgetById(OBJECT_NAME_FIELD);
    return slot >= 0 && ui::registry.hoveredWidget == slot && nameTypedRow == ui::currentRow();
}

void showObject(const content::ObjectRecord& o) {
    // Rewriting the caption here would disturb the typing, for instance by putting the default
    // name into a field the user has just emptied.
    if (!typingName()) {
        char name[content::NAME_LENGTH + 1];
        content::nameText(o.name, name);
        // A record without a name gets the placeholder caption instead of an empty string.
        ui::setWidgetCaption(OBJECT_NAME_FIELD, name[0] ? name : ui::EMPTY_CAPTION, 0);
    }
    showNumber(OBJECT_TYPE_FIELD, o.type & TYPE_BYTE);
    showNumber(OBJECT_PARAM48_FIELD, o.param48);
    showNumber(OBJECT_PARAM_LOW_FIELD, static_cast<int32_t>(static_cast<uint32_t>(o.param) & LOW_HALF));
    showHighHalf(o);
    for (const TypeSwitch& s : TYPE_SWITCHES) showSwitch(s, o);
    showNumber(OBJECT_VALUE_FIELD, o.value);
    ui::setWidgetCaption(OBJECT_TEXTURE_LABEL, ui::textureName(o.param60).chars, 0);
    ui::setWidgetCaption(OBJECT_SOUND_LABEL, ui::soundName(o.soundIndex).chars, 0);
    ui::setWidgetHighlight(OBJECT_SCRIPT_BUTTON, o.script != content::NO_SCRIPT);
}

void showNoObject() {
    showNothing(OBJECT_NAME_FIELD);
    for (const TypeSwitch& s : TYPE_SWITCHES) showNothing(s.id);
    showNothing(OBJECT_TEXTURE_LABEL);
    showNothing(OBJECT_SOUND_LABEL);
    // Relies on the ids from the type field to the high param field being consecutive, 155 to 158.
    // A new id placed between them would be blanked too.
    for (int id = OBJECT_TYPE_FIELD; id <= OBJECT_PARAM_HIGH_FIELD; id++) blankField(id);
    blankField(OBJECT_VALUE_FIELD);
    ui::setWidgetHighlight(OBJECT_SCRIPT_BUTTON, false);
}

// --- actions -----------------------------------------------------------------------------

// The list rows show the object names, so they follow a typed name at once. The rows
// keep their order and the current row stays, so the list-changed hook, which redraws
// both views, is left out: typing stays as quick as in any other field.
void showNamesInList() {
    ui::ItemList& l = ui::itemList;
    if (!l.listBuilder) return;
    l.listBuilder();
    ui::Action changed = l.listChanged;
    // The hook is off only while the list is drawn and must be put back on every path; an early
    // return between the two assignments would lose it for good.
    l.listChanged = nullptr;
    ui::drawList();
    l.listChanged = changed;
}

// Stores the name on every edit. The row is remembered before the list is redrawn, so from then on
// a refresh leaves the field as typed.
void nameTyped() {
    int32_t index = editedObjectIndex();
    if (index < 0) {
        showNothing(ui::CURRENT_WIDGET);
        return;
    }
    ui::Text text;
    int32_t number = 0;
    ui::getWidgetCaption(ui::CURRENT_WIDGET, &text, &number);
    // An emptied field still stores a name: object 3 becomes OBJ3, while the field itself stays
    // empty.
    if (text.chars[0] == '\0') snprintf(text.chars, sizeof text.chars, "OBJ%d", index);
    content::setName(store().objects[index].name, text.chars);
    nameTypedRow = ui::currentRow();
    showNamesInList();
}

// Runs the number field's edit on the current object; without one the field blanks.
template <typename Store>
void numberTyped(int32_t lo, int32_t hi, Store storeValue) {
    content::ObjectRecord* o = editedObject();
    if (!o) {
        blankField(ui::CURRENT_WIDGET);
        return;
    }
    int32_t v = 0;
    // The record is written only when typedNumber reports a value, so otherwise the old one stays.
    if (typedNumber(lo, hi, &v)) storeValue(*o, v);
}

void typeTyped() {
    numberTyped(1, typeMax(), [](content::ObjectRecord& o, int32_t v) {
        // Replaces only the low byte. Typing 130 over type 0x0905 gives 0x0982, with the switch
        // bits 8 and 11 still set.
        o.type = (o.type & ~TYPE_BYTE) | v;
        // Crossing 128 changes whether the high half of param is kept, so its field has to be
        // enabled or blanked at once.
        showHighHalf(o);
    });
}

void param48Typed() {
    numberTyped(0, PARAM48_MAX, [](content::ObjectRecord& o, int32_t v) { o.param48 = v; });
}

void paramLowTyped() {
    numberTyped(0, PARAM_HALF_MAX, [](content::ObjectRecord& o, int32_t v) {
        // Typing 5 over 0x01000100 gives 0x01000005; the high half is untouched.
        o.param = static_cast<int32_t>((static_cast<uint32_t>(o.param) & ~LOW_HALF) | static_cast<uint32_t>(v));
    });
}

void paramHighTyped() {
    content::ObjectRecord* o = editedObject();
    // Below type 128 the high half would be lost on saving, so the edit is refused before a number
    // is read.
    if (o && !highHalfKept(*o)) {
        showNothing(ui::CURRENT_WIDGET);
        return;
    }
    numberTyped(0, PARAM_HALF_MAX, [](content::ObjectRecord& r, int32_t v) {
        // Typing 2 over 0x00000100 gives 0x00020100. The shift is unsigned to stay clear of the
        // sign bit.
        r.param = static_cast<int32_t>((static_cast<uint32_t>(r.param) & LOW_HALF) | (static_cast<uint32_t>(v) << HIGH_SHIFT));
    });
}

void valueTyped() {
    numberTyped(-OBJECT_VALUE_LIMIT, OBJECT_VALUE_LIMIT, [](content::ObjectRecord& o, int32_t v) { o.value = v; });
}

// Shared by all type switches; the current widget's id selects the table entry. A switch that the
// file would not keep does nothing.
void toggleTypeSwitch() {
    const TypeSwitch* s = switchOf(currentId());
    content::ObjectRecord* o = editedObject();
    if (!s || !o || !switchKept(*s)) return;
    // Exclusive or flips the one bit and leaves the type number and the other switches alone:
    // 0x005 becomes 0x105 for bit 8, and a second press restores it.
    o->type ^= 1 << s->bit;
    showSwitch(*s, *o);
}

// Runs as the picker's callback. The object is looked up again here, not handed over from the
// press that opened the picker, so the pick goes to the current row's object or is dropped when
// there is none.
void takePickedTexture() {
    content::ObjectRecord* o = editedObject();
    if (!o) return;
    o->param60 = ui::pickedItem.element;
    ui::setWidgetCaption(OBJECT_TEXTURE_LABEL, ui::textureName(o->param60).chars, 0);
}

void takePickedSound() {
    content::ObjectRecord* o = editedObject();
    if (!o) return;
    o->soundIndex = ui::pickedItem.element;
    ui::setWidgetCaption(OBJECT_SOUND_LABEL, ui::soundName(o->soundIndex).chars, 0);
}

// Kind and callback are set before the picker opens. Without an object it does not open, as the
// pick would have nowhere to go.
void openPicker(int kind, ui::Action callback) {
    if (!editedObject()) return;
    ui::pickerKind = kind;
    ui::pickerCallback = callback;
    ui::openItemPicker();
}

void pickTexture() { openPicker(ui::PICK_TEXTURE, takePickedTexture); }
void pickSound() { openPicker(ui::PICK_SOUND, takePickedSound); }

void clearTexture() {
    content::ObjectRecord* o = editedObject();
    if (!o) return;
    o->param60 = NO_TEXTURE;
    ui::setWidgetCaption(OBJECT_TEXTURE_LABEL, ui::textureName(NO_TEXTURE).chars, 0);
}

void clearSound() {
    content::ObjectRecord* o = editedObject();
    if (!o) return;
    o->soundIndex = content::NO_SOUND;
    ui::setWidgetCaption(OBJECT_SOUND_LABEL, ui::soundName(content::NO_SOUND).chars, 0);
}

void linkScript() {
    int32_t index = editedObjectIndex();
    if (index < 0) return;
    script::scriptLinkAction(script::LINK_OBJECT, index);
    // The mode and the index are compared again after the script action, because the highlight may
    // only be set while this screen still shows the same object.
    if (view::session.currentMode == MODE_OBJECTS && editedObjectIndex() == index)
        ui::setWidgetHighlight(OBJECT_SCRIPT_BUTTON, store().objects[index].script != content::NO_SCRIPT);
}

// --- building ----------------------------------------------------------------------------

void addSwitch(const TypeSwitch& s) {
    // A switch that a space file does not keep is still added, so the row looks the same, but it
    // is disabled and has no hotkey.
    bool kept = switchKept(s);
    addSizedButton(s.x, 0, SWITCH, toggleTypeSwitch, kept ? s.hotkey : 0, s.id, s.hint);
    setControlEnabled(s.id, kept);
}

void buildFirstRow() {
    // The name field of a space file holds eight wide letters and pushes the row right.
    if (store().isSpaceFile) {
        addSizedField(NAME_X, FIRST_ROW_Y, NAME_TEMPLATE, nameTyped, OBJECT_NAME_FIELD, NAME_HINT);
        addSizedField(-8, 0, NUMBER, typeTyped, OBJECT_TYPE_FIELD, TYPE_HINT);
    } else {
        // An object file gets no name field here, so the type field starts the row at its own
        // fixed position.
        addSizedField(TYPE_X, FIRST_ROW_Y, NUMBER, typeTyped, OBJECT_TYPE_FIELD, TYPE_HINT);
    }
    addSizedField(-16, 0, WIDE, param48Typed, OBJECT_PARAM48_FIELD, PARAM48_HINT);
    addSizedField(-16, 0, NUMBER, paramLowTyped, OBJECT_PARAM_LOW_FIELD, PARAM_LOW_HINT);
    addSizedField(-8, 0, NUMBER, paramHighTyped, OBJECT_PARAM_HIGH_FIELD, PARAM_HIGH_HINT);
    for (int k = 0; k < FIRST_ROW_SWITCHES; k++) addSwitch(TYPE_SWITCHES[k]);
}

void buildSecondRow() {
    addSizedButton(ROW_X, ROW_GAP, config::msgText(TEXTURE_CAPTION), pickTexture, ui::KEY_TAB,
                   OBJECT_TEXTURE_BUTTON, TEXTURE_HINT);
    addSizedLabel(-8, 0, WIDE, OBJECT_TEXTURE_LABEL);
    addSizedButton(-8, 0, config::msgText(CLEAR_CAPTION), clearTexture, 'I', OBJECT_TEXTURE_CLEAR,
                   TEXTURE_CLEAR_HINT);
    addSizedButton(-20, 0, config::msgText(SOUND_CAPTION), pickSound, KEY_CTRL_Z, OBJECT_SOUND_BUTTON,
                   SOUND_HINT);
    addSizedLabel(-8, 0, WIDE, OBJECT_SOUND_LABEL);
    addSizedButton(-8, 0, config::msgText(CLEAR_CAPTION), clearSound, KEY_ALT_Z, OBJECT_SOUND_CLEAR,
                   SOUND_CLEAR_HINT);
    addSizedField(-12, 0, NUMBER, valueTyped, OBJECT_VALUE_FIELD, VALUE_HINT);
    addSwitch(TYPE_SWITCHES[FIRST_ROW_SWITCHES]);
    addSizedButton(-16, 0, config::msgText(SCRIPT_CAPTION), linkScript, '*', OBJECT_SCRIPT_BUTTON,
                   SCRIPT_HINT);
}

}  // namespace

// Every edit on this screen goes through this check. The row is tested against both the item count
// and the array size before the list is read.
int32_t editedObjectIndex() {
    const content::ContentStore& s = store();
    int row = ui::currentRow();
    if (row < 0 || row >= ui::itemList.listItemCount || row >= ui::MAX_LIST_ITEMS) return -1;
    // In a space file the list elements are one higher than the record index: element 1 is record
    // 0, and element 0 gives -1, the space row. An object file uses record 0 whatever the row
    // holds.
    int32_t index = s.isSpaceFile ? ui::itemList.listItems[row].element - 1 : 0;
    if (index < 0 || index >= content::MAX_OBJECTS || !s.objects[index].inUse) return -1;
    return index;
}

void buildObjectScreen() {
    // Forgets the row typed in earlier, so that the first refresh fills in the name even if the
    // name field is hovered.
    nameTypedRow = -1;
    buildFirstRow();
    buildSecondRow();
    if (!store().isSpaceFile) buildSkeletonControls();
    // The refresh sets captions, highlights and enabling by widget id, so it has to come after the
    // controls were added.
    refreshObjectScreen();
    ui::applyKeyGroup(KEY_GROUP);
}

void refreshObjectScreen() {
    // Nothing is redrawn while the picker is open; the take functions update their own label after
    // a pick.
    if (ui::pickerOpen) return;
    if (const content::ObjectRecord* o = editedObject()) showObject(*o);
    else showNoObject();
    if (!store().isSpaceFile) refreshSkeletonControls();
}

}  // namespace screens
