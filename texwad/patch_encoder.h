// Turns an image into a Doom picture ("patch") lump: columns of posts of non-zero pixels.
#pragma once

#include "texwad/bmp_reader.h"

#include <cstdint>

namespace texwad {

// Exact number of bytes encodePatch writes for image.
int64_t patchSize(const BmpImage& image);

// Writes the patch lump of image to out, which must hold patchSize(image) bytes; returns
// the size.
int64_t encodePatch(const BmpImage& image, uint8_t* out);

} // namespace texwad
