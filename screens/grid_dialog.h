// The grid dialog of the definition screen: the 16 x 16 cells of one layer of the
// definition grid as number fields, eight layer buttons and a close button.
#pragma once
#include <cstdint>

namespace screens {

constexpr int GRID_COLUMNS = 16, GRID_ROWS = 16, GRID_LAYERS = 8;
constexpr int GRID_CLOSE_BUTTON = 255;
constexpr int FIRST_GRID_CELL = 256;     // 256 + 16 x row + column
constexpr int FIRST_LAYER_BUTTON = 512;  // 512..519
constexpr int GRID_LAYER_LABEL = 520;

// Offset in definitionGrid of the cell's byte in the layer.
constexpr int gridOffset(int column, int row, int layer) { return column * 128 + row * 8 + layer; }

// Runs the dialog until it is closed; every edit takes effect at once.
void gridDialog();

}  // namespace screens
