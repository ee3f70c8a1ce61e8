// Writing one wall, floor or ceiling polygon of a WAD map import into the content.
#pragma once
#include <cstdint>

#include "content/content_store.h"
#include "import/texture_mapping.h"

namespace importer {

constexpr int32_t WAD_TILED_SHADING = 1 << 16;
constexpr int32_t WAD_FULL_LEVEL = 64;
constexpr int32_t WALL_COLOURS = 0x100FF;
constexpr int32_t FLAT_COLOURS = 0x200FE;
constexpr int32_t FLAT_DRAW_FLAGS = 138;
constexpr int32_t ATTRIBUTE_NUMBER_SHIFT = 8;  // bits 8..15 of attributes

// The fields a WAD polygon takes besides its corners and texture.
struct WadPolygonFields {
    const char* textureName;  // map name, before the mapping file is applied
    int32_t texU;
    int32_t texV;
    int32_t shading;
    int32_t drawFlags;
    int32_t group;
    int32_t colours;
    int32_t attributes;
};

enum PlaceResult { POLYGON_MADE, POLYGON_SKIPPED, NO_FREE_POLYGON };

// Starts placing the polygons of one import: the search for free records starts at the
// first record again and every texture name is looked up afresh.
void startPlacingWadPolygons();

// Puts a quad into the first free polygon record, owned by the current object, and
// raises polygonCount to cover it. A quad with two equal corners is not made
// (POLYGON_SKIPPED): the container reader refuses such polygons.
PlaceResult placeWadPolygon(const content::Vertex (&corners)[4], const WadPolygonFields& fields,
                            const TextureMappingTable& mapping);

}  // namespace importer
