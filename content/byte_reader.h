// Bounds-checked reading of little-endian values from a block in memory, and appending
// to a fixed-capacity output block. Every file format of the content goes through these,
// so no parser indexes a raw buffer by itself: a read past the end fails and reads
// nothing.
#pragma once
#include <cstdint>

namespace content {

struct ByteReader {
    const uint8_t* data;
    int64_t size;
    int64_t position;
};

ByteReader makeReader(const uint8_t* data, int64_t size);
int64_t bytesLeft(const ByteReader& reader);
bool atEnd(const ByteReader& reader);

// Each read takes its bytes only when all of them are there; otherwise it returns false
// and leaves the position where it was.
bool readBytes(ByteReader& reader, void* out, int64_t count);
bool readU8(ByteReader& reader, uint8_t& value);
bool readU16(ByteReader& reader, uint16_t& value);
bool readU32(ByteReader& reader, uint32_t& value);
bool readI32(ByteReader& reader, int32_t& value);
bool skipBytes(ByteReader& reader, int64_t count);
// True when the next count bytes are there and equal bytes; the position stays.
bool nextBytesAre(const ByteReader& reader, const void* bytes, int64_t count);

struct ByteWriter {
    uint8_t* data;
    int64_t capacity;
    int64_t size;
    bool overflowed;  // set once a write did not fit; later writes are dropped
};

ByteWriter makeWriter(uint8_t* data, int64_t capacity);
void writeBytes(ByteWriter& writer, const void* bytes, int64_t count);
void writeU32(ByteWriter& writer, uint32_t value);
void writeU16(ByteWriter& writer, uint16_t value);
void writeZeros(ByteWriter& writer, int64_t count);
// Overwrites 4 bytes already written at offset (the size field of a header).
void patchU32(ByteWriter& writer, int64_t offset, uint32_t value);

}  // namespace content
