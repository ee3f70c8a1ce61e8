// Line-by-line reading shared by the configuration file readers.
#pragma once
#include <cstdint>

namespace config {

// Longer lines of a configuration file are cut to this many characters.
constexpr int CONFIG_LINE_MAX_LENGTH = 255;

// Called with each line (zero-terminated, length characters); returns false to stop.
using ConfigLineVisitor = bool (*)(const char* line, int length, void* user);

// Opens the file read-only and hands its lines to visit until the end or until visit
// returns false. Returns false when the file cannot be opened.
bool forEachConfigLine(const char* path, ConfigLineVisitor visit, void* user);

// The low 16 bits of value as a signed number, as the files' 16-bit fields read it.
inline int32_t lowSigned16(int32_t value) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu));
}

}  // namespace config
