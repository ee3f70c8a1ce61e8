// The four keyboard macros of edmakra.cfg, played by F5..F8.
#pragma once

namespace config {

constexpr int MACRO_COUNT = 4;
constexpr int MACRO_MAX_LENGTH = 255;

// Sequences of two-character pairs, zero-terminated; empty = no macro.
extern char macros[MACRO_COUNT][MACRO_MAX_LENGTH + 1];

void clearMacros();

// Stores the usable lines of edmakra.cfg as the next macros, at most MACRO_COUNT.
void readMacroFile(const char* path);

}  // namespace config
