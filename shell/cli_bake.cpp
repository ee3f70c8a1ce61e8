// The bake command: computes the lightmap of a space file and saves the file in place,
// with the backup of the previous file beside it and the progress on a terminal.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "content/content_store.h"
#include "content/lightmap.h"
#include "content/name_checks.h"
#include "shell/cli_commands.h"

namespace shell {

namespace {

constexpr OptionRule BAKE_OPTIONS[] = {{"--mask", true}};
// The count of progress marks a bake draws: one at the start, one per layer row.
constexpr int PROGRESS_MARKS = 1 + content::OCCUPANCY_LAYERS * content::OCCUPANCY_ROWS;
constexpr int PERCENT = 100;

int marksDrawn = 0;
bool progressShown = false;

void printProgressMark(int, int, int) {
    ++marksDrawn;
    if (progressShown) fprintf(stderr, "\rbaking the lightmap: %3d%%", marksDrawn * PERCENT / PROGRESS_MARKS);
}

void endProgress(int, int, int, int) {
    if (progressShown) fprintf(stderr, "\rbaking the lightmap: done\n");
}

// A mask names a file of the lightmap folder: letters, digits, "_" and "-", at most 8.
bool isMaskName(const char* name) {
    size_t length = strlen(name);
    if (length == 0 || length > content::LIGHTMAP_NAME_BYTES) return false;
    for (const char* c = name; *c != '\0'; ++c)
        if (!content::isPathNameChar(*c)) return false;
    return true;
}

bool neverCancelled() {
    return false;
}

int runBake(const CommandArgs& args) {
    const char* path = args.files[0];
    const char* mask = optionValue(args, "--mask");
    if (!isSpacePath(path)) return usageError(args.command, "only a space file (.vkr) has a lightmap: ", path);
    if (mask != nullptr && !isMaskName(mask))
        return usageError(args.command, "a mask name is at most 8 letters, digits, _ or -: ", mask);
    int opened = openContentFile(args.command, path);
    if (opened != EXIT_DONE) return opened;
    content::ContentStore& s = content::store;
    if (mask != nullptr) {
        memset(s.lightmapName, 0, sizeof s.lightmapName);
        memcpy(s.lightmapName, mask, strlen(mask));
    }
    s.lightmapEnabled = true;
    s.lightmapRawExport = false;
    marksDrawn = 0;
    progressShown = isatty(STDERR_FILENO) != 0;
    content::lightmapHooks = {printProgressMark, endProgress, neverCancelled};
    if (!saveContentFile(path)) return commandFailure(args.command, "cannot save ", path);
    printf("%s: lightmap baked and saved\n", path);
    return EXIT_DONE;
}

}  // namespace

const Command BAKE_COMMAND = {
    "bake", "bake FILE.vkr [--mask NAME]",
    "Computes the lightmap of a space file and saves the file in place; the previous file\n"
    "is kept as FILE.bak. Progress is shown when stderr is a terminal.\n"
    "  --mask NAME  darken the lightmap with GRAFIKA/lightmap/NAME.pcx (64 x 64)\n",
    BAKE_OPTIONS, 1, 1, 1, runBake};

}  // namespace shell
