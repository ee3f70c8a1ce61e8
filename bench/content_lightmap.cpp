// Bakes the lightmap of a large space: 2000 small world polygons spread through the
// whole world box, so nearly every one of the 2048 cells is occupied.
#include <benchmark/benchmark.h>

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

void BM_BakeLargeSpace(benchmark::State& state) {
    gfx::fillSineTables();
    buildLargeSpace();
    for (auto _ : state) {
        content::clearLightCounters();
        content::bakeLightmap(POLYGONS);
        benchmark::DoNotOptimize(content::store.lightmap.cells[0]);
    }
}
BENCHMARK(BM_BakeLargeSpace)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
