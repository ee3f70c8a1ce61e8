// Bakes the lightmap of a large space: 2000 small world polygons spread through the
// whole world box, so nearly every one of the 2048 cells is occupied. The fast counting
// runs on every core and on one thread, then the plain counting once, for the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstring>

#include "content/content_store.h"
#include "content/lightmap.h"
#include "gfxutil/gfxutil.h"

namespace {

constexpr int POLYGONS = 2000;
constexpr int QUAD_SIDE = 24;

uint32_t nextRandom(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

void buildLargeSpace() {
    content::clearTextureTable();
    content::clearSoundTable();
    content::newContent(true, "SPACE");
    uint32_t state = 12345;
    for (int i = 0; i < POLYGONS; ++i) {
        content::Polygon& p = content::store.polygons[i];
        p.textureIndex = content::FIRST_BUILTIN_TEXTURE;
        int x = static_cast<int>(nextRandom(state) % 1000) - 500;
        int y = static_cast<int>(nextRandom(state) % 488) - 244;
        int z = static_cast<int>(nextRandom(state) % 1000) - 500;
        int facing = static_cast<int>(nextRandom(state) % 3);
        for (int k = 0; k < 4; ++k) {
            int a = (k == 1 || k == 2) ? QUAD_SIDE : 0;
            int b = (k >= 2) ? QUAD_SIDE : 0;
            int v[3] = {x, y, z};
            v[(facing + 1) % 3] += a;
            v[(facing + 2) % 3] += b;
            p.vertices[k] = content::Vertex{v[0], v[1], v[2], 0};
        }
    }
    content::store.polygonCount = POLYGONS;
    content::store.lightmapEnabled = true;
}

// Counts on the given number of threads (0: every core) and normalises.
void bake(int threads) {
    content::clearLightCounters();
    content::countLightCrossings(content::store, threads);
    content::normaliseLightCounters(content::store.lightmap);
}

double everyCoreSeconds = 0.0;  // wall time of the last bake on every core
double oneThreadCpuSeconds = 0.0;  // processor time of the last bake on one thread
content::Lightmap fastResult;

double processorSeconds() {
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

struct Took {
    double wall;
    double processor;  // of every thread, so that the load of a shared machine counts less
};

Took timeOf(void (*run)(int), int threads) {
    auto start = std::chrono::steady_clock::now();
    double processor = processorSeconds();
    run(threads);
    return Took{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                processorSeconds() - processor};
}

void BM_BakeLargeSpace(benchmark::State& state) {
    gfx::fillSineTables();
    buildLargeSpace();
    int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Took took = timeOf(bake, threads);
        state.SetIterationTime(took.wall);
        if (threads == 0) everyCoreSeconds = took.wall;
        if (threads == 1) oneThreadCpuSeconds = took.processor;
    }
    memcpy(&fastResult, &content::store.lightmap, sizeof(fastResult));
}
BENCHMARK(BM_BakeLargeSpace)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void bakePlain(int) {
    content::clearLightCounters();
    content::countLightCrossingsPlain(content::store);
    content::normaliseLightCounters(content::store.lightmap);
}

// The plain counting once (minutes); reports how many times longer it takes than the
// last bake on every core (wall time) and than the last bake on one thread (processor
// time), and whether the light grids are the same bytes.
void BM_BakeLargeSpacePlain(benchmark::State& state) {
    gfx::fillSineTables();
    buildLargeSpace();
    Took took{};
    for (auto _ : state) {
        took = timeOf(bakePlain, 0);
        state.SetIterationTime(took.wall);
    }
    state.counters["plain_over_every_core"] = everyCoreSeconds > 0.0 ? took.wall / everyCoreSeconds : 0.0;
    state.counters["plain_over_one_thread_cpu"] =
        oneThreadCpuSeconds > 0.0 ? took.processor / oneThreadCpuSeconds : 0.0;
    state.counters["same_bytes"] = memcmp(&fastResult, &content::store.lightmap, sizeof(fastResult)) == 0;
}
BENCHMARK(BM_BakeLargeSpacePlain)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
