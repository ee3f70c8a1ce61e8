// The one output buffer in which each pass assembles a whole WAD file, with the
// table of images accepted in the pass, and the writing of the finished file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace texwad {

// The output buffer starts at this size and grows as the images need, up to the
// largest WAD whose offsets fit the file's int32 fields.
constexpr int64_t OUTPUT_BUFFER_SIZE = 16777216;
constexpr int64_t MAX_OUTPUT_SIZE = INT32_MAX;
constexpr int MAX_IMAGES = 2048;

// One accepted image of the current pass.
struct ImageEntry {
    char name[9];        // base name, upper case, at most 8 characters
    int32_t width;
    int32_t height;
    int32_t lumpOffset;  // offset in the buffer, which is the offset in the file
    int32_t lumpSize;
};

// Where the buffer's memory comes from; tests replace them to provoke failures.
// resize keeps the content, as realloc does; without it the buffer cannot grow.
struct BufferHooks {
    void* (*allocate)(size_t size);
    void (*release)(void* block);
    void* (*resize)(void* block, size_t size);
};
BufferHooks defaultBufferHooks();

// Takes the buffer of size bytes (at most MAX_OUTPUT_SIZE); false when it cannot be had.
bool takeOutput(int64_t size, BufferHooks hooks);
void releaseOutput();

// Starts a pass: write position behind the header, no entries, no images.
void resetOutput();

// True, after printing "maxOBR", when the pass's image table is full.
bool tableFull();

// Makes room for bytes more behind the write position, growing the buffer when it
// must; false, without a word, when it cannot grow that far.
bool ensureRoom(int64_t bytes);

// As ensureRoom, printing "RAM" when the room cannot be had.
bool makeRoom(int64_t bytes);

// Enters an image in the table with its lump of size bytes at the write position
// (room for which was made first), named from upperName, the file's name in upper
// case, and moves the write position behind it; returns the lump's offset.
int64_t appendImage(const char* upperName, int32_t width, int32_t height, int64_t size);

// Where the lump at offset lies in the buffer, for filling it in; valid until the
// buffer next grows.
uint8_t* lumpStart(int64_t offset);

// Orders the image table by name; lumps keep their place in the buffer.
void sortImages();

// Where a lump landed in the buffer.
struct LumpPlace {
    int32_t offset;
    int32_t size;
};

// Appends TEXTURE1 and PNAMES for the sorted images; prints "RAM" and
// returns false when the buffer cannot grow to hold them.
bool addTextureLumps(LumpPlace& texture1, LumpPlace& pnames);

// The current write position becomes the start of the directory.
void startDirectory();

// Appends one directory entry; prints "RAM" and returns false when the buffer cannot
// grow to hold it.
bool addDirEntry(const char* name, int32_t offset, int32_t size);

// One directory entry per image, in table order.
bool addImageEntries();

// Fills in the header and writes the buffer up to the write position to
// folder/baseName.wad, replacing an existing file of that name in any case, but only
// once the whole new file is on the disk: on failure the previous WAD stays as it was.
// Prints "File" when the file cannot be created.
bool writeWad(const char* folder, const char* baseName);

int imageCount();
const ImageEntry& imageAt(int index);

} // namespace texwad
