// Counted memory: blocks whose sizes add up in allocatedBytes, and uncounted
// temporary blocks. Each counted block carries its size in a header just before the
// memory handed out, so a release lowers the total by exactly what was added.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "gfxutil/gfxutil.h"

namespace gfx {

int32_t allocatedBytes = 0;
ReleaseKeeper releaseKeeper = nullptr;

namespace {

constexpr size_t HEADER_BYTES = alignof(std::max_align_t);

struct BlockHeader {
    int32_t size;
};
static_assert(sizeof(BlockHeader) <= HEADER_BYTES);

BlockHeader* headerOf(void* block) {
    return reinterpret_cast<BlockHeader*>(static_cast<char*>(block) - HEADER_BYTES);
}

[[noreturn]] void outOfMemory() {
    fatalError(libraryMessages[MSG_MEMORY_CAPTION], libraryMessages[MSG_MEMORY_TEXT]);
}

}  // namespace

void countedAllocateBlock(void** holder, int32_t size) {
    if (size < 0) outOfMemory();
    void* base = nullptr;
    if (*holder != nullptr) {
        BlockHeader* header = headerOf(*holder);
        allocatedBytes -= header->size;
        base = header;
    }
    void* grown = realloc(base, HEADER_BYTES + static_cast<size_t>(size));
    if (grown == nullptr) outOfMemory();
    static_cast<BlockHeader*>(grown)->size = size;
    *holder = static_cast<char*>(grown) + HEADER_BYTES;
    allocatedBytes += size;
}

void countedReleaseBlock(void** holder) {
    if (*holder == nullptr) return;
    if (releaseKeeper != nullptr && releaseKeeper(*holder)) {
        *holder = nullptr;
        return;
    }
    BlockHeader* header = headerOf(*holder);
    allocatedBytes -= header->size;
    free(header);
    *holder = nullptr;
}

void* allocTempBlock(int32_t size) {
    return size < 0 ? nullptr : malloc(static_cast<size_t>(size));
}

void freeTempBlock(void* block) {
    free(block);
}

}  // namespace gfx
