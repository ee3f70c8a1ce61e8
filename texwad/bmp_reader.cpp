// BMP reader: reads the file with one call, checks every header field the tool relies
// on, skips the colour table and stores the rows top row first whichever way the file
// holds them.
#include "texwad/bmp_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The bytes of one file as read: a whole BMP of the largest size with a full colour
// table fits, so an ordinary file takes one read call.
constexpr int64_t FILE_BLOCK_BYTES =
    BMP_HEADER_SIZE + DEFAULT_COLOURS * COLOUR_ENTRY_SIZE + int64_t(MAX_IMAGE_WIDTH) * MAX_IMAGE_HEIGHT;
thread_local uint8_t fileBlock[FILE_BLOCK_BYTES];

// Reads up to size bytes at offset; returns how many came (fewer only at the end of
// the file or on an error).
int64_t readAt(int fd, uint8_t* out, int64_t size, int64_t offset)
{
    int64_t got = 0;
    while (got < size) {
        ssize_t n = pread(fd, out + got, size_t(size - got), off_t(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += n;
    }
    return got;
}

// Finds the rows behind the colour table: in the block already read, or, behind a
// colour table longer than 256 entries, read on their own. Null when they come short.
const uint8_t* findRows(int fd, const uint8_t (&header)[BMP_HEADER_SIZE], int64_t blockBytes, int64_t rowBytes)
{
    int64_t colours = headerU32(header, BMP_COLOURS_USED);
    if (colours == 0) colours = DEFAULT_COLOURS;
    int64_t start = BMP_HEADER_SIZE + colours * COLOUR_ENTRY_SIZE;
    if (start + rowBytes <= blockBytes) return fileBlock + start;
    static_assert(int64_t(MAX_IMAGE_WIDTH) * MAX_IMAGE_HEIGHT <= FILE_BLOCK_BYTES);
    return readAt(fd, fileBlock, rowBytes, start) == rowBytes ? fileBlock : nullptr;
}

// Places the rows top row first; a negative stored height means the file holds its
// top row first.
void placeRows(const uint8_t* rows, const uint8_t (&header)[BMP_HEADER_SIZE], BmpImage& image)
{
    bool topFirst = int32_t(headerU32(header, BMP_HEIGHT)) < 0;
    for (int k = 0; k < image.height; ++k) {
        int row = topFirst ? k : image.height - 1 - k;
        std::memcpy(image.pixels[row], rows + int64_t(k) * image.width, size_t(image.width));
    }
}

// Everything after opening; the caller closes the file.
BmpFailure readOpenBmp(int fd, BmpImage& image)
{
    struct stat info;
    if (fstat(fd, &info) != 0) return BmpFailure::OPEN;
    int64_t blockBytes = readAt(fd, fileBlock, std::min<int64_t>(info.st_size, FILE_BLOCK_BYTES), 0);
    if (blockBytes < BMP_HEADER_SIZE) return BmpFailure::SHORT_HEADER;
    uint8_t header[BMP_HEADER_SIZE];
    std::memcpy(header, fileBlock, sizeof header);
    if (!headerValid(header, info.st_size)) return BmpFailure::HEADER;
    if (!formatAccepted(header)) return BmpFailure::FORMAT;
    image.width = int32_t(headerAbs(header, BMP_WIDTH));
    image.height = int32_t(headerAbs(header, BMP_HEIGHT));
    const uint8_t* rows = findRows(fd, header, blockBytes, int64_t(image.width) * image.height);
    if (!rows) return BmpFailure::READ;
    placeRows(rows, header, image);
    return BmpFailure::NONE;
}

} // namespace

BmpFailure loadBmp(const char* path, BmpImage& image)
{
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return BmpFailure::OPEN;
    BmpFailure failure = readOpenBmp(fd, image);
    close(fd);
    return failure;
}

const char* bmpFailureWord(BmpFailure failure)
{
    switch (failure) {
    case BmpFailure::OPEN: return "Open";
    case BmpFailure::HEADER: return "Header";
    case BmpFailure::FORMAT: return "Format";
    case BmpFailure::READ: return "Read";
    case BmpFailure::NONE:
    case BmpFailure::SHORT_HEADER: break;
    }
    return "";
}

} // namespace texwad
