// Floors and ceilings of a WAD map import: quads from runs of consecutive sector edges,
// flat at the sector's heights or, for a sloped sector, taking the heights of the
// sectors across its edges.
#pragma once

#include "import/sector_edges.h"
#include "import/texture_mapping.h"

namespace importer {

// Makes the floor and ceiling quads of every sector from edges already sorted by
// sector. Stops when no polygon record is free.
void buildSectorFloors(const SectorEdgeTables& tables, const TextureMappingTable& mapping);

}  // namespace importer
