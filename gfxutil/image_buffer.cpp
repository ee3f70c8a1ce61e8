// 16-bit image buffers: derived size fields, a counted pixel block, and the fill.
#include <cstdint>
#include <cstring>

#include "gfxutil/gfxutil.h"

namespace gfx {

namespace {

constexpr int32_t BYTES_PER_PIXEL = 2;
constexpr int FILL_UNIT_BYTES = 8;

void setDimensions(ImageBuffer& buffer, int32_t width, int32_t height) {
    buffer.width = (width + 1) & ~1;
    buffer.lastColumn = buffer.width - 1;
    buffer.halfWidth = buffer.width / 2;
    buffer.rowBytes = BYTES_PER_PIXEL * buffer.width;
    buffer.height = height;
    buffer.halfHeight = height / 2;
    buffer.lastRow = height - 1;
}

}  // namespace

void createImageBuffer(ImageBuffer& buffer, int32_t width, int32_t height, bool clear) {
    releaseImageBuffer(buffer);
    buffer.pixels = nullptr;
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    int64_t bytes = int64_t{BYTES_PER_PIXEL} * ((width + int64_t{1}) & ~int64_t{1}) * height;
    if (bytes > INT32_MAX) {
        fatalError(libraryMessages[MSG_MEMORY_CAPTION], libraryMessages[MSG_MEMORY_TEXT]);
    }
    setDimensions(buffer, width, height);
    buffer.byteSize = static_cast<int32_t>(bytes);
    countedAllocate(buffer.pixels, buffer.byteSize);
    buffer.allocated = true;
    if (clear) fillImageBuffer(buffer, 0);
}

void releaseImageBuffer(ImageBuffer& buffer) {
    if (!buffer.allocated) return;
    countedRelease(buffer.pixels);
    buffer.allocated = false;
}

// Whole 8-byte units first, each holding the value four times, then the remaining
// whole pixels, then a stray odd byte with the value's low byte.
void fillImageBuffer(ImageBuffer& buffer, uint16_t value) {
    if (!buffer.allocated || buffer.pixels == nullptr || buffer.byteSize <= 0) return;
    uint8_t* bytes = reinterpret_cast<uint8_t*>(buffer.pixels);
    uint64_t unit = value * 0x0001000100010001ull;
    int32_t units = buffer.byteSize / FILL_UNIT_BYTES;
    for (int32_t i = 0; i < units; ++i) memcpy(bytes + i * FILL_UNIT_BYTES, &unit, FILL_UNIT_BYTES);
    int32_t done = units * FILL_UNIT_BYTES;
    for (; done + BYTES_PER_PIXEL <= buffer.byteSize; done += BYTES_PER_PIXEL) {
        memcpy(bytes + done, &value, BYTES_PER_PIXEL);
    }
    if (done < buffer.byteSize) bytes[done] = static_cast<uint8_t>(value & 0xFF);
}

}  // namespace gfx
