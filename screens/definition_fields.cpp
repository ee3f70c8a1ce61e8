// Shared controls of the definition and object screens.
#include "screens/definition_fields.h"

#include <cstring>

#include "config/int_text.h"
#include "config/messages.h"
#include "ui/text.h"

namespace screens {

// Reads, shows and removes widgets by id for the screens that share these helpers. Number input is
// parsed and clamped, and the caller's value stays untouched when the text does not parse. The
// remaining helpers set captions, switch a control on or off through its registry entry, or fill
// in the fixed arguments of the auto-placed widgets.
bool typedNumber(int32_t lo, int32_t hi, int32_t* value) {
    ui::Text text;
    int32_t number = 0;
    if (!ui::getWidgetCaption(ui::CURRENT_WIDGET, &text, &number)) return false;
    int32_t typed = 0;
    if (!config::parseIntText(text.chars, static_cast<int>(strlen(text.chars)), &typed)) return false;
    *value = typed < lo ? lo : (typed > hi ? hi : typed);
    // The caption is rewritten only when clamping changed the number: with limits 0 and 64, typing
    // 99 shows 64.
    if (*value != typed) ui::setWidgetCaption(ui::CURRENT_WIDGET, "", *value);
    return true;
}

void showNumber(int id, int32_t value) { ui::setWidgetCaption(id, "", value); }

void blankField(int id) { ui::setWidgetCaption(id, ui::EMPTY_CAPTION, 0); }

void showNothing(int id) { ui::setWidgetCaption(id, NOTHING_SHOWN, 0); }

// Here last is the largest offset, not a message number: first 564 with last 4 covers messages 564
// to 568.
const char* messageInRange(int first, int32_t offset, int32_t last) {
    if (offset < 0 || offset > last) return config::MISSING_MESSAGE;
    return config::msgText(first + offset);
}

void setControlEnabled(int id, bool enabled) {
    int slot = ui::findWidgetById(id);
    if (slot < 0) return;
    ui::Widget& w = ui::registry.widgets[slot];
    w.mouseEnabled = enabled ? 1 : 0;
    // Tests w.hovered before the next line clears it, so the registry does not keep a disabled
    // widget as the hovered one.
    if (w.hovered && !enabled) ui::registry.hoveredWidget = -1;
    w.hovered = enabled ? w.hovered : 0;
    w.needsRedraw = 1;
}

void addSizedButton(int x, int y, const char* widthTemplate, ui::Action action,
                    ui::KeyCode hotkey, int id, int hint) {
    ui::addAutoButton(x, y, widthTemplate, action, hotkey, id, hint, 0, MOUSE_ON);
}

void addSizedField(int x, int y, const char* widthTemplate, ui::Action action, int id, int hint) {
    ui::addAutoField(x, y, widthTemplate, action, id, hint, TYPE_WHEN_HOVERED);
}

void addSizedLabel(int x, int y, const char* widthTemplate, int id) {
    ui::addAutoLabel(x, y, widthTemplate, id);
}

void removeWidgetIds(int first, int last) {
    for (int slot = 0; slot < ui::registry.widgetCount; slot++) {
        const ui::Widget& w = ui::registry.widgets[slot];
        // The scan goes on after a match, so widgets sharing an id are all removed.
        if (w.inUse && w.id >= first && w.id <= last) ui::removeWidget(slot);
    }
}

}  // namespace screens
