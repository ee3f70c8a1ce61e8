// Lightmap baking for space files: counting where the lines between occupied 64-unit
// cells cross world polygons, normalising the counts to light levels, darkening them
// with an optional mask image, and the run-length compression stored in the file.
#pragma once
#include <cstdint>

#include "content/content_store.h"

namespace content {

constexpr int OCCUPANCY_LAYERS = 8;
constexpr int OCCUPANCY_ROWS = 16;
constexpr int OCCUPANCY_COLUMNS = 16;
constexpr int LIGHT_UNLIT = 64;  // a voxel no line crosses
// Worst case of the compressed form: length word, one control byte per 128 data
// bytes, the data, and up to 3 padding bytes.
constexpr int LIGHTMAP_COMPRESSED_CAPACITY = 4 + LIGHTMAP_BYTES + LIGHTMAP_BYTES / 128 + 3;

// Progress and cancelling hooks, set by the shell; the defaults draw nothing and never
// report Esc. Marks are drawn in window coordinates.
struct LightmapHooks {
    void (*drawMark)(int x, int y, int colour);
    void (*clearRow)(int fromX, int toX, int y, int colour);
    bool (*escPressed)();  // polls the keyboard: true when Esc was pressed
};
extern LightmapHooks lightmapHooks;

// Counters of the working area, [layer][row][column] like the lightmap bytes.
extern int32_t lightCounters[LIGHTMAP_BYTES];

void clearLightCounters();
// Counts the line crossings into lightCounters (only with lightmapEnabled and world
// polygons), then normalises them into s.lightmap.
void bakeLightmap(int32_t worldPolygonCount, ContentStore& s = store);
// The counting step alone, adding to lightCounters. Returns false when Esc ended it (all
// counters are 0 then). It runs on threads (0: one per core); the counts do not depend
// on their number. The hooks are called on the calling thread only.
bool countLightCrossings(const ContentStore& s, int threads = 0);
// The same counting done the plain way, every cell pair against every world polygon on
// the calling thread: far slower, and the measure the counting above is checked against.
bool countLightCrossingsPlain(const ContentStore& s);
// Light bytes from the counters: 64 where nothing crossed, darker the more lines did.
void normaliseLightCounters(Lightmap& out);
// Darkens the lightmap with GRAFIKA/lightmap/<lightmapName>.pcx when that is a 64 x 64
// image; a missing or other image changes nothing.
void applyLightmapMask(ContentStore& s = store);
// The mask arithmetic on an image already loaded (64 x 64 pixels, 5-6-5).
void applyMaskPixels(const uint16_t* pixels, int rowPixels, Lightmap& lightmap);
// Encodes size bytes into out (capacity bytes); returns the encoded length L, or -1
// when out is too small.
int32_t compressLightmap(const uint8_t* data, int32_t size, uint8_t* out, int32_t capacity);

}  // namespace content
