// Byte layouts of the Doom-format WAD records the tool writes: header, directory
// entry, patch header and TEXTURE1 record, each pinned to its exact file layout.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace texwad {

static_assert(std::endian::native == std::endian::little,
              "WAD records are copied as they lie in memory, so the host must be little-endian");

constexpr int LUMP_NAME_LENGTH = 8;

// File header at offset 0: "PWAD", number of directory entries, directory offset.
struct WadHeader {
    char identification[4];
    int32_t entryCount;
    int32_t directoryOffset;
};
static_assert(sizeof(WadHeader) == 12);
static_assert(offsetof(WadHeader, entryCount) == 4);
static_assert(offsetof(WadHeader, directoryOffset) == 8);

// One directory entry; markers have offset 0 and size 0.
struct WadDirEntry {
    int32_t lumpOffset;
    int32_t lumpSize;
    char name[LUMP_NAME_LENGTH]; // zero-padded, no terminator when 8 characters long
};
static_assert(sizeof(WadDirEntry) == 16);
static_assert(offsetof(WadDirEntry, lumpSize) == 4);
static_assert(offsetof(WadDirEntry, name) == 8);

// Start of a patch lump; the column offsets (int32 each) follow directly.
struct PatchHeader {
    int16_t width;
    int16_t height;
    int16_t leftOffset; // width / 2
    int16_t topOffset;  // height - 5
};
static_assert(sizeof(PatchHeader) == 8);
static_assert(offsetof(PatchHeader, height) == 2);
static_assert(offsetof(PatchHeader, leftOffset) == 4);
static_assert(offsetof(PatchHeader, topOffset) == 6);

// One texture of TEXTURE1, made of exactly one patch placed at its origin.
struct TextureRecord {
    char name[LUMP_NAME_LENGTH];
    int32_t masked;      // always 0
    int16_t width;
    int16_t height;
    int32_t columnDirectory; // always 0
    int16_t patchCount;  // always 1
    int16_t originX;     // always 0
    int16_t originY;     // always 0
    int16_t patchIndex;  // index into PNAMES
    int16_t stepDir;     // always 1
    int16_t colormap;    // always 0
};
static_assert(sizeof(TextureRecord) == 32);
static_assert(offsetof(TextureRecord, masked) == 8);
static_assert(offsetof(TextureRecord, width) == 12);
static_assert(offsetof(TextureRecord, height) == 14);
static_assert(offsetof(TextureRecord, columnDirectory) == 16);
static_assert(offsetof(TextureRecord, patchCount) == 20);
static_assert(offsetof(TextureRecord, originX) == 22);
static_assert(offsetof(TextureRecord, originY) == 24);
static_assert(offsetof(TextureRecord, patchIndex) == 26);
static_assert(offsetof(TextureRecord, stepDir) == 28);
static_assert(offsetof(TextureRecord, colormap) == 30);

constexpr uint8_t COLUMN_END = 0xFF;     // closes every patch column
constexpr int POST_OVERHEAD = 4;         // row, length, pad byte before and after the pixels
constexpr int TOP_OFFSET_LIFT = 5;       // topOffset = height - 5
constexpr int FLAT_SIDE = 64;
constexpr int FLAT_LUMP_SIZE = FLAT_SIDE * FLAT_SIDE;

} // namespace texwad
