// Fuzzes the container load: the first byte chooses a full load or a merge and the kind
// of content; the rest is the file. A refused load or merge must leave the content store
// byte for byte as it was.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "content/container.h"
#include "content/content_store.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr uint8_t MERGE_BIT = 1, SPACE_BIT = 2;

content::ContentStore* before = nullptr;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::startEditorOnce();
    if (size < 1) return 0;
    bool merge = (data[0] & MERGE_BIT) != 0, space = (data[0] & SPACE_BIT) != 0;
    content::newContent(space, "FUZZ");
    if (before == nullptr) before = static_cast<content::ContentStore*>(std::malloc(sizeof(content::ContentStore)));
    std::memcpy(before, &content::store, sizeof(content::ContentStore));
    bool loaded = content::loadContainerBytes(data + 1, static_cast<int64_t>(size - 1), !merge, space);
    if (!loaded && std::memcmp(before, &content::store, sizeof(content::ContentStore)) != 0) std::abort();
    return 0;
}
