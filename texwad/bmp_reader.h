// Reads the 8-bit uncompressed BMP images the tool packs into one fixed pixel block.
#pragma once

#include <cstdint>

namespace texwad {

constexpr int MAX_IMAGE_WIDTH = 256;
constexpr int MAX_IMAGE_HEIGHT = 128;
constexpr int IMAGE_WIDTH_STEP = 8; // widths are multiples of 8, so rows carry no padding

// The image last read: row 0 is the top row; only the first width bytes of the
// first height rows are meaningful. A pixel is an index into the game's palette.
struct BmpImage {
    int32_t width;
    int32_t height;
    uint8_t pixels[MAX_IMAGE_HEIGHT][MAX_IMAGE_WIDTH];
};

// Why a file could not be read as an image.
enum class BmpFailure { NONE, OPEN, SHORT_HEADER, HEADER, FORMAT, READ };

// Reads the BMP at path into image without printing; safe to call on several threads
// at once for different images.
BmpFailure loadBmp(const char* path, BmpImage& image);

// The console word of a failure: "Open", "Header", "Format", "Read"; nothing for a
// header shorter than 54 bytes (and for NONE).
const char* bmpFailureWord(BmpFailure failure);

} // namespace texwad
