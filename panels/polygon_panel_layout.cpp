// The polygon panel's layout (its controls in creation order, with their captions, hints
// and hotkeys) and its refresh from the current polygon.
#include "panels/polygon_panel.h"

#include "config/messages.h"
#include "content/content_store.h"
#include "panels/import_dialogs.h"
#include "panels/polygon_actions.h"
#include "panels/polygon_panel_ids.h"
#include "panels/polygon_panel_support.h"
#include "ui/item_picker.h"
#include "ui/key_codes.h"
#include "ui/names.h"
#include "ui/widgets.h"

namespace panels {

// Written by refreshPolygonPanel and read by showCorrectedOffsets to tell whether a correction
// concerns the polygon on screen. While a picker is open the refresh returns early, so this keeps
// its earlier value even if the list row has moved.
int32_t shownPolygon = SPARE_POLYGON;

namespace {

using ui::extendedKey;

constexpr int POLYGON_KEY_GROUP = 4;
// Marks an unused message column. sizingCaption tests only otherCaption for it, so a row without a
// sizing template must carry a real message in `caption`.
constexpr int NO_MESSAGE = -1;

// Ctrl + a letter reads as the letter's place in the alphabet.
constexpr ui::KeyCode ctrlKey(char letter) { return letter - 'A' + 1; }

// PC keyboard scan codes of the letters and the digit that Alt hotkeys use.
constexpr int SCAN_A = 30, SCAN_S = 31, SCAN_F = 33, SCAN_G = 34, SCAN_K = 37, SCAN_L = 38;
constexpr int SCAN_Z = 44, SCAN_B = 48, SCAN_M = 50, SCAN_ALT_ZERO = 129;

// Selects the ui call in addControl, and with it which columns of a row count: a button uses the
// hotkey, a field ignores it, and a label ignores hotkey, hint and action.
enum class Kind { Button, Field, Label };

// One control. The caption is a sizing template, or message `caption`. A switch shows
// one of two messages and is sized by the wider of `caption` and `otherCaption`, so
// that both fit whatever the message file holds.
struct Control {
    // Also the key by which the refresh sets captions and by which toggleSwitch finds the bit to
    // flip, so it must be the same id in both tables.
    int id;
    Kind kind;
    int x, y;
    // Takes precedence over the messages when not null. For the rotation button it only reserves
    // width: the button is created with "-1024" and the refresh then shows a number from 0 to 3.
    const char* sizingTemplate;
    int caption;
    // NO_MESSAGE for a control with a single caption. For a switch it must be the second message
    // the switch can show, or the longer text may not fit.
    int otherCaption;
    int hint;
    // Reaches the ui only for buttons; the field and label rows hold 0.
    ui::KeyCode hotkey;
    ui::Action action;
};

constexpr const char* NUMBER = "-1024";
constexpr const char* LETTER = "W";
constexpr const char* WIDE_NUMBER = "iooooooi";

// Rows are created from top to bottom. Several share one action: toggleSwitch serves every
// two-state bit and recognises the pressed button by its id. A new row with that action therefore
// also needs a row in SWITCHES with the same id and the same two messages; without one a press
// does nothing.
constexpr Control CONTROLS[] = {
    {PLACE_CORNERS_BUTTON, Kind::Button, 5, 353, nullptr, 430, NO_MESSAGE, 471, 'B', placeCorners},
    {CORNER_EDITOR_BUTTON, Kind::Button, -4, 0, "XYZ", NO_MESSAGE, NO_MESSAGE, 512, '+', editCornerCoordinates},
    {SHAPE_BANK_2_BUTTON, Kind::Button, -8, 0, nullptr, 431, NO_MESSAGE, 472, ctrlKey('D'), runShapeBank2},
    {SHAPE_BANK_3_BUTTON, Kind::Button, -8, 0, nullptr, 432, NO_MESSAGE, 473, ctrlKey('T'), runShapeBank3},
    {MODEL_IMPORT_BUTTON, Kind::Button, -8, 0, nullptr, 433, NO_MESSAGE, 474, extendedKey(SCAN_ALT_ZERO), choose3dsModel},
    {TEXTURE_BUTTON, Kind::Button, -12, 0, nullptr, 434, NO_MESSAGE, 475, 'T', pickTexture},
    {TEXTURE_LABEL, Kind::Label, -6, 0, "-OS*PTZWC", NO_MESSAGE, NO_MESSAGE, ui::NO_HINT, 0, nullptr},
    {REGION_PICKER_BUTTON, Kind::Button, -10, 0, nullptr, 435, NO_MESSAGE, 476, ctrlKey('F'), pickOffsetRegion},
    {U_OFFSET_FIELD, Kind::Field, -6, 0, NUMBER, NO_MESSAGE, NO_MESSAGE, 477, 0, numberFieldAction},
    {V_OFFSET_FIELD, Kind::Field, -6, 0, NUMBER, NO_MESSAGE, NO_MESSAGE, 478, 0, numberFieldAction},
    {TEXTURE_SCALE_FIELD, Kind::Field, 5, -3, NUMBER, NO_MESSAGE, NO_MESSAGE, 479, 0, numberFieldAction},
    {SHADING_FIELD, Kind::Field, -8, 0, NUMBER, NO_MESSAGE, NO_MESSAGE, 480, 0, numberFieldAction},
    {ROTATION_BUTTON, Kind::Button, -8, 0, NUMBER, NO_MESSAGE, NO_MESSAGE, 481, extendedKey(SCAN_Z), rotateTexture},
    {MIRROR_U_BUTTON, Kind::Button, -10, 0, LETTER, NO_MESSAGE, NO_MESSAGE, 482, ctrlKey('X'), toggleSwitch},
    {MIRROR_V_BUTTON, Kind::Button, -6, 0, LETTER, NO_MESSAGE, NO_MESSAGE, 483, ctrlKey('Y'), toggleSwitch},
    {CORNER_SCOPE_BUTTON, Kind::Button, -10, 0, LETTER, NO_MESSAGE, NO_MESSAGE, 484, 'M', cycleCornerSelection},
    {OWNER_BUTTON, Kind::Button, -8, 0, nullptr, 126, NO_MESSAGE, 486, extendedKey(SCAN_B), assignToCurrentObject},
    {WELD_BUTTON, Kind::Button, -10, 0, nullptr, 442, NO_MESSAGE, 487, extendedKey(SCAN_F), weldCorners},
    {LINKS_BUTTON, Kind::Button, -8, 0, nullptr, 441, NO_MESSAGE, 488, extendedKey(SCAN_A), applyCornerLinks},
    {TILED_BUTTON, Kind::Button, -10, 0, nullptr, 455, 456, 489, extendedKey(SCAN_M), toggleSwitch},
    {SCRIPT_BUTTON, Kind::Button, -16, 0, nullptr, 653, NO_MESSAGE, 652, '-', linkScript},
    {BONE_BUTTON, Kind::Button, -8, 0, nullptr, 895, NO_MESSAGE, 896, '*', attachCornersToBone},
    {LINE_COLOUR_BUTTON, Kind::Button, 5, -3, nullptr, 436, NO_MESSAGE, 490, 'C', pickLineColour},
    {FILL_COLOUR_BUTTON, Kind::Button, -6, 0, nullptr, 437, NO_MESSAGE, 491, 'V', pickFillColour},
    {FILL_STYLE_BUTTON, Kind::Button, -6, 0, nullptr, 438, NO_MESSAGE, 492, 'F', pickFillStyle},
    {COLOURS_TO_GROUP_BUTTON, Kind::Button, -8, 0, nullptr, 440, NO_MESSAGE, 493, extendedKey(SCAN_S), copyColoursToGroup},
    {DRAWABLE_BUTTON, Kind::Button, -10, 0, nullptr, 453, 454, 494, ctrlKey('K'), toggleSwitch},
    {DRAWABLE_TO_GROUP_BUTTON, Kind::Button, -6, 0, nullptr, 439, NO_MESSAGE, 495, extendedKey(SCAN_K), copyDrawableToGroup},
    {GROUP_FIELD, Kind::Field, -12, 0, NUMBER, NO_MESSAGE, NO_MESSAGE, 485, 0, numberFieldAction},
    {GROUP_SCOPE_BUTTON, Kind::Button, -6, 0, nullptr, 465, 466, 496, extendedKey(SCAN_G), toggleGroupScope},
    {WAD_IMPORT_BUTTON, Kind::Button, -6, 0, nullptr, 700, NO_MESSAGE, 701, extendedKey(SCAN_L), chooseWadMap},
    {TRANSPARENT_BUTTON, Kind::Button, 5, -3, nullptr, 467, 468, 497, 'P', toggleSwitch},
    {FIRST_DRAW_FLAG_BUTTON, Kind::Button, -8, 0, nullptr, 443, 444, 498, 'I', toggleSwitch},
    {FIRST_DRAW_FLAG_BUTTON + 1, Kind::Button, -8, 0, nullptr, 445, 446, 499, 'K', toggleSwitch},
    {FIRST_DRAW_FLAG_BUTTON + 2, Kind::Button, -8, 0, nullptr, 447, 448, 500, 'R', toggleSwitch},
    {FIRST_DRAW_FLAG_BUTTON + 3, Kind::Button, -8, 0, nullptr, 449, 450, 501, 'P', toggleSwitch},
    {FIRST_DRAW_FLAG_BUTTON + 4, Kind::Button, -10, 0, nullptr, 451, 452, 502, 'O', toggleSwitch},
    {FIRST_DRAW_FLAG_BUTTON + 5, Kind::Button, -8, 0, nullptr, 469, 470, 503, 'H', toggleSwitch},
    {FIRST_ATTRIBUTE_BUTTON, Kind::Button, 155, -3, nullptr, 457, 458, 504, 'D', toggleSwitch},
    {FIRST_ATTRIBUTE_BUTTON + 1, Kind::Button, -6, 0, nullptr, 459, 460, 505, 'U', toggleSwitch},
    {FIRST_ATTRIBUTE_BUTTON + 2, Kind::Button, -6, 0, nullptr, 461, 462, 506, 'Z', toggleSwitch},
    {FIRST_ATTRIBUTE_BUTTON + 3, Kind::Button, -6, 0, nullptr, 463, 464, 507, 'L', toggleSwitch},
    {ATTRIBUTE_BYTE_FIELD, Kind::Field, -12, 0, NUMBER, NO_MESSAGE, NO_MESSAGE, 508, 0, numberFieldAction},
    {ATTRIBUTE_WORD_FIELD, Kind::Field, -6, 0, WIDE_NUMBER, NO_MESSAGE, NO_MESSAGE, 509, 0, numberFieldAction},
    {FLIP_BUTTON, Kind::Button, -12, 0, nullptr, 510, NO_MESSAGE, 511, ctrlKey('I'), flipPolygon},
    {SKETCH_BUTTON, Kind::Button, -12, 0, nullptr, 655, NO_MESSAGE, 656, ctrlKey('E'), drawSketch},
};

// The caption a control is created with: its template, or the wider of its messages.
const char* sizingCaption(const Control& c) {
    // Tested first because the template rows hold NO_MESSAGE as caption, which must not be looked
    // up as a message number.
    if (c.sizingTemplate) return c.sizingTemplate;
    const char* text = config::msgText(c.caption);
    if (c.otherCaption == NO_MESSAGE) return text;
    const char* other = config::msgText(c.otherCaption);
    // Compares drawn widths, not character counts, and keeps the first text on a tie. The choice
    // says nothing about the switch's state; the refresh puts the right caption in afterwards.
    return ui::captionWidth(other) > ui::captionWidth(text) ? other : text;
}

// Turns one row into a widget. The caption passed here fixes the size, so it has to be the widest
// text the row provides for.
void addControl(const Control& c) {
    const char* caption = sizingCaption(c);
    switch (c.kind) {
        case Kind::Button: ui::addAutoButton(c.x, c.y, caption, c.action, c.hotkey, c.id, c.hint, 0, 1); break;
        case Kind::Field: ui::addAutoField(c.x, c.y, caption, c.action, c.id, c.hint, 1); break;
        case Kind::Label: ui::addAutoLabel(c.x, c.y, caption, c.id); break;
    }
}

// The spare record, cleared as the panel shows it while the list is empty.
content::Polygon& clearedSpare() {
    // A reference into the store itself, so the polygon array must reach at least one record past
    // index 4095.
    content::Polygon& spare = content::store.polygons[SPARE_POLYGON];
    spare = content::Polygon{};
    spare.textureIndex = content::FREE_TEXTURE_INDEX;
    // The refresh highlights the script button for any other value, so this keeps it plain while
    // no polygon is shown.
    spare.script = content::NO_SCRIPT;
    return spare;
}

}  // namespace

// The order matters: the controls must exist before the refresh, which addresses them by id to
// fill in their captions. The spare record is cleared first so that an empty list has something
// defined to show.
void buildPolygonPanel() {
    clearedSpare();
    for (const Control& c : CONTROLS) {
        // For a space file the bone button is left out, and its '*' hotkey with it, since the key
        // is registered through the same row.
        if (c.id == BONE_BUTTON && content::store.isSpaceFile) continue;
        addControl(c);
    }
    refreshPolygonPanel();
    ui::applyKeyGroup(POLYGON_KEY_GROUP);
}

// Picks the record to show and pushes its values into the widgets. It changes no listed polygon,
// only the spare record and shownPolygon, so it can be repeated after any edit.
void refreshPolygonPanel() {
    if (ui::pickerOpen) return;
    // Cleared on each refresh, not just when the panel is built, so that nothing written to the
    // spare record in between shows up with an empty list.
    content::Polygon& spare = clearedSpare();
    int32_t current = currentPolygon();
    shownPolygon = current == NO_POLYGON ? SPARE_POLYGON : current;
    // Chosen by the same test as shownPolygon, so the number and the displayed record agree.
    // NO_POLYGON is -1 and must not be used as an index.
    const content::Polygon& p = current == NO_POLYGON ? spare : content::store.polygons[current];
    ui::setWidgetCaption(TEXTURE_LABEL, ui::textureName(p.textureIndex).chars, 0);
    showNumberFields(p);
    showSwitchCaptions(p);
    ui::setWidgetHighlight(SCRIPT_BUTTON, p.script != content::NO_SCRIPT);
}

// Updates just the two offset fields and leaves the rest of the panel alone. Corrections for a
// polygon that is not shown are ignored, and the range test keeps a bad index from reaching the
// store.
void showCorrectedOffsets(int32_t polygon) {
    if (polygon != shownPolygon || polygon < 0 || polygon >= content::MAX_POLYGONS) return;
    const content::Polygon& p = content::store.polygons[polygon];
    // Only the low byte is the offset; bit 31 of the same field is the mirror switch. A texU of
    // 0x80000010 therefore shows 16, not a large negative number.
    ui::setWidgetCaption(U_OFFSET_FIELD, "", p.texU & 0xFF);
    ui::setWidgetCaption(V_OFFSET_FIELD, "", p.texV & 0xFF);
}

}  // namespace panels
