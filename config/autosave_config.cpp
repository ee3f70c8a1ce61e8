// Reading edsave.cfg: the first line holding a whole number in range sets the interval.
#include "config/autosave_config.h"

#include "config/config_line.h"
#include "config/int_text.h"

namespace config {

int32_t autosaveSeconds = DEFAULT_AUTOSAVE_SECONDS;

namespace {

bool takeInterval(const char* line, int length, void*) {
    int32_t seconds = 0;
    if (!parseIntText(line, length, &seconds) || seconds < 0 || seconds > MAX_AUTOSAVE_SECONDS) return true;
    autosaveSeconds = seconds;
    return false;
}

}  // namespace

void readAutosaveFile(const char* path) {
    autosaveSeconds = DEFAULT_AUTOSAVE_SECONDS;
    forEachConfigLine(path, takeInterval, nullptr);
}

}  // namespace config
