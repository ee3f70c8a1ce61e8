// Bounds-checked little-endian reads from a memory block and appends to an output block.
#include "content/byte_reader.h"

#include <cstring>

namespace content {

// Moves bytes between memory blocks and small cursor structs that borrow their block and never
// free it. The integer reads go through readBytes and the integer writes through writeBytes, which
// hold the bounds tests for them. A failed read leaves its cursor unmoved, while a failed write
// sets a lasting flag, so a caller can append a whole file and test overflowed once at the end. A
// null block or a negative size makes an empty reader.
ByteReader makeReader(const uint8_t* data, int64_t size) {
    return ByteReader{data, data ? (size > 0 ? size : 0) : 0, 0};
}

int64_t bytesLeft(const ByteReader& reader) {
    return reader.size - reader.position;
}

bool atEnd(const ByteReader& reader) {
    return reader.position >= reader.size;
}

bool readBytes(ByteReader& reader, void* out, int64_t count) {
    // Comparing count with the bytes left, instead of adding it to the position, keeps a huge
    // count from overflowing the sum.
    if (count < 0 || count > bytesLeft(reader)) return false;
    if (count > 0) memcpy(out, reader.data + reader.position, static_cast<size_t>(count));
    reader.position += count;
    return true;
}

bool readU8(ByteReader& reader, uint8_t& value) {
    return readBytes(reader, &value, 1);
}

bool readU16(ByteReader& reader, uint16_t& value) {
    uint8_t b[2];
    if (!readBytes(reader, b, 2)) return false;
    // The low byte comes first: 0x34 0x12 gives 0x1234 on a host of either byte order.
    value = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
}

bool readU32(ByteReader& reader, uint32_t& value) {
    uint8_t b[4];
    if (!readBytes(reader, b, 4)) return false;
    value = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
            (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return true;
}

bool readI32(ByteReader& reader, int32_t& value) {
    uint32_t raw;
    if (!readU32(reader, raw)) return false;
    value = static_cast<int32_t>(raw);
    return true;
}

bool skipBytes(ByteReader& reader, int64_t count) {
    if (count < 0 || count > bytesLeft(reader)) return false;
    reader.position += count;
    return true;
}

bool nextBytesAre(const ByteReader& reader, const void* bytes, int64_t count) {
    if (count < 0 || count > bytesLeft(reader)) return false;
    return memcmp(reader.data + reader.position, bytes, static_cast<size_t>(count)) == 0;
}

ByteWriter makeWriter(uint8_t* data, int64_t capacity) {
    return ByteWriter{data, data ? capacity : 0, 0, false};
}

void writeBytes(ByteWriter& writer, const void* bytes, int64_t count) {
    // One write that does not fit closes the writer: size stays at the last complete write and
    // even a shorter later write is dropped, so the output has no gap in the middle.
    if (writer.overflowed || count < 0 || count > writer.capacity - writer.size) {
        writer.overflowed = true;
        return;
    }
    if (count > 0) memcpy(writer.data + writer.size, bytes, static_cast<size_t>(count));
    writer.size += count;
}

void writeU32(ByteWriter& writer, uint32_t value) {
    uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                    static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    writeBytes(writer, b, 4);
}

void writeU16(ByteWriter& writer, uint16_t value) {
    uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    writeBytes(writer, b, 2);
}

void writeZeros(ByteWriter& writer, int64_t count) {
    static const uint8_t zeros[16] = {};
    while (count > 0 && !writer.overflowed) {
        // A count of 40 goes out as 16, 16 and 8 bytes.
        int64_t piece = count < 16 ? count : 16;
        writeBytes(writer, zeros, piece);
        count -= piece;
    }
}

void patchU32(ByteWriter& writer, int64_t offset, uint32_t value) {
    // All four bytes must lie below size, so a patch cannot extend the block.
    if (offset < 0 || offset + 4 > writer.size) {
        writer.overflowed = true;
        return;
    }
    for (int i = 0; i < 4; ++i) writer.data[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace content
