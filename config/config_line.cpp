// Line-by-line reading shared by the configuration file readers.
#include "config/config_line.h"

#include "platform/files.h"

namespace config {

// Pumps a file's lines through one stack buffer, so the text passed to visit lasts only for that
// call; visitors must copy what they keep.
bool forEachConfigLine(const char* path, ConfigLineVisitor visit, void* user) {
    platform::LineReader reader{};
    if (!platform::openLineReader(path, &reader)) return false;
    char line[CONFIG_LINE_MAX_LENGTH + 1];
    for (;;) {
        int length = platform::readLine(&reader, line, CONFIG_LINE_MAX_LENGTH);
        // An empty line has length 0 and still reaches visit.
        if (length < 0 || !visit(line, length, user)) break;
    }
    platform::closeLineReader(&reader);
    return true;
}

}  // namespace config
