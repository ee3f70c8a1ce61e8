// The texture coordinates of a polygon's corners as the textured quad rasteriser maps
// its texture: the region of the texture scale and offsets, the corner the rotation
// starts at, mirrored directions, and world-scale repeats in the tiled mode.
#pragma once

#include "content/content_store.h"

namespace shell {

// A texture coordinate with (0, 0) at the bottom left and (1, 1) at the top right of
// the image, as modelling tools read them.
struct TexturePoint {
    double u;
    double v;
};

void cornerTexturePoints(const content::Polygon& p, const content::Texture& texture, TexturePoint out[4]);

}  // namespace shell
