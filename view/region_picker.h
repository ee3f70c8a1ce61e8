// The texture region picker: texture offsets, sprite rectangles and particle strips are
// chosen by clicking on the texture magnified in the right view.
#pragma once
#include <cstdint>

namespace view {

// What the picker chooses, and for which element.
constexpr int32_t PICK_POLYGON_OFFSETS = 0;   // the current polygon's U and V offsets
constexpr int32_t PICK_SPRITE_RECTANGLE = 1;  // the current sprite's rectangle
constexpr int32_t PICK_PARTICLE_STRIP = 2;    // the listed particle system's strip

// The action of the panels' picker buttons.
void openRegionPicker(int32_t variant);

}  // namespace view
