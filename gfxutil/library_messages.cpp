// The library's 15 error texts: built-in defaults, replaceable line by line from
// BLITstr.msg in the program directory.
#include <cstdio>
#include <cstring>

#include "gfxutil/gfxutil.h"
#include "platform/files.h"

namespace gfx {

// Keeps the error texts in fixed slots filled in two passes: the defaults into every slot, then
// file lines from slot 0 on. A file that ends early leaves the defaults in the remaining slots.
// programDir must be set first, since it forms the front of the file's path.
char libraryMessages[LIBRARY_MESSAGE_COUNT][LIBRARY_MESSAGE_LENGTH + 1];

namespace {

const char* const DEFAULT_MESSAGES[LIBRARY_MESSAGE_COUNT] = {
    "MEMORY ERROR !",
    "Not enough memory to run this application !",
    "HARDWARE ERROR !",
    "Your CPU does not support the MMX technology !",
    "INTERNAL ERROR",
    "Loading application icon failed !",
    "WINDOWS ERROR",
    "Register window class failed !",
    "Creating new window failed !",
    "Updating window failed !",
    "Retrieve display device context failed !",
    "Releasing device context failed !",
    "Message 1",
    "Message 2",
    "Message 3",
};

void setMessage(int slot, const char* text) {
    // The "%s" format keeps a percent sign in a file line from being taken as a conversion.
    snprintf(libraryMessages[slot], sizeof(libraryMessages[slot]), "%s", text);
}

}  // namespace

void loadLibraryMessages() {
    for (int slot = 0; slot < LIBRARY_MESSAGE_COUNT; ++slot) {
        setMessage(slot, DEFAULT_MESSAGES[slot]);
    }
    // The 16 extra bytes hold the file name: 1023 directory characters, 11 for BLITstr.msg and the
    // terminator make 1035 of 1040.
    char path[PROGRAM_DIR_CAPACITY + 16];
    snprintf(path, sizeof(path), "%s%s", programDir, LIBRARY_MESSAGE_FILE);
    platform::LineReader reader;
    if (!platform::openLineReader(path, &reader)) return;
    char line[LIBRARY_MESSAGE_LENGTH + 1];
    for (int slot = 0; slot < LIBRARY_MESSAGE_COUNT; ++slot) {
        if (platform::readLine(&reader, line, LIBRARY_MESSAGE_LENGTH) < 0) break;
        setMessage(slot, line);
    }
    platform::closeLineReader(&reader);
}

}  // namespace gfx
