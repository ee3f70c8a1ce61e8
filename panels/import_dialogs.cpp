// The import dialogs: the file list of the import folder, the model scale panel, the
// import itself, and its messages. A failed import is taken back whole, so the content
// stays as it was before the file was chosen.
#include "panels/import_dialogs.h"

#include <cstdint>
#include <cstdio>

#include "config/directories.h"
#include "config/messages.h"
#include "import/model_import.h"
#include "import/wad_map_import.h"
#include "panels/import_rollback.h"
#include "panels/polygon_panel_ids.h"
#include "panels/polygon_panel_support.h"
#include "ui/event_step.h"
#include "ui/file_dialog.h"
#include "ui/item_list.h"
#include "ui/key_codes.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "session/view_session.h"

namespace panels {
namespace {

constexpr int WAD_TITLE = 702, MODEL_TITLE = 550;
constexpr int IMPORT_FAILED = 551, IMPORTED_WITH_WARNING = 552;
constexpr const char* IMPORT_FOLDER_NAME = "import";
constexpr int NAME_CAPACITY = ui::LIST_TEXT_MAX_LENGTH + 1;

// --- the scale panel: 16 divisors in a row, and Cancel below them ---------------------
constexpr int SCALE_X = 165, SCALE_Y = 231, SCALE_WIDTH = 450, SCALE_HEIGHT = 79;
constexpr int SCALE_TITLE = 553;
constexpr int SCALE_HINT = 531;
constexpr int SCALE_COUNT = 16;
constexpr int SMALLEST_STEP = -8;    // button k hands 2 x (k + SMALLEST_STEP)
constexpr int SCALE_PITCH = 26;      // at least; wider captions widen it
constexpr int BUTTON_GAP = 2;
constexpr int ROW_PITCH = 24;
constexpr int CANCEL_CAPTION = 8, CANCEL_HINT = 17;
constexpr int UNIT_DIVISOR = 1;      // when the scale panel cannot be opened
constexpr int32_t NO_DIVISOR = INT32_MIN;

struct ScaleChoice {
    int32_t divisor;
    bool cancelled;
};

ScaleChoice scale;

int32_t divisorOf(int k) { return 2 * (k + SMALLEST_STEP); }

// The caption shows 1 where the divisor 0 leaves the model's size as it is.
void scaleCaption(int k, char* out, int capacity) {
    int32_t d = divisorOf(k);
    snprintf(out, static_cast<size_t>(capacity), "%d", d == 0 ? 1 : d);
}

void scaleChosen() {
    int k = currentWidgetId() - FIRST_SCALE_BUTTON;
    if (k >= 0 && k < SCALE_COUNT) scale.divisor = divisorOf(k);
}

void scaleCancelled() { scale.cancelled = true; }

void addScaleButtons() {
    char caption[16];
    int width = 0;
    for (int k = 0; k < SCALE_COUNT; k++) {
        scaleCaption(k, caption, sizeof caption);
        int w = ui::autoWidgetWidth(caption);
        width = w > width ? w : width;
    }
    width = width < ui::WIDGET_MIN_WIDTH ? ui::WIDGET_MIN_WIDTH : width;
    int pitch = width + BUTTON_GAP > SCALE_PITCH ? width + BUTTON_GAP : SCALE_PITCH;
    int rowWidth = pitch * (SCALE_COUNT - 1) + width;
    int left = SCALE_X + (SCALE_WIDTH - rowWidth) / 2;
    int top = ui::panelInner.top;
    for (int k = 0; k < SCALE_COUNT; k++) {
        scaleCaption(k, caption, sizeof caption);
        ui::addWidget(left + pitch * k, top, width, ui::AUTO_WIDGET_HEIGHT, caption, 0, scaleChosen, 'A' + k,
                      FIRST_SCALE_BUTTON + k, 0, 0, SCALE_HINT, 0, 0, 1);
    }
    const char* cancel = config::msgText(CANCEL_CAPTION);
    int cancelWidth = ui::autoWidgetWidth(cancel);
    ui::addWidget(ui::panelInner.right - cancelWidth, top + ROW_PITCH, cancelWidth, ui::AUTO_WIDGET_HEIGHT, cancel,
                  0, scaleCancelled, ui::KEY_ESC, SCALE_CANCEL, 0, 0, CANCEL_HINT, 0, 0, 1);
}

// The divisor chosen in the scale panel, UNIT_DIVISOR when it cannot be opened, or
// NO_DIVISOR when it was cancelled.
int32_t chooseScale() {
    if (!ui::openPanel(SCALE_X, SCALE_Y, SCALE_WIDTH, SCALE_HEIGHT, SCALE_TITLE)) return UNIT_DIVISOR;
    scale = {NO_DIVISOR, false};
    addScaleButtons();
    while (scale.divisor == NO_DIVISOR && !scale.cancelled) ui::modalStep();
    for (int id = FIRST_DIALOG_ID; id <= LAST_DIALOG_ID; id += 10) ui::removeWidgetRange(id);
    ui::closePanel();
    return scale.cancelled ? NO_DIVISOR : scale.divisor;
}

// --- the file list and the import -------------------------------------------------------

// Lets the designer choose a file of the import folder; its name without extension goes
// into name. The item list the dialog borrowed is given back either way.
bool chooseImportFile(int title, const char* extension, char* name) {
    char folder[config::DIRECTORY_MAX_LENGTH + 16];
    snprintf(folder, sizeof folder, "%s\\%s", config::objectDir, IMPORT_FOLDER_NAME);
    ui::FileSource source = {folder, sizeof folder, extension};
    bool chosen = ui::chooseFile(title, &source, 1, ui::fileRowText);
    if (chosen) snprintf(name, NAME_CAPACITY, "%s", ui::itemList.listItems[ui::currentRow()].text);
    ui::restoreListState(false);
    return chosen;
}

void markAllViews() {
    for (int i = 0; i < view::VIEW_COUNT; i++) view::session.viewDirty[i] = true;
}

void finishImport(bool imported, bool warned) {
    if (!imported) {
        takeBackImport();
        showPanelError(IMPORT_FAILED);
    } else if (warned) {
        showPanelError(IMPORTED_WITH_WARNING);
    }
    rebuildPolygonList();
    if (imported) markAllViews();
}

}  // namespace

void chooseWadMap() {
    char name[NAME_CAPACITY];
    if (!chooseImportFile(WAD_TITLE, "wad", name)) return;
    rememberBeforeImport();
    finishImport(importer::importWadMap(name), false);
}

void choose3dsModel() {
    char name[NAME_CAPACITY];
    if (!chooseImportFile(MODEL_TITLE, "3ds", name)) return;
    int32_t divisor = chooseScale();
    if (divisor == NO_DIVISOR) return;
    rememberBeforeImport();
    bool imported = importer::import3dsModel(name, divisor);
    finishImport(imported, imported && importer::textureFileExisted);
}

}  // namespace panels
