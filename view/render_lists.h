// The per-frame scratch of the renderer: the visible quad and sprite lists, the depth
// buffer, the image block the textured quads and sprites are written into, and the
// depth sorts. Rebuilt every frame; shared by both views; not reentrant.
#pragma once
#include <cstdint>

#include "config/buffers.h"
#include "config/palette.h"
#include "view/geometry.h"

namespace view {

constexpr int MAX_VISIBLE_QUADS = 4096;
constexpr int MAX_VISIBLE_SPRITES = 1088;  // 64 sprites + 4 x 256 particles
constexpr int FRAME_SIZE = 318;            // pixels of a view in each direction
constexpr int FRAME_LAST = FRAME_SIZE - 1;
constexpr int DEPTH_STRIDE = 384;
constexpr int DEPTH_ENTRIES = 122430;
constexpr int32_t DEPTH_FAR = 2147483647;
constexpr int32_t KEY_POLYGON_MASK = 0xFFFF;

struct VisibleQuad {
    Vector4 vertices[4];  // camera space
    int32_t key;          // transparent byte in bits 24..31, polygon index in bits 0..15
    int32_t depth;        // average camera z of the four corners
};

struct VisibleSprite {
    int32_t texture;
    int32_t scale;
    int32_t sourceX, sourceY, sourceWidth, sourceHeight;
    int32_t perspective;
    Vector4 position;  // camera space
    int32_t selection;  // 0 none, 1 selected sprite, 2 selected system, 3 selected particle
};

extern VisibleQuad visibleQuads[MAX_VISIBLE_QUADS];
extern int32_t visibleQuadCount;
extern VisibleSprite visibleSprites[MAX_VISIBLE_SPRITES];
extern int32_t visibleSpriteCount;
extern int32_t depthBuffer[DEPTH_ENTRIES];

// Clears the depth buffer to DEPTH_FAR.
void clearDepthBuffer();

// Average of the four corner depths of a quad.
int32_t averageDepth(const VisibleQuad& quad);

// Farthest first, equal depths in list order. Counts outside 2..capacity do nothing;
// the quad sort first sets every entry's average depth.
void sortVisibleSprites(int32_t count);
void sortVisibleQuads(int32_t count);

// The 24-bit view image block and its rows (row 0 at the top) when it is allocated.
bool frameBufferReady();
inline uint8_t* frameRow(int y) {
    return config::viewRowTable[y];
}
// Stores colour index c at pixel (x, y) of the view image; (x, y) must lie in the frame.
inline void plotFramePixel(int x, int y, int c) {
    uint32_t rgb = config::paletteRgb[c & 0xFF];
    uint8_t* p = config::viewRowTable[y] + 3 * x;
    p[0] = static_cast<uint8_t>(rgb);
    p[1] = static_cast<uint8_t>(rgb >> 8);
    p[2] = static_cast<uint8_t>(rgb >> 16);
}

}  // namespace view
