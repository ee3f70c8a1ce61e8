// The routines that draw one visible quad or one visible sprite into a 3D view. The
// wireframe, flat and outline routines and the sprite frame draw with the platform's
// line and fill primitives; the textured quads and the sprites are written pixel by
// pixel into the view image block (render_lists.h), within its 318 x 318 pixels only.
#pragma once
#include <cstdint>

#include "view/render_lists.h"

namespace view {

enum class QuadProjection { Orthographic, OrthographicZoomed, Perspective };

// How a textured quad treats texel 0 and the depth buffer.
struct TexturedVariant {
    bool transparent;     // texel 0 is not drawn
    bool depthBuffered;   // pixels are depth-tested against and stored in depthBuffer
};

// Each quad routine takes the polygon index, the view's top-left window point, its
// width and height (used for centring) and the visible entry.
void drawQuadWire(int32_t polygon, int32_t x1, int32_t y1, int32_t w, int32_t h,
                  const VisibleQuad& quad, QuadProjection projection);
void drawQuadFlat(int32_t polygon, int32_t x1, int32_t y1, int32_t w, int32_t h,
                  const VisibleQuad& quad);
void drawQuadTextured(int32_t polygon, int32_t x1, int32_t y1, int32_t w, int32_t h,
                      const VisibleQuad& quad, TexturedVariant variant);
// The selection outline with its corner circles; drawn also for non-drawable and
// back-facing polygons.
void drawQuadOutline(int32_t polygon, int32_t x1, int32_t y1, int32_t w, int32_t h,
                     const VisibleQuad& quad, QuadProjection projection);

// Set by drawSprite when it processed pixels; cleared on each call.
extern bool spriteDrawn;

// Blits a texture rectangle at a camera-space position into the view image. A source
// value of -1 takes a default (see the sprite list). False for an invalid texture or
// scale or an inverted view rectangle.
bool drawSprite(int32_t texture, int32_t scale, int32_t sourceX, int32_t sourceY,
                int32_t sourceWidth, int32_t sourceHeight, const Vector4& position,
                int32_t perspective, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Outlines a sprite's rectangle on the window in the current colour and style.
bool drawSpriteFrame(int32_t scale, int32_t width, int32_t height, const Vector4& position,
                     int32_t perspective, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Whether a texture index names a texture with pixels: 0..textureCount - 1 or 128..131.
bool isValidTexture(int32_t texture);

}  // namespace view
