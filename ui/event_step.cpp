// The event step and the modal step.
//
// Sections: [state] [paste] [drags] [view clicks] [wheel] [macros] [key] [widget loop]
//           [area loop] [step]
//
// The mouse position and buttons are read from the platform as they are now, the
// latest event's state, so a backlog of queued moves never makes the pointer lag.
#include "ui/event_step.h"

#include <cstdlib>
#include <cstring>

#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/window.h"
#include "config/buffers.h"
#include "config/int_text.h"
#include "config/macros_config.h"
#include "config/messages.h"
#include "ui/areas.h"
#include "ui/drawing.h"
#include "ui/item_list.h"
#include "ui/keyboard.h"
#include "ui/panel.h"
#include "ui/undo_commands.h"
#include "ui/undo_history.h"
#include "session/view_session.h"

namespace ui {

// --- [state] --------------------------------------------------------------------------------

StepHooks stepHooks;
ViewClick viewClick;
// Holds what outlives a single step: the drag under way, the place in the pasted text, the macro
// being played and wheel steps not yet used. eventStep also reads it to decide whether the undo
// action stays open.
InputState input;
// A counter and not a flag, because an action run inside a modal step can start a modal loop of
// its own.
int32_t modalSteps = 0;

namespace {

constexpr int MODAL_WAIT_MS = 10;
constexpr int RELEASE_POLL_MS = 1;
constexpr int CLICK_BUTTONS = platform::MOUSE_LEFT | platform::MOUSE_RIGHT;
constexpr int CAMERA_MODE = 8;
constexpr int MODE_COUNT = 9;
// Indexed by mode, so mode 0 gives '2', mode 3 gives '6' and mode 8 gives '3'.
constexpr const char* MODE_DIGITS = "215648973";  // the tab digit of modes 0..8

struct ViewRect {
    int left, top, right, bottom;
    int centreX, centreY;
};
// Indexed by VIEW_LEFT and VIEW_RIGHT, with inclusive edges. The centres are the rounded-down
// middles: (3 + 320) / 2 = 161 and (327 + 644) / 2 = 485.
constexpr ViewRect VIEW_RECTS[2] = {{3, 3, 320, 320, 161, 161}, {327, 3, 644, 320, 485, 161}};

bool inside(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x <= right && y >= top && y <= bottom;
}

}  // namespace

// Zero bytes serve as the reset state because PASTE_IDLE is 0 and an unset hook is a null pointer.
// modalSteps is left alone, since a modal step under way still has to count itself down.
void resetEventStep() {
    memset(&stepHooks, 0, sizeof stepHooks);
    memset(&viewClick, 0, sizeof viewClick);
    memset(&input, 0, sizeof input);
}

void waitForButtonRelease() {
    while (platform::mouseButtons() != 0) {
        platform::pumpEvents();
        bool taken = platform::takeMouseEvent(nullptr);
        if (!taken && platform::currentBackend() == platform::Backend::Headless) return;
        // The wait comes only when the queue is empty, so a backlog of mouse events is drained
        // without delay.
        if (!taken) platform::delayMs(RELEASE_POLL_MS);
    }
}

// --- [paste] --------------------------------------------------------------------------------

namespace {

// Puts the next line of the pasted text into the script editor's input line.
void feedPasteLine() {
    const char* text = config::pasteTextBuffer;
    if (text == nullptr) {
        input.pasteState = PASTE_IDLE;
        return;
    }
    int end = input.pasteLength;
    // The limit keeps the scan inside the buffer even if pasteLength is larger.
    if (end > config::PASTE_TEXT_BYTES) end = config::PASTE_TEXT_BYTES;
    char line[PASTE_LINE_MAX + 1];
    int length = 0;
    bool comment = false;
    bool usedUp = false;
    int p = input.pastePosition;
    while (true) {
        if (p >= end) { usedUp = true; break; }
        unsigned char c = static_cast<unsigned char>(text[p]);
        // A byte 0 or 26 ends the whole paste, even when pasteLength reaches further.
        if (c == 0 || c == 26) { usedUp = true; break; }
        p++;
        if (c == '\r') {
            // A carriage return and the line feed after it count as one line end, so no empty line
            // is fed between two lines.
            if (p < end && text[p] == '\n') p++;
            break;
        }
        if (c == ';') comment = true;
        // Characters after a ';' and those beyond PASTE_LINE_MAX are still consumed up to the line
        // end. A line of 130 characters is therefore cut to 100, and its rest does not turn up as
        // the next line.
        if (comment || length >= PASTE_LINE_MAX) continue;
        line[length++] = c < 32 ? ' ' : static_cast<char>(c);
    }
    // Text that ends with its last line break is finished here. For "ab\r\n" with length 4 the
    // position reaches 4, so the paste goes idle without feeding an extra empty line.
    if (p >= end) usedUp = true;
    line[length] = '\0';
    input.pastePosition = p;
    nameUndoAction(config::msgText(PASTE_STEP_MESSAGE));
    setWidgetCaption(PASTE_FIELD_ID, length > 0 ? line : EMPTY_CAPTION, 0);
    // In PASTE_WAITING no further line is fed until the state is set to PASTE_FEED again, so one
    // call takes just one line.
    input.pasteState = usedUp ? PASTE_IDLE : PASTE_WAITING;
}

// --- [drags] --------------------------------------------------------------------------------

bool mouseMovedSinceDrag(int x, int y) { return x != input.dragX || y != input.dragY; }

// The hook gets the old position before it is replaced, so successive moves join without gaps: 100
// to 103, then 103 to 107. The position advances even when no hook is set.
void runDrag(DragHook hook, int x, int y) {
    nameUndoAction(config::msgText(DRAG_STEP_MESSAGE));
    if (hook) hook(input.dragView, x, y, input.dragX, input.dragY);
    input.dragX = x;
    input.dragY = y;
}

// Continues a drag under way; true when it took this step.
bool serveDrags() {
    int buttons = platform::mouseButtons();
    int x = platform::mouseX();
    int y = platform::mouseY();
    // Flags are dropped before they are tested, so a released button cannot move anything more.
    // While the mouse rests, a held drag returns false and the remaining step work still runs.
    if (!(buttons & platform::MOUSE_MIDDLE)) input.middleDrag = false;
    if (input.middleDrag && mouseMovedSinceDrag(x, y)) {
        runDrag(stepHooks.navigateDragHook, x, y);
        return true;
    }
    // Letting go of Ctrl ends the drag even if the mouse button stays down.
    if (!(buttons & CLICK_BUTTONS) || !platform::ctrlDown()) input.ctrlDrag = false;
    if (input.ctrlDrag && view::session.currentMode != CAMERA_MODE &&
        itemList.listItemCount > 0 && mouseMovedSinceDrag(x, y)) {
        runDrag(stepHooks.dragElementHook, x, y);
        return true;
    }
    return false;
}

// --- [view clicks] --------------------------------------------------------------------------

void startDrag(bool* flag, int v, int x, int y) {
    *flag = true;
    input.dragView = v;
    input.dragX = x;
    input.dragY = y;
}

void serveViewClicks() {
    int buttons = platform::mouseButtons();
    int x = platform::mouseX();
    int y = platform::mouseY();
    for (int v = VIEW_LEFT; v <= VIEW_RIGHT; v++) {
        bool active = v == VIEW_LEFT ? stepHooks.leftViewActive : stepHooks.rightViewActive;
        const ViewRect& r = VIEW_RECTS[v];
        if (!active || !inside(x, y, r.left, r.top, r.right, r.bottom)) continue;
        // The middle button is tested first and wins when several are held. Starting a drag only
        // records the position; the hook first runs at a later step, once the mouse has moved.
        if (buttons & platform::MOUSE_MIDDLE) {
            startDrag(&input.middleDrag, v, x, y);
        } else if (buttons & CLICK_BUTTONS) {
            if (platform::ctrlDown()) {
                startDrag(&input.ctrlDrag, v, x, y);
                // A click with Ctrl is not reported as a plain click, so viewClickHandler does not
                // run for it.
                continue;
            }
            nameUndoAction(config::msgText(VIEW_CLICK_STEP_MESSAGE));
            // Filled before the handler runs, since the handler takes no arguments. A click at
            // (171, 151) in the left view gives centre (10, -10) and local (168, 148).
            viewClick = {x - r.centreX, y - r.centreY, x - r.left, y - r.top, v == VIEW_LEFT ? 1 : 0};
            if (stepHooks.viewClickHandler) stepHooks.viewClickHandler();
        }
    }
}

// --- [wheel] --------------------------------------------------------------------------------

void serveWheel() {
    input.wheelCount += platform::takeWheelCount();
    if (input.wheelCount == 0) return;
    const ItemList& l = itemList;
    if (inside(platform::mouseX(), platform::mouseY(), l.x, l.y, l.x + l.width, l.y + l.height)) {
        bool page = platform::shiftDown();
        // Each pending wheel step moves the cursor by one row, or by one page with Shift. Only one
        // of the two loops runs, and it leaves the count at 0.
        for (; input.wheelCount > 0; input.wheelCount--) page ? pageUp() : cursorUp();
        for (; input.wheelCount < 0; input.wheelCount++) page ? pageDown() : cursorDown();
        return;
    }
    nameUndoAction(config::msgText(WHEEL_STEP_MESSAGE));
    // With a hook set, the count is left for it to use up. Without one it is cleared, so that old
    // turns do not move the list when the mouse enters it later.
    if (stepHooks.wheelHook) stepHooks.wheelHook();
    else input.wheelCount = 0;
}

}  // namespace

// --- [macros] -------------------------------------------------------------------------------

namespace {

constexpr unsigned char MODE_DIGIT_MARK = 215;
constexpr unsigned char CTRL_CONDITION = 223;
constexpr unsigned char SHIFT_CONDITION = 247;
// Codes take two bytes, so the length stays even. The last code is added at length 252 and ends at
// 254, inside the 255-byte buffer.
constexpr int MACRO_BUFFER_LIMIT = 254;  // codes are added while fewer bytes are held

// Condition modes of the macro builder: after a passed "+" or "-" test further
// conditions are skipped; in the suppressing mode ordinary codes become 0.
constexpr int CONDITIONS_DONE = 1;
constexpr int CODES_ON = 2;
constexpr int CODES_SUPPRESSED = 3;

void appendMacroCode(int code) {
    // The low byte goes first, the order in which nextMacroCode puts the two bytes together.
    input.macroBuffer[input.macroLength++] = static_cast<uint8_t>(code & 0xFF);
    input.macroBuffer[input.macroLength++] = static_cast<uint8_t>((code >> 8) & 0xFF);
}

// Applies a condition pair; false when the macro stops here.
bool applyCondition(unsigned char first, bool held, int* mode) {
    switch (first) {
        case '+': if (!held) return false; *mode = CONDITIONS_DONE; break;
        case '-': if (held) return false; *mode = CONDITIONS_DONE; break;
        case '0': *mode = CODES_ON; break;
        // '=' and '_' select codes without stopping the macro, and a later condition can switch
        // again. A '=' part followed by a '_' part on the same key thus gives two variants, one
        // for the key held and one for it released.
        case '=': *mode = held ? CODES_ON : CODES_SUPPRESSED; break;
        case '_': *mode = held ? CODES_SUPPRESSED : CODES_ON; break;
        default: break;
    }
    return true;
}

int pairCode(unsigned char first, unsigned char second, int mode) {
    // For '^', '|' and '~' pairs a suppressed code comes out as 0, which buildMacro leaves out of
    // the buffer.
    int code = mode == CODES_SUPPRESSED ? 0 : second;
    switch (first) {
        case '^': return code * EXTENDED_KEY_FACTOR;
        case '|': {
            // Letters become their place in the alphabet, whatever their case: 'c' gives 'C' - 'A'
            // + 1 = 3. Other characters pass unchanged.
            int upper = upperKey(code);
            return (upper >= 'A' && upper <= 'Z') ? upper - 'A' + 1 : code;
        }
        case '~': return code;
        default: return first * EXTENDED_KEY_FACTOR + code;
    }
}

// May be called only while macroPlaying is set, which guarantees a whole code at macroPosition.
// Taking the last code clears the flag at once, so the step that handles that code can also close
// the undo action.
KeyCode nextMacroCode() {
    KeyCode code = input.macroBuffer[input.macroPosition] |
                   (input.macroBuffer[input.macroPosition + 1] << 8);
    input.macroPosition += 2;
    if (input.macroPosition >= input.macroLength) input.macroPlaying = false;
    return code;
}

}  // namespace

bool buildMacro(int k) {
    // Cleared before the range check, so a call with a bad index also stops a macro already
    // playing.
    input.macroLength = 0;
    input.macroPosition = 0;
    input.macroPlaying = false;
    if (k < 0 || k >= config::MACRO_COUNT) return false;
    const unsigned char* m = reinterpret_cast<const unsigned char*>(config::macros[k]);
    int length = static_cast<int>(strnlen(config::macros[k], config::MACRO_MAX_LENGTH));
    // Both keys are read once, so the conditions of one macro all see the same state, and
    // releasing a key during play changes nothing.
    bool ctrl = platform::ctrlDown();
    bool shift = platform::shiftDown();
    int mode = CODES_ON;
    // The text is read in pairs of characters, and an odd last character is ignored.
    for (int i = 0; i + 1 < length && input.macroLength < MACRO_BUFFER_LIMIT; i += 2) {
        unsigned char first = m[i];
        unsigned char second = m[i + 1];
        int code;
        if (second == MODE_DIGIT_MARK) {
            int current = view::session.currentMode;
            code = (current >= 0 && current < MODE_COUNT) ? MODE_DIGITS[current] : 0;
        } else if (second == CTRL_CONDITION || second == SHIFT_CONDITION) {
            if (mode == CONDITIONS_DONE) continue;
            // A failed test only ends the building. Codes gathered before it stay in the buffer
            // and are played.
            if (!applyCondition(first, second == CTRL_CONDITION ? ctrl : shift, &mode)) break;
            continue;
        } else {
            code = pairCode(first, second, mode);
        }
        if (code != 0) appendMacroCode(code);
    }
    input.macroIndex = k;
    input.macroPlaying = input.macroLength > 0;
    return input.macroPlaying;
}

// --- [key] ----------------------------------------------------------------------------------

namespace {

// The key of this step: the next macro code, or a waiting key (F5..F8 with Shift or Ctrl
// read as F5..F8, which start their macro when it is not empty), or NO_KEY.
KeyCode readStepKey(bool* fromMacro) {
    *fromMacro = input.macroPlaying;
    // While a macro plays, the keyboard is not polled, so waiting keys are not mixed into it.
    if (input.macroPlaying) return nextMacroCode();
    KeyCode key;
    if (!pollKey(&key)) return NO_KEY;
    // The modifier is removed from the code here, yet it still counts: buildMacro reads Shift and
    // Ctrl itself for the macro's conditions.
    if (key >= KEY_SHIFT_F5 && key <= KEY_SHIFT_F8) key = KEY_F5 + (key - KEY_SHIFT_F5);
    if (key >= KEY_CTRL_F5 && key <= KEY_CTRL_F8) key = KEY_F5 + (key - KEY_CTRL_F5);
    // The remainder test rejects codes that lie between two function keys. The division below then
    // gives 0 for F5 up to 3 for F8.
    if (key >= KEY_F5 && key <= KEY_F8 && key % EXTENDED_KEY_FACTOR == 0) {
        int k = (key - KEY_F5) / EXTENDED_KEY_FACTOR;
        if (config::macros[k][0] == '\0') return key;
        *fromMacro = true;
        // When the conditions leave no code to play, the key is used up and does not act as a
        // hotkey.
        return buildMacro(k) ? nextMacroCode() : NO_KEY;
    }
    return key;
}

bool isArrowKey(KeyCode key) {
    return key == KEY_UP || key == KEY_DOWN || key == KEY_LEFT || key == KEY_RIGHT;
}

// Shift + arrow keys step the selected view's camera in the modes with 3D work.
bool serveCameraKey(KeyCode key, bool fromMacro) {
    int mode = view::session.currentMode;
    // Arrow codes from a macro go on to the widgets even if Shift, perhaps held to start the
    // macro, is still down.
    if (fromMacro || !isArrowKey(key) || !platform::shiftDown()) return false;
    if (!((mode >= 0 && mode <= 4) || mode == CAMERA_MODE)) return false;
    // The key is used up even without a hook, so Shift + arrow never reaches the widgets in these
    // modes.
    if (stepHooks.stepCameraHook) stepHooks.stepCameraHook(key);
    return true;
}

// --- [widget loop] --------------------------------------------------------------------------

bool keepsHotkeysOverField(KeyCode key) {
    return key == KEY_ESC || key == KEY_ENTER || key == KEY_PAGE_UP || key == KEY_PAGE_DOWN ||
           key == KEY_UP || key == KEY_DOWN;
}

bool hotkeysEnabledFor(KeyCode key) {
    int hovered = registry.hoveredWidget;
    if (hovered >= 0 && hovered < registry.widgetCount) {
        const Widget& w = registry.widgets[hovered];
        // A hovered field that types under the mouse gets the key as text; only the keys of
        // keepsHotkeysOverField still act as hotkeys there.
        if (w.inUse && w.editable && w.typeWhenHovered && !keepsHotkeysOverField(key)) return false;
    }
    return !(registry.digitsTyped && key >= '0' && key <= '9');
}

bool matchesHotkey(KeyCode key, int32_t hotkey) {
    if (hotkey == 0 || key == NO_KEY) return false;
    // Plain keys are compared in upper case, so 'q' matches a hotkey stored as 'Q', and a hotkey
    // stored in lower case would not match. Extended keys are compared as they are.
    return (key < EXTENDED_KEY_FACTOR ? upperKey(key) : key) == hotkey;
}

// A field that types without the mouse over it leaves keys to the widgets whose hotkey
// they are, wherever those sit in the table.
bool hotkeyOfSomeWidget(KeyCode key) {
    for (int slot = 0; slot < registry.widgetCount; slot++) {
        const Widget& w = registry.widgets[slot];
        if (w.inUse && matchesHotkey(key, w.hotkey)) return true;
    }
    return false;
}

void updateHover(int slot, int x, int y) {
    Widget& w = registry.widgets[slot];
    if (w.mouseEnabled && inside(x, y, w.left, w.top, w.right, w.bottom)) {
        // Only entering the widget asks for a redraw, so a mouse resting on it does not redraw it
        // at every step.
        if (registry.hoveredWidget != slot) {
            registry.hoveredWidget = slot;
            w.needsRedraw = 1;
            w.hovered = 1;
        }
    } else if (w.hovered) {
        // Losing the hover clears the status line, also when an earlier slot has just
        // taken the hover; resetting hoveredWidget makes that widget take it again at the
        // next step and redraw its hint.
        w.hovered = 0;
        w.needsRedraw = 1;
        registry.hoveredWidget = -1;
        clearStatusLine();
    }
}

// Edits the caption of an editable widget by one typed key.
void typeInto(Widget& w, KeyCode key) {
    char caption[CAPTION_MAX_LENGTH + 1];
    copyTextCut(w.caption, caption, sizeof caption);
    int length = static_cast<int>(strlen(caption));
    if (key == KEY_BACKSPACE) {
        if (length > 0) caption[--length] = '\0';
    } else if (length < CAPTION_MAX_LENGTH - 1) {
        caption[length++] = static_cast<char>(key);
        caption[length] = '\0';
    }
    int32_t number = w.number;
    config::parseIntText(caption, length, &number);
    // The subtraction needs w to be an element of registry.widgets, not a copy.
    int slot = static_cast<int>(&w - registry.widgets);
    int savedCurrent = registry.currentWidget;
    // setWidgetCaption is told to work on the current widget, so this slot is made current for the
    // call and the previous one is put back after it.
    registry.currentWidget = slot;
    setWidgetCaption(CURRENT_WIDGET, length > 0 ? caption : EMPTY_CAPTION, number);
    registry.currentWidget = savedCurrent;
}

// Runs the activation of a widget; true when the widget loop ends after it.
bool activateWidget(int slot, KeyCode* key) {
    // Waiting for the release first makes one press count as one activation, since the next step
    // reads the buttons afresh.
    waitForButtonRelease();
    Widget& w = registry.widgets[slot];
    // Copied out beforehand, because emptying the table or running the action may change the slot.
    bool closes = w.closesScreen != 0;
    bool clears = w.clearsScreen != 0;
    Action action = w.action;
    if (closes) {
        // The tables are emptied before the action runs, so that the action can fill them with the
        // widgets and areas of the next screen.
        emptyWidgetTable();
        areaTable.areaCount = 0;
        view::session.frameDirty = true;
        *key = NO_KEY;
    }
    // With no widget hovered, the one under the mouse takes the hover again at a later pass and is
    // redrawn with it.
    registry.hoveredWidget = -1;
    if (clears) {
        clearRect(0, 0, WINDOW_WIDTH - 1, WINDOW_HEIGHT - 1, COLOUR_BLACK);
        if (!closes) markAllWidgetsForRedraw();
    }
    w.typedInvocation = 0;
    nameUndoAction(w.caption);
    action();
    // After a close or a clear the caller must stop, as its slot number may now belong to another
    // widget.
    if (!closes && !clears) return false;
    registry.currentWidget = -1;
    return true;
}

void widgetLoop(KeyCode key) {
    // Decided once before the loop, from the hover of the previous step, so the key is treated
    // alike for all slots even when the hover changes on the way.
    bool hotkeysOn = hotkeysEnabledFor(key);
    bool claimedByHotkey = hotkeysOn && hotkeyOfSomeWidget(key);
    bool activatedOne = false;
    int x = platform::mouseX();
    int y = platform::mouseY();
    for (int slot = 0; slot < registry.widgetCount; slot++) {
        Widget& w = registry.widgets[slot];
        if (!w.inUse) {
            // A suspended widget takes no input but may still be redrawn, provided no panel is
            // open that it could paint over.
            if (widgetSuspended(w) && w.needsRedraw && !panelOpen()) drawWidget(slot);
            continue;
        }
        registry.currentWidget = slot;
        updateHover(slot, x, y);
        bool activate = false;
        // One activation per pass at most, so one click or key cannot set off two widgets.
        if (!activatedOne) {
            if (registry.hoveredWidget == slot && (platform::mouseButtons() & CLICK_BUTTONS)) {
                activate = true;
            } else if (hotkeysOn && matchesHotkey(key, w.hotkey)) {
                activate = true;
                // The key is used up, so neither a later widget with the same hotkey nor a field
                // receives it.
                key = NO_KEY;
            }
        }
        // A field typing under the mouse needs the hover and hotkeys switched off; any other field
        // takes plain keys from anywhere, unless some widget claims them as its hotkey.
        if (!activate && w.editable && key != NO_KEY && key < EXTENDED_KEY_FACTOR &&
            (w.typeWhenHovered ? !hotkeysOn && registry.hoveredWidget == slot : !claimedByHotkey)) {
            nameUndoAction(w.hintMessage != NO_HINT ? config::msgText(w.hintMessage) : w.caption);
            typeInto(w, key);
            key = NO_KEY;
            // Set only around the action, so that the action can tell typing from a click or
            // hotkey.
            w.typedInvocation = 1;
            w.action();
            registry.widgets[slot].typedInvocation = 0;
        }
        if (activate) {
            activatedOne = true;
            if (activateWidget(slot, &key)) return;
        }
        // The action may have shortened the table or emptied this slot, so both are checked again
        // before drawing.
        if (slot < registry.widgetCount && registry.widgets[slot].inUse &&
            registry.widgets[slot].needsRedraw)
            drawWidget(slot);
    }
}

// --- [area loop] ----------------------------------------------------------------------------

// Serves the areas; a click in a closing area ends the step.
void areaLoop() {
    // Read once, so the whole pass is served by the same callback even if that callback installs
    // another.
    AreaCallback callback = areaTable.areaCallback;
    if (callback == nullptr) return;
    int x = platform::mouseX();
    int y = platform::mouseY();
    for (int i = 0; i < areaTable.areaCount; i++) {
        if (!areaTable.areas[i].inUse) continue;
        if (areaTable.areas[i].needsDraw) {
            callback(i, AREA_DRAW);
            areaTable.areas[i].needsDraw = 0;
        }
        const Area& a = areaTable.areas[i];
        if (inside(x, y, a.left, a.top, a.right, a.bottom)) {
            if (platform::mouseButtons() & CLICK_BUTTONS) {
                bool closes = a.closesScreen != 0;
                if (closes) {
                    // Emptied before the callback, which can then add the next screen's areas from
                    // slot 0. The pass ends after it, because the index no longer refers to the
                    // clicked area.
                    areaTable.areaCount = 0;
                    emptyWidgetTable();
                }
                callback(i, AREA_CLICK);
                if (closes) return;
                waitForButtonRelease();
            } else {
                callback(i, AREA_HOVER);
            }
            // The callback may have removed areas, so the count is checked before the slot is
            // marked.
            if (i < areaTable.areaCount) areaTable.areas[i].hovered = 1;
        } else if (a.hovered) {
            areaTable.areas[i].hovered = 0;
            callback(i, AREA_LEAVE);
        }
    }
}

}  // namespace

// --- [step] ---------------------------------------------------------------------------------

namespace {

void runStep() {
    if (input.pasteState == PASTE_FEED) feedPasteLine();
    // A moving drag takes the whole step: no hook, click, wheel, key or widget is served, and keys
    // stay queued for a later step.
    if (serveDrags()) return;
    if (stepHooks.stepHook) stepHooks.stepHook();
    serveViewClicks();
    serveWheel();
    bool fromMacro = false;
    KeyCode key = readStepKey(&fromMacro);
    // A key taken by the camera or by undo ends the step, so widgets waiting for a redraw are
    // drawn at the next one.
    if (serveCameraKey(key, fromMacro) || serveUndoKey(key)) return;
    widgetLoop(key);
    areaLoop();
}

}  // namespace

// The outermost step brackets one user action for the undo history; a drag whose
// button is still held, a paste with lines still to feed and a playing macro keep their
// step open until they end.
void eventStep() {
    // A modal loop started by an action runs eventStep again inside this one. The result tells the
    // two apart, so only the outer step gives the action the general key name.
    bool outermost = beginUndoAction();
    runStep();
    if (outermost) nameUndoAction(config::msgText(KEY_STEP_MESSAGE));
    endUndoAction(outermost, input.ctrlDrag || input.pasteState == PASTE_FEED || input.macroPlaying);
}

void presentIfDrawn() {
    if (!view::session.frameDirty) return;
    platform::present();
    view::session.frameDirty = false;
}

void modalStep() {
    modalSteps++;
    eventStep();
    modalSteps--;
    presentIfDrawn();
    platform::takeMouseEvent(nullptr);
    if (platform::closeRequested()) {
        // With a handler set, the request is only cleared and the modal loop goes on.
        if (stepHooks.closeHandler == nullptr) std::exit(0);
        platform::clearCloseRequest();
    }
    platform::delayMs(MODAL_WAIT_MS);
}

}  // namespace ui
