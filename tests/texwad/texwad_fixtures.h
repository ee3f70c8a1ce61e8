// Test helpers for texwad: temporary folders, BMP files built in memory, a WAD
// reader and a patch decoder, and a run of the tool that collects its console text.
#pragma once

#include "texwad/texwad_run.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace texwad_test {

// A folder under the system's temp folder, removed with everything in it.
struct TempFolder {
    TempFolder();
    ~TempFolder();
    std::string path;
};

// Pixels top row first, width x height palette indices.
struct TestImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    uint8_t at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

using Sources = std::map<std::string, TestImage>; // lump name -> source image

TestImage filledImage(int width, int height, uint8_t value);
// Non-zero pixels in a pattern that depends on seed, with some transparent runs.
TestImage patternImage(int width, int height, int seed);

// An 8-bit uncompressed BMP of image; bottom row first unless topFirst.
// colours is the "colours used" field; the table written has that many entries (256 when 0).
std::vector<uint8_t> makeBmp(const TestImage& image, bool topFirst = false, uint32_t colours = 0);

void makeFolder(const std::string& path);
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> readFile(const std::string& path);
bool fileExists(const std::string& path);

struct WadLump {
    std::string name;
    int32_t offset;
    int32_t size;
};

// A WAD read back; ok only when header and directory lie inside the file.
struct WadFile {
    bool ok = false;
    std::string id;
    std::vector<WadLump> directory;
    std::vector<uint8_t> bytes;
    int32_t i32(size_t at) const;
    int16_t i16(size_t at) const;
    std::string name8(size_t at) const;
};
WadFile readWad(const std::string& path);

// Decodes a patch lump; ok false when any post or offset leaves the lump or a
// pixel is written twice.
bool decodePatch(const WadFile& wad, const WadLump& lump, TestImage& image);

// Runs the tool on folder and returns the console text; given a window size, the run's
// output windows have that much memory and cannot grow, as on a machine short of memory.
std::string runTool(const std::string& folder);
std::string runTool(const std::string& folder, int64_t windowSize);
std::string runTool(const texwad::RunSettings& settings);
std::vector<std::string> splitLines(const std::string& text);

} // namespace texwad_test
