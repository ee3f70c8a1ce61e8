// The editor's fixed 3-3-2 palette and the darkening table the renderer shades with.
#pragma once
#include <cstdint>

namespace config {

constexpr int PALETTE_COLOURS = 256;
constexpr int SHADE_LEVELS = 16;

// Colour of each palette index as red * 65536 + green * 256 + blue.
extern uint32_t paletteRgb[PALETTE_COLOURS];
// shadeTable[L][c]: index of colour c darkened by 16 / (16 + 4L); level 0 is the identity.
extern uint8_t shadeTable[SHADE_LEVELS][PALETTE_COLOURS];

// Palette index of red 0..7, green 0..7, blue 0..3.
constexpr int paletteIndex(int red, int green, int blue) {
    return red * 32 + green * 4 + blue;
}

void fillPaletteRgb();
void fillShadeTable();

}  // namespace config
