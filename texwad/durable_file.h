// Writing a WAD so that a full disk, a removed stick or a power cut never leaves a
// half-written file in place of the previous good one: the bytes go to a fresh
// temporary file in the same folder, are flushed to the disk, and only then replace the
// target by a rename, after which the folder is flushed too.
#pragma once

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

// Replaces the file at path (or, when the path is a link, the file it leads to) with
// size bytes; on failure the previous file is untouched and no temporary file remains.
FileSave saveFileDurably(const char* path, const uint8_t* bytes, size_t size);

} // namespace texwad
