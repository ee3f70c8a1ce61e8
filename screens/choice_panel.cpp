// The choice panel: 26 buttons in two columns of 13, run in a modal loop until one is
// pressed; all of them are removed again before the panel closes.
#include "screens/choice_panel.h"

#include "config/messages.h"
#include "screens/definition_fields.h"
#include "ui/event_step.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace screens {
namespace {

constexpr int PANEL_X = 174, PANEL_Y = 81, PANEL_WIDTH = 432, PANEL_HEIGHT = 350, PANEL_TITLE = 609;
constexpr int ROWS = 13, COLUMN_PITCH = 210, ROW_PITCH = 24, COLUMN_INSET = 1;
constexpr const char* WIDTH_TEMPLATE = "WWWwwWWWWWWwwWWW";
constexpr int CHOICE_HINT = 608;

int32_t chosen = -1;

void takeChoice() {
    int slot = ui::registry.currentWidget;
    if (slot >= 0 && slot < ui::MAX_WIDGETS) chosen = ui::registry.widgets[slot].id - FIRST_CHOICE_BUTTON;
}

void addChoiceButton(int n) {
    int column = n / ROWS, row = n % ROWS;
    int x = ui::panelInner.left + COLUMN_PITCH * column + COLUMN_INSET;
    int y = ui::panelInner.top + ROW_PITCH * row;
    addSizedButton(x, y, WIDTH_TEMPLATE, takeChoice, 'A' + n, FIRST_CHOICE_BUTTON + n, CHOICE_HINT);
    ui::setWidgetCaption(FIRST_CHOICE_BUTTON + n, config::msgText(FIRST_CHOICE_MESSAGE + n), 0);
}

}  // namespace

int32_t chooseFromPanel() {
    if (!ui::openPanel(PANEL_X, PANEL_Y, PANEL_WIDTH, PANEL_HEIGHT, PANEL_TITLE)) return -1;
    for (int n = 0; n < CHOICE_COUNT; n++) addChoiceButton(n);
    chosen = -1;
    while (chosen < 0 || chosen >= CHOICE_COUNT) ui::modalStep();
    removeWidgetIds(FIRST_CHOICE_BUTTON, FIRST_CHOICE_BUTTON + CHOICE_COUNT - 1);
    ui::closePanel();
    return chosen;
}

}  // namespace screens
