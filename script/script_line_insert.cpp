// The Insert action of the script editor: the typed line is assembled, inserted before
// or after the listing's current row, the listing rebuilt around it, and a waiting paste
// asked for its next line.
#include "config/messages.h"
#include "content/content_store.h"
#include "platform/input.h"
#include "script/script_assembler.h"
#include "script/script_editor.h"
#include "script/script_insert.h"
#include "ui/event_step.h"
#include "ui/item_list.h"
#include "ui/message_box.h"
#include "ui/widgets.h"

namespace script {
namespace {

constexpr int ERROR_X = 190, ERROR_Y = 216, ERROR_WIDTH = 400, ERROR_HEIGHT = 80;
constexpr int ERROR_TITLE = 150;

void refuse(int message) {
    ui::messageBox(ERROR_X, ERROR_Y, ERROR_WIDTH, ERROR_HEIGHT, ERROR_TITLE, message, ui::BUTTON_OK);
}

// Where the new instruction goes: at the current row's instruction (before it) or right
// behind it, so that in a listing of one entry a line added at its last row stays in the
// entry. An empty code takes it at word 0, a listing without rows at the end.
int insertionPoint(bool beforeCurrentRow) {
    const content::ContentStore& s = content::store;
    if (s.scriptLength <= 0) return 0;
    int row = ui::currentRow();
    if (row < 0 || row >= ui::itemList.listItemCount) return s.scriptLength;
    int word = ui::itemList.listItems[row].element;
    if (beforeCurrentRow || word < 0 || word >= s.scriptLength) return word;
    return word + content::scriptInstructionLength(s.scriptCode[word]);
}

// The input line is cleared and a paste that waits is fed its next line.
void lineDone() {
    ui::setWidgetCaption(INPUT_LINE_FIELD, ui::EMPTY_CAPTION, 0);
    if (ui::input.pasteState == ui::PASTE_WAITING) ui::input.pasteState = ui::PASTE_FEED;
}

void showInsertedWord(int p) {
    ui::ItemList& l = ui::itemList;
    if (l.listBuilder) l.listBuilder();
    ui::moveListToElement(p);
}

}  // namespace

bool assembleScriptLine(const char* line, bool beforeCurrentRow) {
    content::ContentStore& s = content::store;
    uint16_t defaultFlags = s.scriptLength <= 0 ? ALL_FLAGS : editorState.lastScriptFlags;
    AssembledInstruction instruction;
    int result = assembleInstruction(line, defaultFlags, &instruction);
    if (result == EMPTY_LINE) {
        lineDone();
        return true;
    }
    if (result == ASSEMBLED) {
        int p = insertionPoint(beforeCurrentRow);
        result = insertScriptInstruction(s, p, instruction.words, instruction.length);
        if (result == INSERTED) {
            editorState.lastScriptFlags = instruction.flags;
            showInsertedWord(p);
            lineDone();
            return true;
        }
    }
    refuse(result);
    return false;
}

void insertTypedLine() {
    ui::Text line;
    int32_t number = 0;
    ui::getWidgetCaption(INPUT_LINE_FIELD, &line, &number);
    assembleScriptLine(line.chars, platform::shiftDown());
}

}  // namespace script
