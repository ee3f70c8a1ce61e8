// Turns an image into a Doom picture ("patch") lump: columns of posts of non-zero pixels.
#pragma once

#include "texwad/bmp_reader.h"

#include <cstdint>

namespace texwad {

// Bytes a patch of the image's width and height can need at most, whatever its pixels.
int64_t patchBound(const BmpImage& image);

// Exact number of bytes encodePatch writes for image.
int64_t patchSize(const BmpImage& image);

// Writes the patch lump of image to out, which must hold patchSize(image) bytes (or
// patchBound(image), when the size is not worked out first); returns the size.
int64_t encodePatch(const BmpImage& image, uint8_t* out);

} // namespace texwad
