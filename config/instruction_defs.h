// The instruction set of the game's script code, read from edinstr.cfg.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gfxutil/short_string.h"

namespace config {

constexpr int MAX_INSTRUCTION_DEFS = 2048;
constexpr int INSTRUCTION_NAME_MAX_LENGTH = 7;
constexpr int MAX_OPERAND_BYTES = 12;
constexpr int OPERAND_CLASS_COUNT = 16;
constexpr int OPCODE_COUNT = 64;

// One instruction: its name, the header fields it assembles to, and its operand sizes.
struct InstructionDef {
    gfx::ShortString<INSTRUCTION_NAME_MAX_LENGTH> name;  // upper case
    int32_t operandClass;                     // 0..15; above 7 a reference word follows
    int32_t opcode;                           // 0..63
    uint8_t operandSizes[MAX_OPERAND_BYTES];  // 1, 2, 4 or 8 each; first 0 ends the list
};
static_assert(sizeof(InstructionDef) == 28);
static_assert(offsetof(InstructionDef, name) == 0);
static_assert(offsetof(InstructionDef, operandClass) == 8);
static_assert(offsetof(InstructionDef, opcode) == 12);
static_assert(offsetof(InstructionDef, operandSizes) == 16);

extern InstructionDef instructionDefs[MAX_INSTRUCTION_DEFS];
extern int32_t instructionDefCount;  // 0..MAX_INSTRUCTION_DEFS

// All definitions to zero, count 0.
void clearInstructionDefs();

// Appends the definitions of edinstr.cfg. A missing file changes nothing.
void readInstructionFile(const char* path);

}  // namespace config
