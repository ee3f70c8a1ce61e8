// Integer texts of the configuration files: optional leading blanks or tabs, an
// optional sign, then digits; "$" or "0x" selects hexadecimal, "&" octal, "%" binary.
#pragma once
#include <cstdint>

namespace config {

// Parses the first length characters of text as a whole. Returns false (value left
// unchanged) for any other character, no digit, or a value beyond 32 bits; the value is
// the 32-bit two's complement result, so "$FFFFFFFF" and "-1" both give -1.
bool parseIntText(const char* text, int length, int32_t* value);

// The same parse, telling a text that is no integer from one whose value does not fit.
enum IntTextResult { INT_TEXT_OK, INT_TEXT_INVALID, INT_TEXT_TOO_LARGE };
IntTextResult checkIntText(const char* text, int length, int32_t* value);

// The value of a zero-terminated text, or 0 when it is not an integer text.
int32_t parseIntOrZero(const char* text);

}  // namespace config
