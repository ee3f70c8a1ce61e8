// The state of one run of a shape program and the helpers its instruction families
// share. Internal to the shape interpreter.
#pragma once
#include <cstdint>

#include "script/shape_tables.h"

namespace script {

constexpr int SHAPE_DATA_BYTES = 16384;
constexpr int LOOP_STACK_DEPTH = 8;
constexpr int CALL_FRAMES = 7;
constexpr int SHAPE_LABELS = 16;
constexpr int SHAPE_PROCEDURES = 8;
constexpr int FIRST_SAVED_CELL = 504;  // cells 504..511 are kept across CALL and RET
constexpr int SAVED_CELLS = SHAPE_CELLS - FIRST_SAVED_CELL;
constexpr int32_t NO_SLOT = -1;
constexpr int32_t FIXED_POINT_ONE = 65536;

struct LoopEntry {
    int32_t loopStart;
    int32_t count;
};

struct CallFrame {
    int32_t returnSlot;
    int32_t saved[SAVED_CELLS];
};

struct ShapeMachine {
    int32_t cells[SHAPE_CELLS];
    int32_t registers[SHAPE_REGISTERS];
    uint8_t dataBuffer[SHAPE_DATA_BYTES];
    int32_t pc;         // slot being executed; a jump sets it to its target
    int32_t loopStart;  // slot of the last START
    LoopEntry loopStack[LOOP_STACK_DEPTH];
    int32_t loopDepth;
    CallFrame frames[CALL_FRAMES];
    int32_t frameDepth;
    int32_t labels[SHAPE_LABELS];          // slot of each LINE, NO_SLOT = none
    int32_t procedures[SHAPE_PROCEDURES];  // slot of each PROC, NO_SLOT = none
    int32_t currentPolygon;
    int32_t templatePolygon;
    bool skipping;  // passing over a procedure body up to its RET
    bool redraw;    // the content changed: the list and the views are refreshed at the end
    bool show;      // a SHOW ran: its value is shown at the end
    int32_t shownValue;
    uint32_t steps;
    bool ended;
};

extern ShapeMachine machine;

inline int32_t& cell(int32_t i) { return machine.cells[i & SHAPE_CELL_MASK]; }
inline void endRun() { machine.ended = true; }

// 32-bit arithmetic that wraps instead of overflowing.
inline int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t wrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// The value rounded to the nearest integer (ties to even), saturated to 32 bits; NaN
// gives 0.
int32_t roundSaturated(double value);
// The angle taken modulo 360, 0..359.
int32_t wrapDegrees360(int32_t angle);
// Whether cells first .. first + count - 1 lie within the cells.
inline bool cellBlock(int32_t first, int32_t count) {
    return first >= 0 && static_cast<int64_t>(first) + count <= SHAPE_CELLS;
}

// The instruction families; each returns false for an op that is not its own.
bool runArithmeticOp(int32_t op, int32_t a, int32_t b);
bool runFlowOp(int32_t op, int32_t a, int32_t b);
bool runPolygonOp(int32_t op, int32_t a, int32_t b);
bool runBlockOp(int32_t op, int32_t a, int32_t b);
bool runDataOp(int32_t op, int32_t a, int32_t b);

}  // namespace script
