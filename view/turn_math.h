// Internal to view/: the rotation step shared by the camera transform and the vector
// rotation. A product-and-sum of two int32 values with two single-precision table
// values, evaluated in extended precision and cut toward zero to 64 bits, of which the
// low 32 bits are the result.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace view {

// The products and sums below are defined by the 64-bit mantissa of the x87 extended
// format; a long double of another width would give other integers in rare cases.
static_assert(std::numeric_limits<long double>::digits == 64, "long double must be x87 extended");

// Cuts toward zero to 64 bits. A plain conversion switches the x87 rounding mode twice
// per value, which costs more than the products; on x86 the value is instead stored
// rounded to nearest in the current mode and stepped back by one when that rounding
// went away from zero, which gives the same integer.
inline int64_t truncToInt64(long double value) {
#if defined(__x86_64__) || defined(__i386__)
    long long n;
    asm("fistpll %0" : "=m"(n) : "t"(value) : "st");
    long double back = static_cast<long double>(n);
    if (value >= 0 ? back > value : back < value) n += value >= 0 ? -1 : 1;
    return n;
#else
    return static_cast<int64_t>(value);
#endif
}

inline int32_t low32(long double value) {
    if (!(std::fabs(value) < 9.2e18L)) return 0;  // NaN or beyond 64 bits
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(truncToInt64(value))));
}

// trunc(a x ta - b x tb)
inline int32_t turnDifference(int32_t a, float ta, int32_t b, float tb) {
    return low32(static_cast<long double>(a) * ta - static_cast<long double>(b) * tb);
}

// trunc(a x ta + b x tb)
inline int32_t turnSum(int32_t a, float ta, int32_t b, float tb) {
    return low32(static_cast<long double>(a) * ta + static_cast<long double>(b) * tb);
}

// Wrapping 32-bit arithmetic on int32 values, as the content's geometry uses it.
inline int32_t wrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t wrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

}  // namespace view
