// Parser of the integer texts used by every configuration file.
#include "config/int_text.h"

#include <cstring>

namespace config {
namespace {

// Converts integer texts in one pass: blanks, sign, base prefix, then digits gathered in a 64-bit
// magnitude that is checked against the limit of the base. checkIntText does the work; the other
// two functions reduce its result to a bool or to a value with 0 for failure.
constexpr uint64_t MAX_UNSIGNED_32 = 0xFFFFFFFFull;
constexpr uint64_t MAX_DECIMAL_MAGNITUDE = 0x80000000ull;  // -2147483648

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // Above every base, so the digit test in checkIntText refuses the character.
    return 99;
}

// Skips the base prefix at text[*pos] and returns the base it selects.
int readBase(const char* text, int length, int* pos) {
    int p = *pos;
    if (p < length && text[p] == '$') { *pos = p + 1; return 16; }
    if (p < length && text[p] == '&') { *pos = p + 1; return 8; }
    if (p < length && text[p] == '%') { *pos = p + 1; return 2; }
    // A lone "0" does not match and stays decimal.
    if (p + 1 < length && text[p] == '0' && (text[p + 1] == 'x' || text[p + 1] == 'X')) {
        *pos = p + 2;
        return 16;
    }
    return 10;
}

}  // namespace

IntTextResult checkIntText(const char* text, int length, int32_t* value) {
    int pos = 0;
    while (pos < length && (text[pos] == ' ' || text[pos] == '\t')) pos++;
    bool negative = false;
    if (pos < length && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        pos++;
    }
    // The sign comes before the prefix: "-$10" gives -16.
    int base = readBase(text, length, &pos);
    // Decimal texts must fit a signed 32-bit value; prefixed ones any 32-bit pattern.
    uint64_t limit = base == 10 ? (negative ? MAX_DECIMAL_MAGNITUDE : MAX_DECIMAL_MAGNITUDE - 1)
                                : MAX_UNSIGNED_32;
    // Catches texts with no digits, such as "-" or "$".
    if (pos >= length) return INT_TEXT_INVALID;
    uint64_t magnitude = 0;
    bool tooLarge = false;
    for (; pos < length; pos++) {
        int digit = digitValue(text[pos]);
        if (digit >= base) return INT_TEXT_INVALID;
        // Accumulation stops once the limit is passed, so the 64-bit value cannot wrap. The loop
        // still runs on, because a bad character later makes the text invalid rather than too
        // large: "99999999999z" gives INT_TEXT_INVALID.
        if (!tooLarge) magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        if (magnitude > limit) tooLarge = true;
    }
    if (tooLarge) return INT_TEXT_TOO_LARGE;
    uint32_t bits = static_cast<uint32_t>(magnitude);
    // Unsigned negation is defined for every pattern, including 0x80000000 for -2147483648.
    if (negative) bits = 0u - bits;
    *value = static_cast<int32_t>(bits);
    return INT_TEXT_OK;
}

bool parseIntText(const char* text, int length, int32_t* value) {
    return checkIntText(text, length, value) == INT_TEXT_OK;
}

int32_t parseIntOrZero(const char* text) {
    int32_t value = 0;
    if (text == nullptr) return 0;
    return parseIntText(text, static_cast<int>(strlen(text)), &value) ? value : 0;
}

}  // namespace config
