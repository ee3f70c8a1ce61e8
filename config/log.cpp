// Appending lines of a text and four numbers to vkeditor.log.
#include "config/log.h"

#include <cstdio>

#include "gfxutil/gfxutil.h"
#include "platform/files.h"

namespace config {

// Opens, appends and closes the log on every call, so no file handle is held between calls.
void appendLog(const char* text, int32_t n1, int32_t n2, int32_t n3, int32_t n4,
               bool noLineEnd) {
    char joined[gfx::PROGRAM_DIR_CAPACITY + 16];
    char path[platform::MAX_PATH_LENGTH];
    snprintf(joined, sizeof joined, "%s%s", gfx::programDir, LOG_FILE_NAME);
    if (!platform::resolvePath(joined, path, sizeof path)) return;
    // Binary mode keeps the line end a single "\n" byte on every platform.
    FILE* file = fopen(path, "ab");
    if (file == nullptr) return;
    // A null text leaves the line starting with the space.
    fprintf(file, "%s %d %d %d %d%s", text != nullptr ? text : "", n1, n2, n3, n4,
            noLineEnd ? "" : "\n");
    fclose(file);
}

}  // namespace config
