// The screen of the texture mode (5): the magnifier that shows the texture under the list
// cursor enlarged in place of the right view, its zoom buttons, and the switch that shows
// a texture behind the left view.
#pragma once

namespace screens {

constexpr int TEXTURE_ZOOM_BUTTON = 150;     // magnifier on or off
constexpr int FIRST_ZOOM_BUTTON = 151;       // zoom 1..4 on 151..154
constexpr int ZOOM_LABEL = 210;              // the magnification
constexpr int BACKGROUND_BUTTON = 155;
constexpr int LAST_TEXTURE_ZOOM = 4;

// Creates the controls and applies key group 8.
void buildTextureScreen();
// Draws the texture of the list's current row magnified into the right view while the
// zoom is on and the texture mode is shown.
void showMagnifiedTexture();

}  // namespace screens
