// Turning a texture name read from an imported file into a texture index: names that
// could reach outside their folder are refused, the content's textures are searched by
// name, and a missing texture is loaded from the graphics directory.
#pragma once
#include <cstdint>

namespace importer {

constexpr int32_t MISSING_TEXTURE = 128;  // built-in texture used for a missing image

// False for an empty name and for one holding a path separator, a drive colon or "..":
// such a name from outside input is never used to open or copy a file.
bool isSafeImageName(const char* name);

// The first texture 0..textureCount-1 with an image and this (upper-case) name, or -1.
int32_t findTextureNamed(const char* name);

// Starts the texture lookups of one import: names found missing before are tried again.
void startTextureLookups();

// The texture for a name: an existing texture of that name, else the image loaded from
// the graphics directory, else MISSING_TEXTURE (also for an unsafe name). Within one
// import a name whose image could not be loaded is not looked for again.
int32_t textureForName(const char* name);

}  // namespace importer
