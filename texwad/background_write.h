// One write of a finished part of a WAD at a time, on a thread of its own, so that the
// next images are read and encoded while the previous ones go to the file.
#pragma once

#include "texwad/durable_file.h"

#include <cstddef>
#include <cstdint>

namespace texwad {

// Waits for the write before, then starts writing size bytes at offset of file; the
// bytes must stay as they are until the write is finished. Nothing is written to a file
// that is not open or where a piece has failed.
void startWrite(DurableFile& file, int64_t offset, const uint8_t* bytes, size_t size);

// Waits for the write started last, if any; its outcome is in the file's failed mark.
void finishWrite();

} // namespace texwad
