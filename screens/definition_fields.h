// The controls the definition and object screens share: number fields that clamp what
// is typed, on/off captions, the "---" of a control with nothing to show, controls a
// screen takes out of use, and the auto-placed widgets sized by a width template.
#pragma once
#include <cstdint>

#include "ui/widgets.h"

namespace screens {

constexpr const char* NOTHING_SHOWN = "---";
// Width of a field for a name of eight characters: eight of the caption font's widest
// letter, so that no such name is cut while it is typed or shown.
constexpr const char* NAME_TEMPLATE = "WWWWWWWW";
constexpr int MOUSE_ON = 1;
constexpr int TYPE_WHEN_HOVERED = 1;

// The current widget's typed number clamped to lo..hi. False when the field is empty or
// holds no number yet (a lone "-"); otherwise the clamped number is shown back.
bool typedNumber(int32_t lo, int32_t hi, int32_t* value);

// Fields and labels: a number, an empty field, "---".
void showNumber(int id, int32_t value);
void blankField(int id);
void showNothing(int id);
// Caption of a message, or the missing-message text when n lies outside first..last.
const char* messageInRange(int first, int32_t offset, int32_t last);

// A control that stays on the screen but takes neither the mouse nor typing.
void setControlEnabled(int id, bool enabled);

// Auto-placed widgets whose width comes from a template caption; the caption shown is
// set afterwards.
void addSizedButton(int x, int y, const char* widthTemplate, ui::Action action,
                    ui::KeyCode hotkey, int id, int hint);
void addSizedField(int x, int y, const char* widthTemplate, ui::Action action, int id, int hint);
void addSizedLabel(int x, int y, const char* widthTemplate, int id);

// Removes every widget with an id in first..last.
void removeWidgetIds(int first, int last);

}  // namespace screens
