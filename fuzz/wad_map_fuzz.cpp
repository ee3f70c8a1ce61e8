// Fuzzes the Doom-format WAD map import with its texture-mapping file: the first two
// bytes give the length of the mapping text that follows; the rest is the WAD.
#include <cstdint>
#include <cstring>

#include "content/content_store.h"
#include "fuzz/fuzz_support.h"
#include "import/texture_mapping.h"
#include "import/wad_map_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::startEditorOnce();
    if (size < 2) return 0;
    size_t mappingLength = (size_t{data[0]} | size_t{data[1]} << 8);
    if (mappingLength > size - 2) mappingLength = size - 2;
    std::string mapping = fuzz::writeScratchFile("mapping.txt", data + 2, mappingLength);
    static importer::TextureMappingTable table;
    std::memset(&table, 0, sizeof table);
    importer::readMappingFile(mapping.c_str(), table);
    content::newContent(true, "FUZZ");
    const uint8_t* wad = data + 2 + mappingLength;
    importer::importWadMapImage(wad, static_cast<int64_t>(size - 2 - mappingLength), table);
    return 0;
}
