// The script editor's screen: the input line with the paste, stop and digit buttons, the
// line that shows the current row, the paste of the system clipboard, and entering the
// editor for one script entry.
#include <algorithm>
#include <cstring>

#include "config/buffers.h"
#include "config/messages.h"
#include "platform/input.h"
#include "script/script_assembler.h"
#include "script/script_editor.h"
#include "script/script_listing.h"
#include "ui/event_step.h"
#include "ui/widgets.h"

namespace script {

ScriptEditorState editorState = {WHOLE_CODE, ALL_FLAGS};

namespace {

constexpr int INPUT_LINE_X = 5, INPUT_LINE_Y = 353;
constexpr int BUTTON_GAP = -8, DIGITS_GAP = -16;
constexpr int ROW_LINE_X = 5, ROW_LINE_GAP = -4;
constexpr int ROW_LINE_TEMPLATE_LENGTH = 84;
constexpr int PASTE_CAPTION = 903, PASTE_HINT = 901;
constexpr int STOP_CAPTION = 904, STOP_HINT = 902;
constexpr int TOOL_AREA_RIGHT = 645;  // inside the tool area's outline
constexpr int AUTO_WIDTH_MARGIN = 4;  // an auto-placed widget is its caption's width + 4
constexpr int KEYS_CAPTION = 906, DIGITS_CAPTION = 907, DIGITS_HINT = 905;

int digitsCaption() { return ui::registry.digitsTyped ? DIGITS_CAPTION : KEYS_CAPTION; }

// The bytes of a pasted text that are fed: all of them, unless the text filled the
// buffer, when the line cut off by its end is left out rather than fed in part.
int fedLength(const char* text, int length) {
    if (length < config::PASTE_TEXT_BYTES - 1) return length;
    while (length > 0 && text[length - 1] != '\r' && text[length - 1] != '\n') length--;
    return length;
}

// Starts feeding the system clipboard's text line by line into the input line.
void startPaste() {
    ui::InputState& in = ui::input;
    if (config::pasteTextBuffer == nullptr || in.pasteState != ui::PASTE_IDLE) return;
    int length = platform::clipboardText(config::pasteTextBuffer, config::PASTE_TEXT_BYTES);
    length = fedLength(config::pasteTextBuffer, length);
    if (length <= 0) return;
    in.pasteLength = length;
    in.pastePosition = 0;
    in.pasteState = ui::PASTE_FEED;
}

void stopPaste() { ui::input.pasteState = ui::PASTE_IDLE; }

void toggleDigits() {
    ui::registry.digitsTyped = !ui::registry.digitsTyped;
    ui::setWidgetCaption(DIGITS_BUTTON, config::msgText(digitsCaption()), 0);
}

// A caption of blanks that gives a widget its width.
void blanks(char* out, int count) {
    memset(out, ' ', static_cast<size_t>(count));
    out[count] = '\0';
}

// Presses the widget with the id as a click would, when it is in use.
void pressWidget(int id) {
    int slot = ui::findWidgetById(id);
    if (slot < 0) return;
    int saved = ui::registry.currentWidget;
    ui::registry.currentWidget = slot;
    ui::registry.widgets[slot].typedInvocation = 0;
    ui::registry.widgets[slot].action();
    ui::registry.currentWidget = saved;
}

int captionWidth(int message) { return ui::captionWidth(config::msgText(message)); }

// The input line's width template: 127 blanks, or fewer when the buttons behind it
// would otherwise leave the tool area.
void inputLineTemplate(char* line) {
    int buttons = -BUTTON_GAP + captionWidth(PASTE_CAPTION) - BUTTON_GAP + captionWidth(STOP_CAPTION) -
                  DIGITS_GAP + std::max(captionWidth(KEYS_CAPTION), captionWidth(DIGITS_CAPTION)) +
                  3 * AUTO_WIDTH_MARGIN;
    int length = SCRIPT_LINE_MAX_LENGTH;
    blanks(line, length);
    while (length > 0 &&
           INPUT_LINE_X + ui::captionWidth(line) + AUTO_WIDTH_MARGIN + buttons > TOOL_AREA_RIGHT)
        blanks(line, --length);
}

}  // namespace

void resetScriptEditorState() {
    editorState.listedEntry = WHOLE_CODE;
    editorState.lastScriptFlags = ALL_FLAGS;
}

void buildScriptEditorScreen() {
    char line[SCRIPT_LINE_MAX_LENGTH + 1];
    inputLineTemplate(line);
    ui::addAutoField(INPUT_LINE_X, INPUT_LINE_Y, line, nullptr, INPUT_LINE_FIELD, ui::NO_HINT, 0);
    ui::addAutoButton(BUTTON_GAP, 0, config::msgText(PASTE_CAPTION), startPaste, ui::KEY_TAB,
                      PASTE_BUTTON, PASTE_HINT, 0, 1);
    ui::addAutoButton(BUTTON_GAP, 0, config::msgText(STOP_CAPTION), stopPaste, ui::KEY_ESC,
                      STOP_PASTE_BUTTON, STOP_HINT, 0, 1);
    // Made as wide as the longer of its two captions, so that neither is cut.
    int wider = captionWidth(DIGITS_CAPTION) > captionWidth(KEYS_CAPTION) ? DIGITS_CAPTION : KEYS_CAPTION;
    ui::addAutoButton(DIGITS_GAP, 0, config::msgText(wider), toggleDigits, ui::KEY_F4, DIGITS_BUTTON,
                      DIGITS_HINT, 0, 1);
    ui::setWidgetCaption(DIGITS_BUTTON, config::msgText(digitsCaption()), 0);
    char rowLine[ROW_LINE_TEMPLATE_LENGTH + 1];
    blanks(rowLine, ROW_LINE_TEMPLATE_LENGTH);
    ui::addAutoLabel(ROW_LINE_X, ROW_LINE_GAP, rowLine, ROW_LINE_LABEL);
    ui::setWidgetCaption(INPUT_LINE_FIELD, ui::EMPTY_CAPTION, 0);
    ui::setWidgetCaption(ROW_LINE_LABEL, ui::EMPTY_CAPTION, 0);
    ui::applyKeyGroup(SCRIPT_KEY_GROUP);
    editorState.listedEntry = WHOLE_CODE;
}

void listScriptEditorRows() { listScriptCode(editorState.listedEntry); }

void showWholeScript() { editorState.listedEntry = WHOLE_CODE; }

void openScriptEntry(int32_t entry) {
    editorState.listedEntry = entry;
    pressWidget(SCRIPT_TAB);
    editorState.listedEntry = WHOLE_CODE;
}

}  // namespace script
