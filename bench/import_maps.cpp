// Imports freedoom2's MAP01 and MAP08 from the import folder with a graphics folder of
// 500 textures, welds the MAP08 space with the hashed and with the searching welding,
// and saves it. Reports the directory reads of an import and the welding ratio. Needs
// Debian's freedoom package.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "config/directories.h"
#include "content/compaction.h"
#include "content/container.h"
#include "content/content_store.h"
#include "gfxutil/gfxutil.h"
#include "import/wad_map_import.h"
#include "platform/files.h"
#include "session/view_session.h"

namespace {

const char* const FREEDOOM2 = "/usr/share/games/doom/freedoom2.wad";
constexpr int GRAPHICS_FILES = 500;
constexpr int MAP_LUMPS = 10;  // the lumps after a map's marker
constexpr int ENTRY_BYTES = 16;

using Bytes = std::vector<uint8_t>;

// Empty means not made yet. Each benchmark here calls makeProgramFolder first, and a filled string
// makes the later calls return at once.
std::string folder;  // the program folder, made once

// A file that can't be read gives an empty vector, which makeProgramFolder takes as a missing
// package. The platform's buffer is copied so that it can be released here and the caller owns
// plain bytes.
Bytes readAll(const char* path) {
    uint8_t* bytes = nullptr;
    int64_t size = 0;
    if (!platform::readWholeFile(path, &bytes, &size)) return {};
    Bytes copy(bytes, bytes + size);
    platform::freeFileData(bytes);
    return copy;
}

// memcpy allows offsets that are not aligned. The bytes are taken in the machine's order, which
// fits the little-endian WAD fields on a little-endian host.
uint32_t at32(const Bytes& b, size_t offset) {
    uint32_t v;
    memcpy(&v, &b[offset], 4);
    return v;
}

// Overwrites four bytes that must already exist; the vector does not grow.
void put32(Bytes& b, size_t offset, uint32_t v) {
    memcpy(&b[offset], &v, 4);
}

// The lumps of one map of the IWAD as a PWAD of its own, whose marker is MAP01 (the
// marker the import reads).
Bytes mapAlone(const Bytes& iwad, const char* marker) {
    uint32_t count = at32(iwad, 4);
    uint32_t directory = at32(iwad, 8);
    for (uint32_t i = 0; i < count; ++i) {
        // A directory entry holds the lump's offset at byte 0, its size at 4 and its name at 8. A
        // name of eight letters has no closing zero, so the comparison is limited to eight.
        if (strncmp(reinterpret_cast<const char*>(&iwad[directory + ENTRY_BYTES * i + 8]), marker, 8) != 0) continue;
        // Room for the header comes first, so the marker's entry gets offset 12. The lump count
        // and the directory's offset are filled in once the lumps are copied.
        Bytes wad(12);
        memcpy(wad.data(), "PWAD", 4);
        Bytes entries(ENTRY_BYTES * (MAP_LUMPS + 1));
        // The bound is inclusive because j = 0 is the marker itself: 11 entries in all.
        for (uint32_t j = 0; j <= MAP_LUMPS; ++j) {
            const uint8_t* entry = &iwad[directory + ENTRY_BYTES * (i + j)];
            uint32_t offset = at32(iwad, directory + ENTRY_BYTES * (i + j));
            uint32_t size = at32(iwad, directory + ENTRY_BYTES * (i + j) + 4);
            memcpy(&entries[ENTRY_BYTES * j], entry, ENTRY_BYTES);
            // Size and name stay as copied; only the offset changes. It must be taken before the
            // insert below, while the end of wad is still where this lump will start.
            put32(entries, ENTRY_BYTES * j, static_cast<uint32_t>(wad.size()));
            wad.insert(wad.end(), iwad.begin() + offset, iwad.begin() + offset + size);
        }
        // Clearing all eight bytes first leaves the five letters of the new name padded with
        // zeros.
        memset(&entries[8], 0, 8);
        memcpy(&entries[8], "MAP01", 5);
        put32(wad, 4, MAP_LUMPS + 1);
        // The directory follows the last lump, so its offset is the size before the entries are
        // appended.
        put32(wad, 8, static_cast<uint32_t>(wad.size()));
        wad.insert(wad.end(), entries.begin(), entries.end());
        return wad;
    }
    return {};
}

void writeAll(const std::string& path, const Bytes& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr) abort();
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// False when the freedoom package is missing.
bool makeProgramFolder() {
    if (!folder.empty()) return true;
    Bytes iwad = readAll(FREEDOOM2);
    if (iwad.empty()) return false;
    char pattern[] = "/tmp/vk_bench_maps_XXXXXX";
    if (mkdtemp(pattern) == nullptr) abort();
    folder = pattern;
    // Registered once, since later calls return early. The handler runs before the string is
    // destroyed, because it is registered after the string's construction.
    std::atexit([] { std::filesystem::remove_all(folder); });
    // mkdir makes one level at a time, so /OBJEKTY has to come before /OBJEKTY/import.
    for (const char* sub : {"/OBJEKTY", "/OBJEKTY/import", "/GRAFIKA", "/PROSTORY"}) mkdir((folder + sub).c_str(), 0755);
    for (const char* map : {"MAP01", "MAP08"}) writeAll(folder + "/OBJEKTY/import/" + map + ".wad", mapAlone(iwad, map));
    for (int i = 0; i < GRAPHICS_FILES; ++i) {
        char name[32];
        snprintf(name, sizeof name, "/GRAFIKA/WALL%03d.pcx", i);
        // WALL000.pcx to WALL499.pcx hold 128 zero bytes each: they give the folder its entries,
        // not pictures.
        writeAll(folder + name, Bytes(128, 0));
    }
    gfx::setProgramDir((folder + "/").c_str());
    config::setDefaultDirectories();
    gfx::fillSineTables();
    return true;
}

void freshSpace() {
    content::clearTextureTable();
    content::newContent(true, "SPACE");
    view::resetSession();
    content::Texture& builtin = content::store.textures[content::FIRST_BUILTIN_TEXTURE];
    content::setName(builtin.name, "*---");
    builtin.hasImage = 1;
    builtin.width = builtin.height = 32;
}

// MAP08 fills the polygon table: the import reports that but keeps what it made.
bool importImported(const char* map) {
    importer::importWadMap(map);
    // Tells success only if the store held no polygons before, so callers run freshSpace first.
    return content::store.polygonCount > 0;
}

void BM_ImportMap(benchmark::State& state) {
    if (!makeProgramFolder()) return state.SkipWithError("the freedoom package is not installed");
    const char* map = state.range(0) == 1 ? "MAP01" : "MAP08";
    int64_t reads = 0;
    for (auto _ : state) {
        // The reset and the first reading of the counter stay outside the measured time.
        state.PauseTiming();
        freshSpace();
        int64_t before = platform::directoryReadCount();
        state.ResumeTiming();
        importImported(map);
        // Overwritten in each iteration, so the counter reports the last import alone, not a sum.
        reads = platform::directoryReadCount() - before;
    }
    state.counters["directory_reads"] = static_cast<double>(reads);
    state.counters["polygons"] = content::store.polygonCount;
}
BENCHMARK(BM_ImportMap)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

double secondsOf(void (*weld)(content::ContentStore&)) {
    auto start = std::chrono::steady_clock::now();
    weld(content::store);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration welds with the hashed welding (timed) and with the corner search.
void BM_WeldMap08(benchmark::State& state) {
    if (!makeProgramFolder()) return state.SkipWithError("the freedoom package is not installed");
    freshSpace();
    if (!importImported("MAP08")) return state.SkipWithError("the map did not import");
    std::vector<double> ratios;
    for (auto _ : state) {
        double hashed = secondsOf(content::weldVertices);
        // Both times of a ratio come from neighbouring runs, so a slow spell of the machine tends
        // to touch both. Only the hashed time is reported as the iteration's.
        ratios.push_back(secondsOf(content::weldVerticesPlain) / hashed);
        state.SetIterationTime(hashed);
    }
    std::sort(ratios.begin(), ratios.end());
    // The median, which a few disturbed iterations hardly move; with 20 ratios it is element 10,
    // the upper of the two middle ones.
    state.counters["plain_over_hashed"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_WeldMap08)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_SaveMap08(benchmark::State& state) {
    if (!makeProgramFolder()) return state.SkipWithError("the freedoom package is not installed");
    freshSpace();
    if (!importImported("MAP08")) return state.SkipWithError("the map did not import");
    for (auto _ : state) {
        if (!content::saveContainer("MAP08")) return state.SkipWithError("the save failed");
    }
    state.counters["polygons"] = content::store.polygonCount;
}
BENCHMARK(BM_SaveMap08)->Unit(benchmark::kMillisecond);

}  // namespace
