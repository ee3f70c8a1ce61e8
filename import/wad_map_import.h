// Importing the first map of a Doom-format WAD as walls, floors and ceilings of the
// current content.
#pragma once
#include <cstdint>

#include "import/texture_mapping.h"

namespace importer {

// Imports OBJEKTY/import/name.wad, with the mapping file OBJEKTY/import/name if there is
// one. True when the map was processed (also when the polygon table filled up); false
// when the file cannot be read or fails a check, a line refers outside its lump, or a
// line's walls would pass the polygon budget. Polygons made before a failure stay.
bool importWadMap(const char* name);

// The same import from a WAD image in memory with an already read mapping table.
bool importWadMapImage(const uint8_t* file, int64_t size, const TextureMappingTable& mapping);

}  // namespace importer
