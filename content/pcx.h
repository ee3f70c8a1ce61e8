// Reading 24-bit run-length PCX images into 16-bit 5-6-5 image buffers, and the
// conversion of those pixels to the editor's 3-3-2 palette indices.
#pragma once
#include <cstdint>

#include "gfxutil/gfxutil.h"

namespace content {

constexpr int PCX_HEADER_BYTES = 128;
constexpr int PCX_MANUFACTURER_OFFSET = 0;
constexpr int PCX_ENCODING_OFFSET = 2;
constexpr int PCX_XMIN_OFFSET = 4;
constexpr int PCX_YMIN_OFFSET = 6;
constexpr int PCX_XMAX_OFFSET = 8;
constexpr int PCX_YMAX_OFFSET = 10;
constexpr int PCX_PLANES_OFFSET = 65;
constexpr int PCX_BYTES_PER_LINE_OFFSET = 66;
constexpr uint8_t PCX_MANUFACTURER = 10;
constexpr uint8_t PCX_RUN_LENGTH = 1;
constexpr uint8_t PCX_RGB_PLANES = 3;
// Larger images are refused before any memory is taken for them.
constexpr int PCX_MAX_SIDE = 4096;

// Reads a whole file into a block taken with gfx::countedAllocate; returns its size, or
// -1 (and no block) when the file cannot be read. The caller releases the block with
// gfx::countedRelease.
int32_t loadWholeFile(const char* path, uint8_t*& block);

// Decodes a PCX file held in memory into a new image buffer. Returns false (and holds
// no buffer) for a header that fails the requirements, an image larger than
// PCX_MAX_SIDE or pixel data that ends before the last line. The buffer rounds an odd
// width up; imageWidth, when given, receives the width the file states.
bool decodePcx(const uint8_t* bytes, int64_t size, gfx::ImageBuffer& image,
               int32_t* imageWidth = nullptr);

// Reads a PCX file into a new image buffer: 1, or -1 for a missing or unusable file.
int loadPcx(const char* path, gfx::ImageBuffer& image, int32_t* imageWidth = nullptr);

// 3-3-2 palette index of a 5-6-5 pixel: the top 3 bits of red and green, top 2 of blue.
uint8_t pixelToTexel(uint16_t pixel);

}  // namespace content
