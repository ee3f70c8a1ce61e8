// The program directory: where the program file lies, with its final separator.
#include <unistd.h>

#include <cstring>

#include "gfxutil/gfxutil.h"

namespace gfx {

// Stores the program directory so that a file name can be appended directly. findProgramDir reads
// the program's path and setProgramDirFromPath cuts it, while setProgramDir takes its text as
// given and adds no separator.
char programDir[PROGRAM_DIR_CAPACITY];

void setProgramDir(const char* directory) {
    size_t length = directory ? strnlen(directory, PROGRAM_DIR_CAPACITY - 1) : 0;
    memcpy(programDir, directory ? directory : "", length);
    programDir[length] = '\0';
}

void setProgramDirFromPath(const char* programPath) {
    const char* last = programPath ? strrchr(programPath, PATH_SEPARATOR) : nullptr;
    // The + 1 keeps the separator: "/opt/app/run" has its last one at index 8, so the 9 characters
    // "/opt/app/" stay.
    size_t length = last ? static_cast<size_t>(last - programPath) + 1 : 0;
    if (length >= PROGRAM_DIR_CAPACITY) length = 0;
    memcpy(programDir, programPath ? programPath : "", length);
    programDir[length] = '\0';
}

void findProgramDir() {
    char path[PROGRAM_DIR_CAPACITY];
    // readlink writes no terminator, so one byte is held back for it.
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    path[length > 0 ? length : 0] = '\0';
    setProgramDirFromPath(path);
}

}  // namespace gfx
