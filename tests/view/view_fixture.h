// Shared set-up of the view tests: the tables the renderer reads, the headless canvas,
// new content, a fresh session, and small builders for textures, polygons and sprites.
#pragma once
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "content/content_store.h"
#include "gfxutil/gfxutil.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/window.h"
#include "config/buffers.h"
#include "config/palette.h"
#include "config/settings.h"
#include "view/camera_transform.h"
#include "view/render_lists.h"
#include "session/view_session.h"

namespace viewtest {

// Gives back every texture block the tests made and the view buffers at the end.
inline void releaseTestTextures() {
    for (content::Texture& t : content::store.textures) {
        if (t.pixels) gfx::countedRelease(t.pixels);
        t.hasImage = 0;
    }
}

class ViewEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        releaseTestTextures();
        config::releaseBuffers();
        platform::closeWindow();
    }
};
inline ::testing::Environment* const viewEnvironment =
    ::testing::AddGlobalTestEnvironment(new ViewEnvironment);

inline void setUpViewWorld() {
    static bool once = false;
    if (!once) {
        gfx::fillSineTables();
        config::fillPaletteRgb();
        config::fillShadeTable();
        config::allocateViewBuffers();
        platform::openWindow("view test", platform::Backend::Headless);
        once = true;
    }
    platform::resetInput();
    platform::setViewport(0, 0, platform::CANVAS_WIDTH - 1, platform::CANVAS_HEIGHT - 1, false);
    platform::setBackgroundColour(0);
    platform::clearViewport();
    releaseTestTextures();
    content::newContent(false, "OBJ");
    view::resetSession();
    view::setCamera(0, 0, 0, 0, 0, 0);
    config::lineOversampling = 1;
    std::memset(config::frameBuffer, 0, config::FRAME_BUFFER_BYTES);
}

// A loadable texture of size x size texels whose texel (u, v) is texel(u, v).
template <class Texel>
void makeTexture(int slot, int size, Texel texel) {
    content::Texture& t = content::store.textures[slot];
    gfx::countedAllocate(t.pixels, size * size);
    t.hasImage = 1;
    t.width = size;
    t.height = size;
    for (int v = 0; v < size; ++v) {
        for (int u = 0; u < size; ++u) t.pixels[v * size + u] = static_cast<uint8_t>(texel(u, v));
    }
    if (slot < content::LOADABLE_TEXTURES && slot >= content::store.textureCount) {
        content::store.textureCount = slot + 1;
    }
}

inline void makeFlatTexture(int slot, int size, int colour) {
    makeTexture(slot, size, [colour](int, int) { return colour; });
}

// A drawable polygon facing a camera at the origin with no turn: a square of half-size
// half around (cx, cy) at depth z, corners clockwise on the screen from the top left.
inline content::Polygon& makeFacingQuad(int index, int texture, int32_t cx, int32_t cy,
                                        int32_t z, int32_t half) {
    content::Polygon& p = content::store.polygons[index];
    std::memset(&p, 0, sizeof p);
    p.vertices[0] = {cx - half, cy - half, z, 0};
    p.vertices[1] = {cx + half, cy - half, z, 0};
    p.vertices[2] = {cx + half, cy + half, z, 0};
    p.vertices[3] = {cx - half, cy + half, z, 0};
    p.textureIndex = texture;
    p.textureScale = 6;
    p.shading = 64;
    p.drawFlags = 0x80;
    p.colours = 255 | (40 << 16);
    p.fillStyle = 1;
    p.ownerObject = 1;
    if (index >= content::store.polygonCount) content::store.polygonCount = index + 1;
    return p;
}

inline view::VisibleQuad cameraQuad(const content::Polygon& p, int index) {
    view::VisibleQuad q{};
    for (int k = 0; k < 4; ++k) {
        q.vertices[k] = view::worldToCamera(p.vertices[k].x, p.vertices[k].y, p.vertices[k].z);
    }
    q.key = static_cast<int32_t>((static_cast<uint32_t>(p.shading) & 0xFF000000u) | index);
    q.depth = view::averageDepth(q);
    return q;
}

// The 24-bit colour at a pixel of the view image.
inline uint32_t framePixel(int x, int y) {
    const uint8_t* p = config::viewRowTable[y] + 3 * x;
    return p[0] | (p[1] << 8) | (p[2] << 16);
}

inline uint32_t rgbOf(int colour) {
    return config::paletteRgb[colour];
}

inline int canvasPixel(int x, int y) {
    return platform::canvasPixels()[y * platform::CANVAS_WIDTH + x];
}

}  // namespace viewtest
