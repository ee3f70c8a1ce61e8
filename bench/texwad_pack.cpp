// Speed of texwad: a whole run over a folder of 2048 BMP images of 256 x 128,
// with a buffer that holds all of them and with the shipped 16 MB buffer, and
// the encoding of one such image into a patch.
#include "texwad/patch_encoder.h"
#include "texwad/texwad_run.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int WIDTH = 256;
constexpr int HEIGHT = 128;
constexpr int COLOUR_TABLE = 1024;
constexpr int BMP_HEADER = 54;

// Mostly opaque pixels with short transparent runs, like a wall texture with holes.
uint8_t pixelAt(int x, int y, int seed)
{
    int v = (x * 7 + y * 13 + seed * 31) % 61;
    return v < 3 ? 0 : uint8_t(v * 4 + 1);
}

void put32(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) out[at + i] = uint8_t(value >> (8 * i));
}

std::vector<uint8_t> bmpBytes(int seed)
{
    size_t size = BMP_HEADER + COLOUR_TABLE + WIDTH * HEIGHT;
    std::vector<uint8_t> out(size, 0);
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, uint32_t(size));
    put32(out, 14, 40);
    put32(out, 18, WIDTH);
    put32(out, 22, HEIGHT);
    out[26] = 1;
    out[28] = 8;
    for (int k = 0; k < HEIGHT; ++k)
        for (int x = 0; x < WIDTH; ++x) out[BMP_HEADER + COLOUR_TABLE + k * WIDTH + x] = pixelAt(x, HEIGHT - 1 - k, seed);
    return out;
}

// A working folder with textury/ holding MAX_IMAGES images, made once and removed at exit.
struct PackFolder {
    PackFolder()
    {
        path = (std::filesystem::temp_directory_path() / ("texwad_bench_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(path + "/textury");
        std::filesystem::create_directories(path + "/flats");
        for (int i = 0; i < texwad::MAX_IMAGES; ++i) {
            std::vector<uint8_t> bytes = bmpBytes(i);
            std::string name = path + "/textury/t" + std::to_string(i) + ".bmp";
            FILE* file = std::fopen(name.c_str(), "wb");
            if (!file) std::abort();
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
    }
    ~PackFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

const PackFolder& packFolder()
{
    static PackFolder folder;
    return folder;
}

int packedCount = 0;

// Counts the accepted images: each report line "NAME.BMP:256x128" prints "x" on its own.
void countPacked(void*, const char* text)
{
    if (std::string(text) == "x") ++packedCount;
}

void runOn(benchmark::State& state, int64_t bufferSize)
{
    texwad::RunSettings settings = texwad::defaultRunSettings(packFolder().path.c_str());
    settings.write = countPacked;
    settings.bufferSize = bufferSize;
    for (auto _ : state) {
        packedCount = 0;
        texwad::runTexwad(settings);
    }
    state.counters["packed"] = packedCount;
    state.counters["images"] = texwad::MAX_IMAGES;
}

// Buffer large enough for 2048 full patches: every image is packed.
void BM_Pack2048Images(benchmark::State& state)
{
    int64_t patchBound = 8 + WIDTH * 4 + WIDTH * (HEIGHT / 2 * 5 + 5);
    runOn(state, int64_t(texwad::MAX_IMAGES) * patchBound + (1 << 20));
}
BENCHMARK(BM_Pack2048Images)->Unit(benchmark::kMillisecond);

// The shipped 16 MB buffer: it fills up after a few hundred such images and the
// rest are read and refused with "RAM".
void BM_Pack2048ImagesShippedBuffer(benchmark::State& state)
{
    runOn(state, texwad::OUTPUT_BUFFER_SIZE);
}
BENCHMARK(BM_Pack2048ImagesShippedBuffer)->Unit(benchmark::kMillisecond);

void BM_EncodeOnePatch(benchmark::State& state)
{
    static texwad::BmpImage image;
    image.width = WIDTH;
    image.height = HEIGHT;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) image.pixels[y][x] = pixelAt(x, y, 1);
    std::vector<uint8_t> out(size_t(texwad::patchSize(image)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(texwad::patchSize(image));
        texwad::encodePatch(image, out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EncodeOnePatch)->Unit(benchmark::kMicrosecond);

} // namespace
