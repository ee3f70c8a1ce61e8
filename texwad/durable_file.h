// Writing a WAD so that a full disk, a removed stick or a power cut never leaves a
// half-written file in place of the previous good one: the bytes go to a fresh
// temporary file in the same folder, are flushed to the disk, and only then replace the
// target by a rename, after which the folder is flushed too.
#pragma once

#include "texwad/folder_scan.h"

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

namespace texwad {

// The system write call the WADs are written with. It is ::write; tests put a writer
// here that fails after a given number of bytes, as a full disk does.
using WriteCall = ssize_t (*)(int fd, const void* bytes, size_t count);
extern WriteCall wadWriteCall;

enum class FileSave {
    SAVED,
    NOT_CREATED,  // no temporary file could be made, or a folder stands at the path
    NOT_WRITTEN,  // writing, flushing or renaming failed; the target is as it was
};

// A new file being written in pieces, which replaces its target only when it is closed.
struct DurableFile {
    int fd;                            // the temporary file; -1 when none is open
    bool failed;                       // a piece could not be written
    char target[MAX_PATH_LENGTH];      // the file to replace (a link's destination)
    char folder[MAX_PATH_LENGTH];      // the folder holding it
    char temporary[MAX_PATH_LENGTH];
};

// Creates the temporary file for the file at path (or, when the path is a link, the file
// it leads to); SAVED here means it is open for writing.
FileSave openDurably(const char* path, DurableFile& file);

// Writes size bytes at offset; false (and the file is marked failed) when they cannot be
// written. Nothing is written once a piece has failed.
bool writeDurably(DurableFile& file, int64_t offset, const uint8_t* bytes, size_t size);

// Flushes the file and renames it over its target; on any failure the target stays as
// it was and the temporary file is removed.
FileSave closeDurably(DurableFile& file);

// Removes the temporary file without touching the target.
void abandonDurably(DurableFile& file);

// The whole file at once: replaces the file at path with size bytes.
FileSave saveFileDurably(const char* path, const uint8_t* bytes, size_t size);

} // namespace texwad
