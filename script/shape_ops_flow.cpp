// The control flow of the shape language: the loop stack, the skip of IF, procedures
// with their call frames, labels, and the instructions that end a run.
#include <cstring>

#include "script/shape_machine_state.h"

namespace script {

namespace {

// Steers a run by changing pc, the loop state and the call frames, or by ending it. START marks
// the loop's slot and LOOP counts the CNT register down, jumping back until it reaches 0: a count
// of 3 runs the body three times, while 0 wraps to -1 and goes on. PUSH and POP save and restore
// mark and count for nesting. Jumps, including the return to the CALL's own slot, rely on pc being
// advanced after the instruction.
void loopOp(int32_t op) {
    int32_t& count = machine.registers[REG_CNT];
    switch (op) {
    case OP_START:
        machine.loopStart = machine.pc;
        break;
    case OP_POP:
        if (machine.loopDepth == 0) {
            endRun();
            break;
        }
        machine.loopDepth--;
        machine.loopStart = machine.loopStack[machine.loopDepth].loopStart;
        count = machine.loopStack[machine.loopDepth].count;
        break;
    case OP_PUSH:
        if (machine.loopDepth == LOOP_STACK_DEPTH) {
            endRun();
            break;
        }
        machine.loopStack[machine.loopDepth++] = {machine.loopStart, count};
        break;
    default:  // LOOP
        count = wrapSub(count, 1);
        if (count != 0) machine.pc = machine.loopStart;
        break;
    }
}

// Calling a procedure that has no slot does nothing. Seven calls may be open at once, recursion
// included; one more ends the run.
void callOp(int32_t a) {
    if (a >= SHAPE_PROCEDURES || machine.procedures[a] == NO_SLOT) return;
    if (machine.frameDepth == CALL_FRAMES) {
        endRun();
        return;
    }
    CallFrame& frame = machine.frames[machine.frameDepth++];
    frame.returnSlot = machine.pc;
    memcpy(frame.saved, machine.cells + FIRST_SAVED_CELL, sizeof frame.saved);
    machine.pc = machine.procedures[a];
}

void returnOp() {
    if (machine.frameDepth == 0) {
        endRun();
        return;
    }
    const CallFrame& frame = machine.frames[--machine.frameDepth];
    // Whatever the procedure wrote to the saved cells is lost here, so results have to go back
    // through other cells.
    memcpy(machine.cells + FIRST_SAVED_CELL, frame.saved, sizeof frame.saved);
    machine.pc = frame.returnSlot;
}

}  // namespace

bool runFlowOp(int32_t op, int32_t a, int32_t) {
    switch (op) {
    case OP_STOP:
        endRun();
        return true;
    case OP_START: case OP_POP: case OP_PUSH: case OP_LOOP:
        loopOp(op);
        return true;
    case OP_HLT:
        if (cell(a) == 0) endRun();
        return true;
    case OP_IF:
        if (cell(a) != 0) return true;
        // Steps onto the next slot, so that the instruction there is passed over when the cell is
        // 0.
        machine.pc++;
        if (machine.pc >= LAST_SHAPE_SLOT) endRun();
        return true;
    case OP_PROC:
        machine.skipping = true;
        // The first PROC of a number keeps it; a repeated one only has its body skipped.
        if (a >= 0 && a < SHAPE_PROCEDURES && machine.procedures[a] == NO_SLOT) machine.procedures[a] = machine.pc;
        return true;
    case OP_CALL:
        callOp(a);
        return true;
    case OP_RET:
        returnOp();
        return true;
    case OP_LINE:
        return true;
    case OP_GOTO:
        // A label without a slot lets the run continue with the next instruction.
        if (a < SHAPE_LABELS && machine.labels[a] != NO_SLOT) machine.pc = machine.labels[a];
        return true;
    default:
        return false;
    }
}

}  // namespace script
