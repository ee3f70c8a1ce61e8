// The four built-in textures in slots 128..131: plain colour blocks with a marked
// thumbnail, used for polygons that have no texture of their own.
#pragma once

#include "content/content_store.h"

namespace shell {

// Fills slots FIRST_BUILTIN_TEXTURE.. with name, size, a fresh pixel block of their
// colour and their thumbnail. The slots must be free (no pixel block held).
void createBuiltinTextures(content::ContentStore& s = content::store);

}  // namespace shell
