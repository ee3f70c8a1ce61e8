// The message table and the reader of editor.msg ("number,text" lines).
#include "config/messages.h"

#include <cstring>

#include "config/config_line.h"
#include "config/int_text.h"

namespace config {
namespace {

// Keeps the texts in a fixed table indexed by message number. resetMessages fills it with the
// placeholder, readMessageFile then overwrites slots line by line, and a later line with the same
// number wins. msgText returns a pointer into the table, so its text changes when the slot is
// rewritten.
char messages[MESSAGE_COUNT][MESSAGE_MAX_LENGTH + 1];

void setMessage(int n, const char* text, int length) {
    if (length > MESSAGE_MAX_LENGTH) length = MESSAGE_MAX_LENGTH;
    memcpy(messages[n], text, static_cast<size_t>(length));
    messages[n][length] = '\0';
}

// Applies one line; a line that is not "number,text" with a number 0..1023 is ignored.
void readMessageLine(const char* line, int length) {
    if (length == 0 || line[0] == ';') return;
    const char* comma = static_cast<const char*>(memchr(line, ',', static_cast<size_t>(length)));
    if (comma == nullptr) return;
    int numberLength = static_cast<int>(comma - line);
    // "12," has no text and leaves slot 12 alone; further commas belong to the text.
    if (numberLength < 1 || numberLength + 1 >= length) return;
    int32_t value = 0;
    if (!parseIntText(line, numberLength, &value)) return;
    // Only 16 bits count: 65537 selects slot 1.
    int n = lowSigned16(value);
    if (n < 0 || n >= MESSAGE_COUNT) return;
    setMessage(n, comma + 1, length - numberLength - 1);
}

}  // namespace

const char* msgText(int n) {
    if (n < 0 || n >= MESSAGE_COUNT) return MISSING_MESSAGE;
    return messages[n];
}

void resetMessages() {
    // 3 is the length of MISSING_MESSAGE and must follow it.
    for (int n = 0; n < MESSAGE_COUNT; n++) setMessage(n, MISSING_MESSAGE, 3);
}

void readMessageFile(const char* path) {
    forEachConfigLine(path, [](const char* line, int length, void*) {
        readMessageLine(line, length);
        return true;
    }, nullptr);
}

}  // namespace config
