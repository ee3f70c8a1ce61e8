// Speed of texwad: a whole run over 2048 BMP images of 256 x 128; the same 536 images
// packed by the texwad program and by DeuTex, a standard Doom WAD tool, timed in turns
// in one run so that the ratio holds on a shared machine (with a plain cat of the
// files beside them); and the encoding of one such image into a patch.
//
// The folders lie on the disk (the system's temp folder) and, where the system has
// one, on a memory file system (/dev/shm), where flushing a WAD to the disk costs
// nothing and the figures show the tools' own work.
//
// texwad reads and encodes on up to eight threads: run this benchmark on the whole
// machine, not pinned to one core.
#include "texwad/patch_encoder.h"
#include "texwad/texwad_run.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int WIDTH = 256;
constexpr int HEIGHT = 128;
constexpr int COLOURS = 256;
constexpr int COLOUR_TABLE = COLOURS * 4;
constexpr int BMP_HEADER = 54;
constexpr int COMPARED_IMAGES = 536;
const char* const DEUTEX = "/usr/games/deutex";
const char* const FREEDOOM_IWAD = "/usr/share/games/doom/freedoom2.wad";
const char* const MEMORY_FOLDER = "/dev/shm";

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

// The colour table: the game palette of the installed IWAD when there is one (so that
// DeuTex maps every colour to itself), else a grey ramp.
std::vector<uint8_t> colourTable()
{
    std::vector<uint8_t> table(COLOUR_TABLE, 0);
    for (int i = 0; i < COLOURS; ++i) table[i * 4] = table[i * 4 + 1] = table[i * 4 + 2] = uint8_t(i);
    std::ifstream iwad(FREEDOOM_IWAD, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(iwad)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12) return table;
    auto i32 = [&](size_t at) { return int64_t(int32_t(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24)); };
    int64_t count = i32(4), directory = i32(8);
    for (int64_t i = 0; i < count && directory + (i + 1) * 16 <= int64_t(bytes.size()); ++i) {
        size_t at = size_t(directory + i * 16);
        if (std::strncmp(reinterpret_cast<const char*>(&bytes[at + 8]), "PLAYPAL", 8) != 0) continue;
        size_t palette = size_t(i32(at));
        if (palette + COLOURS * 3 > bytes.size()) break;
        for (int c = 0; c < COLOURS; ++c)
            for (int k = 0; k < 3; ++k) table[c * 4 + k] = bytes[palette + c * 3 + 2 - k]; // BMP order: blue first
        break;
    }
    return table;
}

std::vector<uint8_t> bmpBytes(int seed, const std::vector<uint8_t>& table)
{
    size_t size = BMP_HEADER + COLOUR_TABLE + WIDTH * HEIGHT;
    std::vector<uint8_t> out(size, 0);
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, uint32_t(size));
    put32(out, 10, BMP_HEADER + COLOUR_TABLE);
    put32(out, 14, 40);
    put32(out, 18, WIDTH);
    put32(out, 22, HEIGHT);
    out[26] = 1;
    out[28] = 8;
    std::copy(table.begin(), table.end(), out.begin() + BMP_HEADER);
    for (int k = 0; k < HEIGHT; ++k)
        for (int x = 0; x < WIDTH; ++x) out[BMP_HEADER + COLOUR_TABLE + k * WIDTH + x] = pixelAt(x, HEIGHT - 1 - k, seed);
    return out;
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A working folder with textury/ holding `count` images, the same images in patches/
// for DeuTex with its wadinfo.txt and the IWAD it reads the palette from; made once
// and removed at exit.
struct PackFolder {
    PackFolder(const std::string& parent, int count)
    {
        path = (std::filesystem::path(parent) / ("texwad_bench_" + std::to_string(getpid()) + "_" +
                                                 std::to_string(count))).string();
        for (const char* sub : {"/textury", "/flats", "/patches", "/iwad"}) std::filesystem::create_directories(path + sub);
        std::error_code ignored;
        std::filesystem::create_symlink(FREEDOOM_IWAD, path + "/iwad/doom2.wad", ignored);
        std::vector<uint8_t> table = colourTable();
        std::ofstream wadinfo(path + "/wadinfo.txt");
        wadinfo << "[textures]\n";
        for (int i = 0; i < count; ++i) wadinfo << "T" << i << " " << WIDTH << " " << HEIGHT << "\n*  T" << i << " 0 0\n";
        wadinfo << "[patches]\n";
        for (int i = 0; i < count; ++i) {
            std::vector<uint8_t> bytes = bmpBytes(i, table);
            writeBytes(path + "/textury/t" + std::to_string(i) + ".bmp", bytes);
            if (count == COMPARED_IMAGES) writeBytes(path + "/patches/t" + std::to_string(i) + ".bmp", bytes);
            wadinfo << "T" << i << " 0 0\n";
        }
    }
    ~PackFolder() { std::filesystem::remove_all(path); }
    std::string path;
};

// Runs a program in folder with its output discarded, started directly rather than
// through a shell so that only the program itself is timed; the seconds it took.
double timeProgram(const std::string& folder, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    auto start = std::chrono::steady_clock::now();
    pid_t pid;
    int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    int status = 0;
    if (!failed) waitpid(pid, &status, 0);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : seconds;
}

// Removes the named files of folder, as the next run would otherwise replace or refuse them.
void removeOutputs(const std::string& folder, std::initializer_list<const char*> names)
{
    for (const char* name : names) std::filesystem::remove(folder + "/" + name);
}

int packedCount = 0;

// Counts the accepted images: each report line "NAME.BMP:256x128" prints "x" on its own.
void countPacked(void*, const char* text)
{
    if (std::strcmp(text, "x") == 0) ++packedCount;
}

std::string folderParent(int64_t onMemory)
{
    return onMemory ? MEMORY_FOLDER : std::filesystem::temp_directory_path().string();
}

bool folderUsable(benchmark::State& state, int64_t onMemory)
{
    if (onMemory && !std::filesystem::is_directory(MEMORY_FOLDER)) {
        state.SkipWithError("no memory file system at /dev/shm");
        return false;
    }
    return true;
}

// Argument 0: the folder on the disk; 1: on the memory file system.
void BM_Pack2048Images(benchmark::State& state)
{
    if (!folderUsable(state, state.range(0))) return;
    PackFolder folder(folderParent(state.range(0)), texwad::MAX_IMAGES);
    texwad::RunSettings settings = texwad::defaultRunSettings(folder.path.c_str());
    settings.write = countPacked;
    for (auto _ : state) {
        packedCount = 0;
        texwad::runTexwad(settings);
    }
    state.counters["packed"] = packedCount;
}
BENCHMARK(BM_Pack2048Images)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The texwad program and DeuTex on the same 536 images, in turns; the time reported
// is texwad's, the counters give DeuTex's, a cat of the images and DeuTex's time over
// texwad's. DeuTex refuses to overwrite its output, so the outputs of both are removed
// before each run, outside the time.
void BM_TexwadAgainstDeuTex(benchmark::State& state)
{
    if (!folderUsable(state, state.range(0))) return;
    if (!std::filesystem::exists(DEUTEX) || !std::filesystem::exists(FREEDOOM_IWAD)) {
        state.SkipWithError("DeuTex (package deutex) or the Freedoom IWAD (package freedoom) is not installed");
        return;
    }
    PackFolder folder(folderParent(state.range(0)), COMPARED_IMAGES);
    const std::vector<std::string> texwad = {TEXWAD_EXE};
    const std::vector<std::string> deutex = {DEUTEX, "-doom2", "iwad", "-build", "wadinfo.txt", "deutex.wad"};
    std::vector<std::string> cat = {"/bin/cat"};
    for (int i = 0; i < COMPARED_IMAGES; ++i) cat.push_back("textury/t" + std::to_string(i) + ".bmp");
    double texwadTotal = 0, deutexTotal = 0, catTotal = 0;
    for (auto _ : state) {
        removeOutputs(folder.path, {"velkortx.wad", "zeredoda.wad", "deutex.wad"});
        double texwadTime = timeProgram(folder.path, texwad);
        deutexTotal += timeProgram(folder.path, deutex);
        catTotal += timeProgram(folder.path, cat);
        texwadTotal += texwadTime;
        state.SetIterationTime(texwadTime);
    }
    double runs = double(state.iterations());
    state.counters["deutex_ms"] = deutexTotal / runs * 1000;
    state.counters["cat_ms"] = catTotal / runs * 1000;
    state.counters["deutex_over_texwad"] = deutexTotal / texwadTotal;
}
BENCHMARK(BM_TexwadAgainstDeuTex)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EncodeOnePatch(benchmark::State& state)
{
    static texwad::BmpImage image;
    image.width = WIDTH;
    image.height = HEIGHT;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) image.pixels[y][x] = pixelAt(x, y, 1);
    std::vector<uint8_t> out(size_t(texwad::patchSize(image)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(texwad::encodePatch(image, out.data()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EncodeOnePatch)->Unit(benchmark::kMicrosecond);

} // namespace
