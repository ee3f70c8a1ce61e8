// The keyboard macros of edmakra.cfg.
#include "config/macros_config.h"

#include <cstring>

#include "config/config_line.h"

namespace config {

char macros[MACRO_COUNT][MACRO_MAX_LENGTH + 1];

namespace {

struct MacroReader {
    int stored;
};

// A macro is a sequence of two-character pairs, so a line of odd length is not one.
bool readMacroLine(const char* line, int length, void* user) {
    MacroReader& reader = *static_cast<MacroReader*>(user);
    if (length == 0 || line[0] == ';' || length % 2 != 0) return true;
    memcpy(macros[reader.stored], line, static_cast<size_t>(length));
    macros[reader.stored][length] = '\0';
    reader.stored++;
    return reader.stored < MACRO_COUNT;
}

}  // namespace

void clearMacros() {
    memset(macros, 0, sizeof macros);
}

void readMacroFile(const char* path) {
    MacroReader reader{0};
    forEachConfigLine(path, readMacroLine, &reader);
}

}  // namespace config
