// Deleting the element listed in the item list of an editing mode: the record is only
// marked free and the table's count trimmed; compaction removes it before a save.
#pragma once
#include <cstdint>

#include "content/content_store.h"

namespace content {

// Modes of the item list whose elements can be deleted.
constexpr int MODE_DEFINITION = 0;
constexpr int MODE_OBJECTS = 1;
constexpr int MODE_SPRITES = 2;
constexpr int MODE_PARTICLES = 3;
constexpr int MODE_POLYGONS = 4;
constexpr int MODE_TEXTURES = 5;
constexpr int MODE_SOUNDS = 6;
constexpr int MODE_SCRIPT = 7;
constexpr int MODE_CAMERAS = 8;

struct DeleteResult {
    bool deleted;       // a record was freed (or an instruction removed)
    int32_t liveCount;  // live elements of the mode's kind afterwards
};

// Frees the record that `element` (the listed row's element value) names in `mode`:
// modes 0 and 1 an object number (1-based), 2 a sprite, 3 a particle system or, in the
// particle sub-selection, a particle of view::session.listedParticleSystem, 4 a polygon,
// 5 a texture, 6 a sound, 7 the word index of a script instruction. Selections that
// named the deleted element are cleared. The question, the mode's follow-up and the list
// rebuild belong to the caller. Nothing is deleted in mode 1 of an object file.
DeleteResult deleteListedElement(int mode, int32_t element, ContentStore& s = store);

}  // namespace content
