// Main sequence of texwad: title, output buffer, texture pass, flat pass, closing OK.
#include "texwad/texwad_run.h"

#include "texwad/folder_scan.h"

#include <cstring>

namespace texwad {

namespace {

constexpr const char* TEXTURE_FOLDER = "textury";
constexpr const char* FLAT_FOLDER = "flats";
constexpr const char* TEXTURE_WAD = "velkortx";
constexpr const char* FLAT_WAD = "zeredoda";
constexpr const char* BMP_SUFFIX = ".BMP";
constexpr size_t MAX_NAME_LENGTH = 255;
constexpr long MAX_BASE_NAME = 8; // characters before the first "."

using ImageAdder = bool (*)(const char* path, const char* upperName);

struct FolderScan {
    const char* folder; // the real path of textury or flats
    ImageAdder add;
};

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

void reportImage(const FolderScan& scan, const char* realName, const char* upperName)
{
    char path[MAX_PATH_LENGTH];
    if (!joinPath(path, sizeof path, scan.folder, realName)) {
        say("Open");
        sayLine(" Load !!!");
        return;
    }
    if (!scan.add(path, upperName)) {
        sayLine(" Load !!!");
        return;
    }
    const ImageEntry& entry = imageAt(imageCount() - 1);
    sayNumber(entry.width);
    say("x");
    sayNumber(entry.height);
    sayLine("");
}

bool visitImage(void* context, const char* realName)
{
    const FolderScan& scan = *static_cast<const FolderScan*>(context);
    char upperName[MAX_NAME_LENGTH + 1];
    upperCase(realName, upperName);
    say(upperName);
    say(":");
    if (nameRefused(upperName))
        sayLine("Name !!!");
    else
        reportImage(scan, realName, upperName);
    return imageCount() < MAX_IMAGES;
}

// Adds every image of the subfolder (found in any letter case); a missing
// subfolder adds nothing. Reports a full table.
void scanImages(const char* folder, const char* subfolder, ImageAdder add)
{
    char realName[MAX_PATH_LENGTH];
    char path[MAX_PATH_LENGTH];
    if (findEntryAnyCase(folder, subfolder, realName, sizeof realName) &&
        joinPath(path, sizeof path, folder, realName)) {
        FolderScan scan{path, add};
        listBmpFiles(path, visitImage, &scan);
    }
    if (imageCount() == MAX_IMAGES) sayLine("WAD = maxBMP");
}

// Ends the run when a pass cannot complete its WAD; returns false for the caller to stop.
bool failRun()
{
    sayLine(" !!! KO !!!");
    releaseOutput();
    return false;
}

void saveWad(const char* folder, const char* baseName)
{
    sayLine(writeWad(folder, baseName) ? "OK" : "Save !!!");
}

// Heading, scan and sorting shared by both passes, up to the WAD's name.
void collectImages(const char* folder, const char* heading, const char* subfolder, ImageAdder add,
                   const char* wadLabel)
{
    sayLine("");
    sayLine(heading);
    resetOutput();
    scanImages(folder, subfolder, add);
    sortImages();
    say(wadLabel);
}

bool texturePass(const char* folder)
{
    collectImages(folder, "- TEXTURES -", TEXTURE_FOLDER, addPatch, "velkortx.wad: ");
    LumpPlace texture1{};
    LumpPlace pnames{};
    if (!addTextureLumps(texture1, pnames)) return failRun();
    startDirectory();
    if (!(addDirEntry("TEXTURE1", texture1.offset, texture1.size) &&
          addDirEntry("PNAMES", pnames.offset, pnames.size) && addDirEntry("PP_START", 0, 0) &&
          addImageEntries() && addDirEntry("PP_END", 0, 0)))
        return failRun();
    saveWad(folder, TEXTURE_WAD);
    return true;
}

bool flatPass(const char* folder)
{
    collectImages(folder, "- FLATS -", FLAT_FOLDER, addFlat, "zeredoda.wad: ");
    startDirectory();
    if (!(addDirEntry("FF_START", 0, 0) && addImageEntries() && addDirEntry("FF_END", 0, 0)))
        return failRun();
    saveWad(folder, FLAT_WAD);
    return true;
}

} // namespace

RunSettings defaultRunSettings(const char* folder)
{
    return RunSettings{folder, writeToStdout, nullptr, OUTPUT_BUFFER_SIZE, defaultBufferHooks()};
}

void runTexwad(const RunSettings& settings)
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

} // namespace texwad
