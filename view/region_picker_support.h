// Internal to the region picker: the texture it may show and the clearing of the right
// view, shared by its drawing, its clicks and the texture screen's magnifier.
#pragma once
#include <cstdint>

#include "content/content_store.h"

namespace view {

constexpr int32_t MAX_PICKER_ZOOM = 6;

// The texture of the table with pixels, or none.
const content::Texture* pickerImage(int32_t texture);
// Fills the right view with colour 0.
void clearRightView();
// Shows the size of the picked rectangle or strip, which a click may have cut to the
// texture, in the panel's size fields; run when the panel's widgets are back.
void showPickedSize();

}  // namespace view
