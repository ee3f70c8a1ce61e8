// The shape program interpreter: the start of a run, the step loop with its Esc poll,
// the dispatch of each instruction to its family, and the end of the run.
#include <cmath>
#include <cstring>

#include "content/content_store.h"
#include "script/shape_dialogs.h"
#include "script/shape_machine.h"
#include "script/shape_machine_state.h"
#include "session/view_session.h"
#include "ui/item_list.h"
#include "ui/key_codes.h"
#include "ui/keyboard.h"
#include "ui/widgets.h"

namespace script {

// Executes one shape program on the shared machine state. runShapeProgram clears the machine,
// loads the dialog's fields and the listed polygon into registers, and records the labels before
// the first step so that jumps can go forward. stepLoop then hands each instruction to the
// operation families until an empty slot, an ended run or a pc outside the code stops it.
// finishRun always follows the loop, also after Esc, and brings the list, the views and the value
// panel up to date.
ShapeField shapeFields[MAX_SHAPE_FIELDS];
int32_t shapeFieldCount;
ShapeMachine machine;

namespace {

constexpr int32_t LAST_SHAPE_GROUP = 9999;
constexpr uint32_t ESC_POLL_STEPS = 32;
constexpr int POLYGON_MODE = 4;
constexpr int FIELD_PZ = 1, FIELD_PY = 2;  // the position fields come as x, z, y
constexpr int32_t FIXED_CELLS[] = {1, 256, 257, -1};
constexpr int FIRST_FIXED_CELL = 500;
constexpr uint8_t DATA_FILL = 0xFF;

int32_t nextGroup(int32_t group) {
    return group >= LAST_SHAPE_GROUP || group < view::FIRST_SHAPE_GROUP ? view::FIRST_SHAPE_GROUP
                                                                        : group + 1;
}

// The polygon of the item list's current row in the polygon mode, else 0.
int32_t listedPolygon() {
    const ui::ItemList& list = ui::itemList;
    if (content::store.polygonCount == 0 || view::session.currentMode != POLYGON_MODE) return 0;
    int row = ui::currentRow();
    if (row < 0 || row >= list.listItemCount) return 0;
    int32_t p = list.listItems[row].element;
    return p >= 0 && p < content::MAX_POLYGONS ? p : 0;
}

void takeFields() {
    int32_t* r = machine.registers;
    const ShapeField* f = shapeFields;
    int n = shapeFieldCount < MAX_SHAPE_FIELDS ? shapeFieldCount : MAX_SHAPE_FIELDS;
    // The position and angles are taken only as a complete set. The y and z fields swap places
    // here: field 1 goes to REG_PX + 2 and field 2 to REG_PX + 1.
    if (n >= FIXED_SHAPE_FIELDS) {
        r[REG_PX] = f[0].value;
        r[REG_PX + 2] = f[FIELD_PZ].value;
        r[REG_PX + 1] = f[FIELD_PY].value;
        for (int k = 0; k < 3; k++) r[REG_RX + k] = f[3 + k].value;
    }
    for (int k = FIXED_SHAPE_FIELDS; k < n; k++) r[REG_P0 + k - FIXED_SHAPE_FIELDS] = f[k].value;
}

void recordLabels(int32_t start) {
    for (int32_t s = start; s < LAST_SHAPE_SLOT && shapeCode[s].op != EMPTY_SHAPE_OP; s++) {
        const ShapeInstruction& ins = shapeCode[s];
        // The slot of the LINE itself is stored; stepLoop adds 1 after each instruction, so a jump
        // that sets pc to it goes on behind the LINE. When a number occurs twice, the later slot
        // wins.
        if (ins.op == OP_LINE && ins.a >= 0 && ins.a < SHAPE_LABELS) machine.labels[ins.a] = s;
    }
}

// A PROC without a number still opens a body that the normal flow passes over.
bool operandsInRange(const ShapeInstruction& ins) {
    if (ins.op == OP_PROC) return true;
    if (usesOperandA(ins.op) && (ins.a < 0 || ins.a >= SHAPE_CELLS)) return false;
    // The second operand of SET is not range-checked, unlike those of the other operations that
    // use one.
    if (!usesOperandB(ins.op) || ins.op == OP_SET) return true;
    // For LOAD and STORE the second operand is limited by the number of registers, not of cells.
    int32_t limit = ins.op == OP_LOAD || ins.op == OP_STORE ? SHAPE_REGISTERS : SHAPE_CELLS;
    return ins.b >= 0 && ins.b < limit;
}

void execute(const ShapeInstruction& ins) {
    if (ins.op < 0 || ins.op >= SHAPE_OPCODES) {
        endRun();
        return;
    }
    // An operand out of range only passes over this instruction, while an unknown opcode above
    // ends the run.
    if (!operandsInRange(ins)) return;
    // The order matters only up to the first family that accepts the opcode: the rest are then not
    // asked. What none of them takes goes to runDataOp.
    if (runFlowOp(ins.op, ins.a, ins.b) || runArithmeticOp(ins.op, ins.a, ins.b) ||
        runPolygonOp(ins.op, ins.a, ins.b) || runBlockOp(ins.op, ins.a, ins.b))
        return;
    runDataOp(ins.op, ins.a, ins.b);
}

void pollEsc() {
    ui::KeyCode key = ui::NO_KEY;
    if (ui::pollKey(&key) && key == ui::KEY_ESC) endRun();
}

void stepLoop(int32_t start) {
    machine.pc = start;
    for (;;) {
        if (machine.pc < 0 || machine.pc >= SHAPE_CODE_SLOTS) return;
        const ShapeInstruction ins = shapeCode[machine.pc];
        // An empty slot ends the program, also in the middle of a procedure body.
        if (ins.op == EMPTY_SHAPE_OP) return;
        // While a procedure body is passed over, nothing is executed. Its RET only switches
        // skipping off, and execution resumes with the slot after it.
        if (machine.skipping) {
            if (ins.op == OP_RET) machine.skipping = false;
        } else {
            execute(ins);
        }
        if (machine.ended) return;
        machine.pc++;
        // Skipped instructions count as steps too. The poll at every 32nd step is what lets Esc
        // end a program that loops forever.
        if (++machine.steps % ESC_POLL_STEPS == 0) {
            pollEsc();
            if (machine.ended) return;
        }
    }
}

void rebuildList() {
    ui::ItemList& list = ui::itemList;
    if (list.listBuilder == nullptr) return;
    list.listBuilder();
    if (list.listSorted) ui::sortList();
    ui::drawList();
}

void finishRun() {
    view::ViewSession& v = view::session;
    content::ContentStore& s = content::store;
    v.nextShapeGroup = nextGroup(v.nextShapeGroup);
    int32_t p = machine.currentPolygon;
    // A current polygon that still has the free texture is dropped, but only as the last one,
    // since lowering the count removes just the end of the table: with 12 polygons, p must be 11.
    if (p >= 0 && p == s.polygonCount - 1 && s.polygons[p].textureIndex == content::FREE_TEXTURE_INDEX)
        s.polygonCount--;
    if (machine.redraw) {
        rebuildList();
        ui::markAllWidgetsForRedraw();
        v.viewDirty[0] = v.viewDirty[1] = true;
    }
    // The value panel waits for its button, so it comes after the list and views have been brought
    // up to date.
    if (machine.show) showShapeValue(machine.shownValue);
}

}  // namespace

int32_t roundSaturated(double value) {
    if (std::isnan(value)) return 0;
    // The limits are tested before the cast because converting a double outside the int32_t range
    // is undefined.
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(std::nearbyint(value));
}

int32_t wrapDegrees360(int32_t angle) {
    int32_t a = angle % 360;
    // The remainder keeps the sign of the angle: -90 stays -90 and becomes 270, while -720 gives
    // 0.
    return a < 0 ? a + 360 : a;
}

void runShapeProgram(int32_t shape) {
    view::ViewSession& v = view::session;
    if (v.nextShapeGroup > LAST_SHAPE_GROUP || v.nextShapeGroup < view::FIRST_SHAPE_GROUP)
        v.nextShapeGroup = view::FIRST_SHAPE_GROUP;
    // This wipes the whole machine, so every register, cell and flag a run relies on has to be set
    // after it.
    memset(&machine, 0, sizeof machine);
    machine.registers[REG_CNT] = 1;
    takeFields();
    machine.currentPolygon = listedPolygon();
    loadPolygonRegisters(machine.currentPolygon);
    machine.templatePolygon = machine.currentPolygon;
    // Bytes of 0xFF set every bit, which reads as -1 in a signed entry, so an unset entry can't be
    // mistaken for slot 0.
    memset(machine.procedures, 0xFF, sizeof machine.procedures);
    memset(machine.labels, 0xFF, sizeof machine.labels);
    if (shape < 0 || shape >= SHAPE_STARTS) return;
    int32_t start = shapeStarts[shape];
    if (start < 0 || start >= SHAPE_CODE_SLOTS) return;
    recordLabels(start);
    // Cells 500 to 503 receive 1, 256, 257 and -1.
    for (int i = 0; i < 4; i++) machine.cells[FIRST_FIXED_CELL + i] = FIXED_CELLS[i];
    memset(machine.dataBuffer, DATA_FILL, sizeof machine.dataBuffer);
    // A LOOP before any START goes back to the program's first instruction.
    machine.loopStart = start - 1;
    stepLoop(start);
    finishRun();
}

}  // namespace script
