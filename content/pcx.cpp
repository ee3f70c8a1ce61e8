// PCX decoding: 128-byte header, then per image row a red, a green and a blue plane line
// of bytesPerLine run-length coded values.
#include "content/pcx.h"

#include <cstring>

#include "content/byte_reader.h"
#include "platform/files.h"

namespace content {

namespace {

constexpr uint8_t RUN_MARK = 0xC0;   // a byte with both top bits set starts a run
constexpr uint8_t RUN_COUNT = 0x3F;  // its low 6 bits are the count
// A negative shift means to the right. The value 200 in the red plane becomes 0xC800 after shift
// and mask, which is 25 in the five red bits.
constexpr int PLANE_SHIFTS[PCX_RGB_PLANES] = {8, 3, -3};  // value into 5-6-5 position
constexpr uint16_t PLANE_MASKS[PCX_RGB_PLANES] = {0xF800, 0x07E0, 0x001F};

struct PcxHeader {
    int width;
    int height;
    int bytesPerLine;
};

// Words are stored low byte first; joining bytes works at any alignment and host byte order.
uint16_t headerWord(const uint8_t* bytes, int offset) {
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

bool readHeader(const uint8_t* bytes, int64_t size, PcxHeader& header) {
    // The size test must come first, as every field read below lies within these 128 bytes.
    if (size < PCX_HEADER_BYTES) return false;
    if (bytes[PCX_MANUFACTURER_OFFSET] != PCX_MANUFACTURER) return false;
    if (bytes[PCX_ENCODING_OFFSET] != PCX_RUN_LENGTH) return false;
    if (bytes[PCX_PLANES_OFFSET] != PCX_RGB_PLANES) return false;
    // The corners are inclusive, so 0 and 63 give 64. The subtraction is done in int, so a maximum
    // below the minimum gives zero or less and is refused at the end.
    header.width = headerWord(bytes, PCX_XMAX_OFFSET) - headerWord(bytes, PCX_XMIN_OFFSET) + 1;
    header.height = headerWord(bytes, PCX_YMAX_OFFSET) - headerWord(bytes, PCX_YMIN_OFFSET) + 1;
    header.bytesPerLine = headerWord(bytes, PCX_BYTES_PER_LINE_OFFSET);
    return header.width > 0 && header.height > 0 && header.width <= PCX_MAX_SIDE &&
           header.height <= PCX_MAX_SIDE && header.bytesPerLine > 0;
}

uint16_t planeBits(uint8_t value, int plane) {
    int shift = PLANE_SHIFTS[plane];
    uint32_t placed = shift >= 0 ? (static_cast<uint32_t>(value) << shift) : (value >> -shift);
    return static_cast<uint16_t>(placed & PLANE_MASKS[plane]);
}

// Decodes one plane line of bytesPerLine values into row. A run never reaches past the
// line's end: its surplus is dropped. Returns false when the data ends first.
bool decodePlaneLine(ByteReader& reader, const PcxHeader& header, int plane, uint16_t* row) {
    int column = 0;
    while (column < header.bytesPerLine) {
        uint8_t code;
        if (!readU8(reader, code)) return false;
        int count = 1;
        uint8_t value = code;
        // A value with both top bits set can only be stored as a run, for example 0xC1 0xFF for a
        // single 255. A count of 0 uses up two bytes and yields no pixel.
        if ((code & RUN_MARK) == RUN_MARK) {
            count = code & RUN_COUNT;
            if (!readU8(reader, value)) return false;
        }
        for (int i = 0; i < count && column < header.bytesPerLine; ++i, ++column) {
            // Values beyond the width are line padding: they are consumed to keep the reader in
            // step but not stored.
            if (column < header.width) row[column] |= planeBits(value, plane);
        }
    }
    return true;
}

}  // namespace

// The file is copied into a counted block because platform data is freed by a different function
// than the one the caller has to use.
int32_t loadWholeFile(const char* path, uint8_t*& block) {
    block = nullptr;
    uint8_t* bytes = nullptr;
    int64_t size = 0;
    if (!platform::readWholeFile(path, &bytes, &size)) return -1;
    // The size is returned as an int32_t, so larger files are refused before the cast.
    if (size > INT32_MAX - 1) {
        platform::freeFileData(bytes);
        return -1;
    }
    // An empty file still gets a block of one byte, so success always comes with a block to
    // release.
    gfx::countedAllocate(block, static_cast<int32_t>(size > 0 ? size : 1));
    if (size > 0) memcpy(block, bytes, static_cast<size_t>(size));
    platform::freeFileData(bytes);
    return static_cast<int32_t>(size);
}

bool decodePcx(const uint8_t* bytes, int64_t size, gfx::ImageBuffer& image,
               int32_t* imageWidth) {
    PcxHeader header;
    if (bytes == nullptr || !readHeader(bytes, size, header)) return false;
    // The width is set before the pixels are decoded, so it may be written even when the function
    // returns false.
    if (imageWidth) *imageWidth = header.width;
    gfx::createImageBuffer(image, header.width, header.height, true);
    ByteReader reader = makeReader(bytes, size);
    skipBytes(reader, PCX_HEADER_BYTES);
    for (int y = 0; y < header.height; ++y) {
        // Rows are spaced by the buffer's width, which can be one more than the header's; using
        // the header's would skew images of odd width.
        uint16_t* row = image.pixels + static_cast<int64_t>(y) * image.width;
        for (int plane = 0; plane < PCX_RGB_PLANES; ++plane) {
            if (!decodePlaneLine(reader, header, plane, row)) {
                gfx::releaseImageBuffer(image);
                return false;
            }
        }
    }
    return true;
}

int loadPcx(const char* path, gfx::ImageBuffer& image, int32_t* imageWidth) {
    uint8_t* block = nullptr;
    int32_t size = loadWholeFile(path, block);
    if (size < 0) return -1;
    bool decoded = decodePcx(block, size, image, imageWidth);
    // The file block is released whether or not decoding worked, since the image has its own
    // memory.
    gfx::countedRelease(block);
    return decoded ? 1 : -1;
}

// Pixel 0xF81F (full red and blue) gives 7, 0 and 3, packed as 0xE3.
uint8_t pixelToTexel(uint16_t pixel) {
    int red = (pixel >> 13) & 7;
    int green = (pixel >> 8) & 7;
    int blue = (pixel >> 3) & 3;
    return static_cast<uint8_t>(red << 5 | green << 2 | blue);
}

}  // namespace content
