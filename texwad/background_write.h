// The finished parts of a WAD are written one after another by a thread of its own, so
// that the next images are read and encoded while the previous ones go to the file.
#pragma once

#include "texwad/durable_file.h"

#include <cstddef>
#include <cstdint>

namespace texwad {

// Starts the writing thread; a thread that is already running is kept.
void startWriter();

// Ends the writing thread once every write handed to it is done.
void stopWriter();

// Hands over the writing of size bytes at offset of file, behind the writes handed over
// before; the bytes must stay as they are until the write is done. Returns the write's
// number, for waitForWrite. Nothing is written to a file that is not open or where a
// piece has failed. Without a running thread the write is done at once.
uint64_t startWrite(DurableFile& file, int64_t offset, const uint8_t* bytes, size_t size);

// Waits until the write numbered write and all before it are done; 0 waits for none.
void waitForWrite(uint64_t write);

// Waits for every write handed over; their outcome is in the files' failed marks.
void finishWrites();

} // namespace texwad
