// The widget table: buttons, editable fields and labels of the current screen, their
// creation (free and auto-placed), the operations by id, suspension under dialogs,
// hotkey changes from edklav.cfg, hotkey labels and the drawing of a widget.
#pragma once
#include <cstdint>

#include "ui/key_codes.h"
#include "ui/text.h"

namespace ui {

constexpr int MAX_WIDGETS = 384;
constexpr int CAPTION_MAX_LENGTH = 255;
constexpr int CURRENT_WIDGET = -1;  // the id that stands for currentWidget
constexpr int NO_HINT = -1;
constexpr int WIDGET_MIN_WIDTH = 19;
constexpr int WIDGET_MIN_HEIGHT = 20;
constexpr int AUTO_WIDGET_HEIGHT = 20;
constexpr int CAPTION_FONT_HEIGHT = 16;

// Given as a caption, sets an empty caption while keeping the number (an empty text
// instead shows the number). Recognised by its address, so pass this very constant.
inline constexpr char EMPTY_CAPTION[] = "";

using Action = void (*)();

struct Widget {
    int32_t inUse;            // 1 = drawn, hoverable, reacts to keys; 0 = free or suspended
    int32_t left, top, right, bottom;  // inclusive window rectangle
    Action action;            // never none: a do-nothing action when none was given
    char caption[CAPTION_MAX_LENGTH + 1];
    int32_t number;           // the numeric value; typing updates it
    int32_t needsRedraw;
    int32_t id;               // not unique: the first match wins
    int32_t hotkey;           // KeyCode, 0 = none; below 256 stored in upper case
    int32_t hovered;
    int32_t closesScreen;     // activation empties the widget and area tables first
    int32_t clearsScreen;     // activation clears the window first
    int32_t hintMessage;      // shown in the status line while hovered; NO_HINT = none
    int32_t editable;         // typed characters edit the caption
    int32_t typeWhenHovered;  // editable only while the mouse is over it
    int32_t mouseEnabled;
    int32_t suspendDepth;     // suspensions in force; suspended = inUse 0, depth > 0
    int32_t typedInvocation;  // 1 while action runs because of typing
    int32_t highlighted;      // drawn in the inverted colours
};

struct WidgetRegistry {
    Widget widgets[MAX_WIDGETS];
    int32_t widgetCount;    // slots the loops visit; above the highest slot in use
    int32_t hoveredWidget;  // slot under the mouse, -1 = none
    int32_t currentWidget;  // slot being created or processed, -1 = none
    int32_t layoutX, layoutY;           // position of the last auto-placed widget
    int32_t layoutWidth, layoutHeight;  // and its size
    int32_t savedCount;     // widgetCount at the last suspendWidgets
    bool digitsTyped;       // digit keys never act as hotkeys
};

extern WidgetRegistry registry;

// Every slot free, counts and the layout cursor at 0, nothing hovered or current.
void resetWidgets();
// Empties the table (widgetCount 0, every slot free) for a new screen.
void emptyWidgetTable();

bool widgetFree(const Widget& w);
bool widgetSuspended(const Widget& w);

// --- creation: 1 on success, 0 when the rectangle does not fit or no slot is free ---
int addWidget(int x, int y, int width, int height, const char* caption, int number,
              Action action, KeyCode hotkey, int id, int closesScreen, int clearsScreen,
              int hintMessage, int editable, int typeWhenHovered, int mouseEnabled);
// Placed by the layout cursor: x > 0 sets the cursor column, x <= 0 moves it by -x and,
// when negative, past the previous widget's width; the same for y with the height.
int addAutoButton(int x, int y, const char* caption, Action action, KeyCode hotkey, int id,
                  int hintMessage, int editable, int mouseEnabled);
int addAutoField(int x, int y, const char* caption, Action action, int id, int hintMessage,
                 int typeWhenHovered);
int addAutoLabel(int x, int y, const char* caption, int id);

// --- by id (CURRENT_WIDGET = currentWidget) -------------------------------------------
// Sets the number and the caption (the number's text for an empty text, nothing for
// EMPTY_CAPTION), cut from the end to fit the widget. Finds in-use or suspended slots.
void setWidgetCaption(int id, const char* text, int number);
// Caption and number of the first widget in use with the id; false (empty text, number
// untouched) when there is none.
bool getWidgetCaption(int id, Text* caption, int32_t* number);
void setWidgetHighlight(int id, bool on);
int findWidgetById(int id);  // first slot in use with the id, or -1
void removeWidget(int slot);
void removeWidgetRange(int firstId);  // ids firstId .. firstId + 9
void markAllWidgetsForRedraw();

// --- suspension --------------------------------------------------------------------------
void suspendWidgets();
void resumeWidgets();

// --- hotkeys -----------------------------------------------------------------------------
// Applies the hotkey changes of edklav.cfg group g (0..9) to the widgets in use.
void applyKeyGroup(int g);
// Shows text in the status line, cut to the window's width.
void showStatusText(const char* text);
// Text naming a hotkey in the status line; empty for none.
Text hotkeyLabel(KeyCode hotkey);

// --- drawing -----------------------------------------------------------------------------
// Width of a caption in the bold caption font.
int captionWidth(const char* caption);
// Width of an auto-placed widget showing the caption.
int autoWidgetWidth(const char* caption);
// Draws the widget of slot in the colours of its state, and the status line hint when it
// is the hovered widget.
void drawWidget(int slot);

}  // namespace ui
