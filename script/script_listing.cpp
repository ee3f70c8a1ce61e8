// The script listing: decoding each instruction within its own words and the code.
#include "script/script_listing.h"

#include <cstdio>
#include <cstring>

#include "config/instruction_defs.h"
#include "content/script_references.h"
#include "script/script_assembler.h"
#include "ui/item_list.h"

namespace script {
namespace {

// Turns stored script words into coloured list rows. listScriptCode walks from header to header by
// each instruction's length, has instructionText decode each one, and moves the colour on after an
// entry's end. instructionText finds the header's definition and then writes flags, name,
// reference word and operands in that order. The operands are read through StoredOperands, whose
// byte count is fixed beforehand from both the header and the end of the code. The walk must start
// on a header, since no word marks itself as one.
constexpr int COLOUR_MASK = 0xFF;

struct FlagLetter {
    uint16_t bit;
    char letter;
};
// The table's order is the order of the printed letters: a header with FLAG_A and FLAG_I set shows
// "ia".
constexpr FlagLetter FLAG_LETTERS[] = {{FLAG_I, 'i'}, {FLAG_S, 's'}, {FLAG_A, 'a'}, {FLAG_D, 'd'}};

// Class and opcode must both match, and the first matching definition wins. The mask works as a
// range limit only while OPCODE_COUNT is a power of two.
const config::InstructionDef* definitionOf(uint16_t header) {
    int operandClass = content::scriptOperandClass(header);
    int opcode = (header >> HEADER_OPCODE_SHIFT) & (config::OPCODE_COUNT - 1);
    for (int i = 0; i < config::instructionDefCount && i < config::MAX_INSTRUCTION_DEFS; i++) {
        const config::InstructionDef& d = config::instructionDefs[i];
        if (d.operandClass == operandClass && d.opcode == opcode) return &d;
    }
    return nullptr;
}

// The operand bytes of one instruction, limited to what its header and the code hold.
struct StoredOperands {
    const uint16_t* words;
    int byteCount;
    // The low byte of a word comes first: 0x1234 gives 0x34 for k = 0 and 0x12 for k = 1. k is not
    // checked against byteCount, so the caller does that first.
    uint8_t byteAt(int k) const { return static_cast<uint8_t>(words[k / 2] >> (8 * (k % 2))); }
    uint32_t little(int offset, int size) const {
        uint32_t v = 0;
        for (int k = 0; k < size; k++) v |= static_cast<uint32_t>(byteAt(offset + k)) << (8 * k);
        return v;
    }
};

void append(char* out, int capacity, const char* text) {
    size_t used = strlen(out);
    if (used + 1 >= static_cast<size_t>(capacity)) return;
    snprintf(out + used, static_cast<size_t>(capacity) - used, "%s", text);
}

void appendOperand(const StoredOperands& o, int offset, int size, char* out, int capacity) {
    char text[16];
    // An operand that is only partly held counts as missing: with 6 bytes, a 4-byte operand at
    // offset 4 prints "?".
    if (offset + size > o.byteCount) {
        snprintf(text, sizeof text, " %s", UNKNOWN_OPERAND_TEXT);
    } else if (size == TEXT_OPERAND_BYTES) {
        text[0] = ' ';
        int n = 0;
        while (n < TEXT_OPERAND_BYTES && o.byteAt(offset + n) != 0) {
            text[1 + n] = static_cast<char>(o.byteAt(offset + n));
            n++;
        }
        text[1 + n] = '\0';
    } else if (size == 4) {
        // Only 4-byte operands are signed: four bytes of 0xFF print -1, while two of them print
        // 65535.
        snprintf(text, sizeof text, " %d", static_cast<int32_t>(o.little(offset, size)));
    } else {
        snprintf(text, sizeof text, " %u", o.little(offset, size));
    }
    append(out, capacity, text);
}

void lowerCase(char* text) {
    for (char* c = text; *c; c++)
        if (*c >= 'A' && *c <= 'Z') *c = static_cast<char>(*c - 'A' + 'a');
}

}  // namespace

void instructionText(const content::ContentStore& s, int word, char* out, int capacity) {
    char text[LISTING_TEXT_MAX_LENGTH * 4] = "";
    int end = s.scriptLength < content::SCRIPT_CAPACITY ? s.scriptLength : content::SCRIPT_CAPACITY;
    uint16_t header = s.scriptCode[word];
    const config::InstructionDef* d = definitionOf(header);
    if (d == nullptr) {
        snprintf(out, static_cast<size_t>(capacity), "%s", UNKNOWN_INSTRUCTION_TEXT);
        return;
    }
    bool anyFlag = false;
    for (const FlagLetter& f : FLAG_LETTERS) {
        if (!(header & f.bit)) continue;
        char letter[2] = {f.letter, '\0'};
        append(text, sizeof text, letter);
        anyFlag = true;
    }
    if (anyFlag) append(text, sizeof text, " ");
    char name[config::INSTRUCTION_NAME_MAX_LENGTH + 1];
    snprintf(name, sizeof name, "%.*s", d->name.length, d->name.chars);
    append(text, sizeof text, name);
    int next = word + 1;
    // In these classes the word after the header is the reference, so the operands begin at word +
    // 2 instead of word + 1.
    if (content::scriptOperandClass(header) >= FIRST_REFERENCE_CLASS) {
        char reference[16];
        if (next < end) snprintf(reference, sizeof reference, " %u", s.scriptCode[next]);
        else snprintf(reference, sizeof reference, " %s", UNKNOWN_OPERAND_TEXT);
        append(text, sizeof text, reference);
        next++;
    }
    int storedBytes = (header & HEADER_UNITS_MASK) * OPERAND_UNIT_BYTES;
    int inCode = next < end ? (end - next) * 2 : 0;
    // With no word left the pointer falls back to word 0 merely to stay inside the array; the byte
    // count is then 0, so nothing is read through it.
    StoredOperands o{&s.scriptCode[next < end ? next : 0], storedBytes < inCode ? storedBytes : inCode};
    int offset = 0;
    for (uint8_t size : d->operandSizes) {
        if (size == 0 || offset + size > config::MAX_OPERAND_BYTES) break;
        appendOperand(o, offset, size, text, sizeof text);
        offset += size;
    }
    lowerCase(text);
    // The working buffer is four times the row limit, so the cut is made once here, after all
    // parts are joined.
    text[LISTING_TEXT_MAX_LENGTH] = '\0';
    snprintf(out, static_cast<size_t>(capacity), "%s", text);
}

void listScriptCode(int32_t firstEntry, const content::ContentStore& s) {
    int end = s.scriptLength < content::SCRIPT_CAPACITY ? s.scriptLength : content::SCRIPT_CAPACITY;
    bool oneEntry = firstEntry != WHOLE_CODE;
    int word = oneEntry ? firstEntry : 0;
    if (word < 0 || word >= end) return;
    int colour = FIRST_ENTRY_COLOUR;
    char text[LISTING_TEXT_MAX_LENGTH + 1];
    while (word < end) {
        uint16_t header = s.scriptCode[word];
        instructionText(s, word, text, sizeof text);
        ui::ListItem* row = ui::appendListItem(text, word);
        if (row == nullptr) return;
        row->info2 = colour;
        if (content::isScriptEntryEnd(header)) {
            if (oneEntry) return;
            // The colour wraps within a byte: 255 + 16 = 271 becomes 15, then 31, and after 16
            // entries it is 255 again.
            colour = (colour + ENTRY_COLOUR_STEP) & COLOUR_MASK;
        }
        // The length has to be at least 1, or the walk would stay on the same word.
        word += content::scriptInstructionLength(header);
    }
}

}  // namespace script
