// Writing an image of palette indices as an 8-bit palette PNG with the editor's colours.
#pragma once
#include <cstdint>

namespace shell {

// Writes width x height indices (rows of rowBytes bytes) with the 256 colours of
// config::paletteRgb through writeOutputFile; false when it could not be written.
bool writePalettePng(const char* path, const uint8_t* pixels, int width, int height, int rowBytes);

}  // namespace shell
