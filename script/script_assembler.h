// The line assembler of the script code: one typed line (flag word, instruction name,
// operands) becomes the words of one instruction, encoded against the instruction
// definitions of edinstr.cfg. It only encodes; where the words go is the insertion's.
#pragma once
#include <cstdint>

namespace script {

constexpr int SCRIPT_LINE_MAX_LENGTH = 127;

// Header word fields.
constexpr uint16_t FLAG_D = 0x1000;
constexpr uint16_t FLAG_A = 0x2000;
constexpr uint16_t FLAG_S = 0x4000;
constexpr uint16_t FLAG_I = 0x8000;
constexpr uint16_t ALL_FLAGS = 0xF000;
constexpr int HEADER_CLASS_SHIFT = 8;
constexpr int HEADER_OPCODE_SHIFT = 2;
constexpr uint16_t HEADER_UNITS_MASK = 0x0003;  // 32-bit operand units after the reference
constexpr int FIRST_REFERENCE_CLASS = 8;        // classes 8..15 carry a reference word
constexpr int OPERAND_UNIT_BYTES = 4;
constexpr int TEXT_OPERAND_BYTES = 8;           // the size of an S operand

// An instruction of the most words: header, reference word and 12 operand bytes.
constexpr int MAX_INSTRUCTION_WORDS = 8;

// Why a line was refused: the message shown for it.
constexpr int MSG_BAD_FLAG = 910;
constexpr int MSG_CODE_FULL = 911;
constexpr int MSG_BAD_POSITION = 912;
constexpr int MSG_UNKNOWN_NAME = 913;
constexpr int MSG_NOT_A_NUMBER = 914;
constexpr int MSG_TEXT_TOO_LONG = 915;
constexpr int MSG_TOO_FEW_OPERANDS = 916;
constexpr int MSG_OUT_OF_RANGE = 917;
constexpr int MSG_TOO_MANY_OPERANDS = 918;
constexpr int MSG_LINE_TOO_LONG = 919;

// Results of assembleInstruction besides a message number.
constexpr int ASSEMBLED = 0;
constexpr int EMPTY_LINE = -1;

struct AssembledInstruction {
    uint16_t words[MAX_INSTRUCTION_WORDS];
    int length;      // words in use: 1 + 2 x units + (1 for a reference class)
    uint16_t flags;  // the flag bits of the header
};

// Assembles line: ASSEMBLED with *out filled, EMPTY_LINE for a line of blanks only, or
// the message number of the refusal (out untouched). A line without flag letters takes
// defaultFlags.
int assembleInstruction(const char* line, uint16_t defaultFlags, AssembledInstruction* out);

}  // namespace script
