// The message box: its checks, text lines, buttons and modal loop.
#include "ui/message_box.h"

#include <cstdlib>
#include <cstring>

#include "gfxutil/gfxutil.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "config/messages.h"
#include "ui/areas.h"
#include "ui/drawing.h"
#include "ui/event_step.h"
#include "ui/keyboard.h"
#include "ui/widgets.h"
#include "session/view_session.h"

namespace ui {

namespace {

// Shows a modal box by borrowing the screen: messageBox checks that everything fits, saves the
// pixels underneath, draws, switches off the widgets and areas in use, adds its own buttons and
// steps events until one is pressed. The answer travels through the shared boxResult: the button
// actions write it and runBoxLoop polls it. messageBox keeps the outer value of boxResult, so a
// box opened from within another box's loop leaves that one still waiting. On the way out the
// pixels go back, the buttons are removed and the TakenOut record switches the rest on again.
constexpr int LINE_HEIGHT = 18;
constexpr int MAX_TEXT_HEIGHT = 180;
constexpr int TITLE_HEIGHT = 18;
constexpr int BUTTON_ROW_HEIGHT = 24;
constexpr int TEXT_TOP_GAP = 8;
constexpr int MIN_BOX_WIDTH = 64;
constexpr int BUTTON_WIDTH = 64;
constexpr int BUTTON_HEIGHT = 20;
constexpr int BUTTON_GAP = 4;
constexpr int BUTTON_KINDS = 4;
constexpr int TEXT_COLOUR = 224;
constexpr int TEXT_FONT_HEIGHT = 16;
constexpr int LOOP_WAIT_MS = 10;

struct BoxButton {
    int result;
    int captionMessage;
    KeyCode hotkey;
    int hintMessage;
    int id;
};

// Row b belongs to button bit 1 << b, and BUTTON_ACTIONS runs in the same order, so the bits, the
// rows and the actions have to change together: bit 2 has the value 4, which is BUTTON_NO, row 2
// and pressNo.
constexpr BoxButton BOX_BUTTONS[BUTTON_KINDS] = {
    {BUTTON_OK, 1, KEY_ENTER, 3, 250},
    {BUTTON_YES, 2, 'A', 5, 251},
    {BUTTON_NO, 4, 'N', 9, 252},
    {BUTTON_CANCEL, 8, KEY_ESC, 17, 253},
};

int boxResult = BOX_NOT_SHOWN;

void pressOk() { boxResult = BUTTON_OK; }
void pressYes() { boxResult = BUTTON_YES; }
void pressNo() { boxResult = BUTTON_NO; }
void pressCancel() { boxResult = BUTTON_CANCEL; }
constexpr Action BUTTON_ACTIONS[BUTTON_KINDS] = {pressOk, pressYes, pressNo, pressCancel};

// What the box took out of use, to give back exactly that.
struct TakenOut {
    bool widgets[MAX_WIDGETS];
    bool areas[MAX_AREAS];
};

int countButtons(int buttons) {
    int n = 0;
    for (int b = 0; b < BUTTON_KINDS; b++)
        if (buttons & (1 << b)) n++;
    return n;
}

int freeWidgetSlots() {
    int n = MAX_WIDGETS - registry.widgetCount;
    for (int slot = 0; slot < registry.widgetCount; slot++)
        if (widgetFree(registry.widgets[slot])) n++;
    return n;
}

// Draws the text lines: each "/" from the second character on ends a line.
void drawTextLines(int x, int y, int width, int top, const char* text) {
    char line[TEXT_MAX_LENGTH + 1];
    const char* rest = text;
    for (int k = 0; *rest != '\0'; k++) {
        const char* slash = strchr(rest, '/');
        bool cut = slash != nullptr && slash > rest;
        int length = cut ? static_cast<int>(slash - rest) : static_cast<int>(strlen(rest));
        if (length > TEXT_MAX_LENGTH) length = TEXT_MAX_LENGTH;
        memcpy(line, rest, static_cast<size_t>(length));
        line[length] = '\0';
        // Steps past the slash, or to the final zero after the last line, which ends the loop.
        rest = cut ? slash + 1 : rest + strlen(rest);
        int lineWidth = textWidthIn(line, platform::FACE_SANS, TEXT_FONT_HEIGHT);
        // A line too wide for the box is left out but k still advances, so the lines below keep
        // their places.
        if (lineWidth >= width) continue;
        drawText(x + width / 2 - lineWidth / 2, y + top + TEXT_TOP_GAP + LINE_HEIGHT * k, line,
                 TEXT_COLOUR, TRANSPARENT_BACK, platform::FACE_SANS, TEXT_FONT_HEIGHT,
                 platform::JUSTIFY_LEFT, platform::JUSTIFY_TOP, platform::TEXT_HORIZONTAL);
    }
}

// Records just the entries that were in use, so giveBack cannot switch on something that was
// already off before the box.
void takeOutOfUse(TakenOut* taken) {
    memset(taken, 0, sizeof *taken);
    for (int slot = 0; slot < registry.widgetCount; slot++) {
        Widget& w = registry.widgets[slot];
        if (!w.inUse) continue;
        w.inUse = 0;
        w.suspendDepth++;
        taken->widgets[slot] = true;
    }
    for (int i = 0; i < areaTable.areaCount; i++) {
        Area& a = areaTable.areas[i];
        if (!a.inUse) continue;
        a.inUse = 0;
        a.suspended = 1;
        taken->areas[i] = true;
    }
}

void giveBack(const TakenOut& taken) {
    for (int slot = 0; slot < MAX_WIDGETS; slot++) {
        if (!taken.widgets[slot]) continue;
        // Every widget taken was in use, also one still counted as suspended (the
        // picker's scroll buttons), so it is in use again; one freed meanwhile stays free.
        Widget& w = registry.widgets[slot];
        if (w.suspendDepth <= 0) continue;
        w.suspendDepth--;
        w.inUse = 1;
        // widgetCount may have dropped below this slot meanwhile, and loops over the registry stop
        // at it, so it has to cover the slot again.
        if (slot >= registry.widgetCount) registry.widgetCount = slot + 1;
    }
    for (int i = 0; i < MAX_AREAS; i++) {
        if (!taken.areas[i]) continue;
        areaTable.areas[i].inUse = 1;
        areaTable.areas[i].suspended = 0;
    }
}

// Creates the buttons; false when not all of them could be made.
bool addButtons(int x, int y, int width, int height, int buttons, int* slots, int* made) {
    int n = countButtons(buttons);
    // Yes and No give 2 * 64 + 4 * 2 = 136; in a box at x = 265 of width 250 they start at 265 +
    // 125 - 68 = 322 and at 390. messageBox tests the width with the same formula, so the two must
    // stay alike.
    int total = n * BUTTON_WIDTH + (n > 1 ? BUTTON_GAP * n : 0);
    int bx = x + width / 2 - total / 2;
    int by = y + height - BUTTON_ROW_HEIGHT;
    *made = 0;
    for (int b = 0; b < BUTTON_KINDS; b++) {
        if (!(buttons & (1 << b))) continue;
        const BoxButton& kind = BOX_BUTTONS[b];
        if (!addWidget(bx, by, BUTTON_WIDTH, BUTTON_HEIGHT, config::msgText(kind.captionMessage), 0,
                       BUTTON_ACTIONS[b], kind.hotkey, kind.id, 0, 0, kind.hintMessage, 0, 0, 1))
            return false;
        // Counted one by one, so that after a failure halfway messageBox still removes the buttons
        // already made.
        slots[(*made)++] = registry.currentWidget;
        bx += BUTTON_WIDTH + BUTTON_GAP;
    }
    return true;
}

void removeButtons(const int* slots, int made) {
    for (int i = made - 1; i >= 0; i--) removeWidget(slots[i]);
}

// The box's own loop; a close request without a close handler ends the program.
void runBoxLoop(uint8_t* savedPixels) {
    do {
        eventStep();
        presentIfDrawn();
        platform::takeMouseEvent(nullptr);
        platform::delayMs(LOOP_WAIT_MS);
        // std::exit does not return to messageBox, so the saved pixels are freed here first. With
        // a close handler set the loop goes on waiting for a button.
        if (platform::closeRequested() && stepHooks.closeHandler == nullptr) {
            gfx::freeTempBlock(savedPixels);
            std::exit(0);
        }
    } while (boxResult == BOX_NOT_SHOWN);
}

}  // namespace

// The checks and the saving of the pixels come before the first change to screen or registry, so
// an early BOX_NOT_SHOWN leaves nothing to put back.
int messageBox(int x, int y, int width, int height, int titleMessage, int textMessage,
               int buttons) {
    if (textMessage < 0 || textMessage >= config::MESSAGE_COUNT) return BOX_NOT_SHOWN;
    const char* text = config::msgText(textMessage);
    int lines = 1;
    for (const char* p = text; *p; p++)
        if (*p == '/') lines++;
    int textHeight = LINE_HEIGHT * lines;
    // Ten lines make 180 and still fit; eleven make 198, so the height becomes 0 and the box is
    // measured and shown without its text.
    if (textHeight > MAX_TEXT_HEIGHT) textHeight = 0;
    int top = titleMessage >= 0 ? TITLE_HEIGHT : 0;
    // With a title and two lines the height must be at least 18 + 24 + 36 = 78.
    if (width < MIN_BOX_WIDTH || top + BUTTON_ROW_HEIGHT + textHeight > height) return BOX_NOT_SHOWN;
    if (buttons < 1 || buttons > 15) return BOX_NOT_SHOWN;
    int n = countButtons(buttons);
    if (registry.widgetCount >= MAX_WIDGETS || freeWidgetSlots() < n) return BOX_NOT_SHOWN;
    // All four buttons need 4 * 64 + 4 * 4 = 272, a single one just 64.
    if (n * BUTTON_WIDTH + (n > 1 ? BUTTON_GAP * n : 0) > width) return BOX_NOT_SHOWN;
    int size = platform::imageSize(x, y, x + width, y + height);
    uint8_t* savedPixels = size > 0 ? static_cast<uint8_t*>(gfx::allocTempBlock(size)) : nullptr;
    if (savedPixels == nullptr) return BOX_NOT_SHOWN;
    platform::getImage(x, y, x + width, y + height, savedPixels);

    drawPanel(x, y, width, height, titleMessage);
    if (textHeight > 0) drawTextLines(x, y, width, top, text);
    TakenOut taken;
    takeOutOfUse(&taken);
    int slots[BUTTON_KINDS];
    int made = 0;
    int outerResult = boxResult;
    boxResult = BOX_NOT_SHOWN;
    bool shown = addButtons(x, y, width, height, buttons, slots, &made);
    bool leftActive = stepHooks.leftViewActive;
    bool rightActive = stepHooks.rightViewActive;
    if (shown) {
        registry.hoveredWidget = -1;
        clearStatusLine();
        // Keys typed before the box appeared must not answer it.
        dropWaitingKeys();
        stepHooks.leftViewActive = false;
        stepHooks.rightViewActive = false;
        runBoxLoop(savedPixels);
        stepHooks.leftViewActive = leftActive;
        stepHooks.rightViewActive = rightActive;
    }
    // This also runs when a button could not be added, because the panel has been drawn by then.
    platform::putImage(x, y, savedPixels);
    gfx::freeTempBlock(savedPixels);
    view::session.frameDirty = true;
    clearStatusLine();
    removeButtons(slots, made);
    giveBack(taken);
    int result = shown ? boxResult : BOX_NOT_SHOWN;
    boxResult = outerResult;
    return result;
}

}  // namespace ui
