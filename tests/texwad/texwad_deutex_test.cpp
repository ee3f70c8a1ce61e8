// Checks the WADs of a run with DeuTex, a standard Doom WAD tool: it must list,
// check and extract them without errors or warnings, and the extracted pictures
// must show each source pixel in the palette of a free IWAD (Freedoom).
// Skipped when DeuTex or the IWAD is not installed.
#include "texwad_fixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <sys/wait.h>

using namespace texwad_test;

namespace {

const char* const DEUTEX_PLACES[] = {"/usr/games/deutex", "/usr/bin/deutex"};
const char* const FREEDOOM_IWAD = "/usr/share/games/doom/freedoom2.wad";
const uint8_t TRANSPARENT_RGB[3] = {0, 47, 47}; // DeuTex's default transparent colour
const char* const FEW_TEXTURES_WARNING = "Some textures could be missing";

using Palette = std::array<uint8_t, 768>;

std::string findDeutex()
{
    for (const char* place : DEUTEX_PLACES)
        if (fileExists(place)) return place;
    return "";
}

// The first PLAYPAL of the IWAD, read through its header and directory.
bool readPalette(const std::string& path, Palette& palette)
{
    WadFile wad;
    wad.bytes = readFile(path);
    if (wad.bytes.size() < 12) return false;
    int64_t count = wad.i32(4);
    int64_t dir = wad.i32(8);
    for (int64_t i = 0; i < count && dir + (i + 1) * 16 <= int64_t(wad.bytes.size()); ++i) {
        size_t at = size_t(dir + i * 16);
        if (wad.name8(at + 8) != "PLAYPAL") continue;
        size_t offset = size_t(wad.i32(at));
        if (offset + palette.size() > wad.bytes.size()) return false;
        std::memcpy(palette.data(), wad.bytes.data() + offset, palette.size());
        return true;
    }
    return false;
}

struct ToolResult {
    int exitCode;
    std::string output;
};

ToolResult runCommand(const std::string& command)
{
    ToolResult result{-1, ""};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char chunk[512];
    while (size_t got = fread(chunk, 1, sizeof chunk, pipe)) result.output.append(chunk, got);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// DeuTex marks each message line with its level: i(nfo), w(arning), E(rror);
// its texture check writes plain "Warning: ..." lines. The one warning about
// a WAD defining fewer than 100 textures holds for any small WAD and is allowed.
bool complaint(const std::string& line)
{
    for (const char* level : {"w ", "W ", "E ", "Warning", "Error"})
        if (line.rfind(level, 0) == 0) return line.find(FEW_TEXTURES_WARNING) == std::string::npos;
    return false;
}

void expectCleanRun(const ToolResult& result)
{
    EXPECT_EQ(result.exitCode, 0) << result.output;
    for (const std::string& line : splitLines(result.output)) EXPECT_FALSE(complaint(line)) << line;
}

// A binary PPM (P6) with maxval 255 read into width, height and RGB bytes.
bool readPpm(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb)
{
    std::vector<uint8_t> bytes = readFile(path);
    std::string text(bytes.begin(), bytes.end());
    std::istringstream in(text);
    std::string magic;
    int maxval = 0;
    in >> magic >> width >> height >> maxval;
    if (magic != "P6" || maxval != 255 || width <= 0 || height <= 0) return false;
    size_t start = size_t(in.tellg()) + 1;
    size_t size = size_t(width) * size_t(height) * 3;
    if (start + size != bytes.size()) return false;
    rgb.assign(bytes.begin() + long(start), bytes.end());
    return true;
}

void expectPicture(const std::string& path, const TestImage& source, const Palette& palette, bool transparentZero)
{
    SCOPED_TRACE(path);
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(readPpm(path, width, height, rgb));
    ASSERT_EQ(width, source.width);
    ASSERT_EQ(height, source.height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t index = source.at(x, y);
            const uint8_t* expected = (transparentZero && index == 0) ? TRANSPARENT_RGB : &palette[index * 3u];
            const uint8_t* got = &rgb[(size_t(y) * width + x) * 3];
            ASSERT_TRUE(std::equal(expected, expected + 3, got)) << "pixel " << x << "," << y;
        }
}

// Pixels that avoid indices whose palette colour is DeuTex's transparent colour.
TestImage safeImage(int width, int height, int seed, const Palette& palette)
{
    TestImage image = patternImage(width, height, seed);
    for (uint8_t& pixel : image.pixels)
        if (pixel != 0 && std::equal(TRANSPARENT_RGB, TRANSPARENT_RGB + 3, &palette[pixel * 3u])) pixel = 1;
    return image;
}

} // namespace

TEST(TexwadDeutex, ListsChecksAndExtractsBothWads)
{
    std::string deutex = findDeutex();
    Palette palette{};
    if (deutex.empty() || !readPalette(FREEDOOM_IWAD, palette))
        GTEST_SKIP() << "DeuTex (package deutex) or the Freedoom IWAD (package freedoom) is not installed";

    TempFolder folder;
    makeFolder(folder.path + "/textury");
    makeFolder(folder.path + "/flats");
    makeFolder(folder.path + "/iwad");
    makeFolder(folder.path + "/out_patches");
    makeFolder(folder.path + "/out_flats");
    std::filesystem::create_symlink(FREEDOOM_IWAD, folder.path + "/iwad/doom2.wad");
    const Sources patches = {{"WALLA", safeImage(64, 128, 1, palette)}, {"WALLB", safeImage(256, 32, 2, palette)},
                             {"EMPTY", filledImage(8, 8, 0)}};
    const Sources flats = {{"FLOOR", safeImage(64, 64, 3, palette)}};
    for (const auto& [name, image] : patches) writeFile(folder.path + "/textury/" + name + ".bmp", makeBmp(image));
    for (const auto& [name, image] : flats) writeFile(folder.path + "/flats/" + name + ".bmp", makeBmp(image));
    runTool(folder.path);

    std::string tool = "cd '" + folder.path + "' && '" + deutex + "' -doom2 iwad ";
    ToolResult listing = runCommand(tool + "-wadir velkortx.wad");
    expectCleanRun(listing);
    for (const char* name : {"TEXTURE1", "PNAMES", "WALLA", "WALLB", "EMPTY"})
        EXPECT_NE(listing.output.find(name), std::string::npos) << name;
    expectCleanRun(runCommand(tool + "-check velkortx.wad"));
    expectCleanRun(runCommand(tool + "-dir out_patches -ppm -xtract velkortx.wad"));
    expectCleanRun(runCommand(tool + "-dir out_flats -ppm -xtract zeredoda.wad"));

    for (const auto& [name, image] : patches) {
        std::string lower = name;
        for (char& c : lower) c = char(std::tolower(c));
        expectPicture(folder.path + "/out_patches/patches/" + lower + ".ppm", image, palette, true);
    }
    expectPicture(folder.path + "/out_flats/flats/floor.ppm", flats.at("FLOOR"), palette, false);
}
