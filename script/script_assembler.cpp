// The line assembler: line preparation, the flag word, the name lookup and the operands
// of each size, packed little-endian behind the header and the reference word.
#include "script/script_assembler.h"

#include <cstring>

#include "config/instruction_defs.h"
#include "config/int_text.h"

namespace script {
namespace {

// Turns one typed line into the 16-bit words of an instruction. assembleInstruction cuts the line
// into upper-case words, takes an optional leading flag word, finds the definition by name, lets
// encodeOperands fill a byte buffer and has packInstruction pad it and join it into words behind
// the header. The steps hand their results on through locals, so nothing is kept between lines.
// The first step that fails decides the message.
constexpr int MAX_WORDS = SCRIPT_LINE_MAX_LENGTH / 2 + 1;  // words of a line of blanks and letters
constexpr int REFERENCE_SIZE = 2;
constexpr int32_t BYTE_LOWEST = -128, BYTE_HIGHEST = 255;
constexpr int32_t WORD_LOWEST = -32768, WORD_HIGHEST = 65535;

// The line cut into its blank-separated words, in upper case.
struct Words {
    char text[SCRIPT_LINE_MAX_LENGTH + 1];
    // These point into text of the same struct, so a copied Words would still refer to the
    // original's buffer.
    const char* word[MAX_WORDS];
    int count;
};

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Blanks become terminators in the copy, so a word ends in place and starts wherever a character
// follows a terminator or opens the line. Only the space separates; a tab stays part of its word.
void splitWords(const char* line, int length, Words* w) {
    w->count = 0;
    for (int i = 0; i < length; i++) w->text[i] = line[i] == ' ' ? '\0' : upper(line[i]);
    w->text[length] = '\0';
    for (int i = 0; i < length; i++)
        if (w->text[i] != '\0' && (i == 0 || w->text[i - 1] == '\0') && w->count < MAX_WORDS)
            w->word[w->count++] = &w->text[i];
}

// The flag bits of a flag word ("+" and letters), or -1 for a letter that is no flag.
int32_t flagBits(const char* word) {
    // A lone "+" leaves 0, which the caller treats like a line without a flag word.
    int32_t flags = 0;
    for (const char* c = word + 1; *c; c++) {
        switch (*c) {
            case '-': flags |= ALL_FLAGS; break;
            case 'I': flags |= FLAG_I; break;
            case 'S': flags |= FLAG_S; break;
            case 'A': flags |= FLAG_A; break;
            case 'D': flags |= FLAG_D; break;
            default: return -1;
        }
    }
    return flags;
}

const config::InstructionDef* findDefinition(const char* name) {
    size_t length = strlen(name);
    for (int i = 0; i < config::instructionDefCount && i < config::MAX_INSTRUCTION_DEFS; i++) {
        const config::InstructionDef& d = config::instructionDefs[i];
        // The typed name is already in upper case, so a definition with small letters in its name
        // is not found; the first of two equal names wins.
        if (d.name.length == length && memcmp(d.name.chars, name, length) == 0) return &d;
    }
    return nullptr;
}

// The operand bytes behind the header: the reference word first for a reference class.
struct OperandBytes {
    uint8_t bytes[REFERENCE_SIZE + config::MAX_OPERAND_BYTES];
    int count;
};

// 0x1234 at size 2 becomes 34 12. A negative value keeps its low bytes, so -2 at size 1 is FE, the
// same as 254.
void putLittleEndian(OperandBytes* o, uint32_t value, int size) {
    for (int k = 0; k < size; k++) o->bytes[o->count++] = static_cast<uint8_t>(value >> (8 * k));
}

// Encodes one operand word of the size; ASSEMBLED or the message of the refusal.
int encodeOperand(const char* word, int size, OperandBytes* o) {
    int length = static_cast<int>(strlen(word));
    if (size == TEXT_OPERAND_BYTES) {
        if (length > TEXT_OPERAND_BYTES) return MSG_TEXT_TOO_LONG;
        // Short text is filled up with zeros; text of exactly eight characters gets no terminator.
        for (int k = 0; k < TEXT_OPERAND_BYTES; k++)
            o->bytes[o->count++] = k < length ? static_cast<uint8_t>(word[k]) : 0;
        return ASSEMBLED;
    }
    int32_t value = 0;
    config::IntTextResult parsed = config::checkIntText(word, length, &value);
    if (parsed == config::INT_TEXT_INVALID) return MSG_NOT_A_NUMBER;
    if (parsed == config::INT_TEXT_TOO_LARGE) return MSG_OUT_OF_RANGE;
    // The range covers signed and unsigned readings: -128 and 255 both pass, 256 does not.
    if (size == 1 && (value < BYTE_LOWEST || value > BYTE_HIGHEST)) return MSG_OUT_OF_RANGE;
    if (size == 2 && (value < WORD_LOWEST || value > WORD_HIGHEST)) return MSG_OUT_OF_RANGE;
    putLittleEndian(o, static_cast<uint32_t>(value), size);
    return ASSEMBLED;
}

bool validSize(int size) { return size == 1 || size == 2 || size == 4 || size == TEXT_OPERAND_BYTES; }

// The operands of the definition from words[first..]: ASSEMBLED or a message.
int encodeOperands(const config::InstructionDef& d, const Words& w, int first, OperandBytes* o) {
    bool reference = d.operandClass >= FIRST_REFERENCE_CLASS;
    int sizes[1 + config::MAX_OPERAND_BYTES];
    int sizeCount = 0;
    if (reference) sizes[sizeCount++] = REFERENCE_SIZE;
    int bytes = 0;
    for (uint8_t size : d.operandSizes) {
        // A zero ends the list, and so does a size that would overflow the operand bytes. Each
        // accepted size takes at least one byte, so the sizes array cannot overflow either.
        if (size == 0 || bytes + size > config::MAX_OPERAND_BYTES) break;
        if (!validSize(size)) continue;
        sizes[sizeCount++] = size;
        bytes += size;
    }
    int next = first;
    for (int k = 0; k < sizeCount; k++, next++) {
        if (next >= w.count) return MSG_TOO_FEW_OPERANDS;
        int result = encodeOperand(w.word[next], sizes[k], o);
        if (result != ASSEMBLED) return result;
    }
    return next < w.count ? MSG_TOO_MANY_OPERANDS : ASSEMBLED;
}

// Padding and unit count leave the reference word out. A reference class with one 1-byte operand
// arrives with 3 bytes, is padded to 6, and gives (6 - 2) / 4 = 1 unit and 4 words including the
// header.
void packInstruction(const config::InstructionDef& d, uint16_t flags, OperandBytes* o,
                     AssembledInstruction* out) {
    bool reference = d.operandClass >= FIRST_REFERENCE_CLASS;
    int referenceBytes = reference ? REFERENCE_SIZE : 0;
    while ((o->count - referenceBytes) % OPERAND_UNIT_BYTES != 0) o->bytes[o->count++] = 0;
    int units = (o->count - referenceBytes) / OPERAND_UNIT_BYTES;
    out->flags = flags;
    int operandClass = d.operandClass & (config::OPERAND_CLASS_COUNT - 1);
    int opcode = d.opcode & (config::OPCODE_COUNT - 1);
    // The masks above keep class and opcode inside their fields: flags F000, class 9, opcode 5 and
    // 1 unit give F000 | 0900 | 0014 | 1 = F915.
    out->words[0] = static_cast<uint16_t>(flags | (operandClass << HEADER_CLASS_SHIFT) |
                                          (opcode << HEADER_OPCODE_SHIFT) | units);
    out->length = 1;
    for (int b = 0; b < o->count; b += 2)
        out->words[out->length++] = static_cast<uint16_t>(o->bytes[b] | (o->bytes[b + 1] << 8));
}

}  // namespace

int assembleInstruction(const char* line, uint16_t defaultFlags, AssembledInstruction* out) {
    int length = line ? static_cast<int>(strlen(line)) : 0;
    // Checked before splitting, because the text buffer of Words holds just this many characters
    // and a terminator.
    if (length > SCRIPT_LINE_MAX_LENGTH) return MSG_LINE_TOO_LONG;
    Words w;
    splitWords(line ? line : "", length, &w);
    if (w.count == 0) return EMPTY_LINE;
    int next = 0;
    int32_t flags = 0;
    if (w.word[0][0] == '+') {
        flags = flagBits(w.word[0]);
        if (flags < 0) return MSG_BAD_FLAG;
        next = 1;
    }
    if (flags == 0) flags = defaultFlags & ALL_FLAGS;
    const config::InstructionDef* d = next < w.count ? findDefinition(w.word[next]) : nullptr;
    if (d == nullptr) return MSG_UNKNOWN_NAME;
    OperandBytes operands{};
    int result = encodeOperands(*d, w, next + 1, &operands);
    if (result != ASSEMBLED) return result;
    // The first write to out, placed after the last possible refusal.
    packInstruction(*d, static_cast<uint16_t>(flags), &operands, out);
    return ASSEMBLED;
}

}  // namespace script
