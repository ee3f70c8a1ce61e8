// The scratch folder and the once-started editor of the fuzz targets.
#include "fuzz/fuzz_support.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "config/directories.h"
#include "content/content_store.h"
#include "gfxutil/gfxutil.h"
#include "platform/window.h"
#include "shell/startup.h"

namespace fuzz {

// Gives the fuzz targets a folder of their own under /tmp and an editor that runs there on the
// headless backend. The folder gets its unique name on the first call and keeps it for the life of
// the process, so the editor and the scratch files share one place.
const std::string& scratchFolder() {
    static std::string folder;
    if (folder.empty()) {
        char pattern[] = "/tmp/vkfuzz.XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) std::abort();
        folder = std::string(made) + "/";
    }
    return folder;
}

void startEditorOnce() {
    static bool started = false;
    if (started) return;
    started = true;
    // The program folder is set and its working folders are made before startUp runs.
    gfx::setProgramDir(scratchFolder().c_str());
    gfx::fillSineTables();
    for (const char* dir : {config::DEFAULT_GRAPHICS_DIR, config::DEFAULT_SOUND_DIR, config::DEFAULT_OBJECT_DIR,
                            config::DEFAULT_SPACE_DIR})
        mkdir((scratchFolder() + dir).c_str(), 0755);
    char program[] = "vkeditor";
    char* argv[] = {program, nullptr};
    shell::startUp(1, argv, platform::Backend::Headless);
    content::newContent(true, "FUZZ");
}

std::string writeScratchFile(const char* name, const uint8_t* bytes, size_t size) {
    std::string path = scratchFolder() + name;
    // Opening with "wb" empties an earlier file of that name, so no bytes of a longer previous
    // input remain.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0 && std::fwrite(bytes, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

}  // namespace fuzz
