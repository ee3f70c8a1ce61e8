// make_samples FOLDER: writes the sample content that the build lays beside the editor:
// the textures and sounds it draws and plays itself, and a space and an object file built
// from them. FOLDER (an empty one) stands in for the editor's program folder, so the
// files land in its working folders (GRAFIKA, ZVUKY, PROSTORY, OBJEKTY).
#include <cstdio>
#include <initializer_list>
#include <string>
#include <sys/stat.h>

#include "config/directories.h"
#include "content/container.h"
#include "gfxutil/gfxutil.h"
#include "platform/window.h"
#include "samples/sample_art.h"
#include "samples/sample_content.h"
#include "shell/shutdown.h"
#include "shell/startup.h"

namespace {

std::string folder(const char* name) { return std::string(gfx::programDir) + name + "/"; }

bool makeFolders() {
    for (const char* name : {config::graphicsDir, config::soundDir, config::objectDir, config::spaceDir}) {
        mkdir(folder(name).c_str(), 0755);
        struct stat info;
        if (stat(folder(name).c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    }
    return true;
}

bool fail(const char* what) {
    std::fprintf(stderr, "make_samples: %s\n", what);
    return false;
}

bool makeSamples() {
    if (!makeFolders()) return fail("the working folders cannot be made");
    if (!samples::writeSampleArt(folder(config::graphicsDir).c_str(), folder(config::soundDir).c_str()))
        return fail("a texture or sound file cannot be written");
    if (!samples::buildSampleSpace()) return fail("the sample space cannot be built");
    if (!content::saveContainer(samples::SAMPLE_NAME)) return fail("the sample space cannot be saved");
    if (!samples::buildSampleObject()) return fail("the sample object cannot be built");
    if (!content::saveContainer(samples::SAMPLE_NAME)) return fail("the sample object cannot be saved");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_samples FOLDER\n");
        return 2;
    }
    gfx::initGraphicsLibrary();
    std::string programFolder = std::string(argv[1]) + "/";
    gfx::setProgramDir(programFolder.c_str());
    // No command-line switches: the folder name must not turn the log on.
    shell::startUp(1, argv, platform::Backend::Headless);
    bool made = makeSamples();
    shell::shutdown();
    return made ? 0 : 1;
}
