// The model import: reading the file, finding material textures (copying their images
// from the import folder), then pairing triangles into quads placed before the camera.
//
// Sections: [Textures] material images and textures, [Quads] triangles into quads,
// [Import] the stages of one import.
#include "import/model_import.h"

#include <memory>
#include <new>

#include "content/compaction.h"
#include "content/content_store.h"
#include "content/slots.h"
#include "content/texture_images.h"
#include "import/import_paths.h"
#include "import/model_3ds.h"
#include "import/texture_lookup.h"
#include "platform/files.h"
#include "config/directories.h"
#include "view/camera_points.h"
#include "view/geometry.h"
#include "session/view_session.h"

namespace importer {

bool textureFileExisted = false;

namespace {

constexpr const char* MODEL_EXTENSION = ".3ds";
constexpr int32_t IMPORT_GROUP_COUNT = 128;
constexpr int32_t PLACEMENT_DISTANCE = 128;
constexpr int32_t MODEL_FILL_STYLE = 7;
constexpr int32_t MODEL_DRAW_FLAGS = 128;
constexpr int32_t LINE_COLOUR_BASE = 254;
constexpr int32_t GROUP_BASE = 255;
constexpr int32_t NOT_TILED = 1;
constexpr int32_t KEEP_TEXTURE = -1;

// [Textures] ----------------------------------------------------------------------------

// Copies the image into the graphics directory unless it is already there, then finds
// or loads the texture.
int32_t resolveModelTexture(const char* textureName, const char* imageName) {
    if (!isSafeImageName(textureName) || !isSafeImageName(imageName)) return MISSING_TEXTURE;
    char source[config::WORK_PATH_CAPACITY];
    char target[config::WORK_PATH_CAPACITY];
    if (!importFilePath(config::graphicsDir, IMPORT_FOLDER, imageName, "", source) ||
        !importFilePath(config::graphicsDir, "", imageName, "", target)) {
        return MISSING_TEXTURE;
    }
    if (platform::fileExists(source)) {
        if (!platform::fileExists(target)) {
            platform::copyFile(source, target);
        } else {
            textureFileExisted = true;
        }
    }
    int32_t found = findTextureNamed(textureName);
    if (found >= 0) return found;
    if (!platform::fileExists(target)) return MISSING_TEXTURE;
    int32_t loaded = content::loadTextureImage(textureName);
    return loaded >= 0 ? loaded : MISSING_TEXTURE;
}

// [Quads] -------------------------------------------------------------------------------

using view::Vector4;

bool samePosition(const Vector4& a, const Vector4& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The corners of a face in editor space: the file's z is the editor's height (y).
void faceCorners(const ModelTables& tables, int32_t face, Vector4* out) {
    for (int k = 0; k < 3; ++k) {
        const ModelVertex& v = tables.vertices[tables.triangles[face].corners[k]];
        out[k] = Vector4{v.x, v.z, v.y, 0};
    }
}

// The only corner of a that b lacks, or -1 when there is not exactly one.
int loneCorner(const Vector4* a, const Vector4* b) {
    int lone = -1;
    for (int i = 0; i < 3; ++i) {
        bool shared = samePosition(a[i], b[0]) || samePosition(a[i], b[1]) ||
                      samePosition(a[i], b[2]);
        if (shared) continue;
        if (lone >= 0) return -1;
        lone = i;
    }
    return lone;
}

// The quad of face at and, when it shares an edge with the next face, of that one too.
// Returns the number of faces used.
int32_t nextQuad(const ModelTables& tables, int32_t at, Vector4* quad) {
    Vector4 a[3];
    faceCorners(tables, at, a);
    if (at + 1 < tables.triangleCount) {
        Vector4 b[3];
        faceCorners(tables, at + 1, b);
        int e = loneCorner(a, b);
        int f = loneCorner(b, a);
        if (e >= 0 && f >= 0) {
            quad[0] = a[e];
            quad[1] = a[(e + 1) % 3];
            quad[2] = b[f];
            quad[3] = a[(e + 2) % 3];
            return 2;
        }
    }
    quad[0] = a[0];
    quad[1] = a[1];
    quad[2] = a[2];
    quad[3] = Vector4{(a[0].x + a[2].x) / 2, (a[0].y + a[2].y) / 2, (a[0].z + a[2].z) / 2, 0};
    return 1;
}

// The offset of the model: PLACEMENT_DISTANCE ahead of the selected view's camera.
Vector4 placementOffset() { return view::pointInFrontOfCamera(view::selectedViewCamera(), PLACEMENT_DISTANCE); }

// A free record made clean, so that fields the set-ups leave alone start from zero.
void clearFreePolygon(int32_t slot) {
    content::store.polygons[slot] = content::Polygon{};
    content::store.polygons[slot].textureIndex = content::FREE_TEXTURE_INDEX;
}

// Texture kept; texture scale, shading level, rotation and both offsets 0; not tiled.
void giveModelAttributes(int32_t slot, int32_t group) {
    view::setPolygonAttributes(slot, KEEP_TEXTURE, LINE_COLOUR_BASE - group, group + 1,
                               MODEL_FILL_STYLE, 0, 0, 0, 0, 0, NOT_TILED, MODEL_DRAW_FLAGS,
                               view::session.currentObject, GROUP_BASE - group);
}

// Turns the faces into quads while polygon records are free.
void placeModelQuads(const ModelTables& tables) {
    Vector4 offset = placementOffset();
    int32_t group = view::session.importGroupCounter;
    int32_t face = 0;
    int32_t slot;
    while (face < tables.triangleCount && (slot = content::findFreePolygon()) >= 0) {
        Vector4 quad[4];
        int32_t texture = tables.triangles[face].texture;
        face += nextQuad(tables, face, quad);
        for (Vector4& corner : quad) {
            corner = Vector4{corner.x + offset.x, corner.y + offset.y, corner.z + offset.z, 0};
        }
        clearFreePolygon(slot);
        if (!view::setPolygonCorners(slot, texture, quad[0], quad[1], quad[2], quad[3])) continue;
        giveModelAttributes(slot, group);
    }
}

}  // namespace

// [Import] ------------------------------------------------------------------------------

namespace {

bool importModelImage(const uint8_t* file, int64_t size, int32_t divisor) {
    textureFileExisted = false;
    int32_t& counter = view::session.importGroupCounter;
    counter &= IMPORT_GROUP_COUNT - 1;
    std::unique_ptr<ModelTables> tables(new (std::nothrow) ModelTables);
    if (!tables || size < 6 || size > MODEL_BUFFER_BYTES) return false;
    bool parsed = parse3dsModel(file, size, divisor, resolveModelTexture, *tables);
    counter = (counter + tables->objectsEnded) % IMPORT_GROUP_COUNT;
    if (!parsed) return false;
    if (tables->triangleCount == 0) return true;
    placeModelQuads(*tables);
    for (bool& dirty : view::session.viewDirty) dirty = true;
    content::weldVertices();
    return true;
}

}  // namespace

// One lookup batch reads each folder the model's texture names are looked up in once.
bool import3dsModelImage(const uint8_t* file, int64_t size, int32_t divisor) {
    platform::beginLookupBatch();
    bool imported = importModelImage(file, size, divisor);
    platform::endLookupBatch();
    return imported;
}

bool import3dsModel(const char* name, int32_t divisor) {
    textureFileExisted = false;
    char path[config::WORK_PATH_CAPACITY];
    if (!importFilePath(config::objectDir, IMPORT_FOLDER, name, MODEL_EXTENSION, path)) return false;
    uint8_t* file = nullptr;
    int64_t size = 0;
    if (!platform::readWholeFile(path, &file, &size)) return false;
    bool imported = import3dsModelImage(file, size, divisor);
    platform::freeFileData(file);
    return imported;
}

}  // namespace importer
