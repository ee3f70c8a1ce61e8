// The file list dialog: listing directories into the item list, the modal dialog, and
// the row formatters.
#include "ui/file_dialog.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "gfxutil/gfxutil.h"
#include "platform/files.h"
#include "config/messages.h"
#include "ui/event_step.h"
#include "ui/names.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace ui {

namespace {

constexpr const char* SPACE_EXTENSION = "VKR";
constexpr const char* ANIM_MARK = "\\ANIM\\";
constexpr int SIZE_DIGITS_SHOWN = 4;
constexpr int KIB = 1024;

constexpr int PANEL_X = 190, PANEL_Y = 106, PANEL_WIDTH = 400, PANEL_HEIGHT = 310;
constexpr int LIST_X = 198, LIST_Y = 134, LIST_WIDTH = 384, LIST_HEIGHT = 244;
constexpr int BUTTON_ROW_Y = 391;
constexpr int CHOOSE_X = 512, CANCEL_ALONE_X = 532, CURSOR_BUTTONS_X = 198;
constexpr int BUTTON_SPACING = -8;  // auto placement: 8 pixels right of the previous

constexpr int CHOOSE_ID = 250, CANCEL_ID = 251;
constexpr int DIALOG_IDS = 250, CURSOR_IDS = 240;
constexpr int NO_RESULT = -1;

bool equalsUpper(const char* a, const char* b) {
    for (; *a && *b; a++, b++)
        if (upperKey(static_cast<unsigned char>(*a)) != upperKey(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

// Whether the directory holds "\ANIM\", letter case and separator kind ignored.
bool isAnimDirectory(const char* directory) {
    size_t markLength = strlen(ANIM_MARK);
    for (const char* p = directory; strlen(p) >= markLength; p++) {
        bool match = true;
        for (size_t i = 0; i < markLength && match; i++) {
            char c = p[i] == '/' ? '\\' : static_cast<char>(upperKey(static_cast<unsigned char>(p[i])));
            match = c == ANIM_MARK[i];
        }
        if (match) return true;
    }
    return false;
}

// programDir + directory with runs of separators read as one.
void folderPath(const char* directory, char* out, int capacity) {
    char joined[platform::MAX_PATH_LENGTH];
    copyTextCut(gfx::programDir, joined, sizeof joined);
    appendTextCut(directory, joined, sizeof joined);
    int n = 0;
    for (const char* p = joined; *p && n < capacity - 1; p++) {
        bool separator = *p == '\\' || *p == '/';
        bool previousSeparator = n > 0 && (out[n - 1] == '\\' || out[n - 1] == '/');
        if (separator && previousSeparator) continue;
        out[n++] = *p;
    }
    out[n] = '\0';
}

struct ListingContext {
    int32_t info1;
};

void addFileRow(const platform::DirEntry& entry, void* user) {
    if (entry.attributes & platform::FILE_ATTR_DIRECTORY) return;
    if (itemList.listItemCount >= MAX_LIST_ITEMS) return;
    char name[LIST_TEXT_MAX_LENGTH + 1];
    copyTextCut(entry.name, name, sizeof name);
    const char* dot = strrchr(entry.name, '.');
    if (dot != nullptr) {
        size_t stem = static_cast<size_t>(dot - entry.name);
        if (stem < sizeof name) name[stem] = '\0';
    }
    ListItem* row = appendListItem(name, 0);
    row->info1 = static_cast<const ListingContext*>(user)->info1;
    row->info2 = entry.size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(entry.size);
}

// --- the dialog ---------------------------------------------------------------------------

int dialogResult = NO_RESULT;

void chooseAction() { dialogResult = 0; }
void cancelAction() { dialogResult = 1; }

// Where the choose button stands: its own place, or further left when the choose and
// cancel captions together would reach past the panel's edge (a button outside the panel
// would stay on the screen once the panel is gone).
int chooseButtonX() {
    int pairWidth = autoWidgetWidth(config::msgText(1)) - BUTTON_SPACING + autoWidgetWidth(config::msgText(8));
    int x = panelInner.right - pairWidth;
    return x < CHOOSE_X ? x : CHOOSE_X;
}

void addDialogButtons() {
    bool empty = itemList.listItemCount == 0;
    if (!empty)
        addAutoButton(chooseButtonX(), BUTTON_ROW_Y, config::msgText(1), chooseAction, KEY_ENTER, CHOOSE_ID, 3, 0, 1);
    addAutoButton(empty ? CANCEL_ALONE_X : BUTTON_SPACING, empty ? BUTTON_ROW_Y : 0,
                  config::msgText(8), cancelAction, KEY_ESC, CANCEL_ID, 17, 0, 1);
    addAutoButton(CURSOR_BUTTONS_X, BUTTON_ROW_Y, config::msgText(20), cursorUp, KEY_UP, 241, 21, 0, 1);
    addAutoButton(BUTTON_SPACING, 0, config::msgText(18), cursorDown, KEY_DOWN, 240, 19, 0, 1);
    addAutoButton(BUTTON_SPACING, 0, config::msgText(24), pageUp, KEY_PAGE_UP, 243, 25, 0, 1);
    addAutoButton(BUTTON_SPACING, 0, config::msgText(22), pageDown, KEY_PAGE_DOWN, 242, 23, 0, 1);
}

Text rowWithSize(const char* name, const ListItem& row) {
    char cut[FILE_NAME_SHOWN + 1];
    copyTextCut(name, cut, sizeof cut);
    return sizedRowText(cut, row);
}

}  // namespace

void addFilesToList(char* directory, int capacity, const char* extension) {
    int length = static_cast<int>(strnlen(directory, static_cast<size_t>(capacity)));
    if (length > 0 && directory[length - 1] != '\\' && length + 1 < capacity) {
        directory[length] = '\\';
        directory[length + 1] = '\0';
    }
    bool anyExtension = extension == nullptr || extension[0] == '\0';
    char pattern[TEXT_MAX_LENGTH + 1];
    snprintf(pattern, sizeof pattern, "*.%s", anyExtension ? "" : extension);
    if (anyExtension) copyTextCut("*", pattern, sizeof pattern);
    ListingContext context;
    bool space = !anyExtension && equalsUpper(extension, SPACE_EXTENSION);
    context.info1 = (isAnimDirectory(directory) ? FILE_FROM_ANIM : 0) |
                    ((space ? FILE_KIND_SPACE : 0) << FILE_KIND_SHIFT);
    char folder[platform::MAX_PATH_LENGTH];
    folderPath(directory, folder, sizeof folder);
    platform::listDirectory(folder, pattern, addFileRow, &context);
    itemList.listSorted = true;
}

bool chooseFile(int titleMessage, const FileSource* sources, int sourceCount, RowText rowText) {
    // Saved even when no panel can be had: the caller's restoreListState then gives back
    // the list as it is, not the state of an earlier dialog.
    saveListState();
    if (!openPanel(PANEL_X, PANEL_Y, PANEL_WIDTH, PANEL_HEIGHT, titleMessage)) return false;
    itemList.listItemCount = 0;
    itemList.listTop = 0;
    itemList.listCursor = 0;
    itemList.rowColour = nullptr;
    for (int i = 0; i < sourceCount; i++)
        addFilesToList(sources[i].directory, sources[i].capacity, sources[i].extension);
    sortList();
    setupList(LIST_X, LIST_Y, LIST_WIDTH, LIST_HEIGHT, rowText, nullptr);
    dialogResult = NO_RESULT;
    addDialogButtons();
    while (dialogResult == NO_RESULT) modalStep();
    removeWidgetRange(DIALOG_IDS);
    removeWidgetRange(CURSOR_IDS);
    closePanel();
    return dialogResult == 0;
}

Text sizedRowText(const char* shown, const ListItem& row) {
    Text size = fileSizeText(row);
    // The size stands at the row's right end; the padding shrinks until the whole row
    // fits beside the scroll bar, so the size is never the part that is cut.
    int sizeLength = static_cast<int>(strlen(size.chars));
    for (int width = itemList.listCharsPerRow - sizeLength;; width--) {
        Text result = padRight(shown, width);
        appendTextCut(size.chars, result.chars, sizeof result.chars);
        if (width <= 0 || fitsListRow(result.chars)) return result;
    }
}

Text fileSizeText(const ListItem& row) {
    int k = row.info2 / KIB;
    char digits[16];
    snprintf(digits, sizeof digits, "%d", k);
    Text result;
    snprintf(result.chars, sizeof result.chars, "(%sK)",
             strlen(digits) > SIZE_DIGITS_SHOWN ? ">>>" : digits);
    return result;
}

Text fileRowText(const ListItem& row) { return rowWithSize(row.text, row); }

Text imageRowText(const ListItem& row) {
    char name[LIST_TEXT_MAX_LENGTH + 2];
    copyTextCut((row.info1 & FILE_FROM_ANIM) ? "*" : "", name, sizeof name);
    appendTextCut(row.text, name, sizeof name);
    return rowWithSize(name, row);
}

}  // namespace ui
