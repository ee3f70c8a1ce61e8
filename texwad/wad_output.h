// The output of a pass: the WAD file is assembled in a window of memory that is written
// to the file whenever its bytes are finished and it is needed for more, while the
// next part is assembled in a second window; with the table of images accepted in the
// pass, and the completion of the file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace texwad {

// Each output window starts at this size and grows when a single lump needs more; a
// WAD can grow to the largest size whose offsets fit the file's int32 fields.
constexpr int64_t OUTPUT_BUFFER_SIZE = 16777216;
constexpr int64_t MAX_OUTPUT_SIZE = INT32_MAX;
constexpr int MAX_IMAGES = 2048;

// One accepted image of the current pass.
struct ImageEntry {
    char name[9];        // base name, upper case, at most 8 characters
    int32_t width;
    int32_t height;
    int32_t lumpOffset;  // offset in the file
    int32_t lumpSize;
};

// Where the windows' memory comes from; tests replace them to provoke failures.
// resize keeps the content, as realloc does; without it a window cannot grow.
struct BufferHooks {
    void* (*allocate)(size_t size);
    void (*release)(void* block, size_t size);
    void* (*resize)(void* block, size_t size, size_t newSize);
};
BufferHooks defaultBufferHooks();

// Takes the first window of size bytes (at most MAX_OUTPUT_SIZE); false when it cannot
// be had. The second one is taken when first needed; without it the one window waits
// for its bytes to be written before it takes more.
bool takeOutput(int64_t size, BufferHooks hooks);
void releaseOutput();

// Starts a pass writing folder/baseName.wad (an existing file of that name in any case is
// the one replaced): write position behind the header, no entries, no images. A file
// that cannot be created is reported when the WAD is finished.
void startWad(const char* folder, const char* baseName);

// True, after printing "maxOBR", when the pass's image table is full.
bool tableFull();

// Makes room for bytes more behind the write position in the current window, growing
// an empty window when it must; false, without a word, when the window holds too much
// already (flushOutput empties it) or cannot grow that far.
bool ensureRoom(int64_t bytes);

// Hands the window's bytes, all of which must be final, to the file and goes on in an
// empty window.
void flushOutput();

// As ensureRoom, flushing the window first when it must, and printing "RAM" when the
// room cannot be had; for bytes behind finished ones only.
bool makeRoom(int64_t bytes);

// Enters an image in the table with its lump of size bytes at the write position
// (room for which was made first), named from upperName, the file's name in upper
// case, and moves the write position behind it; returns the lump's offset.
int64_t appendImage(const char* upperName, int32_t width, int32_t height, int64_t size);

// Where the lump at offset, which lies in the current window, is in memory, for filling
// it in; valid until the window next grows or is flushed.
uint8_t* lumpStart(int64_t offset);

// Orders the image table by name; lumps keep their place in the file.
void sortImages();

// Where a lump landed in the file.
struct LumpPlace {
    int32_t offset;
    int32_t size;
};

// Appends TEXTURE1 and PNAMES for the sorted images; prints "RAM" and
// returns false when no window can hold them.
bool addTextureLumps(LumpPlace& texture1, LumpPlace& pnames);

// The current write position becomes the start of the directory.
void startDirectory();

// Appends one directory entry; prints "RAM" and returns false when no window can hold it.
bool addDirEntry(const char* name, int32_t offset, int32_t size);

// One directory entry per image, in table order.
bool addImageEntries();

// Writes the rest of the WAD and its header and replaces the previous file, but only once
// the whole new file is on the disk: on failure the previous WAD stays as it was.
// Prints "File" when the file could not be created.
bool writeWad();

// Drops the pass's file; the previous WAD stays as it was.
void discardWad();

int imageCount();
const ImageEntry& imageAt(int index);

} // namespace texwad
