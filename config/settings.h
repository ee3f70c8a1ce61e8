// Settings taken from the command line at start-up; they never change afterwards.
#pragma once
#include <cstdint>

namespace config {

// Set by a "D" (any case) in the first parameter, or else in the second: the shape
// program translation writes its log.
extern bool logEnabled;
// 1, 2, 4 or 8, from the first character of the first parameter; read by the renderer.
extern int32_t lineOversampling;

// Set from the program's arguments (argv[0] is the program itself): each alone, in the
// order start-up takes them, or both at once.
void readLogSwitch(int argc, char** argv);
void readLineOversampling(int argc, char** argv);
void readCommandLine(int argc, char** argv);

}  // namespace config
