// Fuzzes the 3DS model import: the first byte chooses the scale divisor, the rest is the
// model file.
#include <cstdint>

#include "content/content_store.h"
#include "fuzz/fuzz_support.h"
#include "import/model_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::startEditorOnce();
    if (size < 1) return 0;
    content::newContent(data[0] & 1, "FUZZ");
    int32_t divisor = (data[0] >> 1) + 1;
    importer::import3dsModelImage(data + 1, static_cast<int64_t>(size - 1), divisor);
    return 0;
}
