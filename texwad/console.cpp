// Console report writer: forwards text to the installed writer.
#include "texwad/console.h"

#include <cinttypes>
#include <cstdio>

namespace texwad {

namespace {

// Drops all text until setConsole installs a writer, and again after a null one; sayLine and
// sayNumber build on say, the one caller of that writer.
void writeNothing(void*, const char*) {}

ConsoleWrite consoleWrite = writeNothing;
void* consoleUser = nullptr;

} // namespace

void writeToStdout(void*, const char* text)
{
    std::fputs(text, stdout);
}

void setConsole(ConsoleWrite write, void* user)
{
    consoleWrite = write ? write : writeNothing;
    consoleUser = user;
}

void say(const char* text)
{
    consoleWrite(consoleUser, text);
}

void sayLine(const char* text)
{
    say(text);
    say("\n");
}

void sayNumber(int64_t value)
{
    // Enough for the longest value: INT64_MIN takes 20 characters with its sign, plus the closing
    // zero.
    char digits[24];
    std::snprintf(digits, sizeof digits, "%" PRId64, value);
    say(digits);
}

} // namespace texwad
