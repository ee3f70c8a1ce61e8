// Lightmap baking: the hooks and counters, normalisation, the mask step and the
// run-length compression of the MAPA chunk. The counting itself lives in the
// light_counting files.
//
// Sections: hooks and state | baking | normalisation | mask | compression
#include "content/lightmap.h"

#include <cstdio>
#include <cstring>

#include "content/name_checks.h"
#include "content/pcx.h"
#include "gfxutil/gfxutil.h"
#include "config/directories.h"

namespace content {

// --- hooks and state ---------------------------------------------------------------------

namespace {

void drawNoMark(int, int, int) {}
void clearNoRow(int, int, int, int) {}
bool noEsc() {
    return false;
}

// This is 64 * 65536, so dividing it by the highest counter and later by NORMALISE_SHIFT_DIVISOR
// maps the counters onto light levels 0..64.
constexpr int32_t NORMALISE_SCALE = 4194304;
constexpr int32_t NORMALISE_SHIFT_DIVISOR = 65536;
constexpr int32_t MIN_SCALE = 4;
constexpr int32_t DIM_OFFSET = 32;

constexpr int MASK_SIDE = 64;
constexpr int MASK_MIDDLE_LAYER = 16;
constexpr int MASK_LAYER_DIVISOR = 16;

constexpr int LITERAL_MAX = 128;
constexpr int REPEAT_MIN = 3;
constexpr int REPEAT_MAX = 130;
constexpr int REPEAT_MARK = 128;

}  // namespace

// The table starts with callable functions, so the hooks can be called before the shell has
// installed its own.
LightmapHooks lightmapHooks = {drawNoMark, clearNoRow, noEsc};
int32_t lightCounters[LIGHTMAP_BYTES];

void clearLightCounters() {
    memset(lightCounters, 0, sizeof(lightCounters));
}

// --- baking ------------------------------------------------------------------------------

void bakeLightmap(int32_t worldPolygonCount, ContentStore& s) {
    // Neither this function nor the skipped branch clears the counters: without counting they are
    // normalised as they stand. The result of the count is ignored because an Esc leaves all
    // counters at 0, which bakes an unlit map.
    if (s.lightmapEnabled && worldPolygonCount > 0) countLightCrossings(s);
    normaliseLightCounters(s.lightmap);
}

// --- normalisation -----------------------------------------------------------------------

void normaliseLightCounters(Lightmap& out) {
    int32_t highest = 0;
    for (int32_t v : lightCounters) highest = v > highest ? v : highest;
    // Besides giving the unlit map, this return keeps the division below from dividing by zero.
    if (highest == 0) {
        memset(out.cells, LIGHT_UNLIT, sizeof(out.cells));
        return;
    }
    int32_t scale = NORMALISE_SCALE / highest;
    int32_t offset = 0;
    // This applies once highest exceeds 1048576. Halving the scale and adding 32 keeps the result
    // within 32..64: highest = 2097152 gives scale 2, halved to 1, and a zero counter becomes 32 +
    // 32 = 64.
    if (scale < MIN_SCALE) {
        scale /= 2;
        offset = DIM_OFFSET;
    }
    for (int i = 0; i < LIGHTMAP_BYTES; ++i) {
        // With highest = 4 the scale is 1048576, so counters 0, 1 and 4 give 64, 48 and 0. Both
        // divisions truncate, so with highest = 3 a zero counter gives 63. The result never
        // exceeds 64 and fits the byte.
        int64_t light = static_cast<int64_t>(highest - lightCounters[i]) * scale /
                            NORMALISE_SHIFT_DIVISOR + offset;
        out.cells[i] = static_cast<uint8_t>(light);
    }
}

// --- mask --------------------------------------------------------------------------------

namespace {

constexpr uint16_t BLUE_BITS = 0x1F;
constexpr int TOP_SCALE_SHIFT = 6;
constexpr int BOTTOM_SCALE_SHIFT = 11;
constexpr int MASK_FULL = 31;
constexpr int MASK_SCALE_BASE = 62;

}  // namespace

// The blue bits of each pixel say how much to darken its column of cells, while the red and green
// of the very first pixel set how that effect changes towards the first and last layers. rowPixels
// is the stride of the image, which may exceed the 64 pixels used.
void applyMaskPixels(const uint16_t* pixels, int rowPixels, Lightmap& lightmap) {
    uint16_t first = pixels[0];
    // The shift by 6 takes the upper five of the six green bits, so both scales run from 0
    // (channel full, same darkening in each layer) to 62 (channel empty).
    int topScale = MASK_SCALE_BASE - 2 * ((first >> TOP_SCALE_SHIFT) & BLUE_BITS);
    int bottomScale = MASK_SCALE_BASE - 2 * ((first >> BOTTOM_SCALE_SHIFT) & BLUE_BITS);
    for (int layer = 0; layer < LIGHTMAP_LAYERS; ++layer) {
        for (int r = 0; r < MASK_SIDE; ++r) {
            for (int c = 0; c < MASK_SIDE; ++c) {
                // Full blue (31) gives 0 and leaves the cell alone; no blue gives 62.
                int d = 2 * (MASK_FULL - (pixels[r * rowPixels + c] & BLUE_BITS));
                if (layer < MASK_MIDDLE_LAYER) {
                    // The change grows with the distance from layer 16, which keeps d as it is.
                    // For layer 8, topScale 30 and d = 62: 8 * 30 / 16 = 15, 15 * 62 / 31 = 30, so
                    // d becomes 32. The order of the integer divisions affects the rounding.
                    d -= ((MASK_MIDDLE_LAYER - layer) * topScale / MASK_LAYER_DIVISOR * d) / MASK_FULL;
                } else if (layer > MASK_MIDDLE_LAYER) {
                    d -= ((layer - MASK_MIDDLE_LAYER) * bottomScale / MASK_LAYER_DIVISOR * d) / MASK_FULL;
                }
                uint8_t& cell = lightmap.cells[(layer * LIGHTMAP_ROWS + r) * LIGHTMAP_COLUMNS + c];
                // The difference is taken as an int and limited at 0, since a negative value would
                // wrap to a bright byte.
                int light = cell - d;
                cell = static_cast<uint8_t>(light < 0 ? 0 : light);
            }
        }
    }
}

void applyLightmapMask(ContentStore& s) {
    char name[LIGHTMAP_NAME_BYTES + 1];
    // The stored name is copied and terminated here, so a name filling all its bytes still ends.
    memcpy(name, s.lightmapName, LIGHTMAP_NAME_BYTES);
    name[LIGHTMAP_NAME_BYTES] = '\0';
    if (!isPlainFileName(name)) return;
    char fileName[LIGHTMAP_NAME_BYTES + 32];
    snprintf(fileName, sizeof fileName, "lightmap\\%s.pcx", name);
    char path[config::WORK_PATH_CAPACITY];
    gfx::ImageBuffer image{};
    // The width stated in the file is tested rather than the buffer's, which is rounded up to
    // even: a 63-pixel image would otherwise pass as 64.
    int32_t width = 0;
    if (!config::workPath(config::graphicsDir, fileName, path) || loadPcx(path, image, &width) < 0)
        return;
    if (width == MASK_SIDE && image.height == MASK_SIDE)
        applyMaskPixels(image.pixels, image.width, s.lightmap);
    gfx::releaseImageBuffer(image);
}

// --- compression -------------------------------------------------------------------------

namespace {

// The size test comes first, so the last two bytes of the data never start a run and nothing is
// read past the end.
bool threeEqual(const uint8_t* data, int32_t size, int32_t i) {
    return i + 2 < size && data[i] == data[i + 1] && data[i] == data[i + 2];
}

}  // namespace

// Repeats and literal stretches are written in turn: 7 7 7 7 1 2 becomes 129 7, then 1 1 2. On -1,
// out may already hold the packets that did fit.
int32_t compressLightmap(const uint8_t* data, int32_t size, uint8_t* out, int32_t capacity) {
    int32_t length = 0;
    int32_t i = 0;
    while (i < size) {
        if (threeEqual(data, size, i)) {
            int32_t run = REPEAT_MIN;
            while (run < REPEAT_MAX && i + run < size && data[i + run] == data[i]) ++run;
            if (length + 2 > capacity) return -1;
            out[length++] = static_cast<uint8_t>(REPEAT_MARK + run - REPEAT_MIN);
            out[length++] = data[i];
            i += run;
            continue;
        }
        // No run starts at i here, so one literal byte is certain and the loop always advances.
        // Pairs of equal bytes stay in the literal, as only three or more start a repeat.
        int32_t count = 1;
        while (count < LITERAL_MAX && i + count < size && !threeEqual(data, size, i + count)) ++count;
        if (length + 1 + count > capacity) return -1;
        out[length++] = static_cast<uint8_t>(count - 1);
        memcpy(out + length, data + i, static_cast<size_t>(count));
        length += count;
        i += count;
    }
    return length;
}

}  // namespace content
