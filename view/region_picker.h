// The texture region picker: texture offsets, sprite rectangles and particle strips are
// chosen by clicking on the texture magnified in the right view. While it is open the
// right view shows the texture with the region outlined, the panel keeps only the
// region's number fields and an OK button, and two labels show the texel under the mouse.
#pragma once
#include <cstdint>

#include "ui/widgets.h"

namespace view {

// What the picker chooses, and for which element.
constexpr int32_t PICK_POLYGON_OFFSETS = 0;   // the current polygon's U and V offsets
constexpr int32_t PICK_SPRITE_RECTANGLE = 1;  // the current sprite's rectangle
constexpr int32_t PICK_PARTICLE_STRIP = 2;    // the listed particle system's strip
constexpr int32_t PICKER_CLOSED = -1;

// Widget ids of the picker.
constexpr int PICKER_OK_BUTTON = 122;
constexpr int TEXEL_U_LABEL = 120;
constexpr int TEXEL_V_LABEL = 121;
// The panel fields each variant keeps usable.
constexpr int POLYGON_U_FIELD = 156, POLYGON_V_FIELD = 157;
constexpr int SPRITE_U_FIELD = 166, SPRITE_V_FIELD = 167;
constexpr int SPRITE_WIDTH_FIELD = 168, SPRITE_HEIGHT_FIELD = 169;
constexpr int STRIP_U_FIELD = 158, STRIP_WIDTH_FIELD = 159;

// The one picker. The region and the scroll are in texels, drawnWidth and drawnHeight
// in pixels of the right view.
struct PickerState {
    int32_t variant;            // PICK_..., PICKER_CLOSED while the picker is not open
    int32_t element;            // the polygon, sprite or particle system being edited
    int32_t zoom;               // each texel is drawn as a 2^zoom x 2^zoom block (0..6)
    int32_t scrollU, scrollV;   // texel shown at the view's top-left corner
    int32_t selU, selV;         // the region's top-left texel
    int32_t selWidth, selHeight;  // the region's size, at least 1 when drawn
    int32_t texture;            // texture shown, -1 = none
    int32_t drawnWidth, drawnHeight;  // texture area drawn by the last drawPickerTexture
    ui::Action savedClickHandler;     // the view click handler restored on closing
};

extern PickerState pickerState;

// The action of the panels' picker buttons. Opens nothing unless the item list's current
// row names a live element of the variant's kind whose texture holds an image (and, for
// a sprite, one that shows a rectangle).
void openRegionPicker(int32_t variant);
// The view click handler while the picker is open: a click moves the region, a
// Shift+click scrolls the texture.
void pickerClick();
// The OK button's action.
void closeRegionPicker();
bool regionPickerOpen();

// Draw into the right view: the texture of pickerState magnified from its scroll
// position, and the region outline in exclusive-or (drawing it twice erases it).
void drawPickerTexture();
void drawPickerSelection();

// The texel labels and the step hook that fills them from the mouse position.
void showTexelCoordinates();
void hideTexelCoordinates();

}  // namespace view
