// The 3-3-2 palette colours and the shade table derived from them.
#include "config/palette.h"

namespace config {

// Fills two independent tables: RGB values per palette index, and darkened indices per shade
// level. Shading works on the packed index itself, so either table can be filled first.
uint32_t paletteRgb[PALETTE_COLOURS];
uint8_t shadeTable[SHADE_LEVELS][PALETTE_COLOURS];

namespace {

constexpr int RED_LEVELS = 8;
constexpr int GREEN_LEVELS = 8;
constexpr int BLUE_LEVELS = 4;
constexpr uint32_t RED_STEP = 36;
constexpr uint32_t GREEN_STEP = 36;
constexpr uint32_t BLUE_STEP = 85;

constexpr int RED_BITS = 0xE0;
constexpr int GREEN_BITS = 0x1C;
constexpr int BLUE_BITS = 0x03;

// Colour index c darkened by 16 / (16 + 4 level), each channel truncated.
uint8_t shade(int c, int level) {
    // Runs from 16 at level 0 to 76 at level 15.
    int divisor = 4 * level + 16;
    // Masking drops bits that would spill into lower channels. Index 255 at level 4 (divisor 32)
    // gives red 96, green 12 and blue 1, together 109.
    int red = ((c & RED_BITS) * 16 / divisor) & RED_BITS;
    int green = (((c & GREEN_BITS) * 128 / divisor) / 8) & GREEN_BITS;
    int blue = ((c & BLUE_BITS) * 1024 / divisor) / 64;
    return static_cast<uint8_t>(red | green | blue);
}

}  // namespace

// The top levels give 7 * 36 = 252 and 3 * 85 = 255.
void fillPaletteRgb() {
    for (int r = 0; r < RED_LEVELS; r++)
        for (int g = 0; g < GREEN_LEVELS; g++)
            for (int b = 0; b < BLUE_LEVELS; b++)
                paletteRgb[paletteIndex(r, g, b)] =
                    RED_STEP * r * 65536 + GREEN_STEP * g * 256 + BLUE_STEP * b;
}

void fillShadeTable() {
    for (int level = 0; level < SHADE_LEVELS; level++)
        for (int c = 0; c < PALETTE_COLOURS; c++) shadeTable[level][c] = shade(c, level);
}

}  // namespace config
