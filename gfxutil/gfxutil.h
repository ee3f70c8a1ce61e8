// The graphics utility library: the program directory, the library's replaceable error
// texts, counted memory with the fatal error box, the mouse cursor state, 16-bit image
// buffers, uncounted temporary blocks and the whole-degree sine and cosine tables.
// initGraphicsLibrary runs once at start-up before anything else uses these.
#pragma once
#include <cstdint>

#include "gfxutil/short_string.h"

namespace gfx {

// --- program directory -------------------------------------------------------------
constexpr int PROGRAM_DIR_CAPACITY = 1024;
constexpr char PATH_SEPARATOR = '/';

// The directory of the program file including its final separator; empty when unknown.
extern char programDir[PROGRAM_DIR_CAPACITY];

// Sets programDir from a program path, cut after its last separator.
void setProgramDirFromPath(const char* programPath);
// Sets programDir from the program's own path (/proc/self/exe); empty when unknown.
void findProgramDir();
// Sets programDir to a directory as given (tests and tools point it elsewhere).
void setProgramDir(const char* directory);

// --- library messages --------------------------------------------------------------
constexpr int LIBRARY_MESSAGE_COUNT = 15;
constexpr int LIBRARY_MESSAGE_LENGTH = 255;
constexpr int MSG_MEMORY_CAPTION = 0;
constexpr int MSG_MEMORY_TEXT = 1;
constexpr int MSG_HARDWARE_CAPTION = 2;
constexpr int MSG_HARDWARE_TEXT = 3;
constexpr const char* LIBRARY_MESSAGE_FILE = "BLITstr.msg";

// Zero-terminated texts of at most LIBRARY_MESSAGE_LENGTH characters.
extern char libraryMessages[LIBRARY_MESSAGE_COUNT][LIBRARY_MESSAGE_LENGTH + 1];

// Puts the default texts into every slot, then lets line k of programDir + BLITstr.msg
// replace slot k (at most 15 lines). A missing file leaves the defaults.
void loadLibraryMessages();

// --- counted memory ----------------------------------------------------------------
// Sum of the sizes of all blocks currently held through countedAllocate.
extern int32_t allocatedBytes;

// Takes a new block for *holder, or resizes the block it already holds. Ends the
// program through fatalError when no block can be had.
void countedAllocateBlock(void** holder, int32_t size);
// Gives back the block of *holder (if any) and sets *holder to none. While
// releaseKeeper is set and returns true for the block, the block stays allocated and
// counted: the keeper has taken it over and gives it back later through
// countedReleaseBlock with the keeper unset.
void countedReleaseBlock(void** holder);
using ReleaseKeeper = bool (*)(void* block);
extern ReleaseKeeper releaseKeeper;

template <class T>
void countedAllocate(T*& holder, int32_t size) {
    void* block = holder;
    countedAllocateBlock(&block, size);
    holder = static_cast<T*>(block);
}

template <class T>
void countedRelease(T*& holder) {
    void* block = holder;
    countedReleaseBlock(&block);
    holder = nullptr;
}

// An uncounted temporary block; freeing none does nothing.
void* allocTempBlock(int32_t size);
void freeTempBlock(void* block);

// --- fatal error and cursor ----------------------------------------------------------
// The window layer's error box (which also writes the text on stderr) and cursor
// switch; tests put recorders in their place.
using ErrorBoxHook = void (*)(const char* caption, const char* text);
using CursorHook = void (*)(bool shown);
extern ErrorBoxHook errorBoxHook;  // shows a modal error box and returns when it is closed
extern CursorHook cursorHook;      // shows or hides the mouse cursor

// Shows the cursor and a modal error box with caption and text, then ends the program
// with exit code 0.
[[noreturn]] void fatalError(const char* caption, const char* text);

// Shows or hides the mouse cursor; asking for the current state does nothing.
void setCursorShown(bool shown);
bool cursorShown();

// --- image buffers -----------------------------------------------------------------
// A 16-bit image, one 5-6-5 pixel per word, rows top to bottom. Owns its pixel block.
struct ImageBuffer {
    uint16_t* pixels;
    int32_t byteSize;    // 2 x width x height
    int32_t width;       // requested width rounded up to even
    int32_t lastColumn;  // width - 1
    int32_t halfWidth;   // width / 2
    int32_t rowBytes;    // bytes per row, 2 x width
    int32_t height;
    int32_t halfHeight;  // height / 2, rounded down
    int32_t lastRow;     // height - 1
    bool allocated;      // the record holds a pixel block
};

// Sets every field from width and height and takes the pixel block (counted); with
// clear set the pixels are 0. A block the buffer already holds is released first, so a
// buffer starts life zeroed (ImageBuffer{}).
void createImageBuffer(ImageBuffer& buffer, int32_t width, int32_t height, bool clear);
void releaseImageBuffer(ImageBuffer& buffer);
// Sets every pixel of the buffer to value.
void fillImageBuffer(ImageBuffer& buffer, uint16_t value);

// --- sine and cosine ---------------------------------------------------------------
constexpr int DEGREE_TABLE_SIZE = 361;

// Sine and cosine of 0, 1, ..., 360 degrees.
extern float sinTable[DEGREE_TABLE_SIZE];
extern float cosTable[DEGREE_TABLE_SIZE];
void fillSineTables();

// --- start-up ----------------------------------------------------------------------
// True when the processor has the SIMD feature this build relies on (SSE2 on x86-64).
bool processorHasSimd();

// Program directory, library messages, processor check, sine tables, cursor shown.
void initGraphicsLibrary();

}  // namespace gfx
