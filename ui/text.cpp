// Fixed-size text helpers shared by the toolkit.
#include "ui/text.h"

#include <cstring>

namespace ui {

// Bounded copying into char buffers whose capacity includes the closing zero; appending finds the
// end of the held text and lets the copy fill the rest.
void copyTextCut(const char* text, char* out, int capacity) {
    if (capacity <= 0) return;
    size_t length = text ? strnlen(text, static_cast<size_t>(capacity - 1)) : 0;
    memcpy(out, text ? text : "", length);
    out[length] = '\0';
}

void appendTextCut(const char* text, char* out, int capacity) {
    if (capacity <= 0) return;
    // With capacity 8 and "abcde" held, used is 5 and 3 bytes remain: two characters and the zero.
    size_t used = strnlen(out, static_cast<size_t>(capacity - 1));
    copyTextCut(text, out + used, capacity - static_cast<int>(used));
}

Text makeText(const char* text) {
    Text result;
    copyTextCut(text, result.chars, sizeof result.chars);
    return result;
}

}  // namespace ui
