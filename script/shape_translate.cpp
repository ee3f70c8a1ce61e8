// The translator of edtvary.cfg: block headers, parameter lines, definitions and
// instruction lines, each checked before it touches the shape tables.
#include "script/shape_translate.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "config/config_line.h"
#include "config/int_text.h"
#include "config/log.h"
#include "config/settings.h"
#include "gfxutil/gfxutil.h"
#include "script/shape_line.h"
#include "script/shape_tables.h"

namespace script {

namespace {

// Turns the shape file into table entries one line at a time. translateLine normalises a line; a
// header in braces opens or closes a block, and the block state then decides whether other lines
// are parameters, program text or dropped. Program text goes through definition expansion,
// constant folding and blank collapsing before it becomes one instruction in the next free slot.
// All progress lives in the single object tr, so only one translation can run at a time.
constexpr int32_t OPERAND_MASK = SHAPE_CELL_MASK;
constexpr int HEADER_BANK_AT = 4;
constexpr int HEADER_NUMBER_AT = 5;
constexpr int HEADER_NUMBER_DIGITS = 2;
constexpr int LOG_TEXT_CAPACITY = 2 * (SHAPE_LINE_MAX_LENGTH + 1);

enum class BlockState : int32_t { None = 0, Def = 1, Run = 2 };

// Cleared with memset, so it must stay plain data and BlockState::None must stay 0. shape has
// meaning only while the state is Def or Run; addr runs on across blocks.
struct Translator {
    BlockState state;
    int32_t shape;       // index into shapeStarts of the open block
    int32_t bank;
    int32_t addr;        // next free code slot
    int32_t paramCount;  // parameter lines of the open DEF block
    int32_t blockInstructions;
    int32_t lineNumber;
    const char* noneReason;  // why the lines of a block that opened nothing are dropped
    ShapeDefinitions defs;
};

Translator tr;

void reportDropped(const char* reason, const char* line) {
    char text[LOG_TEXT_CAPACITY];
    snprintf(text, sizeof text, "%s line dropped (%s): %s", SHAPE_FILE_NAME, reason, line);
    config::appendLog(text, tr.lineNumber, 0, 0, 0, false);
}

// Keeps the pointer, not a copy, so the reason must outlive the block; the callers pass string
// literals.
void enterNone(const char* reason) {
    tr.state = BlockState::None;
    tr.noneReason = reason;
}

// A RUN block that received no instruction owns no program.
void closeRunBlock() {
    // Uses the shape of the block being left, so it has to run before tr.shape or tr.state
    // changes. A block ended by a full table is already in state None and keeps its program.
    if (tr.state == BlockState::Run && tr.blockInstructions == 0) shapeStarts[tr.shape] = NO_SHAPE_PROGRAM;
}

// Shape number 0..19 of a header: blanks, one or two digits and blanks before the
// closing brace, or -1.
int32_t headerShapeNumber(const char* line, int length) {
    // In "{RUN3 07}" the bank is at index 4 and the scan starts at index 5, giving 7. "{RUN3 20}"
    // is out of range, and "{RUN3 007}" has too many digits.
    int i = HEADER_NUMBER_AT;
    int last = length - 1;  // the closing brace
    while (i < last && line[i] == ' ') i++;
    int32_t n = 0;
    int digits = 0;
    for (; i < last && isdigit(static_cast<unsigned char>(line[i])); i++, digits++) n = n * 10 + (line[i] - '0');
    while (i < last && line[i] == ' ') i++;
    if (digits == 0 || digits > HEADER_NUMBER_DIGITS || i != last) return -1;
    return n < SHAPES_PER_BANK ? n : -1;
}

void openRunBlock(int32_t n, const char* line) {
    if (config::logEnabled && tr.state == BlockState::Run)
        config::appendLog(line, tr.addr, tr.paramCount, 0, 0, true);
    resetDefinitions(tr.defs);
    // The previous block is settled first: if it was empty, its start goes back to -1, so the same
    // shape may be opened again below.
    closeRunBlock();
    // Leaves one empty slot after a program as its end mark. If the last program filled slots 0 to
    // 4, addr is 5 and the next one starts at 6. After an empty block the slot before addr is
    // already free, so no second gap is made.
    if (tr.addr > 0 && tr.addr < LAST_SHAPE_SLOT && shapeCode[tr.addr - 1].op != EMPTY_SHAPE_OP)
        tr.addr++;
    if (n < 0) {
        enterNone("bad shape number");
    } else if (tr.addr >= LAST_SHAPE_SLOT) {
        enterNone("code table full");
    } else if (shapeStarts[shapeIndex(tr.bank, n)] != NO_SHAPE_PROGRAM) {
        // The first program of a shape wins; a later block for it is dropped line by line.
        enterNone("shape already has a program");
    } else {
        tr.shape = shapeIndex(tr.bank, n);
        shapeStarts[tr.shape] = tr.addr;
        tr.blockInstructions = 0;
        tr.state = BlockState::Run;
        return;
    }
    reportDropped(tr.noneReason, line);
}

void readHeader(const char* line, int length) {
    bool closed = length >= 2 && line[length - 1] == '}';
    bool def = length > HEADER_BANK_AT && strncmp(line + 1, "DEF", 3) == 0;
    bool run = length > HEADER_BANK_AT && strncmp(line + 1, "RUN", 3) == 0;
    tr.bank = length > HEADER_BANK_AT && line[HEADER_BANK_AT] == '3' ? 3 : 2;
    // A malformed header still ends the open block, so the lines after it cannot be added to the
    // previous shape.
    if (!closed || (!def && !run)) {
        closeRunBlock();
        enterNone("not a DEF or RUN header");
        reportDropped(tr.noneReason, line);
        return;
    }
    int32_t n = headerShapeNumber(line, length);
    if (run) {
        openRunBlock(n, line);
        return;
    }
    closeRunBlock();
    tr.paramCount = 0;
    if (n < 0) {
        enterNone("bad shape number");
        reportDropped(tr.noneReason, line);
        return;
    }
    tr.shape = shapeIndex(tr.bank, n);
    tr.state = BlockState::Def;
}

// The integer of line[from .. to) with blanks around it, 0 when it is none.
int32_t fieldValue(const char* from, const char* to) {
    // The text is copied because a field ends at a comma, not at a terminator. It always fits, as
    // both pointers lie within one line of at most SHAPE_LINE_MAX_LENGTH characters.
    char text[SHAPE_LINE_MAX_LENGTH + 1];
    while (from < to && (*from == ' ' || *from == '\t')) from++;
    while (to > from && (to[-1] == ' ' || to[-1] == '\t')) to--;
    int n = static_cast<int>(to - from);
    memcpy(text, from, static_cast<size_t>(n));
    text[n] = '\0';
    return config::parseIntOrZero(text);
}

bool onlyBlanks(const char* p) {
    for (; *p; p++)
        if (*p != ' ' && *p != '\t') return false;
    return true;
}

void readParameterLine(const char* line) {
    const char* c1 = strchr(line, ',');
    if (c1 == nullptr) {
        reportDropped("parameter line without a comma", line);
        return;
    }
    if (tr.paramCount >= SHAPE_PARAMS_PER_SHAPE) {
        reportDropped("more than 20 parameters", line);
        return;
    }
    // The count advances before the fields are checked, so an incomplete line uses up a slot,
    // whereas a line without any comma does not. Parameter 2 of shape 7 in bank 3 has shape index
    // 27 and lands in slot 27 * 20 + 2 = 542.
    ShapeParamDef& def = shapeParamDefs[tr.shape * SHAPE_PARAMS_PER_SHAPE + tr.paramCount++];
    const char* c2 = strchr(c1 + 1, ',');
    const char* c3 = c2 != nullptr ? strchr(c2 + 1, ',') : nullptr;
    // Only the fourth field must be non-blank; a blank one before it is read as 0.
    if (c3 == nullptr || onlyBlanks(c3 + 1)) {
        def.message = -1;
        reportDropped("parameter line lacks a field; it ends the list", line);
        return;
    }
    def.message = fieldValue(line, c1);
    def.minimum = fieldValue(c1 + 1, c2);
    def.maximum = fieldValue(c2 + 1, c3);
    def.defaultValue = fieldValue(c3 + 1, c3 + strlen(c3));
}

// Register 0..43 named by word, or -1.
int32_t registerNumber(const char* word) {
    // Fixed names are tried first, so PX, PY and PZ are found before the P prefix is read as a
    // parameter.
    for (int r = 0; r < NAMED_REGISTERS; r++)
        if (strcmp(word, registerName(r)) == 0) return r;
    if (word[0] != 'P') return -1;
    // Two readings are tried: the digits after "P0", then those after "P". "P07" and "P7" both
    // give register 31, "P012" gives 36, and "P0" has nothing after its zero, so the second
    // reading gives 24. "P20" exceeds the last parameter and gives -1.
    const char* afterPrefix[2] = {word[1] == '0' ? word + 2 : nullptr, word + 1};
    for (const char* digits : afterPrefix) {
        if (digits == nullptr) continue;
        size_t n = strlen(digits);
        if (n < 1 || n > 2 || !isdigit(static_cast<unsigned char>(digits[0])) ||
            (n == 2 && !isdigit(static_cast<unsigned char>(digits[1]))))
            continue;
        int32_t k = config::parseIntOrZero(digits);
        if (k < SHAPE_REGISTERS - REG_P0) return REG_P0 + k;
    }
    return -1;
}

// Reads operand B into *b; false with a reason when the line must be dropped.
bool readOperandB(int32_t op, const char* word, int32_t* b, const char** reason) {
    // LOAD and STORE take a register by name or number; other ops refuse a register name. The
    // reason is filled in even on success, so it counts only when the result is false.
    bool registerOp = op == OP_LOAD || op == OP_STORE;
    int32_t reg = registerNumber(word);
    int32_t value = 0;
    bool integer = config::parseIntText(word, static_cast<int>(strlen(word)), &value);
    if (registerOp) {
        if (reg < 0 && integer && value >= 0 && value < SHAPE_REGISTERS) reg = value;
        *reason = "no register 0..43";
        *b = reg;
        return reg >= 0;
    }
    *reason = "register operand";
    if (reg >= 0) return false;
    *b = op == OP_SET ? value : (value & OPERAND_MASK);
    return true;
}

// Splits the line (single blanks, none leading) into its first three words.
int splitWords(char* line, char* words[3]) {
    // Cuts the line in place, so the words point into the caller's buffer. Text after the third
    // word is ignored.
    int n = 0;
    for (char* p = line; *p != '\0' && n < 3;) {
        words[n++] = p;
        while (*p != '\0' && *p != ' ') p++;
        if (*p == ' ') *p++ = '\0';
    }
    return n;
}

// Works in place, as the write position never passes the read position. "  ADD   5  3 " becomes
// "ADD 5 3", the form splitWords depends on.
void collapseBlanks(char* line) {
    int n = 0;
    for (const char* p = line; *p; p++) {
        char c = *p == '\t' ? ' ' : *p;
        if (c == ' ' && (n == 0 || line[n - 1] == ' ')) continue;
        line[n++] = c;
    }
    if (n > 0 && line[n - 1] == ' ') n--;
    line[n] = '\0';
}

void writeInstruction(const ShapeInstruction& ins) {
    shapeCode[tr.addr] = ins;
    if (config::logEnabled) config::appendLog(" ---> ", tr.addr, ins.op, ins.a, ins.b, true);
    tr.addr++;
    tr.blockInstructions++;
    // The last slot is never written, so even a program that fills the table is followed by an
    // empty op. Its instructions stay; the remaining lines of the block are dropped.
    if (tr.addr >= LAST_SHAPE_SLOT) enterNone("code table full");
}

// The uncut original is passed along for the log, because splitting puts terminators into the
// working copy.
void readInstruction(const char* original, char* line) {
    char* words[3] = {nullptr, nullptr, nullptr};
    int n = splitWords(line, words);
    if (n == 0) return;
    int32_t op = strlen(words[0]) <= MNEMONIC_MAX_LENGTH ? findMnemonic(words[0]) : -1;
    if (op < 0) {
        reportDropped("unknown mnemonic", original);
        return;
    }
    ShapeInstruction ins{op, -1, -1};
    // Masking wraps the number into 0..511: 513 becomes 1 and -1 becomes 511. An operand not given
    // stays -1, which the mask can never produce.
    if (n > 1) ins.a = config::parseIntOrZero(words[1]) & OPERAND_MASK;
    const char* reason = "";
    if (n > 2 && !readOperandB(op, words[2], &ins.b, &reason)) {
        reportDropped(reason, original);
        return;
    }
    // Without a third word b would stay -1, which is no register, so these two ops cannot be
    // stored that way.
    if (n <= 2 && (op == OP_LOAD || op == OP_STORE)) {
        reportDropped("no register 0..43", original);
        return;
    }
    writeInstruction(ins);
}

void readProgramLine(const char* line) {
    const char* start = line;
    while (*start == ' ' || *start == '\t') start++;
    // Definitions are taken from the unexpanded line, so earlier definitions do not alter the name
    // or text of a new one.
    if (*start == '#') {
        DefinitionResult r = addDefinition(tr.defs, start);
        if (r == DefinitionResult::Full) reportDropped("more than 77 definitions", line);
        if (r == DefinitionResult::NoName || r == DefinitionResult::BadName)
            reportDropped("bad definition name", line);
        if (r == DefinitionResult::NoText) reportDropped("definition without text", line);
        return;
    }
    char text[SHAPE_LINE_MAX_LENGTH + 1];
    snprintf(text, sizeof text, "%s", line);
    // Expansion comes first, so that constants brought in by a definition are folded too. Blanks
    // are collapsed last, just before the line is split.
    if (!expandDefinitions(tr.defs, text)) {
        reportDropped("definitions do not end or the line grows too long", line);
        return;
    }
    if (config::logEnabled) {
        char logText[LOG_TEXT_CAPACITY];
        snprintf(logText, sizeof logText, "%s  >>  ", text);
        config::appendLog(logText, tr.addr, tr.paramCount, static_cast<int32_t>(tr.state),
                          tr.defs.count, false);
    }
    for (char* p = text; *p; p++)
        if (*p == '\t') *p = ' ';
    if (!foldConstants(text)) {
        reportDropped("a constant does not fit in 32 bits", line);
        return;
    }
    collapseBlanks(text);
    readInstruction(line, text);
}

bool translateLine(const char* raw, int length, void*) {
    tr.lineNumber++;
    char line[SHAPE_LINE_MAX_LENGTH + 1];
    int n = length < SHAPE_LINE_MAX_LENGTH ? length : SHAPE_LINE_MAX_LENGTH;
    // The cast matters: toupper is undefined for negative values, which plain char can give for
    // bytes above 127. Characters beyond the maximum length are cut off.
    for (int i = 0; i < n; i++) line[i] = static_cast<char>(toupper(static_cast<unsigned char>(raw[i])));
    while (n > 0 && (line[n - 1] == ' ' || line[n - 1] == '\t' || line[n - 1] == '\r')) n--;
    line[n] = '\0';
    // Comments and headers are recognised in the first column only, since leading blanks are not
    // trimmed. Trailing ones are, which lets readHeader expect the brace as the last character.
    if (n == 0 || line[0] == ';') return true;
    if (line[0] == '{') {
        readHeader(line, n);
    } else if (tr.state == BlockState::Def) {
        readParameterLine(line);
    } else if (tr.state == BlockState::Run) {
        readProgramLine(line);
    } else {
        reportDropped(tr.noneReason, line);
    }
    return true;
}

}  // namespace

void translateShapePrograms() {
    resetShapeTables();
    memset(&tr, 0, sizeof tr);
    tr.bank = 2;
    // Must follow the memset, which leaves the pointer null; lines before the first header are
    // reported with this text.
    tr.noneReason = "outside a block";
    resetDefinitions(tr.defs);
    char path[gfx::PROGRAM_DIR_CAPACITY + 16];
    // The two parts are joined with nothing between them, so programDir has to end with its own
    // separator.
    snprintf(path, sizeof path, "%s%s", gfx::programDir, SHAPE_FILE_NAME);
    config::forEachConfigLine(path, translateLine, nullptr);
    // No header follows the last block, so an empty one is settled here.
    closeRunBlock();
}

}  // namespace script
