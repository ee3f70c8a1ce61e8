// Renders the two worst-case scenes into both 3D views in every render mode: (a) 4096
// textured floor tiles (64 x 64 tiles of 16 x 16 units over the whole world floor, 64 x 64
// textures, every fourth tile transparent) seen from 100 units above the centre looking
// 45 degrees down, with 64 sprites and 4 x 256 particles; (b) the same tiles stood up as
// walls facing cameras at wall height that look along the rows, so every row of walls is
// drawn over the rows behind it and the views are covered many times over.
// Run with --benchmark_repetitions=5 --benchmark_report_aggregates_only=true for medians.
#include <benchmark/benchmark.h>

#include <cstring>

#include "content/content_store.h"
#include "gfxutil/gfxutil.h"
#include "platform/window.h"
#include "config/buffers.h"
#include "config/palette.h"
#include "config/settings.h"
#include "view/renderer.h"

namespace {

constexpr int TILES = 64;
constexpr int TILE = 16;
constexpr int TEXTURES = 4;
constexpr int TEX_SIZE = 64;
constexpr int WALL_EYE = TILE / 2;  // eye height of the wall scene's cameras

void makeTextures() {
    for (int t = 0; t < TEXTURES; ++t) {
        content::Texture& tex = content::store.textures[t];
        gfx::countedAllocate(tex.pixels, TEX_SIZE * TEX_SIZE);
        tex.hasImage = 1;
        tex.width = tex.height = TEX_SIZE;
        for (int v = 0; v < TEX_SIZE; ++v) {
            for (int u = 0; u < TEX_SIZE; ++u) {
                bool hole = t == 3 && ((u / 8 + v / 8) % 2 == 0);
                tex.pixels[v * TEX_SIZE + u] = hole ? 0 : static_cast<uint8_t>(1 + ((u ^ v) + 40 * t) % 255);
            }
        }
    }
    content::store.textureCount = TEXTURES;
}

void setTile(content::Polygon& p, int index, bool wall) {
    int i = index % TILES, j = index / TILES;
    int32_t x0 = -512 + TILE * i, z0 = -512 + TILE * j;
    std::memset(&p, 0, sizeof p);
    if (wall) {  // standing on the floor, facing a camera that looks along +z
        p.vertices[0] = {x0, -TILE, z0, 0};
        p.vertices[1] = {x0 + TILE, -TILE, z0, 0};
        p.vertices[2] = {x0 + TILE, 0, z0, 0};
        p.vertices[3] = {x0, 0, z0, 0};
    } else {
        p.vertices[0] = {x0, 0, z0 + TILE, 0};
        p.vertices[1] = {x0 + TILE, 0, z0 + TILE, 0};
        p.vertices[2] = {x0 + TILE, 0, z0, 0};
        p.vertices[3] = {x0, 0, z0, 0};
    }
    p.textureIndex = index % TEXTURES;
    p.textureScale = 6;
    p.shading = index % TEXTURES == 3 ? (1 << 24) : 0;
    p.drawFlags = 0x80;
    p.colours = 0xFC | (0x49 << 16);
    p.fillStyle = 1;
}

void buildScene(bool walls) {
    content::newContent(true, "OBJ");
    makeTextures();
    for (int k = 0; k < TILES * TILES; ++k) setTile(content::store.polygons[k], k, walls);
    content::store.polygonCount = TILES * TILES;
    for (int s = 0; s < content::MAX_SPRITES; ++s) {
        content::Sprite& sp = content::store.sprites[s];
        sp.textureIndex = s % TEXTURES;
        sp.scale = 0;  // 64 camera units: 8 world units across
        sp.position[0] = -160 + 10 * (s % 32);
        sp.position[1] = -20;
        sp.position[2] = 40 + 20 * (s / 32);
        sp.perspective = 1;
        sp.wholeTexture = 1;
    }
    content::store.spriteCount = content::MAX_SPRITES;
    for (int ps = 0; ps < content::MAX_PARTICLE_SYSTEMS; ++ps) {
        content::ParticleSystem& p = content::store.particleSystems[ps];
        p.textureIndex = ps % TEXTURES;
        p.scale = 1;
        p.origin[0] = -60 + 40 * ps;
        p.origin[1] = -30;
        p.origin[2] = 80;
        p.stripWidth = 16;
        p.particleCount = content::MAX_PARTICLES;
        for (int k = 0; k < content::MAX_PARTICLES; ++k) p.particles[k] = {k % 16 - 8, -(k / 16), k % 7, 1};
    }
    content::store.particleSystemCount = content::MAX_PARTICLE_SYSTEMS;
    view::resetSession();
    view::session.showAllObjects = true;
    view::session.spritesShown = true;
    if (walls) {
        // At wall height: the left camera before the first row sees all 64 rows, the
        // right one stands among them and sees the rows ahead of it.
        view::session.cameras[0] = {0, -WALL_EYE, -512 - WALL_EYE, 0, 0, 0, 0, 0};
        view::session.cameras[1] = {0, -WALL_EYE, -256, 0, 0, 0, 0, 0};
        return;
    }
    // 100 units above the centre looking 45 degrees down; the right view looks across.
    view::session.cameras[0] = {0, -100, 0, 315, 0, 0, 0, 0};
    view::session.cameras[1] = {0, -100, 0, 315, 90, 0, 0, 0};
}

bool setUp() {
    static bool ready = false;
    if (ready) return true;
    gfx::fillSineTables();
    config::fillPaletteRgb();
    config::fillShadeTable();
    config::allocateViewBuffers();
    config::lineOversampling = 1;
    ready = platform::openWindow("view bench", platform::Backend::Headless);
    return ready;
}

// state.range(0): scene (0 floor, 1 walls); range(1): render mode; range(2): depth buffer.
void renderBothViews(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("no headless canvas");
        return;
    }
    buildScene(state.range(0) == 1);
    view::session.renderMode = static_cast<int32_t>(state.range(1));
    view::session.zBufferOn = state.range(2) != 0;
    for (auto _ : state) {
        view::session.viewDirty[0] = view::session.viewDirty[1] = true;
        view::refreshViews();
    }
}

void sceneArguments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"walls", "mode", "zbuf"});
    for (int scene = 0; scene <= 1; ++scene) {
        for (int mode = 0; mode <= 4; ++mode) {
            b->Args({scene, mode, 0});
            if (mode >= 3) b->Args({scene, mode, 1});
        }
    }
}

BENCHMARK(renderBothViews)->Apply(sceneArguments)->Unit(benchmark::kMillisecond);

}  // namespace
