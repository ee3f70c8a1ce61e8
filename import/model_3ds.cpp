// The 3DS chunk walk: main, editor data, objects with their meshes, vertex and face
// lists and face materials, and materials with their texture maps.
//
// Sections: [Chunks] the checked walk over a chunk's children, [Meshes] objects,
// vertices and faces, [Materials] materials and texture maps, [Parse] the whole file.
#include "import/model_3ds.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "content/byte_reader.h"

namespace importer {

namespace {

// Reads a 3DS image with one generic loop, walkChunks, which bounds each chunk by its parent and
// passes it to the visitor for that level; visitors call walkChunks again for the levels below and
// skip ids they do not handle. Parser carries what outlives a chunk: the tables and the first
// indices that turn file-relative numbers into table indices. Vertices must come before the faces
// that use them, and materials before the face lists that name them. A false from a visitor ends
// the whole parse and leaves the tables partly filled.
constexpr int CHUNK_HEADER_BYTES = 6;
constexpr int32_t DEFAULT_FACE_TEXTURE = 128;
constexpr int VERTEX_RECORD_BYTES = 12;
constexpr int FACE_RECORD_BYTES = 8;
constexpr int32_t MODEL_XY_LIMIT = 512;
constexpr int32_t MODEL_Z_LIMIT = 256;

enum ChunkId : uint16_t {
    CHUNK_MAIN = 0x4D4D,
    CHUNK_VERSION = 0x0002,
    CHUNK_EDITOR = 0x3D3D,
    CHUNK_OBJECT = 0x4000,
    CHUNK_MESH = 0x4100,
    CHUNK_VERTICES = 0x4110,
    CHUNK_FACES = 0x4120,
    CHUNK_FACE_MATERIALS = 0x4130,
    CHUNK_MATERIAL = 0xAFFF,
    CHUNK_MATERIAL_NAME = 0xA000,
    CHUNK_TEXTURE_MAP = 0xA200,
    CHUNK_MAP_FILE = 0xA300,
};

// The state of one parse.
struct Parser {
    ModelTables& tables;
    int32_t divisor;
    MapTextureResolver resolveMap;
    int32_t objectFirstVertex;  // vertex count when the current object began
    int32_t faceListFirst;      // triangle count when the current face list began
};

// A chunk's id and the bytes after its header.
struct Chunk {
    uint16_t id;
    const uint8_t* data;
    int64_t size;
};

using ChunkVisitor = bool (*)(Parser& parser, const Chunk& chunk);

// [Chunks] ------------------------------------------------------------------------------

// Visits the chunks that fill data[0..size); false when one is shorter than its header
// or overruns, or when a visit fails.
bool walkChunks(Parser& parser, const uint8_t* data, int64_t size, ChunkVisitor visit) {
    content::ByteReader reader = content::makeReader(data, size);
    while (!content::atEnd(reader)) {
        uint16_t id = 0;
        uint32_t length = 0;
        int64_t start = reader.position;
        if (!content::readU16(reader, id) || !content::readU32(reader, length)) return false;
        // The length includes the header, so a value below 6 would give a negative chunk size. In
        // 10 bytes of data, a chunk starting at 4 may claim at most 6.
        if (length < CHUNK_HEADER_BYTES || length > size - start) return false;
        Chunk chunk{id, data + start + CHUNK_HEADER_BYTES, int64_t{length} - CHUNK_HEADER_BYTES};
        if (!visit(parser, chunk)) return false;
        // The walk advances by the size in the header, however much the visitor read, because
        // visitors work on readers of their own.
        content::skipBytes(reader, chunk.size);
    }
    return true;
}

// Length of the NUL-terminated text at the start of a chunk's data including its NUL,
// or -1 when the chunk holds no NUL.
int64_t textLength(const Chunk& chunk) {
    // The search stops at the chunk's end. "ABC" with its NUL gives 4, the offset of the first
    // byte after the text.
    const void* nul = memchr(chunk.data, '\0', static_cast<size_t>(chunk.size));
    if (nul == nullptr) return -1;
    return static_cast<const uint8_t*>(nul) - chunk.data + 1;
}

// Copies the chunk's text, cut to capacity characters.
void copyText(const Chunk& chunk, char* out, int capacity) {
    // Only capacity bounds this scan, so the caller must first have found a NUL with textLength;
    // out needs capacity + 1 bytes.
    size_t length = strnlen(reinterpret_cast<const char*>(chunk.data), static_cast<size_t>(capacity));
    memcpy(out, chunk.data, length);
    out[length] = '\0';
}

// [Meshes] ------------------------------------------------------------------------------

float readFloat(content::ByteReader& reader) {
    uint32_t bits = 0;
    // The result is not checked here: parseVertices has already compared the room for all its
    // records with the bytes left.
    content::readU32(reader, bits);
    float value;
    memcpy(&value, &bits, sizeof value);
    return value;
}

bool parseVertices(Parser& parser, const Chunk& chunk) {
    content::ByteReader reader = content::makeReader(chunk.data, chunk.size);
    uint16_t count = 0;
    if (!content::readU16(reader, count)) return false;
    if (content::bytesLeft(reader) < int64_t{count} * VERTEX_RECORD_BYTES) return false;
    ModelTables& tables = parser.tables;
    // Vertices beyond the table's end are dropped without failing the parse; a face read later
    // that names one is refused in parseFaces.
    for (int32_t i = 0; i < count && tables.vertexCount < MAX_MODEL_VERTICES; ++i) {
        ModelVertex& v = tables.vertices[tables.vertexCount++];
        v.x = modelCoordinate(readFloat(reader), parser.divisor, MODEL_XY_LIMIT);
        v.y = modelCoordinate(readFloat(reader), parser.divisor, MODEL_XY_LIMIT);
        v.z = modelCoordinate(readFloat(reader), parser.divisor, MODEL_Z_LIMIT);
    }
    return true;
}

bool parseFaceMaterials(Parser& parser, const Chunk& chunk) {
    int64_t nameBytes = textLength(chunk);
    if (nameBytes < 0) return false;
    content::ByteReader reader = content::makeReader(chunk.data, chunk.size);
    content::skipBytes(reader, nameBytes);
    uint16_t count = 0;
    if (!content::readU16(reader, count)) return false;
    if (content::bytesLeft(reader) < int64_t{count} * 2) return false;
    char name[MATERIAL_NAME_LENGTH + 1];
    copyText(chunk, name, MATERIAL_NAME_LENGTH);
    ModelTables& tables = parser.tables;
    // Stays in force when no counted material has this name; among duplicates the first entry
    // wins.
    int32_t texture = DEFAULT_FACE_TEXTURE;
    for (int32_t m = 0; m < tables.materialCount; ++m) {
        if (strcmp(tables.materials[m].name, name) == 0) {
            texture = tables.materials[m].texture;
            break;
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        uint16_t face = 0;
        content::readU16(reader, face);
        // Face numbers count from the start of the current face list: with 40 triangles stored
        // before it, face 3 is entry 43. Numbers of faces dropped from a full table lie past
        // triangleCount and are passed over.
        int32_t index = parser.faceListFirst + face;
        if (index < tables.triangleCount) tables.triangles[index].texture = texture;
    }
    return true;
}

bool visitFaceListChild(Parser& parser, const Chunk& chunk) {
    return chunk.id != CHUNK_FACE_MATERIALS || parseFaceMaterials(parser, chunk);
}

bool parseFaces(Parser& parser, const Chunk& chunk) {
    content::ByteReader reader = content::makeReader(chunk.data, chunk.size);
    uint16_t count = 0;
    if (!content::readU16(reader, count)) return false;
    int64_t faceBytes = int64_t{count} * FACE_RECORD_BYTES;
    if (content::bytesLeft(reader) < faceBytes) return false;
    ModelTables& tables = parser.tables;
    // Must be set before the children are walked, since parseFaceMaterials adds it to its face
    // numbers.
    parser.faceListFirst = tables.triangleCount;
    for (int32_t i = 0; i < count && tables.triangleCount < MAX_MODEL_TRIANGLES; ++i) {
        ModelTriangle& face = tables.triangles[tables.triangleCount];
        for (int k = 0; k < 3; ++k) {
            uint16_t corner = 0;
            content::readU16(reader, corner);
            // Corners are numbered per object: with 100 vertices stored before this object, corner
            // 5 is vertex 105. The check below keeps every counted triangle inside the vertices
            // read so far.
            face.corners[k] = parser.objectFirstVertex + corner;
            if (face.corners[k] >= tables.vertexCount) return false;
        }
        content::skipBytes(reader, 2);  // edge flags
        face.texture = DEFAULT_FACE_TEXTURE;
        // Raised only after all three corners passed, so a refused face stays outside the counted
        // triangles.
        ++tables.triangleCount;
    }
    // The children follow the 2-byte count and the records: with 2 faces they start at 2 + 16 =
    // 18.
    int64_t childrenAt = 2 + faceBytes;
    return walkChunks(parser, chunk.data + childrenAt, chunk.size - childrenAt,
                      visitFaceListChild);
}

bool visitMeshChild(Parser& parser, const Chunk& chunk) {
    if (chunk.id == CHUNK_VERTICES) return parseVertices(parser, chunk);
    if (chunk.id == CHUNK_FACES) return parseFaces(parser, chunk);
    return true;
}

bool visitObjectChild(Parser& parser, const Chunk& chunk) {
    if (chunk.id != CHUNK_MESH) return true;
    return walkChunks(parser, chunk.data, chunk.size, visitMeshChild);
}

bool parseObject(Parser& parser, const Chunk& chunk) {
    int64_t nameBytes = textLength(chunk);
    if (nameBytes < 0) return false;
    // Taken before the walk, because the object's own vertex list raises vertexCount before its
    // faces are read.
    parser.objectFirstVertex = parser.tables.vertexCount;
    if (!walkChunks(parser, chunk.data + nameBytes, chunk.size - nameBytes, visitObjectChild)) {
        return false;
    }
    // importModelImage advances its group counter by this number, even when a later chunk makes
    // the parse fail.
    ++parser.tables.objectsEnded;
    return true;
}

// [Materials] ---------------------------------------------------------------------------

bool materialTableFull(const Parser& parser) {
    return parser.tables.materialCount >= MAX_MODEL_MATERIALS;
}

ModelMaterial& currentMaterial(Parser& parser) {
    // The entry just past the counted ones is a draft that the name and map chunks fill in. It
    // exists only while the table has room, so callers test materialTableFull first.
    return parser.tables.materials[parser.tables.materialCount];
}

bool parseMaterialName(Parser& parser, const Chunk& chunk) {
    if (textLength(chunk) < 0) return false;
    if (materialTableFull(parser)) return true;
    ModelMaterial& material = currentMaterial(parser);
    copyText(chunk, material.name, MATERIAL_NAME_LENGTH);
    material.texture = DEFAULT_FACE_TEXTURE;
    return true;
}

bool parseMapFile(Parser& parser, const Chunk& chunk) {
    if (textLength(chunk) < 0) return false;
    if (materialTableFull(parser)) return true;
    char textureName[MAP_TEXTURE_NAME_LENGTH + 1];
    char imageName[MAP_IMAGE_NAME_LENGTH + 1];
    mapFileNames(reinterpret_cast<const char*>(chunk.data), textureName, imageName);
    ModelMaterial& material = currentMaterial(parser);
    material.texture = parser.resolveMap(textureName, imageName);
    // An entry counts once it has both a name and a map file. A material without a map stays
    // uncounted, and the next name chunk writes over it.
    if (material.name[0] != '\0') ++parser.tables.materialCount;
    return true;
}

bool visitTextureMapChild(Parser& parser, const Chunk& chunk) {
    return chunk.id != CHUNK_MAP_FILE || parseMapFile(parser, chunk);
}

bool visitMaterialChild(Parser& parser, const Chunk& chunk) {
    if (chunk.id == CHUNK_MATERIAL_NAME) return parseMaterialName(parser, chunk);
    if (chunk.id == CHUNK_TEXTURE_MAP) {
        return walkChunks(parser, chunk.data, chunk.size, visitTextureMapChild);
    }
    return true;
}

// [Parse] -------------------------------------------------------------------------------

bool visitEditorChild(Parser& parser, const Chunk& chunk) {
    if (chunk.id == CHUNK_OBJECT) return parseObject(parser, chunk);
    if (chunk.id == CHUNK_MATERIAL) {
        return walkChunks(parser, chunk.data, chunk.size, visitMaterialChild);
    }
    return true;
}

bool visitMainChild(Parser& parser, const Chunk& chunk) {
    // Only the first byte of the version is compared, and an empty version chunk fails. A file
    // without a version chunk is not refused.
    if (chunk.id == CHUNK_VERSION) return chunk.size >= 1 && chunk.data[0] >= MODEL_MIN_VERSION;
    if (chunk.id == CHUNK_EDITOR) return walkChunks(parser, chunk.data, chunk.size, visitEditorChild);
    return true;
}

bool visitTopLevel(Parser& parser, const Chunk& chunk) {
    // Other top-level chunks are skipped, so a file with no main chunk parses as true with empty
    // tables.
    if (chunk.id != CHUNK_MAIN) return true;
    return walkChunks(parser, chunk.data, chunk.size, visitMainChild);
}

}  // namespace

int32_t modelCoordinate(float value, int32_t divisor, int32_t limit) {
    // Rounding comes before the division: 7.5 with divisor 2 becomes 8, then 4, where dividing
    // first would give 3. NaN is replaced because it would pass both limit tests and has no
    // integer value.
    double rounded = std::isnan(value) ? 0.0 : std::nearbyint(static_cast<double>(value));
    double quotient = std::trunc(rounded / (divisor == 0 ? 1 : divisor));
    // The limits are applied while the value is still a double, so a huge or infinite one does not
    // reach the integer cast. With limit 512, 600 becomes 513 and -600 becomes -512.
    if (quotient < -limit) return -limit;
    if (quotient > limit + 1) return limit + 1;
    return static_cast<int32_t>(quotient);
}

void mapFileNames(const char* fileName, char* textureName, char* imageName) {
    int length = 0;
    // "Wall.tga" stops at the dot and gives "WALL" and "Wall.pcx"; "LongTexture.tga" stops after 8
    // characters and gives "LONGTEXT" and "LongText.pcx".
    while (length < MAP_TEXTURE_NAME_LENGTH && fileName[length] != '\0' && fileName[length] != '.') {
        imageName[length] = fileName[length];
        // The cast matters for characters above 127, since toupper is undefined for negative
        // values other than EOF.
        textureName[length] = static_cast<char>(toupper(static_cast<unsigned char>(fileName[length])));
        ++length;
    }
    textureName[length] = '\0';
    // The 5 bytes include the terminator; after 8 name characters they exactly fill the 13 bytes
    // of imageName.
    memcpy(imageName + length, ".pcx", 5);
}

bool parse3dsModel(const uint8_t* file, int64_t size, int32_t divisor,
                   MapTextureResolver resolveMap, ModelTables& tables) {
    tables.vertexCount = 0;
    tables.triangleCount = 0;
    tables.materialCount = 0;
    tables.objectsEnded = 0;
    // Vertices and triangles need only their counts reset, but a material entry is looked at
    // before it counts: parseMapFile takes an empty name to mean that none has been read.
    memset(tables.materials, 0, sizeof tables.materials);
    Parser parser{tables, divisor == 0 ? 1 : divisor, resolveMap, 0, 0};
    return walkChunks(parser, file, size, visitTopLevel);
}

}  // namespace importer
