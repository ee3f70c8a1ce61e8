// The tool's console report: every text goes through one replaceable writer,
// so the program prints to stdout and tests collect the text.
#pragma once

#include <cstdint>

namespace texwad {

// Receives each piece of console text as it is printed.
using ConsoleWrite = void (*)(void* user, const char* text);

// Writer that puts the text on the standard output.
void writeToStdout(void* user, const char* text);

void setConsole(ConsoleWrite write, void* user);
void say(const char* text);
void sayLine(const char* text);
void sayNumber(int64_t value);

} // namespace texwad
