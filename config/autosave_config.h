// The autosave setting: seconds between two writes of the recovery file while the
// content has unsaved changes, read from edsave.cfg in the program folder.
#pragma once
#include <cstdint>

namespace config {

constexpr const char* AUTOSAVE_FILE = "edsave.cfg";
constexpr int32_t DEFAULT_AUTOSAVE_SECONDS = 120;
constexpr int32_t MAX_AUTOSAVE_SECONDS = 24 * 60 * 60;

// 0 = no autosave.
extern int32_t autosaveSeconds;

// Puts the default back, then takes the first line that is a whole number 0..one day
// (other lines are skipped); a missing file keeps the default.
void readAutosaveFile(const char* path);

}  // namespace config
