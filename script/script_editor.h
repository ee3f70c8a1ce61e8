// The script editor of mode 7: its controls below the views (the input line, the paste
// and digit buttons, the line of the current row), the Insert action that assembles the
// typed line into the code, and the state the editor keeps between lines.
#pragma once
#include <cstdint>

namespace script {

// Widget ids of the screen.
constexpr int INPUT_LINE_FIELD = 150;
constexpr int PASTE_BUTTON = 151;
constexpr int STOP_PASTE_BUTTON = 152;
constexpr int DIGITS_BUTTON = 153;
constexpr int ROW_LINE_LABEL = 154;
constexpr int SCRIPT_TAB = 36;      // the mode tab of the script editor
constexpr int SCRIPT_KEY_GROUP = 7;

struct ScriptEditorState {
    // The word index of the one entry the listing shows, or WHOLE_CODE. Set just before
    // the editor is entered from a record's script button; entering resets it.
    int32_t listedEntry;
    uint16_t lastScriptFlags;  // flag bits of the last assembled instruction
};

extern ScriptEditorState editorState;

// What a rebuilt main screen starts from: the whole code listed, all four flags.
void resetScriptEditorState();

// Mode 7's screen builder: the controls, cleared, then key group 7.
void buildScriptEditorScreen();
// Mode 7's listing: the rows of the listed entry, or of the whole code.
void listScriptEditorRows();
// Run before the item picker lists the script: the whole code.
void showWholeScript();

// Assembles the line and inserts it after the current row of the listing, or before it
// when beforeCurrentRow; an empty line only clears the input line. Shows the message of
// a refusal and returns false, leaving the code and the input line as they were. A
// success or an empty line clears the input line and asks a waiting paste for its next
// line.
bool assembleScriptLine(const char* line, bool beforeCurrentRow);
// The Insert action of mode 7: the input line, before the current row with Shift.
void insertTypedLine();

// Enters the script editor listing only the entry at word entry, as the mode tab would.
void openScriptEntry(int32_t entry);

}  // namespace script
