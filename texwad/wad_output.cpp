// WAD assembly in the output windows: lumps from the write position onwards, the
// directory behind them, the header written last. Before every write the current
// window is made to hold it, flushed or grown when it must, so nothing lands past its
// end. Positions are offsets in the file; the current window holds the bytes from
// windowStart to the write position.
#include "texwad/wad_output.h"

#include "texwad/background_write.h"
#include "texwad/console.h"
#include "texwad/durable_file.h"
#include "texwad/folder_scan.h"
#include "texwad/wad_format.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>

namespace texwad {

namespace {

constexpr const char* WAD_EXTENSION = ".wad";
constexpr const char* BMP_SUFFIX = ".BMP";
constexpr char WAD_ID[4] = {'P', 'W', 'A', 'D'};
constexpr int COUNT_SIZE = 4;         // the int32 count that opens TEXTURE1 and PNAMES
constexpr int RECORD_OFFSET_SIZE = 4; // one TEXTURE1 record offset

constexpr int WINDOW_COUNT = 2;

struct Window {
    uint8_t* bytes; // null until the window is first needed
    int64_t capacity;
    uint64_t lastWrite; // the write of its bytes last handed over; 0 for none
};

// State of the pass being assembled.
struct WadOutput {
    Window windows[WINDOW_COUNT];
    int current;              // the window being filled
    int64_t startCapacity;    // size a window is taken at
    int64_t windowStart;      // file offset of the current window's first byte
    BufferHooks hooks;
    DurableFile file;
    FileSave opened;          // whether the pass's file could be created
    int64_t writePos;         // next free byte
    int64_t directoryOffset;  // start of the directory once the lumps are done
    int32_t entryCount;       // directory entries appended so far
    ImageEntry images[MAX_IMAGES];
    int imageCount;
};

WadOutput output;

// The windows are mapped memory of their own, mapped lazily so that only what a pass
// fills is ever touched, and grow by remapping, without copying what they hold.
void* mapped(void* block)
{
    return block == MAP_FAILED ? nullptr : block;
}

void* allocateBlock(size_t size)
{
    return mapped(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
}

void releaseBlock(void* block, size_t size)
{
    munmap(block, size);
}

void* resizeBlock(void* block, size_t size, size_t newSize)
{
    return mapped(mremap(block, size, newSize, MREMAP_MAYMOVE));
}

Window& currentWindow() { return output.windows[output.current]; }
int64_t windowUsed() { return output.writePos - output.windowStart; }
int64_t roomLeft() { return currentWindow().capacity - windowUsed(); }
uint8_t* writePointer() { return currentWindow().bytes + windowUsed(); }

// The other window, taken now if it never was; null when it cannot be had.
Window* otherWindow()
{
    Window& other = output.windows[1 - output.current];
    if (!other.bytes) {
        other.bytes = static_cast<uint8_t*>(output.hooks.allocate(size_t(output.startCapacity)));
        other.capacity = other.bytes ? output.startCapacity : 0;
        other.lastWrite = 0;
    }
    return other.bytes ? &other : nullptr;
}

void copyName(char (&out)[LUMP_NAME_LENGTH], const char* name)
{
    std::memset(out, 0, sizeof out);
    std::memcpy(out, name, std::min(std::strlen(name), sizeof out));
}

// The text of upperName up to its first ".BMP", kept to 8 characters.
void lumpNameOf(const char* upperName, char (&out)[LUMP_NAME_LENGTH + 1])
{
    const char* suffix = std::strstr(upperName, BMP_SUFFIX);
    size_t length = suffix ? size_t(suffix - upperName) : std::strlen(upperName);
    length = std::min(length, size_t(LUMP_NAME_LENGTH));
    std::memcpy(out, upperName, length);
    out[length] = '\0';
}

void putInt32(int32_t value)
{
    std::memcpy(writePointer(), &value, sizeof value);
    output.writePos += sizeof value;
}

void writeTextureRecord(int index)
{
    const ImageEntry& entry = output.images[index];
    TextureRecord record{};
    copyName(record.name, entry.name);
    record.width = int16_t(entry.width);
    record.height = int16_t(entry.height);
    record.patchCount = 1;
    record.patchIndex = int16_t(index);
    record.stepDir = 1;
    std::memcpy(writePointer(), &record, sizeof record);
    output.writePos += sizeof record;
}

void writeTexture1()
{
    int n = output.imageCount;
    putInt32(n);
    int32_t recordOffset = COUNT_SIZE + RECORD_OFFSET_SIZE * n;
    for (int i = 0; i < n; ++i) putInt32(recordOffset + i * int32_t(sizeof(TextureRecord)));
    for (int i = 0; i < n; ++i) writeTextureRecord(i);
}

void writePnames()
{
    putInt32(output.imageCount);
    for (int i = 0; i < output.imageCount; ++i) {
        char name[LUMP_NAME_LENGTH];
        copyName(name, output.images[i].name);
        std::memcpy(writePointer(), name, sizeof name);
        output.writePos += sizeof name;
    }
}

bool nameBefore(const ImageEntry& a, const ImageEntry& b)
{
    return std::strcmp(a.name, b.name) < 0; // compares byte values; a prefix comes first
}

// Output file name: an existing file of that name in any case is replaced.
bool wadPath(const char* folder, const char* baseName, char (&path)[MAX_PATH_LENGTH])
{
    char fileName[MAX_PATH_LENGTH];
    char realName[MAX_PATH_LENGTH];
    int written = std::snprintf(fileName, sizeof fileName, "%s%s", baseName, WAD_EXTENSION);
    if (written < 0 || size_t(written) >= sizeof fileName) return false;
    const char* name = findEntryAnyCase(folder, fileName, realName, sizeof realName) ? realName : fileName;
    return joinPath(path, sizeof path, folder, name);
}

} // namespace

BufferHooks defaultBufferHooks()
{
    return BufferHooks{allocateBlock, releaseBlock, resizeBlock};
}

bool takeOutput(int64_t size, BufferHooks hooks)
{
    if (size < int64_t(sizeof(WadHeader)) || size > MAX_OUTPUT_SIZE) return false;
    uint8_t* bytes = static_cast<uint8_t*>(hooks.allocate(size_t(size)));
    if (!bytes) return false;
    output.windows[0] = Window{bytes, size, 0};
    output.windows[1] = Window{nullptr, 0, 0};
    output.current = 0;
    output.startCapacity = size;
    output.hooks = hooks;
    output.file.fd = -1;
    return true;
}

void releaseOutput()
{
    discardWad();
    for (Window& window : output.windows) {
        if (window.bytes) output.hooks.release(window.bytes, size_t(window.capacity));
        window = Window{nullptr, 0, 0};
    }
}

void startWad(const char* folder, const char* baseName)
{
    output.windowStart = 0;
    output.writePos = sizeof(WadHeader);
    output.directoryOffset = sizeof(WadHeader);
    output.entryCount = 0;
    output.imageCount = 0;
    output.file.fd = -1;
    char path[MAX_PATH_LENGTH];
    output.opened = wadPath(folder, baseName, path) ? openDurably(path, output.file) : FileSave::NOT_CREATED;
}

bool tableFull()
{
    if (output.imageCount < MAX_IMAGES) return false;
    say("maxOBR");
    return true;
}

// Doubles an empty window (or more) when it is short; false when the memory cannot be
// had or the WAD would outgrow its int32 offsets.
bool ensureRoom(int64_t bytes)
{
    if (output.writePos + bytes > MAX_OUTPUT_SIZE) return false;
    if (bytes <= roomLeft()) return true;
    if (windowUsed() > 0 || !output.hooks.resize) return false;
    Window& window = currentWindow();
    int64_t capacity = std::min(std::max(window.capacity * 2, bytes), MAX_OUTPUT_SIZE);
    void* grown = output.hooks.resize(window.bytes, size_t(window.capacity), size_t(capacity));
    if (!grown) return false;
    window.bytes = static_cast<uint8_t*>(grown);
    window.capacity = capacity;
    return true;
}

// The header's place at the start of the file is left for writeWad to fill. The other
// window is taken up only once its own last write is done; a window with nothing to
// write stays the current one, and so does the only one, once its write is done.
void flushOutput()
{
    int64_t from = std::max(output.windowStart, int64_t(sizeof(WadHeader)));
    Window& full = currentWindow();
    const uint8_t* bytes = full.bytes + (from - output.windowStart);
    output.windowStart = output.writePos;
    if (output.writePos <= from) return;
    full.lastWrite = startWrite(output.file, from, bytes, size_t(output.writePos - from));
    Window* other = otherWindow();
    waitForWrite(other ? other->lastWrite : full.lastWrite);
    if (other) output.current = 1 - output.current;
}

bool makeRoom(int64_t bytes)
{
    if (ensureRoom(bytes)) return true;
    flushOutput();
    if (ensureRoom(bytes)) return true;
    say("RAM");
    return false;
}

int64_t appendImage(const char* upperName, int32_t width, int32_t height, int64_t size)
{
    ImageEntry& entry = output.images[output.imageCount++];
    lumpNameOf(upperName, entry.name);
    entry.width = width;
    entry.height = height;
    entry.lumpOffset = int32_t(output.writePos);
    entry.lumpSize = int32_t(size);
    output.writePos += size;
    return entry.lumpOffset;
}

uint8_t* lumpStart(int64_t offset)
{
    return currentWindow().bytes + (offset - output.windowStart);
}

void sortImages()
{
    std::stable_sort(output.images, output.images + output.imageCount, nameBefore);
}

bool addTextureLumps(LumpPlace& texture1, LumpPlace& pnames)
{
    int64_t n = output.imageCount;
    texture1.size = int32_t(COUNT_SIZE + (RECORD_OFFSET_SIZE + int64_t(sizeof(TextureRecord))) * n);
    pnames.size = int32_t(COUNT_SIZE + LUMP_NAME_LENGTH * n);
    if (!makeRoom(int64_t(texture1.size) + pnames.size)) return false;
    texture1.offset = int32_t(output.writePos);
    writeTexture1();
    pnames.offset = int32_t(output.writePos);
    writePnames();
    return true;
}

void startDirectory()
{
    output.directoryOffset = output.writePos;
}

bool addDirEntry(const char* name, int32_t offset, int32_t size)
{
    if (!makeRoom(int64_t(sizeof(WadDirEntry)))) return false;
    WadDirEntry entry{offset, size, {}};
    copyName(entry.name, name);
    std::memcpy(writePointer(), &entry, sizeof entry);
    output.writePos += sizeof entry;
    ++output.entryCount;
    return true;
}

bool addImageEntries()
{
    for (int i = 0; i < output.imageCount; ++i) {
        const ImageEntry& entry = output.images[i];
        if (!addDirEntry(entry.name, entry.lumpOffset, entry.lumpSize)) return false;
    }
    return true;
}

bool writeWad()
{
    flushOutput();
    finishWrites();
    WadHeader header{};
    std::memcpy(header.identification, WAD_ID, sizeof WAD_ID);
    header.entryCount = output.entryCount;
    header.directoryOffset = int32_t(output.directoryOffset);
    if (output.opened != FileSave::SAVED) {
        say("File");
        return false;
    }
    writeDurably(output.file, 0, reinterpret_cast<const uint8_t*>(&header), sizeof header);
    return closeDurably(output.file) == FileSave::SAVED;
}

void discardWad()
{
    finishWrites();
    abandonDurably(output.file);
}

int imageCount()
{
    return output.imageCount;
}

const ImageEntry& imageAt(int index)
{
    return output.images[index];
}

} // namespace texwad
