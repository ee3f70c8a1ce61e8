// The tables of the shape programs that edtvary.cfg is translated into at start-up: the
// code table, the start of each shape's program, the parameter definitions of the
// dialogs, the register numbering and the mnemonics of the shape language.
#pragma once
#include <cstdint>

namespace script {

// --- capacities -------------------------------------------------------------------------
constexpr int SHAPE_CODE_SLOTS = 10240;
constexpr int LAST_SHAPE_SLOT = SHAPE_CODE_SLOTS - 1;  // never filled: every program ends
constexpr int SHAPES_PER_BANK = 20;
constexpr int SHAPE_BANKS = 2;                          // banks 2 and 3
constexpr int SHAPE_STARTS = SHAPE_BANKS * SHAPES_PER_BANK;
constexpr int SHAPE_PARAMS_PER_SHAPE = 20;
constexpr int SHAPE_PARAM_DEFS = SHAPE_STARTS * SHAPE_PARAMS_PER_SHAPE;
constexpr int SHAPE_CELLS = 512;
constexpr int32_t SHAPE_CELL_MASK = SHAPE_CELLS - 1;
constexpr int SHAPE_OPCODES = 78;
constexpr int MNEMONIC_MAX_LENGTH = 11;
constexpr int32_t NO_SHAPE_PROGRAM = -1;
constexpr int32_t EMPTY_SHAPE_OP = -1;

// One translated instruction; every field is -1 in an empty slot, and an operand the
// program line did not give stays -1.
struct ShapeInstruction {
    int32_t op;  // 0..77
    int32_t a;   // 0..511
    int32_t b;   // 0..511, a register number for LOAD and STORE, any value for SET
};
static_assert(sizeof(ShapeInstruction) == 12);

// A field of a shape's parameter dialog; message -1 ends the shape's list.
struct ShapeParamDef {
    int32_t message;  // labels the field; its hint is message + 20
    int32_t minimum;
    int32_t maximum;
    int32_t defaultValue;
};
static_assert(sizeof(ShapeParamDef) == 16);

extern ShapeInstruction shapeCode[SHAPE_CODE_SLOTS];
// Slot of the first instruction of shape n of bank 2 at n, of bank 3 at 20 + n.
extern int32_t shapeStarts[SHAPE_STARTS];
// Parameter k of shape n: n * 20 + k for bank 2, 400 + n * 20 + k for bank 3.
extern ShapeParamDef shapeParamDefs[SHAPE_PARAM_DEFS];

// Index of shape n of a bank (2 or 3) in shapeStarts.
inline int shapeIndex(int32_t bank, int32_t n) {
    return (bank == 3 ? SHAPES_PER_BANK : 0) + n;
}

// Every slot, start and definition back to -1.
void resetShapeTables();

// --- registers --------------------------------------------------------------------------
constexpr int SHAPE_REGISTERS = 44;
constexpr int REG_AX = 0;   // AX AY AZ BX BY BZ CX CY CZ DX DY DZ: the four corners
constexpr int REG_CNT = 12;  // loop counter
constexpr int REG_OX = 13;   // texture u offset
constexpr int REG_OY = 14;   // texture v offset
constexpr int REG_ROT = 15;  // texture rotation 0..3
constexpr int REG_NAS = 16;  // texture scale 0..6
constexpr int REG_TRS = 17;  // light level 0..64
constexpr int REG_RX = 18;   // RX RY RZ: rotation of stored corners, degrees
constexpr int REG_PX = 21;   // PX PY PZ: position added to stored corners
constexpr int REG_P0 = 24;   // P0..P19: the dialog's parameters
constexpr int NAMED_REGISTERS = 24;  // AX .. PZ

// Name of register 0..23.
const char* registerName(int r);

// --- instructions -----------------------------------------------------------------------
enum ShapeOp : int32_t {
    OP_STOP, OP_START, OP_POP, OP_PUSH, OP_INC, OP_DEC, OP_ADD, OP_SUB, OP_MUL, OP_DIV,
    OP_MOD, OP_SHL, OP_SHR, OP_SAL, OP_SAR, OP_SIN, OP_COS, OP_TAN, OP_SQR, OP_SQRT,
    OP_IMOV, OP_ABS, OP_NEG, OP_NOT, OP_LOOP, OP_CREATE, OP_LAST, OP_POLY, OP_AND, OP_OR,
    OP_XOR, OP_XCHG, OP_MOV, OP_CLR, OP_ROL, OP_ROR, OP_HLT, OP_CONV, OP_GETEX, OP_ROT,
    OP_TEST, OP_LN, OP_EXP, OP_ASIN, OP_ATAN, OP_ACOS, OP_PI, OP_NEW, OP_IF, OP_LDVRT,
    OP_STVRT, OP_MOVM, OP_IMOVR, OP_MADD, OP_MSUB, OP_PROC, OP_CALL, OP_RET, OP_LINE,
    OP_GOTO, OP_CMOV, OP_CMP, OP_BOUND, OP_DIVIDE, OP_CIRCLE, OP_ELIPSE, OP_DEBUG, OP_SHOW,
    OP_FIND, OP_XCHGM, OP_XCHGL, OP_SPRITE, OP_FILE, OP_MEM, OP_OBJ, OP_LOAD, OP_STORE,
    OP_SET,
};
static_assert(OP_SET == SHAPE_OPCODES - 1);

// Mnemonic of op 0..77.
const char* mnemonic(int op);
// Op of a mnemonic (upper case), or -1.
int32_t findMnemonic(const char* word);

// Whether the op reads its operand A, and B, as a cell number or a value.
bool usesOperandA(int32_t op);
bool usesOperandB(int32_t op);

}  // namespace script
