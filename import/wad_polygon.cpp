// Placing the polygons of a WAD map import.
#include "import/wad_polygon.h"

#include "content/slots.h"
#include "import/texture_lookup.h"
#include "session/view_session.h"

namespace importer {

namespace {

// An import only fills records, so every record before the one last filled stays in use
// and the next search can start behind it.
int searchFrom = 0;

// Only x, y and z count; the fourth member of a vertex is ignored.
bool samePosition(const content::Vertex& a, const content::Vertex& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Tests all six pairs, not just neighbours along the outline. A wall span of height 0 is caught
// here, since its top and bottom are the same and corner 0 equals corner 3.
bool hasEqualCorners(const content::Vertex (&c)[4]) {
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            if (samePosition(c[i], c[j])) return true;
        }
    }
    return false;
}

}  // namespace

// Must run before the first quad of each import: takeBackImport can empty records below the old
// searchFrom, and a search starting there would pass them by.
void startPlacingWadPolygons() {
    searchFrom = 0;
    startTextureLookups();
}

PlaceResult placeWadPolygon(const content::Vertex (&corners)[4], const WadPolygonFields& fields,
                            const TextureMappingTable& mapping) {
    int slot = content::findFreePolygonFrom(searchFrom);
    if (slot < 0) return NO_FREE_POLYGON;
    // Set to slot, not slot + 1, because a skipped quad leaves this record free for the next call.
    searchFrom = slot;
    // Tested before the texture lookup, so a skipped quad causes none.
    if (hasEqualCorners(corners)) return POLYGON_SKIPPED;
    const char* name = fields.textureName;
    int32_t texture = name[0] == '\0' ? MISSING_TEXTURE
                                      : textureForName(mappedTextureName(mapping, name));
    content::Polygon& polygon = content::store.polygons[slot];
    // Clears whatever an earlier polygon left in the fields not set below.
    polygon = content::Polygon{};
    for (int i = 0; i < 4; ++i) polygon.vertices[i] = corners[i];
    polygon.textureIndex = texture;
    polygon.texU = fields.texU;
    polygon.texV = fields.texV;
    polygon.shading = fields.shading;
    polygon.drawFlags = fields.drawFlags;
    polygon.group = fields.group;
    polygon.colours = fields.colours;
    polygon.fillStyle = 1;
    polygon.ownerObject = view::session.currentObject;
    polygon.script = content::NO_SCRIPT;
    polygon.attributes = fields.attributes;
    content::raiseCount(content::store.polygonCount, slot);
    return POLYGON_MADE;
}

}  // namespace importer
