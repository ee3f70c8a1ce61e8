// Compaction of the content tables before a save (free records removed, every
// reference renumbered: tables, script code, view cameras, bones, corner links), and
// the welding of coinciding polygon corners.
#pragma once
#include <cstdint>

#include "content/content_store.h"

namespace content {

// Removes the free records of every table in the order textures, polygons, objects,
// particle systems (and dead particles), sprites, sounds, script code.
void compactContent(ContentStore& s = store);

// Single compaction steps, in the order compactContent runs them.
void compactTextures(ContentStore& s = store);
void compactPolygons(ContentStore& s = store);
void compactObjects(ContentStore& s = store);
void compactParticleSystems(ContentStore& s = store);
void compactSprites(ContentStore& s = store);
void compactSounds(ContentStore& s = store);
void compactScriptCode(ContentStore& s = store);

// Links every corner of a live polygon to the first corner at the same position in an
// earlier live polygon (searched from the nearest one back); corners without a match
// keep their link. One pass over the corners with a hash of their positions.
void weldVertices(ContentStore& s = store);
// The same links found by searching every earlier polygon for each corner: quadratic,
// and the measure the welding above is checked against.
void weldVerticesPlain(ContentStore& s = store);
// Copies each linked corner (position and extra word) from the corner it names.
void applyVertexLinks(ContentStore& s = store);

// A view camera (stored and working) with this target loses it.
void clearCameraTarget(int32_t kind, int32_t index);
// Links of the other polygons to polygon index become 0 (with more than one polygon).
void clearLinksTo(int32_t index, ContentStore& s = store);

// Polygon index and corner number (1..4) of a corner link or bone corner reference.
constexpr int LINK_POLYGON_SHIFT = 16;
constexpr uint32_t LINK_CORNER_MASK = 0xFFFF;
inline uint32_t linkPolygon(uint32_t link) {
    return link >> LINK_POLYGON_SHIFT;
}
inline uint32_t linkCorner(uint32_t link) {
    return link & LINK_CORNER_MASK;
}

}  // namespace content
