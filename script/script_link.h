// The script link of the record panels: the script button of the object, sprite,
// particle system and polygon panels picks, clears or opens the record's script entry.
#pragma once
#include <cstdint>

namespace script {

// Record kinds that carry a script reference, numbered as their editing modes.
constexpr int32_t LINK_OBJECT = 1;
constexpr int32_t LINK_SPRITE = 2;
constexpr int32_t LINK_PARTICLE_SYSTEM = 3;
constexpr int32_t LINK_POLYGON = 4;

// The script button's action for record recordIndex of kind recordKind (LINK_...): the
// index in the record's table (an object's record index is its object number - 1).
// Without Shift the item picker lists the code and the picked row's word index becomes
// the record's script; Shift and Ctrl clear the script and the pressed button's
// highlight; Shift alone opens the record's entry alone in the script editor. A record
// that is no longer live when the pick arrives is left alone.
void scriptLinkAction(int32_t recordKind, int32_t recordIndex);

}  // namespace script
