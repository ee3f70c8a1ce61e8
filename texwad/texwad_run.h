// The whole texwad run: the texture pass writing velkortx.wad and the flat pass
// writing zeredoda.wad, with the console report of both.
#pragma once

#include "texwad/console.h"
#include "texwad/wad_output.h"

#include <cstdint>

namespace texwad {

struct RunSettings {
    const char* folder;   // working folder holding textury/ and flats/; the WADs go here
    ConsoleWrite write;   // receives the console report
    void* user;           // passed to write
    int64_t bufferSize;   // size each output window starts at; it grows for a lump that needs more
    BufferHooks hooks;    // where the output windows come from
};

// Settings of the shipped program: stdout, windows starting at 16 MB, mapped memory.
RunSettings defaultRunSettings(const char* folder);

// Runs both passes. Every problem is reported on the console; the run never fails
// as a whole, so the program always ends with exit code 0.
void runTexwad(const RunSettings& settings);

} // namespace texwad
