// Length-prefixed strings: one length byte, then up to N characters, no terminator.
// Content records and configuration tables store their texts this way; a longer text
// is cut to the maximum.
#pragma once
#include <cstdint>
#include <cstring>

namespace gfx {

template <int N>
struct ShortString {
    uint8_t length;  // 0..N characters in use
    char chars[N];
};

// Copies a zero-terminated text into a length-prefixed string, cut to N characters.
template <int N>
void toShortString(const char* text, ShortString<N>& out) {
    size_t length = text ? strnlen(text, N) : 0;
    memcpy(out.chars, text ? text : "", length);
    out.length = static_cast<uint8_t>(length);
}

// Copies the characters of a length-prefixed string into out, zero-terminated; out
// holds N + 1 bytes. A length byte above N (from a damaged file) is read as N.
template <int N>
void copyShortString(const ShortString<N>& text, char* out) {
    int length = text.length > N ? N : text.length;
    memcpy(out, text.chars, static_cast<size_t>(length));
    out[length] = '\0';
}

}  // namespace gfx
