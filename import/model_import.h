// Importing the triangle meshes of a 3DS model as quads of the current content, placed
// in front of the selected view's camera, with the textures of its materials.
#pragma once
#include <cstdint>

namespace importer {

// Set by the last model import when a texture image was found both in the import
// folder and in the graphics directory (the one already there is used).
extern bool textureFileExisted;

// Imports OBJEKTY/import/name.3ds. divisor scales the file's units down (0 counts as 1,
// a negative divisor also turns the signs). True also when the file has no faces or the
// polygon table filled up; false when the file cannot be read or is malformed, in which
// case no polygon has been made.
bool import3dsModel(const char* name, int32_t divisor);

// The same import from a 3DS image in memory.
bool import3dsModelImage(const uint8_t* file, int64_t size, int32_t divisor);

}  // namespace importer
