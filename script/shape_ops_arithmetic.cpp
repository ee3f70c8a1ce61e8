// The arithmetic, bit and number functions of the shape language: every result wraps
// or saturates to 32 bits, a division by zero ends the run.
#include <cmath>

#include "script/shape_machine_state.h"

namespace script {

namespace {

// Works on the cells in place: runArithmeticOp picks out the instructions with special needs and
// sends the rest, by whether they read a second cell, to binaryOp or functionOp, which change the
// first cell through a reference. Sums, differences and products wrap, while the real-valued
// functions give 16.16 fixed point through fixed. A false result tells the caller that the op
// belongs to another family.
constexpr double PI = 3.14159265358979323846;
constexpr int32_t PI_FIXED = 205887;
constexpr uint32_t SHIFT_MASK = 31;
constexpr int32_t CONVERSIONS[] = {3, 4, 5, 6, 2, 1, 0};
constexpr int32_t CONVERSION_COUNT = 7;

// The angle is in whole degrees and may be negative or past a full turn: -90 becomes 270 before
// the conversion.
double radians(int32_t degrees) { return wrapDegrees360(degrees) * PI / 180.0; }
// 0.5 becomes 32768; NaN, as from the root of a negative cell, becomes 0.
int32_t fixed(double value) { return roundSaturated(value * FIXED_POINT_ONE); }

// Counts use their low five bits, so 33 shifts by 1 and -1 by 31.
uint32_t shiftOf(int32_t value) { return static_cast<uint32_t>(value) & SHIFT_MASK; }

int32_t rotateLeft(int32_t value, uint32_t n) {
    uint32_t u = static_cast<uint32_t>(value);
    // A count of 0 needs its own case, since shifting a 32-bit value by 32 is undefined.
    return static_cast<int32_t>(n == 0 ? u : (u << n) | (u >> (32 - n)));
}

// Division and remainder truncated toward zero; the one quotient that overflows wraps.
void divide(int32_t a, int32_t b, bool remainder) {
    int32_t divisor = cell(b);
    if (divisor == 0) {
        endRun();
        return;
    }
    // In 64 bits -2147483648 / -1 is a valid 2147483648, which the cast below turns back into
    // -2147483648.
    int64_t x = cell(a);
    int64_t q = remainder ? x % divisor : x / divisor;
    cell(a) = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(q)));
}

bool binaryOp(int32_t op, int32_t& m, int32_t v) {
    switch (op) {
    case OP_ADD: m = wrapAdd(m, v); return true;
    case OP_SUB: m = wrapSub(m, v); return true;
    case OP_MUL: m = wrapMul(m, v); return true;
    case OP_SHL:
    case OP_SAL: m = static_cast<int32_t>(static_cast<uint32_t>(m) << shiftOf(v)); return true;
    case OP_SHR: m = static_cast<int32_t>(static_cast<uint32_t>(m) >> shiftOf(v)); return true;
    case OP_SAR: m = m >> shiftOf(v); return true;
    case OP_AND: m &= v; return true;
    case OP_OR: m |= v; return true;
    case OP_XOR: m ^= v; return true;
    case OP_ROL: m = rotateLeft(m, shiftOf(v)); return true;
    // Right by n is left by 32 - n; the mask turns the 32 that n = 0 gives back into 0.
    case OP_ROR: m = rotateLeft(m, (32 - shiftOf(v)) & SHIFT_MASK); return true;
    case OP_TEST: m = v != 0 ? 1 : 0; return true;
    case OP_MOV: m = v; return true;
    case OP_CMP: m = m > v ? 1 : (m < v ? -1 : 0); return true;
    default: return false;
    }
}

bool functionOp(int32_t op, int32_t& m) {
    switch (op) {
    case OP_INC: m = wrapAdd(m, 1); return true;
    case OP_DEC: m = wrapSub(m, 1); return true;
    case OP_SIN: m = fixed(std::sin(radians(m))); return true;
    case OP_COS: m = fixed(std::cos(radians(m))); return true;
    case OP_TAN:
        if (m % 180 == 90) endRun();
        else m = fixed(std::tan(radians(m)));
        return true;
    case OP_SQR: m = wrapMul(m, m); return true;
    case OP_SQRT: m = fixed(std::sqrt(static_cast<double>(m))); return true;
    case OP_ABS: m = m < 0 ? wrapSub(0, m) : m; return true;
    case OP_NEG: m = wrapSub(0, m); return true;
    case OP_NOT: m = ~m; return true;
    case OP_CONV:
        if (m >= 0 && m < CONVERSION_COUNT) m = CONVERSIONS[m];
        return true;
    // From here to ACOS the cell is read as a whole number, not as fixed point: LN of 10 gives
    // 150902. EXP saturates from 11 on.
    case OP_LN: m = fixed(std::log(static_cast<double>(m))); return true;
    case OP_EXP: m = fixed(std::exp(static_cast<double>(m))); return true;
    case OP_ASIN: m = fixed(std::asin(static_cast<double>(m))); return true;
    case OP_ATAN: m = fixed(std::atan(static_cast<double>(m))); return true;
    case OP_ACOS: m = fixed(std::acos(static_cast<double>(m))); return true;
    case OP_PI: m = PI_FIXED; return true;
    case OP_CLR: m = 0; return true;
    default: return false;
    }
}

}  // namespace

bool runArithmeticOp(int32_t op, int32_t a, int32_t b) {
    if (op == OP_DIV || op == OP_MOD) {
        divide(a, b, op == OP_MOD);
        return true;
    }
    if (op == OP_XCHG) {
        int32_t t = cell(a);
        cell(a) = cell(b);
        cell(b) = t;
        return true;
    }
    if (op == OP_SET) {
        // b is the number itself here, not the cell that holds it.
        cell(a) = b;
        return true;
    }
    if (usesOperandB(op)) return binaryOp(op, cell(a), cell(b));
    return functionOp(op, cell(a));
}

}  // namespace script
