// A fixed-size text returned by value: captions, names and padded rows.
#pragma once

namespace ui {

constexpr int TEXT_MAX_LENGTH = 255;

struct Text {
    char chars[TEXT_MAX_LENGTH + 1];  // zero-terminated
};

// Copies text (none reads as empty) cut to TEXT_MAX_LENGTH characters.
Text makeText(const char* text);

// Copies text into out of capacity bytes (at least 1), cut to fit, zero-terminated.
void copyTextCut(const char* text, char* out, int capacity);

// Appends text to out (capacity bytes, holding a zero-terminated text), cut to fit.
void appendTextCut(const char* text, char* out, int capacity);

}  // namespace ui
