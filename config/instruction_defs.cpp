// The reader of edinstr.cfg: "NAME class opcode size..." lines, sizes B, W, D and S.
#include "config/instruction_defs.h"

#include <cstring>

#include "config/config_line.h"
#include "config/int_text.h"

namespace config {

// Builds the instruction table from text lines. readDefinitionLine skips empty and ';' lines,
// normalises the rest so that words are separated by exactly one space, and lets parseDefinition
// take the name, class, opcode and operand sizes in that order through a shared position.
// Definitions are appended at instructionDefCount, so several files can be read one after another
// until the table is full.
InstructionDef instructionDefs[MAX_INSTRUCTION_DEFS];
int32_t instructionDefCount;

namespace {

// Tabs to spaces, no leading spaces, single spaces, one final space, upper case.
int normaliseDefinitionLine(const char* line, int length, char* out) {
    // Example: a line " mov", tab, "1  5 b" becomes "MOV 1 5 B ".
    int n = 0;
    for (int i = 0; i < length; i++) {
        char c = line[i] == '\t' ? ' ' : line[i];
        if (c == ' ' && (n == 0 || out[n - 1] == ' ')) continue;
        out[n++] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (n == 0 || out[n - 1] != ' ') out[n++] = ' ';
    out[n] = '\0';
    return n;
}

// The word starting at *pos (ended by its space); *pos moves past the space.
int takeWord(const char* line, int length, int* pos, const char** word) {
    *word = line + *pos;
    int end = *pos;
    while (end < length && line[end] != ' ') end++;
    int wordLength = end - *pos;
    *pos = end < length ? end + 1 : end;
    return wordLength;
}

// The next word as an integer in 0..limit - 1.
bool takeNumberWord(const char* line, int length, int* pos, int limit, int32_t* value) {
    const char* word = nullptr;
    int wordLength = takeWord(line, length, pos, &word);
    // A missing word has length 0, so a line that ends too early is refused here.
    return wordLength > 0 && parseIntText(word, wordLength, value) && *value >= 0 &&
           *value < limit;
}

int operandSize(char letter) {
    switch (letter) {
        case 'B': return 1;
        case 'W': return 2;
        case 'D': return 4;
        case 'S': return 8;
        default: return 0;
    }
}

// Fills the operand sizes from the remaining one-letter words.
bool takeOperandSizes(const char* line, int length, int* pos, InstructionDef* def) {
    int used = 0;
    int total = 0;
    while (*pos < length) {
        const char* word = nullptr;
        if (takeWord(line, length, pos, &word) != 1) return false;
        int size = operandSize(word[0]);
        // An unknown single letter is skipped without using a slot, whereas a longer word rejects
        // the whole line.
        if (size == 0) continue;
        total += size;
        // This limit also bounds used: sizes are at least 1, so 12 bytes mean at most 12 entries.
        // "S D" fills it exactly (8 + 4); "S D B" makes 13 and is refused.
        if (total > MAX_OPERAND_BYTES) return false;
        def->operandSizes[used++] = static_cast<uint8_t>(size);
    }
    return true;
}

bool parseDefinition(const char* line, int length, InstructionDef* def) {
    int pos = 0;
    const char* name = nullptr;
    int nameLength = takeWord(line, length, &pos, &name);
    // A line of blanks only normalises to one space and gives an empty name here.
    if (nameLength < 1 || name[0] == '+') return false;
    if (nameLength > INSTRUCTION_NAME_MAX_LENGTH) nameLength = INSTRUCTION_NAME_MAX_LENGTH;
    memcpy(def->name.chars, name, static_cast<size_t>(nameLength));
    def->name.length = static_cast<uint8_t>(nameLength);
    return takeNumberWord(line, length, &pos, OPERAND_CLASS_COUNT, &def->operandClass) &&
           takeNumberWord(line, length, &pos, OPCODE_COUNT, &def->opcode) &&
           takeOperandSizes(line, length, &pos, def);
}

bool readDefinitionLine(const char* raw, int rawLength, void*) {
    if (rawLength == 0 || raw[0] == ';') return true;
    // Room for a full line, the added final space and the terminator.
    char line[CONFIG_LINE_MAX_LENGTH + 2];
    int length = normaliseDefinitionLine(raw, rawLength, line);
    // Zeroed so that unused operandSizes stay 0, which ends the list.
    InstructionDef def{};
    // The table is touched only after the whole line has parsed.
    if (parseDefinition(line, length, &def)) instructionDefs[instructionDefCount++] = def;
    return instructionDefCount < MAX_INSTRUCTION_DEFS;
}

}  // namespace

void clearInstructionDefs() {
    memset(instructionDefs, 0, sizeof instructionDefs);
    instructionDefCount = 0;
}

void readInstructionFile(const char* path) {
    // readDefinitionLine stores before it tests the count, so it must not be started on a full
    // table.
    if (instructionDefCount >= MAX_INSTRUCTION_DEFS) return;
    forEachConfigLine(path, readDefinitionLine, nullptr);
}

}  // namespace config
