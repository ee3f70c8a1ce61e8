// Main sequence of texwad: title, output windows, texture pass, flat pass, closing OK.
#include "texwad/texwad_run.h"

#include "texwad/background_write.h"
#include "texwad/folder_scan.h"
#include "texwad/image_batch.h"
#include "texwad/work_pool.h"

namespace texwad {

namespace {

constexpr const char* TEXTURE_FOLDER = "textury";
constexpr const char* FLAT_FOLDER = "flats";
constexpr const char* TEXTURE_WAD = "velkortx";
constexpr const char* FLAT_WAD = "zeredoda";

bool visitImage(void*, const char* realName)
{
    return addToBatch(realName);
}

// Adds every image of the subfolder (found in any letter case); a missing
// subfolder adds nothing. Reports a full table.
void scanImages(const char* folder, const char* subfolder, LumpKind kind)
{
    char realName[MAX_PATH_LENGTH];
    char path[MAX_PATH_LENGTH];
    if (findEntryAnyCase(folder, subfolder, realName, sizeof realName) &&
        joinPath(path, sizeof path, folder, realName)) {
        startBatches(path, kind);
        listBmpFiles(path, visitImage, nullptr);
        finishBatches();
    }
    if (imageCount() == MAX_IMAGES) sayLine("WAD = maxBMP");
}

// Ends the run when a pass cannot complete its WAD, leaving the previous one as it was;
// returns false for the caller to stop.
bool failRun()
{
    sayLine(" !!! KO !!!");
    releaseOutput();
    return false;
}

void saveWad()
{
    sayLine(writeWad() ? "OK" : "Save !!!");
}

// Heading, scan and sorting shared by both passes, up to the WAD's name.
void collectImages(const char* folder, const char* heading, const char* subfolder, LumpKind kind,
                   const char* wadName)
{
    sayLine("");
    sayLine(heading);
    startWad(folder, wadName);
    scanImages(folder, subfolder, kind);
    sortImages();
    say(wadName);
    say(".wad: ");
}

bool texturePass(const char* folder)
{
    collectImages(folder, "- TEXTURES -", TEXTURE_FOLDER, LumpKind::PATCH, TEXTURE_WAD);
    LumpPlace texture1{};
    LumpPlace pnames{};
    if (!addTextureLumps(texture1, pnames)) return failRun();
    startDirectory();
    if (!(addDirEntry("TEXTURE1", texture1.offset, texture1.size) &&
          addDirEntry("PNAMES", pnames.offset, pnames.size) && addDirEntry("PP_START", 0, 0) &&
          addImageEntries() && addDirEntry("PP_END", 0, 0)))
        return failRun();
    saveWad();
    return true;
}

bool flatPass(const char* folder)
{
    collectImages(folder, "- FLATS -", FLAT_FOLDER, LumpKind::FLAT, FLAT_WAD);
    startDirectory();
    if (!(addDirEntry("FF_START", 0, 0) && addImageEntries() && addDirEntry("FF_END", 0, 0)))
        return failRun();
    saveWad();
    return true;
}

// The run once the work pool is up.
void runPasses(const RunSettings& settings)
{
    setConsole(settings.write, settings.user);
    sayLine("");
    sayLine("Texture WAD Creator for Velkor");
    if (!takeOutput(settings.bufferSize, settings.hooks)) {
        say("RAM < ");
        sayNumber(settings.bufferSize);
        sayLine(" B");
        return;
    }
    if (!texturePass(settings.folder) || !flatPass(settings.folder)) return;
    releaseOutput();
    sayLine("");
    sayLine("OK");
    sayLine("");
}

} // namespace

RunSettings defaultRunSettings(const char* folder)
{
    return RunSettings{folder, writeToStdout, nullptr, OUTPUT_BUFFER_SIZE, defaultBufferHooks()};
}

void runTexwad(const RunSettings& settings)
{
    startWorkPool();
    startWriter();
    runPasses(settings);
    stopWriter();
    stopWorkPool();
}

} // namespace texwad
