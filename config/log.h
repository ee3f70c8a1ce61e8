// The editor's log file, vkeditor.log in the program directory.
#pragma once
#include <cstdint>

namespace config {

constexpr const char* LOG_FILE_NAME = "vkeditor.log";

// Appends "text n1 n2 n3 n4" and a line end (none when noLineEnd is set). Gives up
// silently when the file can be neither opened nor created.
void appendLog(const char* text, int32_t n1, int32_t n2, int32_t n3, int32_t n4,
               bool noLineEnd);

}  // namespace config
