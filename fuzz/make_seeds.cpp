// make_seeds FOLDER: writes the seed inputs of the fuzz targets that the project's own
// import fixtures make (a WAD map with its mapping text, a 3DS model) and a small 8-bit
// BMP for texwad, each into FOLDER/<target>/. The other targets take their seeds from
// the shipped data files and the sample content.
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/import/import_fixtures.h"

namespace {

using importfix::Bytes;

void put(const std::string& folder, const std::string& target, const std::string& name, const Bytes& bytes) {
    std::string dir = folder + "/" + target;
    mkdir(dir.c_str(), 0755);
    FILE* f = std::fopen((dir + "/" + name).c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A WAD input: the two-byte length of the mapping text, the text, then the WAD.
Bytes wadInput(const std::string& mapping, const Bytes& wad) {
    Bytes b = {static_cast<uint8_t>(mapping.size()), static_cast<uint8_t>(mapping.size() >> 8)};
    for (char c : mapping) b.push_back(static_cast<uint8_t>(c));
    for (uint8_t byte : wad) b.push_back(byte);
    return b;
}

// An 8-bit BMP of side x side texels with a grey ramp palette, bottom row first.
Bytes bmp(int side) {
    const uint32_t paletteBytes = 256 * 4, header = 54 + paletteBytes;
    const uint32_t rowBytes = (side + 3) / 4 * 4, size = header + rowBytes * side;
    Bytes b;
    auto u16 = [&b](uint32_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
    auto u32 = [&u16](uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
    b.push_back('B');
    b.push_back('M');
    u32(size), u32(0), u32(header), u32(40), u32(side), u32(side), u16(1), u16(8), u32(0), u32(0);
    u32(2835), u32(2835), u32(256), u32(0);
    for (uint32_t i = 0; i < 256; i++) u32(i * 0x010101u);
    for (int y = 0; y < side; y++)
        for (uint32_t x = 0; x < rowBytes; x++) b.push_back(uint8_t((x * 7 + y * 3) & 0xFF));
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::string folder = argv[1];
    using namespace importfix;
    TMap room = polygonRoom({{0, 0}, {256, 0}, {256, 256}, {0, 256}}, TSector{0, 128, "FLOOR", "CEIL"});
    put(folder, "wad_map", "room.bin", wadInput("WALL,BRICK\nFLOOR,TILES\n", wadOf(room)));
    put(folder, "wad_map", "room_nomap.bin", wadInput("", wadOf(room)));
    Bytes tri = meshObject("TRI", vertexList({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}),
                           faceList({{0, 1, 2}, {0, 2, 3}}));
    Bytes scaled = model({tri}, 3);
    scaled.insert(scaled.begin(), 7);  // divisor byte
    put(folder, "model_3ds", "square.bin", scaled);
    put(folder, "texwad_bmp", "ramp16.bmp", bmp(16));
    put(folder, "texwad_bmp", "odd13.bmp", bmp(13));
    return 0;
}
