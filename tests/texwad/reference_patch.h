// The straightforward patch encoder, pixel by pixel down each column: the reference
// that the tool's encoder must match byte for byte.
#pragma once

#include "texwad/bmp_reader.h"

#include <cstdint>
#include <vector>

namespace texwad_test {

std::vector<uint8_t> referencePatch(const texwad::BmpImage& image);

} // namespace texwad_test
