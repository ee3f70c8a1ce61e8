// Batches of images: read in parallel, placed in order, encoded in parallel, then
// handed to the file. Reading and encoding touch only the batch entry and the lump of
// their own image, so the WAD is the same whichever thread handles an image, and the
// report is printed by the placing alone, in listing order. When a lump finds no room
// in the output window, the lumps placed before it are encoded and flushed first, so an
// image is refused only when it cannot fit an empty window.
#include "texwad/image_batch.h"

#include "texwad/bmp_reader.h"
#include "texwad/console.h"
#include "texwad/folder_scan.h"
#include "texwad/patch_encoder.h"
#include "texwad/wad_format.h"
#include "texwad/wad_output.h"
#include "texwad/work_pool.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace texwad {

namespace {

constexpr size_t MAX_NAME_LENGTH = 255; // longest file name kept
constexpr int BATCH_IMAGES = 32;
constexpr const char* BMP_SUFFIX = ".BMP";
constexpr long MAX_BASE_NAME = 8; // characters before the first "."

// What reading a file gave, before it is placed.
enum class ReadOutcome { NAME_REFUSED, PATH_TOO_LONG, NOT_READ, WRONG_SIZE, READ };

struct BatchEntry {
    char realName[MAX_NAME_LENGTH + 1];
    char upperName[MAX_NAME_LENGTH + 1];
    ReadOutcome outcome;
    BmpFailure failure;
    int64_t lumpSize;   // exact size of the lump once read
    int64_t lumpOffset; // where the lump was placed; -1 when it was not
    BmpImage image;
};

struct Batch {
    char folder[MAX_PATH_LENGTH];
    LumpKind kind;
    int count;
    int firstUnencoded; // entries before it are encoded or were not placed
    BatchEntry entries[BATCH_IMAGES];
};

Batch batch;

void upperCase(const char* name, char (&out)[MAX_NAME_LENGTH + 1])
{
    size_t i = 0;
    for (; name[i] != '\0' && i < MAX_NAME_LENGTH; ++i)
        out[i] = (name[i] >= 'a' && name[i] <= 'z') ? char(name[i] - 'a' + 'A') : name[i];
    out[i] = '\0';
}

// Refuses base names longer than 8 characters, and names with no base name at
// all, which would give a lump without a name.
bool nameRefused(const char* upperName)
{
    const char* dot = std::strchr(upperName, '.');
    return (dot && dot - upperName > MAX_BASE_NAME) ||
           std::strncmp(upperName, BMP_SUFFIX, std::strlen(BMP_SUFFIX)) == 0;
}

ReadOutcome readEntry(BatchEntry& entry)
{
    upperCase(entry.realName, entry.upperName);
    if (nameRefused(entry.upperName)) return ReadOutcome::NAME_REFUSED;
    char path[MAX_PATH_LENGTH];
    if (!joinPath(path, sizeof path, batch.folder, entry.realName)) return ReadOutcome::PATH_TOO_LONG;
    entry.failure = loadBmp(path, entry.image);
    if (entry.failure != BmpFailure::NONE) return ReadOutcome::NOT_READ;
    if (batch.kind == LumpKind::FLAT) {
        entry.lumpSize = FLAT_LUMP_SIZE;
        bool square = entry.image.width == FLAT_SIDE && entry.image.height == FLAT_SIDE;
        return square ? ReadOutcome::READ : ReadOutcome::WRONG_SIZE;
    }
    entry.lumpSize = patchSize(entry.image);
    return ReadOutcome::READ;
}

void readItem(void*, int item)
{
    BatchEntry& entry = batch.entries[item];
    entry.lumpOffset = -1;
    entry.outcome = readEntry(entry);
}

void copyFlat(const BmpImage& image, uint8_t* out)
{
    for (int row = 0; row < FLAT_SIDE; ++row) std::memcpy(out + row * FLAT_SIDE, image.pixels[row], FLAT_SIDE);
}

void encodeItem(void*, int item)
{
    const BatchEntry& entry = batch.entries[batch.firstUnencoded + item];
    if (entry.lumpOffset < 0) return;
    uint8_t* out = lumpStart(entry.lumpOffset);
    if (batch.kind == LumpKind::PATCH)
        encodePatch(entry.image, out);
    else
        copyFlat(entry.image, out);
}

// Encodes the placed entries up to end (not included).
void encodeUpTo(int end)
{
    runOnAllCores(encodeItem, nullptr, end - batch.firstUnencoded);
    batch.firstUnencoded = end;
}

// Room for the lump of the entry at index; when the window has too little, the entries
// before it are encoded first, so that makeRoom may write the window out. Prints "RAM"
// when there is none.
bool roomFor(int index, int64_t bytes)
{
    if (ensureRoom(bytes)) return true;
    encodeUpTo(index);
    return makeRoom(bytes);
}

// The checks of an image alone, in the order a patch meets them: the table, the file,
// then room for it.
bool placePatch(int index)
{
    const BatchEntry& entry = batch.entries[index];
    if (tableFull()) return false;
    if (entry.outcome == ReadOutcome::NOT_READ) {
        say(bmpFailureWord(entry.failure));
        return false;
    }
    return roomFor(index, entry.lumpSize);
}

// A flat asks for its room before its file is read.
bool placeFlat(int index)
{
    const BatchEntry& entry = batch.entries[index];
    if (tableFull() || !roomFor(index, FLAT_LUMP_SIZE)) return false;
    if (entry.outcome == ReadOutcome::NOT_READ) say(bmpFailureWord(entry.failure));
    if (entry.outcome == ReadOutcome::WRONG_SIZE) say("Format");
    return entry.outcome == ReadOutcome::READ;
}

void reportPlaced(int index)
{
    BatchEntry& entry = batch.entries[index];
    bool placed = batch.kind == LumpKind::PATCH ? placePatch(index) : placeFlat(index);
    if (!placed) {
        sayLine(" Load !!!");
        return;
    }
    entry.lumpOffset = appendImage(entry.upperName, entry.image.width, entry.image.height, entry.lumpSize);
    sayNumber(entry.image.width);
    say("x");
    sayNumber(entry.image.height);
    sayLine("");
}

// Prints each entry's report line and places its lump; false once the table is full.
bool placeBatch()
{
    for (int i = 0; i < batch.count; ++i) {
        BatchEntry& entry = batch.entries[i];
        say(entry.upperName);
        say(":");
        if (entry.outcome == ReadOutcome::NAME_REFUSED) {
            sayLine("Name !!!");
        } else if (entry.outcome == ReadOutcome::PATH_TOO_LONG) {
            say("Open");
            sayLine(" Load !!!");
        } else {
            reportPlaced(i);
        }
        if (imageCount() == MAX_IMAGES) return false;
    }
    return true;
}

// The batch's finished lumps go to the file while the next batch is read.
bool processBatch()
{
    runOnAllCores(readItem, nullptr, batch.count);
    batch.firstUnencoded = 0;
    bool room = placeBatch();
    encodeUpTo(batch.count);
    flushOutput();
    batch.count = 0;
    return room;
}

} // namespace

void startBatches(const char* folder, LumpKind kind)
{
    std::strncpy(batch.folder, folder, sizeof batch.folder - 1);
    batch.folder[sizeof batch.folder - 1] = '\0';
    batch.kind = kind;
    batch.count = 0;
}

bool addToBatch(const char* realName)
{
    BatchEntry& entry = batch.entries[batch.count++];
    std::strncpy(entry.realName, realName, MAX_NAME_LENGTH);
    entry.realName[MAX_NAME_LENGTH] = '\0';
    return batch.count < BATCH_IMAGES || processBatch();
}

void finishBatches()
{
    if (batch.count > 0) processBatch();
}

} // namespace texwad
