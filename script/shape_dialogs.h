// The panels of the shape programs: the chooser of a bank's shapes, the parameter
// dialog with its preview picture, and the panel that shows a program's value.
// Internal to the shape programs.
#pragma once
#include <cstdint>

namespace script {

constexpr int BANK2_NAME_MESSAGE = 800;
constexpr int BANK3_NAME_MESSAGE = 820;

// Message that names shape n of the bank.
inline int shapeNameMessage(int32_t bank, int32_t n) {
    return (bank == 3 ? BANK3_NAME_MESSAGE : BANK2_NAME_MESSAGE) + n;
}

// Shapes of the bank the chooser offers: those named in editor.msg, up to the first
// shape without a name.
int32_t namedShapeCount(int32_t bank);

// Lets the designer pick one of the first count shapes of the bank; -1 on cancel.
int32_t chooseShape(int32_t bank, int32_t count);

// Lets the designer set shapeFields for shape n of the bank; true when confirmed.
bool editShapeFields(int32_t bank, int32_t n);

// Shows a value in a panel and waits for its button.
void showShapeValue(int32_t value);

// Draws the 64 x 64 preview GRAFIKA\editor\<bank>-<n>.bmp with its top left at (x, y);
// false (nothing drawn) when the file is missing or not a 64 x 64 uncompressed 24-bit BMP.
bool drawShapePreview(int32_t bank, int32_t n, int x, int y);

// Top of a panel of the height centred on the window's middle row, moved to stay in
// the window.
int panelTopFor(int height);

}  // namespace script
