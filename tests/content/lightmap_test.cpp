// Lightmap baking: the compression cases, normalisation, the mask arithmetic, Esc during
// counting, a one-polygon scene whose single crossing is worked out by hand, and the
// fast counting against the plain one on random spaces.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "content/lightmap.h"
#include "content_fixture.h"
#include "gfxutil/gfxutil.h"

namespace content_test {
namespace {

using namespace content;

std::vector<uint8_t> decompress(const uint8_t* data, int32_t length) {
    std::vector<uint8_t> out;
    for (int32_t i = 0; i < length;) {
        uint8_t control = data[i++];
        if (control < 128) {
            out.insert(out.end(), data + i, data + i + control + 1);
            i += control + 1;
        } else {
            out.insert(out.end(), static_cast<size_t>(control - 128 + 3), data[i++]);
        }
    }
    return out;
}

TEST(LightmapCompression, GreedyRecords) {
    struct Row {
        const char* name;
        std::vector<uint8_t> data;
        std::vector<uint8_t> encoded;
    };
    const Row rows[] = {
        {"two equal bytes stay literal", {5, 5}, {1, 5, 5}},
        {"three equal bytes repeat", {7, 7, 7}, {128, 7}},
        {"literal then repeat", {1, 2, 9, 9, 9, 9}, {1, 1, 2, 129, 9}},
        {"repeat then literal", {4, 4, 4, 1}, {128, 4, 0, 1}},
        {"a run of 131 is 130 and a literal", std::vector<uint8_t>(131, 2), {255, 2, 0, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        uint8_t out[64];
        int32_t length = compressLightmap(row.data.data(), static_cast<int32_t>(row.data.size()), out, 64);
        EXPECT_EQ(std::vector<uint8_t>(out, out + length), row.encoded);
    }
}

TEST(LightmapCompression, WholeLightmapCases) {
    std::vector<uint8_t> out(LIGHTMAP_COMPRESSED_CAPACITY);
    std::vector<uint8_t> equal(LIGHTMAP_BYTES, 64);
    EXPECT_EQ(compressLightmap(equal.data(), LIGHTMAP_BYTES, out.data(), LIGHTMAP_COMPRESSED_CAPACITY), 2018);
    // No three equal neighbours anywhere: the worst case, one control byte per 128.
    std::vector<uint8_t> varied(LIGHTMAP_BYTES);
    for (int i = 0; i < LIGHTMAP_BYTES; ++i) varied[i] = static_cast<uint8_t>((i * 7 + i / 3) % 65);
    for (const std::vector<uint8_t>* data : {&varied, &equal}) {
        int32_t length = compressLightmap(data->data(), LIGHTMAP_BYTES, out.data(), LIGHTMAP_COMPRESSED_CAPACITY);
        ASSERT_GT(length, 0);
        EXPECT_EQ(decompress(out.data(), length), *data);
    }
    EXPECT_EQ(compressLightmap(varied.data(), LIGHTMAP_BYTES, out.data(), 1000), -1);
}

TEST(LightmapNormalisation, CountsBecomeLightLevels) {
    static Lightmap map;
    clearLightCounters();
    normaliseLightCounters(map);
    EXPECT_EQ(map.cells[0], 64);
    EXPECT_EQ(map.cells[LIGHTMAP_BYTES - 1], 64);
    lightCounters[10] = 4;
    lightCounters[11] = 1;
    normaliseLightCounters(map);
    // s = 4194304 / 4; byte = (4 - v) * s / 65536.
    EXPECT_EQ(map.cells[10], 0);
    EXPECT_EQ(map.cells[11], 48);
    EXPECT_EQ(map.cells[0], 64);
    lightCounters[10] = 2000000;  // s = 2 < 4: halved, offset 32
    normaliseLightCounters(map);
    EXPECT_EQ(map.cells[10], 32);
    EXPECT_EQ(map.cells[0], 2000000 * 1 / 65536 + 32);
    clearLightCounters();
}

TEST(LightmapMask, LayersAboveAndBelowTheMiddle) {
    static Lightmap map;
    std::vector<uint16_t> pixels(64 * 64, 0x001F);  // full blue: no darkening
    pixels[1] = 0x0000;                           // d = 62 at row 0, column 1
    struct Row {
        uint16_t firstPixelScaleBits;
        int layer;
        int light;
    };
    const Row rows[] = {
        {0x07C0, 0, 2},    // bits 6..10 set: topScale 0, full darkening above the middle
        {0x07C0, 16, 2},   // the middle layer always gets the full amount
        {0x0000, 8, 64},   // topScale 62: nothing left at layer 8
        {0x0000, 0, 126},  // and brightening above it
        {0x0000, 31, 118}, // bottomScale 62: d = 62 - (15 * 62 / 16 * 62) / 31 = -54
        {0xF800, 24, 2},   // bits 11..15 set: bottomScale 0
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.firstPixelScaleBits) + " layer " + std::to_string(row.layer));
        pixels[0] = static_cast<uint16_t>(row.firstPixelScaleBits | 0x1F);
        memset(map.cells, 64, sizeof(map.cells));
        applyMaskPixels(pixels.data(), 64, map);
        EXPECT_EQ(map.cells[row.layer * 4096 + 1], row.light);
        EXPECT_EQ(map.cells[row.layer * 4096 + 2], 64);
    }
}

// The polygon lies in the plane x = -460 inside the world's corner cell; its occupied
// cells are the 2 x 2 x 2 block at the corner. Of all lines between those cell centres
// only the one from cell (0, 0, 0) to cell (1, 1, 1) crosses it, at (-460, -204, -460):
// layer -204 / 16 + 16 = 4, row 32 - (-460 / 16) = 60, column -460 / 16 + 32 = 4. One
// of its two directions sees the polygon's front.
void cornerScene(bool reversed) {
    Polygon& p = store.polygons[0];
    memset(&p, 0, sizeof(p));
    p.textureIndex = FIRST_BUILTIN_TEXTURE;
    const Vertex corners[4] = {{-460, -214, -476, 0}, {-460, -196, -476, 0},
                               {-460, -196, -452, 0}, {-460, -214, -452, 0}};
    for (int k = 0; k < 4; ++k) p.vertices[k] = corners[reversed ? 3 - k : k];
    store.polygonCount = 1;
    store.lightmapEnabled = true;
}

using LightmapBake = ContentFiles;

TEST_F(LightmapBake, OnePolygonCornerScene) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "corners reversed" : "corners in order");
        cornerScene(reversed);
        clearLightCounters();
        ASSERT_TRUE(countLightCrossings(store));
        int64_t total = 0;
        for (int32_t v : lightCounters) total += v;
        EXPECT_EQ(total, 1);
        EXPECT_EQ(lightCounters[4 * 4096 + 60 * 64 + 4], 1);
    }
    bakeLightmap(1);
    EXPECT_EQ(store.lightmap.cells[4 * 4096 + 60 * 64 + 4], 0);
    EXPECT_EQ(store.lightmap.cells[0], 64);
}

int escPolls;
int marksDrawn;
bool escAfterThree() {
    return ++escPolls >= 3;
}
void countMark(int, int y, int colour) {
    if (y == 510 && colour == 255) ++marksDrawn;
}

bool countOnEveryCore(const ContentStore& s) {
    return countLightCrossings(s);
}

TEST_F(LightmapBake, EscEndsTheCountingWithEveryCounterCleared) {
    cornerScene(false);
    // A second polygon in the first layers makes counts before Esc is seen.
    store.polygons[1] = store.polygons[0];
    for (Vertex& v : store.polygons[1].vertices) v.x += 64;
    store.polygonCount = 2;
    const std::pair<const char*, bool (*)(const ContentStore&)> countings[] = {
        {"fast", countOnEveryCore}, {"plain", countLightCrossingsPlain}};
    for (const auto& [name, count] : countings) {
        SCOPED_TRACE(name);
        escPolls = marksDrawn = 0;
        LightmapHooks saved = lightmapHooks;
        lightmapHooks.escPressed = escAfterThree;
        lightmapHooks.drawMark = countMark;
        clearLightCounters();
        EXPECT_FALSE(count(store));
        lightmapHooks = saved;
        EXPECT_EQ(escPolls, 3);
        EXPECT_EQ(marksDrawn, 4);  // the start mark and one per (layer, row) pair polled
        for (int32_t v : lightCounters) ASSERT_EQ(v, 0);
    }
    normaliseLightCounters(store.lightmap);
    EXPECT_EQ(store.lightmap.cells[4 * 4096 + 60 * 64 + 4], 64);
}

uint32_t nextRandom(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

int randomIn(uint32_t& state, int low, int high) {
    return low + static_cast<int>(nextRandom(state) % static_cast<uint32_t>(high - low + 1));
}

// A few polygons in a corner region of the world, so that few cells are occupied and
// the plain counting stays quick: small and large quads facing either way, slanted and
// degenerate ones, corners outside the world box, and polygons the counting skips.
void randomSpace(uint32_t seed) {
    uint32_t state = seed;
    int count = randomIn(state, 6, 14);
    for (int i = 0; i < count; ++i) {
        Polygon& p = store.polygons[i];
        memset(&p, 0, sizeof(p));
        p.textureIndex = FIRST_BUILTIN_TEXTURE;
        int kind = randomIn(state, 0, 9);
        if (kind == 0) p.ownerObject = 1;
        if (kind == 1) p.textureIndex = FREE_TEXTURE_INDEX;
        int side = kind == 2 ? 300 : randomIn(state, 4, 60);
        int origin[3] = {randomIn(state, -560, -300), randomIn(state, -280, -120), randomIn(state, -560, -300)};
        int facing = randomIn(state, 0, 2);
        for (int k = 0; k < 4; ++k) {
            int v[3] = {origin[0], origin[1], origin[2]};
            v[(facing + 1) % 3] += (k == 1 || k == 2) ? side : 0;
            v[(facing + 2) % 3] += k >= 2 ? side : 0;
            v[facing] += kind == 3 ? k * side / 3 : randomIn(state, -2, 2);
            if (kind == 4 && k == 3) memcpy(v, &p.vertices[2], sizeof(v));
            p.vertices[k] = Vertex{v[0], v[1], v[2], 0};
        }
        if (nextRandom(state) % 2) std::swap(p.vertices[1], p.vertices[3]);
    }
    store.polygonCount = count;
    store.lightmapEnabled = true;
}

std::vector<int32_t> countedBy(bool (*count)(const ContentStore&)) {
    clearLightCounters();
    EXPECT_TRUE(count(store));
    return std::vector<int32_t>(lightCounters, lightCounters + LIGHTMAP_BYTES);
}

bool countOnOneThread(const ContentStore& s) {
    return countLightCrossings(s, 1);
}
bool countOnThreeThreads(const ContentStore& s) {
    return countLightCrossings(s, 3);
}
TEST_F(LightmapBake, FastCountingMatchesThePlainOneOnRandomSpaces) {
    gfx::fillSineTables();
    int64_t crossings = 0;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        randomSpace(seed);
        std::vector<int32_t> plain = countedBy(countLightCrossingsPlain);
        for (int32_t v : plain) crossings += v;
        EXPECT_EQ(countedBy(countOnOneThread), plain);
        EXPECT_EQ(countedBy(countOnThreeThreads), plain);
        EXPECT_EQ(countedBy(countOnEveryCore), plain);
    }
    EXPECT_GT(crossings, 1000);  // the spaces do cross lines
}

TEST_F(LightmapBake, MaskImageFromTheGraphicsFolder) {
    writeFile(at("GRAFIKA/lightmap/DARK.pcx"),
              makePcx(64, 64, [](int x, int y) { return x + y == 0 ? Rgb{0, 255, 255} : Rgb{0, 0, 0}; }));
    writeFile(at("GRAFIKA/lightmap/SMALL.pcx"), makePcx(32, 32, [](int, int) { return Rgb{0, 0, 0}; }));
    struct Row {
        const char* name;
        int light;
    };
    // DARK: first pixel bits 6..10 set (topScale 0) and full blue; elsewhere d = 62.
    const Row rows[] = {{"DARK", 2}, {"SMALL", 64}, {"MISSING", 64}, {"../DARK", 64}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        memset(store.lightmapName, 0, sizeof(store.lightmapName));
        memcpy(store.lightmapName, row.name, strlen(row.name));
        memset(store.lightmap.cells, 64, sizeof(store.lightmap.cells));
        applyLightmapMask();
        EXPECT_EQ(store.lightmap.cells[1], row.light);
        EXPECT_EQ(store.lightmap.cells[0], 64);
    }
}

}  // namespace
}  // namespace content_test
