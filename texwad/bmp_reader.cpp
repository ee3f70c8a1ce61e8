// BMP reader: checks every header field the tool relies on, skips the colour
// table and stores the rows top row first whichever way the file holds them.
#include "texwad/bmp_reader.h"

#include "texwad/console.h"

#include <cstdio>
#include <sys/stat.h>

namespace texwad {

namespace {

// Offsets in the 54-byte file header + information header.
constexpr int BMP_HEADER_SIZE = 54;
constexpr int BMP_SIGNATURE = 0;
constexpr int BMP_FILE_SIZE = 2;
constexpr int BMP_INFO_SIZE = 14;
constexpr int BMP_WIDTH = 18;
constexpr int BMP_HEIGHT = 22;
constexpr int BMP_PLANES = 26;
constexpr int BMP_BITS = 28;
constexpr int BMP_COMPRESSION = 30;
constexpr int BMP_COLOURS_USED = 46;

constexpr uint32_t INFO_HEADER_SIZE = 40;
constexpr int64_t DEFAULT_COLOURS = 256;
constexpr int64_t COLOUR_ENTRY_SIZE = 4;

uint32_t headerU32(const uint8_t (&header)[BMP_HEADER_SIZE], int offset)
{
    static_assert(BMP_COLOURS_USED + 4 <= BMP_HEADER_SIZE);
    return uint32_t(header[offset]) | uint32_t(header[offset + 1]) << 8 |
           uint32_t(header[offset + 2]) << 16 | uint32_t(header[offset + 3]) << 24;
}

uint16_t headerU16(const uint8_t (&header)[BMP_HEADER_SIZE], int offset)
{
    return uint16_t(header[offset] | header[offset + 1] << 8);
}

// Absolute value of a signed 32-bit header field, without overflow at INT32_MIN.
int64_t headerAbs(const uint8_t (&header)[BMP_HEADER_SIZE], int offset)
{
    int64_t value = int32_t(headerU32(header, offset));
    return value < 0 ? -value : value;
}

bool headerValid(const uint8_t (&header)[BMP_HEADER_SIZE], int64_t fileSize)
{
    return header[BMP_SIGNATURE] == 'B' && header[BMP_SIGNATURE + 1] == 'M' &&
           headerU32(header, BMP_FILE_SIZE) == fileSize &&
           headerU32(header, BMP_INFO_SIZE) == INFO_HEADER_SIZE;
}

bool formatAccepted(const uint8_t (&header)[BMP_HEADER_SIZE])
{
    int64_t width = headerAbs(header, BMP_WIDTH);
    int64_t height = headerAbs(header, BMP_HEIGHT);
    return width >= 1 && width <= MAX_IMAGE_WIDTH && width % IMAGE_WIDTH_STEP == 0 &&
           height >= 1 && height <= MAX_IMAGE_HEIGHT && headerU16(header, BMP_PLANES) == 1 &&
           headerU16(header, BMP_BITS) == 8 && headerU32(header, BMP_COMPRESSION) == 0;
}

// Skips the colour table and reads the rows; a negative stored height means
// the file holds its top row first.
bool readRows(FILE* file, const uint8_t (&header)[BMP_HEADER_SIZE], BmpImage& image)
{
    int64_t colours = headerU32(header, BMP_COLOURS_USED);
    if (colours == 0) colours = DEFAULT_COLOURS;
    if (fseeko(file, off_t(BMP_HEADER_SIZE + colours * COLOUR_ENTRY_SIZE), SEEK_SET) != 0) return false;
    bool topFirst = int32_t(headerU32(header, BMP_HEIGHT)) < 0;
    for (int k = 0; k < image.height; ++k) {
        int row = topFirst ? k : image.height - 1 - k;
        if (std::fread(image.pixels[row], 1, size_t(image.width), file) != size_t(image.width)) return false;
    }
    return true;
}

// Everything after opening; the caller closes the file.
bool readOpenBmp(FILE* file, BmpImage& image)
{
    uint8_t header[BMP_HEADER_SIZE];
    struct stat info;
    if (fstat(fileno(file), &info) != 0) {
        say("Open");
        return false;
    }
    if (std::fread(header, 1, sizeof header, file) != sizeof header) return false;
    if (!headerValid(header, info.st_size)) {
        say("Header");
        return false;
    }
    if (!formatAccepted(header)) {
        say("Format");
        return false;
    }
    image.width = int32_t(headerAbs(header, BMP_WIDTH));
    image.height = int32_t(headerAbs(header, BMP_HEIGHT));
    if (!readRows(file, header, image)) {
        say("Read");
        return false;
    }
    return true;
}

} // namespace

bool readBmp(const char* path, BmpImage& image)
{
    FILE* file = std::fopen(path, "rb");
    if (!file) {
        say("Open");
        return false;
    }
    bool ok = readOpenBmp(file, image);
    std::fclose(file);
    return ok;
}

} // namespace texwad
