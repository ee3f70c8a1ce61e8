// WAD assembly in the output buffer: lumps from the write position onwards,
// the directory behind them, the header filled in last. Before every write the
// buffer is made to hold it, growing when it must, so nothing lands past its end.
#include "texwad/wad_output.h"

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

// State of the pass being assembled.
struct WadOutput {
    uint8_t* buffer;
    int64_t capacity;
    BufferHooks hooks;
    int64_t writePos;         // next free byte
    int64_t directoryOffset;  // start of the directory once the lumps are done
    int32_t entryCount;       // directory entries appended so far
    ImageEntry images[MAX_IMAGES];
    int imageCount;
};

WadOutput output;

// The output buffer is mapped memory of its own, on large pages where the system has
// them (a WAD's worth of small-page faults costs more than encoding its images), and
// grows by remapping, without copying what it holds.
size_t mappedBytes = 0; // size of the one mapping the hooks below hand out

void* mapped(void* block, size_t size)
{
    if (block == MAP_FAILED) return nullptr;
    madvise(block, size, MADV_HUGEPAGE);
    mappedBytes = size;
    return block;
}

void* allocateBlock(size_t size)
{
    return mapped(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0), size);
}

void releaseBlock(void* block)
{
    munmap(block, mappedBytes);
}

void* resizeBlock(void* block, size_t size)
{
    return mapped(mremap(block, mappedBytes, size, MREMAP_MAYMOVE), size);
}

int64_t roomLeft() { return output.capacity - output.writePos; }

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
    std::memcpy(output.buffer + output.writePos, &value, sizeof value);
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
    std::memcpy(output.buffer + output.writePos, &record, sizeof record);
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
        std::memcpy(output.buffer + output.writePos, name, sizeof name);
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
    output.buffer = static_cast<uint8_t*>(hooks.allocate(size_t(size)));
    if (!output.buffer) return false;
    output.capacity = size;
    output.hooks = hooks;
    resetOutput();
    return true;
}

void releaseOutput()
{
    if (output.buffer) output.hooks.release(output.buffer);
    output.buffer = nullptr;
    output.capacity = 0;
}

void resetOutput()
{
    output.writePos = sizeof(WadHeader);
    output.directoryOffset = sizeof(WadHeader);
    output.entryCount = 0;
    output.imageCount = 0;
}

bool tableFull()
{
    if (output.imageCount < MAX_IMAGES) return false;
    say("maxOBR");
    return true;
}

// Doubles the buffer (or more) when it is short; false when the memory cannot be had
// or the WAD would outgrow its int32 offsets.
bool ensureRoom(int64_t bytes)
{
    if (bytes <= roomLeft()) return true;
    int64_t needed = output.writePos + bytes;
    if (needed > MAX_OUTPUT_SIZE || !output.hooks.resize) return false;
    int64_t capacity = std::min(std::max(output.capacity * 2, needed), MAX_OUTPUT_SIZE);
    void* grown = output.hooks.resize(output.buffer, size_t(capacity));
    if (!grown) return false;
    output.buffer = static_cast<uint8_t*>(grown);
    output.capacity = capacity;
    return true;
}

bool makeRoom(int64_t bytes)
{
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
    return output.buffer + offset;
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
    std::memcpy(output.buffer + output.writePos, &entry, sizeof entry);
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

bool writeWad(const char* folder, const char* baseName)
{
    WadHeader header{};
    std::memcpy(header.identification, WAD_ID, sizeof WAD_ID);
    header.entryCount = output.entryCount;
    header.directoryOffset = int32_t(output.directoryOffset);
    std::memcpy(output.buffer, &header, sizeof header);

    char path[MAX_PATH_LENGTH];
    FileSave saved = wadPath(folder, baseName, path)
                         ? saveFileDurably(path, output.buffer, size_t(output.writePos))
                         : FileSave::NOT_CREATED;
    if (saved == FileSave::NOT_CREATED) say("File");
    return saved == FileSave::SAVED;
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
