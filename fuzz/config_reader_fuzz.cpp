// Fuzzes one reader of a configuration or message file, chosen at build time by
// VK_FUZZ_READER (the index into READERS): the input is written as the file and read.
#include <cstdint>

#include "config/directories.h"
#include "config/instruction_defs.h"
#include "config/key_config.h"
#include "config/macros_config.h"
#include "config/messages.h"
#include "fuzz/fuzz_support.h"
#include "gfxutil/gfxutil.h"

namespace {

struct Reader {
    const char* fileName;
    void (*read)(const char* path);
};

void readLibraryMessages(const char*) { gfx::loadLibraryMessages(); }

void readKeys(const char* path) {
    config::clearKeyRemapGroups();
    config::readKeyRemapFile(path);
}

const Reader READERS[] = {
    {"editor.msg", config::readMessageFile}, {"edklav.cfg", readKeys},
    {"direct.cfg", config::readDirectoryFile}, {"edmakra.cfg", config::readMacroFile},
    {"edinstr.cfg", config::readInstructionFile}, {"BLITstr.msg", readLibraryMessages},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        gfx::setProgramDir(fuzz::scratchFolder().c_str());
        return true;
    }();
    (void)ready;
    const Reader& reader = READERS[VK_FUZZ_READER];
    std::string path = fuzz::writeScratchFile(reader.fileName, data, size);
    reader.read(path.c_str());
    return 0;
}
