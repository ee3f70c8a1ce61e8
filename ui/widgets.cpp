// The widget table: creation, operations by id, suspension, hotkey changes and labels,
// and drawing one widget.
//
// Sections: [table] [creation] [by id] [suspension] [hotkeys] [drawing]
//
// A slot counts as free when it lies at or above widgetCount, or when it is neither in
// use nor suspended; emptying the table is therefore setting widgetCount to 0.
#include "ui/widgets.h"

#include <cstdio>
#include <cstring>

#include "platform/canvas.h"
#include "config/int_text.h"
#include "config/key_config.h"
#include "config/messages.h"
#include "ui/drawing.h"
#include "session/view_session.h"

namespace ui {

// Keeps the widgets of the current screen in one fixed array of slots and offers creation, lookup
// by id, suspension, hotkey changes and drawing on top of it. The add functions all end in
// createWidget, which takes the lowest free slot, makes it currentWidget and stores the caption
// cut to the widget's width; auto-placed widgets first pass through a layout cursor that remembers
// the previous widget's place and size. Widgets don't move between slots, so a slot number stays
// good until its widget is removed or the table is emptied. Changes to captions and highlights
// just set needsRedraw, and drawWidget clears it. A resumeWidgets call relies on the count saved
// by the suspendWidgets before it.
WidgetRegistry registry;

namespace {

// Must not be smaller than CAPTION_MARGIN, or storeCaption would cut captions for which
// autoWidgetWidth has just sized the widget. With 4 against 2, a caption 50 wide gets a widget 54
// wide and room for 52.
constexpr int AUTO_WIDTH_MARGIN = 4;
constexpr int CAPTION_MARGIN = 2;
constexpr int CAPTION_RAISE = 8;
constexpr int STATUS_CENTRE_X = 390;
constexpr int STATUS_BASELINE_Y = 504;
constexpr int LABELLED_KEY_LIMIT = 48;  // keys below it may have a name of their own
constexpr const char* UNNAMED_KEY = "?";

struct WidgetColours {
    int outline;
    int fill;
    int text;
};

constexpr WidgetColours NORMAL_COLOURS = {255, 223, 0};
constexpr WidgetColours NORMAL_HIGHLIGHTED_COLOURS = {255, 0, 255};
constexpr WidgetColours HOVERED_COLOURS = {224, 254, 12};
constexpr WidgetColours HOVERED_HIGHLIGHTED_COLOURS = {224, 16, 254};

void doNothing() {}

// --- [table] ------------------------------------------------------------------------------

bool occupied(const Widget& w) { return w.inUse != 0 || w.suspendDepth > 0; }

// Looks through the slots from 0 up, so among equal ids the lowest qualifying slot wins; a
// suspended match is passed over, not returned, when suspendedToo is false. CURRENT_WIDGET skips
// the search but still needs a slot below widgetCount, because currentWidget can outlive an
// emptied table.
int slotOfId(int id, bool suspendedToo) {
    if (id == CURRENT_WIDGET) {
        int slot = registry.currentWidget;
        if (slot < 0 || slot >= registry.widgetCount) return -1;
        const Widget& w = registry.widgets[slot];
        return (w.inUse || (suspendedToo && w.suspendDepth > 0)) ? slot : -1;
    }
    for (int slot = 0; slot < registry.widgetCount; slot++) {
        const Widget& w = registry.widgets[slot];
        if (w.id != id) continue;
        if (w.inUse || (suspendedToo && w.suspendDepth > 0)) return slot;
    }
    return -1;
}

// Fills holes left by removed widgets before extending the table. The slot at widgetCount is
// handed out without a look at its contents, which may be left over from an earlier screen. Gives
// -1 when all MAX_WIDGETS slots are occupied.
int lowestFreeSlot() {
    for (int slot = 0; slot < registry.widgetCount; slot++)
        if (widgetFree(registry.widgets[slot])) return slot;
    return registry.widgetCount < MAX_WIDGETS ? registry.widgetCount : -1;
}

// Sets number and caption of one slot and cuts the caption to the widget's width.
void storeCaption(Widget& w, const char* text, int number) {
    w.number = number;
    // Compares addresses, not text, and has to come before the next test: EMPTY_CAPTION is also an
    // empty string and would otherwise show the number.
    if (text == EMPTY_CAPTION) {
        w.caption[0] = '\0';
    } else if (text == nullptr || text[0] == '\0') {
        snprintf(w.caption, sizeof w.caption, "%d", number);
    } else {
        copyTextCut(text, w.caption, sizeof w.caption);
    }
    // The cut applies to numbers as well as texts. A widget from 100 to 160 leaves room for 58;
    // characters go from the end until the caption fits, down to an empty one if need be.
    int room = w.right - w.left - CAPTION_MARGIN;
    int length = static_cast<int>(strlen(w.caption));
    while (length > 0 && captionWidth(w.caption) > room) w.caption[--length] = '\0';
    w.needsRedraw = 1;
}

// Creates a widget with the rectangle x .. x + width, y .. y + height in the lowest free
// slot; only the window bounds are checked here.
int createWidget(int x, int y, int width, int height, const char* caption, int number,
                 Action action, KeyCode hotkey, int id, int closesScreen, int clearsScreen,
                 int hintMessage, int editable, int typeWhenHovered, int mouseEnabled) {
    if (x < 0 || y < 0 || x + width > WINDOW_WIDTH || y + height > WINDOW_HEIGHT) return 0;
    int slot = lowestFreeSlot();
    if (slot < 0) return 0;
    Widget& w = registry.widgets[slot];
    // A reused slot may still hold its former widget's state, such as highlighted, hovered or
    // suspendDepth, so all of it is cleared before the fields are set.
    memset(&w, 0, sizeof w);
    w.inUse = 1;
    w.left = x;
    w.top = y;
    w.right = x + width;
    w.bottom = y + height;
    w.action = action ? action : doNothing;
    w.id = id;
    // Plain keys are stored in upper case, as applyKeyGroup also does for new keys; extended codes
    // are kept unchanged because their value is not a character.
    w.hotkey = hotkey < EXTENDED_KEY_FACTOR ? upperKey(hotkey) : hotkey;
    w.closesScreen = closesScreen;
    w.clearsScreen = clearsScreen;
    w.hintMessage = hintMessage;
    w.editable = editable;
    w.typeWhenHovered = typeWhenHovered;
    w.mouseEnabled = mouseEnabled;
    registry.currentWidget = slot;
    // Filling a hole leaves the count alone; a widget placed at the end raises it by one.
    if (slot >= registry.widgetCount) registry.widgetCount = slot + 1;
    storeCaption(w, caption, number);
    return 1;
}

// Moves the layout cursor for an auto-placed widget of the given caption and fills in
// its place, size and the number an integer caption stands for.
struct AutoPlace {
    int x, y, width, height;
    const char* caption;
    int number;
};

// Works out the cursor in two steps: first the given position or distance, then, for a negative
// argument, the previous widget's size. With layoutX 100 and layoutWidth 40, x = -5 gives 105 and
// then 145, x = 0 stays at 100, and x = 30 gives 30. When the place falls outside the window the
// cursor has moved all the same, but the remembered size is still that of the last widget that
// fitted.
bool placeAuto(int x, int y, const char* caption, AutoPlace* place) {
    registry.layoutX = x > 0 ? x : registry.layoutX - x;
    registry.layoutY = y > 0 ? y : registry.layoutY - y;
    place->width = autoWidgetWidth(caption ? caption : "");
    place->height = AUTO_WIDGET_HEIGHT;
    int32_t value = 0;
    // An integer caption becomes an empty text plus its value, which storeCaption turns back into
    // digits. EMPTY_CAPTION is kept out so that its address reaches storeCaption unchanged.
    if (caption != nullptr && caption != EMPTY_CAPTION &&
        config::parseIntText(caption, static_cast<int>(strlen(caption)), &value)) {
        place->caption = "";
        place->number = value;
    } else {
        place->caption = caption;
        place->number = 0;
    }
    if (x < 0) registry.layoutX += registry.layoutWidth;
    if (y < 0) registry.layoutY += registry.layoutHeight;
    place->x = registry.layoutX;
    place->y = registry.layoutY;
    if (place->x < 0 || place->y < 0 || place->x + place->width > WINDOW_WIDTH ||
        place->y + place->height > WINDOW_HEIGHT)
        return false;
    registry.layoutWidth = place->width;
    registry.layoutHeight = place->height;
    return true;
}

}  // namespace

void resetWidgets() {
    memset(&registry, 0, sizeof registry);
    // Zero is a valid slot number, so the cleared registry needs -1 set here for nothing hovered
    // or current.
    registry.hoveredWidget = -1;
    registry.currentWidget = -1;
}

// The slots keep their old contents, which no loop visits once the count is 0. The layout cursor
// also stays, so a first auto widget with x or y at or below 0 is placed relative to the previous
// screen's last one.
void emptyWidgetTable() {
    registry.widgetCount = 0;
    registry.hoveredWidget = -1;
}

bool widgetFree(const Widget& w) { return !occupied(w); }

bool widgetSuspended(const Widget& w) { return w.inUse == 0 && w.suspendDepth > 0; }

// --- [creation] ---------------------------------------------------------------------------

int addWidget(int x, int y, int width, int height, const char* caption, int number,
              Action action, KeyCode hotkey, int id, int closesScreen, int clearsScreen,
              int hintMessage, int editable, int typeWhenHovered, int mouseEnabled) {
    // The minimum size is asked of explicit sizes alone; auto-placed widgets go straight to
    // createWidget, since a short caption may give a width below WIDGET_MIN_WIDTH.
    if (width < WIDGET_MIN_WIDTH || height < WIDGET_MIN_HEIGHT) return 0;
    return createWidget(x, y, width, height, caption, number, action, hotkey, id, closesScreen,
                        clearsScreen, hintMessage, editable, typeWhenHovered, mouseEnabled);
}

int addAutoButton(int x, int y, const char* caption, Action action, KeyCode hotkey, int id,
                  int hintMessage, int editable, int mouseEnabled) {
    AutoPlace p;
    if (!placeAuto(x, y, caption, &p)) return 0;
    return createWidget(p.x, p.y, p.width, p.height, p.caption, p.number, action, hotkey, id, 0,
                        0, hintMessage, editable, 0, mouseEnabled);
}

int addAutoField(int x, int y, const char* caption, Action action, int id, int hintMessage,
                 int typeWhenHovered) {
    AutoPlace p;
    if (!placeAuto(x, y, caption, &p)) return 0;
    // The last argument passes typeWhenHovered a second time, as mouseEnabled: a field that takes
    // typing only under the mouse is also enabled for the mouse.
    return createWidget(p.x, p.y, p.width, p.height, p.caption, p.number, action, 0, id, 0, 0,
                        hintMessage, 1, typeWhenHovered, typeWhenHovered);
}

int addAutoLabel(int x, int y, const char* caption, int id) {
    AutoPlace p;
    if (!placeAuto(x, y, caption, &p)) return 0;
    return createWidget(p.x, p.y, p.width, p.height, p.caption, p.number, nullptr, 0, id, 0, 0,
                        NO_HINT, 0, 0, 0);
}

// --- [by id] ------------------------------------------------------------------------------

void setWidgetCaption(int id, const char* text, int number) {
    // Suspended widgets are included, so a caption can be updated while its widget lies suspended;
    // getWidgetCaption finds widgets in use only.
    int slot = slotOfId(id, true);
    if (slot >= 0) storeCaption(registry.widgets[slot], text, number);
}

bool getWidgetCaption(int id, Text* caption, int32_t* number) {
    int slot = slotOfId(id, false);
    if (slot < 0) {
        caption->chars[0] = '\0';
        return false;
    }
    *caption = makeText(registry.widgets[slot].caption);
    *number = registry.widgets[slot].number;
    return true;
}

void setWidgetHighlight(int id, bool on) {
    int slot = slotOfId(id, true);
    if (slot < 0) return;
    registry.widgets[slot].highlighted = on ? 1 : 0;
    registry.widgets[slot].needsRedraw = 1;
}

int findWidgetById(int id) { return slotOfId(id, false); }

// Accepts the -1 of a failed findWidgetById and does nothing. Removing a middle widget leaves a
// hole; removing the last one also drops the holes below it. With 5 slots and slot 3 already free,
// removing slot 4 brings the count to 3. Suspended widgets count as occupied and stop this
// shrinking.
void removeWidget(int slot) {
    if (slot < 0 || slot >= MAX_WIDGETS || slot > registry.widgetCount || registry.widgetCount <= 0)
        return;
    registry.widgets[slot].inUse = 0;
    registry.widgets[slot].suspendDepth = 0;
    int count = registry.widgetCount;
    while (count > 0 && !occupied(registry.widgets[count - 1])) count--;
    registry.widgetCount = count;
    if (registry.hoveredWidget >= count || registry.hoveredWidget == slot) registry.hoveredWidget = -1;
}

void removeWidgetRange(int firstId) {
    // Removes at most one widget per id: the first in use. Further widgets with the same id stay.
    for (int id = firstId; id < firstId + 10; id++) removeWidget(findWidgetById(id));
}

void markAllWidgetsForRedraw() {
    for (int slot = 0; slot < registry.widgetCount; slot++)
        if (registry.widgets[slot].inUse) registry.widgets[slot].needsRedraw = 1;
}

// --- [suspension] -------------------------------------------------------------------------

void suspendWidgets() {
    // Suspended slots stay occupied, so widgets added from now on go into other slots. A widget
    // already suspended gets one level deeper and needs as many resumeWidgets calls to come back.
    registry.savedCount = registry.widgetCount;
    for (int slot = 0; slot < registry.savedCount; slot++) {
        Widget& w = registry.widgets[slot];
        if (!occupied(w)) continue;
        w.inUse = 0;
        w.suspendDepth++;
    }
}

void resumeWidgets() {
    // Going back to the saved count drops widgets added above it. One added in a hole below it has
    // depth 0 and is left as it is, so whoever added it has to remove it.
    registry.widgetCount = registry.savedCount;
    for (int slot = 0; slot < registry.widgetCount; slot++) {
        Widget& w = registry.widgets[slot];
        if (w.suspendDepth <= 0) continue;
        if (--w.suspendDepth == 0) w.inUse = 1;
    }
    if (registry.hoveredWidget >= registry.widgetCount) registry.hoveredWidget = -1;
}

// --- [hotkeys] ----------------------------------------------------------------------------

void applyKeyGroup(int g) {
    // Entries are applied in order and each changes at most one widget, the lowest matching slot
    // in use. An entry matches by hint message (H), slot number (I), present hotkey (K) or id (N).
    // Since K compares the key as changed so far, an entry A to B followed by B to C can take the
    // same widget from A to C.
    if (g < 0 || g >= config::KEY_REMAP_GROUP_COUNT || registry.widgetCount <= 0) return;
    const config::KeyRemapGroup& group = config::keyRemapGroups[g];
    int count = group.count < 0 ? 0 : group.count;
    if (count > config::KEY_REMAP_GROUP_CAPACITY) count = config::KEY_REMAP_GROUP_CAPACITY;
    for (int e = 0; e < count; e++) {
        const config::KeyRemapEntry& entry = group.entries[e];
        for (int slot = 0; slot < registry.widgetCount; slot++) {
            Widget& w = registry.widgets[slot];
            if (!w.inUse) continue;
            bool match = (entry.kind == 'H' && w.hintMessage == entry.match) ||
                         (entry.kind == 'I' && slot == entry.match) ||
                         (entry.kind == 'K' && w.hotkey == entry.match) ||
                         (entry.kind == 'N' && w.id == entry.match);
            if (!match) continue;
            w.hotkey = entry.newKey < EXTENDED_KEY_FACTOR ? upperKey(entry.newKey) : entry.newKey;
            break;
        }
    }
}

// Extended codes are divided by EXTENDED_KEY_FACTOR to index keyNames, and an index past the table
// gives an empty text. Lower codes use their table name if they are below LABELLED_KEY_LIMIT and
// the name is not "?"; the rest are shown as the upper-case character, so 97 gives "A".
Text hotkeyLabel(KeyCode hotkey) {
    if (hotkey <= 0) return makeText("");
    if (hotkey >= EXTENDED_KEY_FACTOR) {
        int index = hotkey / EXTENDED_KEY_FACTOR;
        return makeText(index < config::KEY_NAME_COUNT ? config::keyNames[index] : "");
    }
    if (hotkey < LABELLED_KEY_LIMIT && strcmp(config::keyNames[hotkey], UNNAMED_KEY) != 0)
        return makeText(config::keyNames[hotkey]);
    Text label;
    label.chars[0] = static_cast<char>(upperKey(hotkey));
    label.chars[1] = '\0';
    return label;
}

// --- [drawing] ----------------------------------------------------------------------------

int captionWidth(const char* caption) {
    // Measures in bold although drawWidget uses bold for hovered widgets alone, so a caption cut
    // to this width is already measured for its hovered form.
    return textWidthIn(caption, platform::FACE_SANS + platform::FACE_BOLD, CAPTION_FONT_HEIGHT);
}

int autoWidgetWidth(const char* caption) { return captionWidth(caption) + AUTO_WIDTH_MARGIN; }

namespace {

void drawStatusHint(const Widget& w) {
    char hint[TEXT_MAX_LENGTH + 1];
    copyTextCut(config::msgText(w.hintMessage), hint, sizeof hint);
    // Builds a text such as "Hint (A)"; a widget without a hotkey shows the hint alone, with no
    // empty brackets.
    if (w.hotkey != 0) {
        appendTextCut(" (", hint, sizeof hint);
        appendTextCut(hotkeyLabel(w.hotkey).chars, hint, sizeof hint);
        appendTextCut(")", hint, sizeof hint);
    }
    showStatusText(hint);
}

}  // namespace

void showStatusText(const char* text) {
    char shown[TEXT_MAX_LENGTH + 1];
    copyTextCut(text, shown, sizeof shown);
    int length = static_cast<int>(strlen(shown));
    // The text is centred, so one wider than the window would run over at both ends; it is
    // shortened from the end first.
    while (length > 0 && textWidthIn(shown, platform::FACE_FIXED, CAPTION_FONT_HEIGHT) > WINDOW_WIDTH)
        shown[--length] = '\0';
    // Has to come before the drawing, as the text has a transparent background and would otherwise
    // lie over the previous one.
    clearStatusLine();
    drawText(STATUS_CENTRE_X, STATUS_BASELINE_Y, shown, COLOUR_WHITE, TRANSPARENT_BACK,
             platform::FACE_FIXED, CAPTION_FONT_HEIGHT, platform::JUSTIFY_CENTRE,
             platform::JUSTIFY_BASELINE, platform::TEXT_HORIZONTAL);
}

// The slot is used without a range check, and a free or suspended slot would be drawn too, so the
// caller must pass the slot of a widget in use.
void drawWidget(int slot) {
    Widget& w = registry.widgets[slot];
    w.needsRedraw = 0;
    const WidgetColours& c = w.hovered ? (w.highlighted ? HOVERED_HIGHLIGHTED_COLOURS : HOVERED_COLOURS)
                                       : (w.highlighted ? NORMAL_HIGHLIGHTED_COLOURS : NORMAL_COLOURS);
    platform::setColour(c.outline);
    platform::setFillStyle(platform::FILL_SOLID, c.fill);
    platform::barOutlined(w.left, w.top, w.right, w.bottom);
    int face = platform::FACE_SANS + (w.hovered ? platform::FACE_BOLD : 0);
    drawText((w.left + w.right) / 2, (w.top + w.bottom) / 2 - CAPTION_RAISE, w.caption, c.text,
             TRANSPARENT_BACK, face, CAPTION_FONT_HEIGHT, platform::JUSTIFY_CENTRE,
             platform::JUSTIFY_TOP, platform::TEXT_HORIZONTAL);
    // Colours follow the widget's own hovered field, but the hint follows registry.hoveredWidget,
    // so the two must be set together. The range test leaves out NO_HINT and numbers beyond the
    // message table.
    if (slot == registry.hoveredWidget && w.hintMessage >= 0 && w.hintMessage < config::MESSAGE_COUNT)
        drawStatusHint(w);
    view::session.frameDirty = true;
}

}  // namespace ui
