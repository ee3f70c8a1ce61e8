// Reading the triangle meshes and materials of a 3DS file held in memory into the work
// tables of one model import. Every chunk must lie inside its parent; vertices are
// rounded, divided and limited as the model import places them.
#pragma once
#include <cstdint>

namespace importer {

constexpr int64_t MODEL_BUFFER_BYTES = 2097152;  // largest 3DS file read
constexpr int MAX_MODEL_VERTICES = 12288;
constexpr int MAX_MODEL_TRIANGLES = 4096;
constexpr int MAX_MODEL_MATERIALS = 128;
constexpr int MATERIAL_NAME_LENGTH = 27;
constexpr int MAP_TEXTURE_NAME_LENGTH = 8;
constexpr int MAP_IMAGE_NAME_LENGTH = MAP_TEXTURE_NAME_LENGTH + 4;  // name + ".pcx"
constexpr int32_t MODEL_MIN_VERSION = 3;

// A vertex as the file gives it (x, y across, z up), in whole units.
struct ModelVertex {
    int32_t x;
    int32_t y;
    int32_t z;
};

struct ModelTriangle {
    int32_t corners[3];  // indices into the vertex table
    int32_t texture;
};

struct ModelMaterial {
    char name[MATERIAL_NAME_LENGTH + 1];
    int32_t texture;
};

// Finds the texture of a material's map: textureName is the upper-case texture name,
// imageName the image file name in the file's own letter case. Returns a texture index.
using MapTextureResolver = int32_t (*)(const char* textureName, const char* imageName);

struct ModelTables {
    ModelVertex vertices[MAX_MODEL_VERTICES];
    int32_t vertexCount;
    ModelTriangle triangles[MAX_MODEL_TRIANGLES];
    int32_t triangleCount;
    ModelMaterial materials[MAX_MODEL_MATERIALS];
    int32_t materialCount;  // materials whose map file name has been read; once all
                            // entries count, further materials are ignored
    int32_t objectsEnded;   // object chunks read to their end
};

// Parses a whole 3DS image into tables (which it clears first). A divisor of 0 counts
// as 1. False when a chunk overruns the file or its parent or is shorter than its
// header, the version is below 3, a list does not fit its chunk, or a face names a
// vertex not read yet.
bool parse3dsModel(const uint8_t* file, int64_t size, int32_t divisor,
                   MapTextureResolver resolveMap, ModelTables& tables);

// The texture name and the image file name of a map file name: its first 8 characters
// cut at the first ".", upper-cased for the texture, + ".pcx" for the image.
void mapFileNames(const char* fileName, char* textureName, char* imageName);

// A file coordinate in whole units: rounded (halves to even), divided (truncating) and
// limited to -limit..limit + 1.
int32_t modelCoordinate(float value, int32_t divisor, int32_t limit);

}  // namespace importer
