// The shape program tables, the register names and the mnemonics.
#include "script/shape_tables.h"

#include <cstring>

namespace script {

// Holds the translated shape programs and answers questions about the names and operands of the
// shape language. Static storage starts as zeros, and zero is a real op, a real slot and a real
// message, so resetShapeTables has to run before the tables are filled or read. The name lookups
// work by array position and hold no state.
ShapeInstruction shapeCode[SHAPE_CODE_SLOTS];
int32_t shapeStarts[SHAPE_STARTS];
ShapeParamDef shapeParamDefs[SHAPE_PARAM_DEFS];

namespace {

constexpr const char* REGISTER_NAMES[NAMED_REGISTERS] = {
    "AX", "AY", "AZ", "BX", "BY", "BZ", "CX", "CY", "CZ", "DX", "DY", "DZ",
    "CNT", "OX", "OY", "ROT", "NAS", "TRS", "RX", "RY", "RZ", "PX", "PY", "PZ",
};

// The position is the op number, so the order must follow ShapeOp exactly: LOAD is entry 75 and
// OP_LOAD is 75. Program lines must use these spellings, ELIPSE included.
constexpr const char* MNEMONICS[SHAPE_OPCODES] = {
    "STOP", "START", "POP", "PUSH", "INC", "DEC", "ADD", "SUB", "MUL", "DIV",
    "MOD", "SHL", "SHR", "SAL", "SAR", "SIN", "COS", "TAN", "SQR", "SQRT",
    "IMOV", "ABS", "NEG", "NOT", "LOOP", "CREATE", "LAST", "POLY", "AND", "OR",
    "XOR", "XCHG", "MOV", "CLR", "ROL", "ROR", "HLT", "CONV", "GETEX", "ROT",
    "TEST", "LN", "EXP", "ASIN", "ATAN", "ACOS", "PI", "NEW", "IF", "LDVRT",
    "STVRT", "MOVM", "IMOVR", "MADD", "MSUB", "PROC", "CALL", "RET", "LINE",
    "GOTO", "CMOV", "CMP", "BOUND", "DIVIDE", "CIRCLE", "ELIPSE", "DEBUG", "SHOW",
    "FIND", "XCHGM", "XCHGL", "SPRITE", "FILE", "MEM", "OBJ", "LOAD", "STORE",
    "SET",
};

}  // namespace

void resetShapeTables() {
    // Setting every byte to 0xFF makes each int32_t field -1, which is at once the empty op, the
    // missing program and the end of a parameter list.
    memset(shapeCode, 0xFF, sizeof shapeCode);
    memset(shapeStarts, 0xFF, sizeof shapeStarts);
    memset(shapeParamDefs, 0xFF, sizeof shapeParamDefs);
}

// A number outside the range gives an empty string, never null, so the result can be compared or
// printed directly.
const char* registerName(int r) {
    return r >= 0 && r < NAMED_REGISTERS ? REGISTER_NAMES[r] : "";
}

const char* mnemonic(int op) {
    return op >= 0 && op < SHAPE_OPCODES ? MNEMONICS[op] : "";
}

// The comparison is exact and case-sensitive; it finds words from the file because the translator
// upper-cases each line first.
int32_t findMnemonic(const char* word) {
    for (int op = 0; op < SHAPE_OPCODES; op++)
        if (strcmp(word, MNEMONICS[op]) == 0) return op;
    return -1;
}

// Tests by exclusion, so an op of -1 also yields true here, while usesOperandB yields false for
// it.
bool usesOperandA(int32_t op) {
    return op != OP_STOP && op != OP_START && op != OP_POP && op != OP_PUSH && op != OP_LOOP &&
           op != OP_RET;
}

bool usesOperandB(int32_t op) {
    switch (op) {
    case OP_ADD: case OP_SUB: case OP_MUL: case OP_DIV: case OP_MOD: case OP_SHL:
    case OP_SHR: case OP_SAL: case OP_SAR: case OP_IMOV: case OP_XCHG: case OP_MOV:
    case OP_AND: case OP_OR: case OP_XOR: case OP_ROL: case OP_ROR: case OP_ROT:
    case OP_TEST: case OP_MOVM: case OP_IMOVR: case OP_MADD: case OP_MSUB: case OP_CMOV:
    case OP_CMP: case OP_BOUND: case OP_DIVIDE: case OP_CIRCLE: case OP_ELIPSE:
    case OP_FIND: case OP_XCHGM: case OP_XCHGL: case OP_LOAD: case OP_STORE: case OP_SET:
        return true;
    default:
        return false;
    }
}

}  // namespace script
