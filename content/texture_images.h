// Texture images: loading a PCX file from the graphics directory into a texture slot
// (3-3-2 texels, name, animation frame flag, thumbnail) and releasing every texture.
#pragma once

#include "content/content_store.h"

namespace content {

constexpr int NO_SLOT = -1;
constexpr const char* ANIMATION_FOLDER_PREFIX = "ANIM\\";  // numbered animation frames

// Loads name (relative to the graphics directory, ".pcx" appended when missing) into
// the given texture slot, or with NO_SLOT into the first slot of 0..127 without image.
// Returns the slot, or -1 when no slot is free, the file is missing or unusable, its
// image is not a square of side 8..256 (a power of two), or another slot already holds
// a texture of the same name. On failure the slot is left as it was.
int loadTextureImage(const char* name, int slot = NO_SLOT, ContentStore& s = store);

// Releases the pixels of every loaded texture below textureCount, points every live
// polygon at built-in texture 128 with offsets 0 and sets textureCount to 0.
void releaseAllTextures(ContentStore& s = store);

// True for a side of 8, 16, 32, 64, 128 or 256 texels.
bool isTextureSide(int side);

}  // namespace content
