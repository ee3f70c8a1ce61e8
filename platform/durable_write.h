// Writing files so that a full disk, a removed stick or a power cut never leaves a
// half-written file in place of a good one: the bytes go to a fresh temporary file in
// the target's folder, are flushed to the disk, and only then replace the target by a
// rename, after which the folder itself is flushed. On any failure the target keeps its
// previous content and the temporary file is removed.
#pragma once
#include <cstdint>

#include <sys/types.h>

#include "platform/files.h"

namespace platform {

// The system write call every durable write goes through. It is ::write; tests put a
// writer here that fails after a given number of bytes, as a full disk does.
using WriteCall = ssize_t (*)(int fd, const void* bytes, size_t count);
extern WriteCall durableWriteCall;

// A file being written durably. Between beginDurableWrite and finishDurableWrite (or
// abandonDurableWrite) the target is untouched.
struct DurableFile {
    int fd;                                 // the temporary file, -1 when none is open
    bool failed;                            // a write failed; finishing removes the file
    char targetPath[MAX_PATH_LENGTH];       // the resolved path the file will replace
    char temporaryPath[MAX_PATH_LENGTH];    // the temporary file beside it
};

// Creates the temporary file for path (resolved ignoring case, as every file name is;
// when the path is a link, beside the file the link leads to, which is the one
// replaced). False when it cannot be created, or when a folder stands where the file
// would go.
bool beginDurableWrite(const char* path, DurableFile* file);
// Appends bytes; false (and the file marked failed) unless every byte was written.
bool writeDurable(DurableFile* file, const uint8_t* bytes, int64_t size);
// Flushes the file to the disk and renames it over the target. False when anything
// failed on the way; the target is then as it was and the temporary file is gone.
bool finishDurableWrite(DurableFile* file);
// Closes and removes the temporary file; the target stays as it was.
void abandonDurableWrite(DurableFile* file);

// The whole file in one go.
bool writeFileDurably(const char* path, const uint8_t* bytes, int64_t size);
// Copies a file in large blocks; the target is replaced only by a complete copy. Copying
// a file onto itself succeeds without touching it.
bool copyFileDurably(const char* from, const char* to);

}  // namespace platform
