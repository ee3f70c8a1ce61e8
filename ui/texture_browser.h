// The texture browser: a panel of up to 16 thumbnails of the texture list, paged, in
// which a click makes a texture the list's current row; and the drawing of a thumbnail.
#pragma once

namespace ui {

constexpr int BROWSER_PAGE = 16;

// Opens the browser on the item list's rows (the texture mode's list) from the current
// row on; nothing happens for an empty list or when no panel can be opened.
void openTextureBrowser();

// Draws the 44 x 44 thumbnail of texture t (0 .. textureCount - 1 or a built-in, with an
// image) with its top-left corner at (x, y).
void drawThumbnail(int t, int x, int y);

}  // namespace ui
