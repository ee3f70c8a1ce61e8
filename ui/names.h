// Display texts of table entries: texture and sound names, and padded texts.
#pragma once
#include "ui/text.h"

namespace ui {

// The text followed by blanks up to n characters (unchanged when already that long).
Text padRight(const char* text, int n);

// Name of a texture (0 .. textureCount - 1 or a built-in 128..131 with an image) or of a
// sound (0 .. soundCount - 1 with a sample); "???" for anything else.
Text textureName(int index);
Text soundName(int index);

}  // namespace ui
