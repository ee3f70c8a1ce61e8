// Drawing helpers of the toolkit: text in a given face, framed panels, filled
// rectangles, and the one saved screen region that a panel puts back when it closes.
// Everything that draws marks the frame as drawn (view::session.frameDirty).
#pragma once

namespace ui {

constexpr int WINDOW_WIDTH = 780;
constexpr int WINDOW_HEIGHT = 512;
constexpr int NO_TITLE = -1;
constexpr int TRANSPARENT_BACK = -1;

// Palette indices the toolkit draws with.
constexpr int COLOUR_BLACK = 0;
constexpr int COLOUR_PANEL = 1;
constexpr int COLOUR_LIST_BACK = 2;
constexpr int COLOUR_SCROLL_BAR = 12;
constexpr int COLOUR_RED = 224;
constexpr int COLOUR_CURSOR = 254;
constexpr int COLOUR_WHITE = 255;

// The status line at the bottom of the window: hints of hovered widgets.
constexpr int STATUS_LEFT = 0;
constexpr int STATUS_TOP = 494;
constexpr int STATUS_RIGHT = 779;
constexpr int STATUS_BOTTOM = 511;

// Text in face (platform FACE_*, + FACE_BOLD), height (5 or less: x 8 pixels), the
// justification relative to (x, y) and direction. backColour TRANSPARENT_BACK draws on
// a transparent background. An empty text draws nothing and leaves the frame alone.
void drawText(int x, int y, const char* text, int colour, int backColour, int face,
              int height, int hJustify, int vJustify, int direction);

// A panel x .. x + width, y .. y + height filled with colour 1 and outlined in white, with
// a white title bar showing message titleMessage (0..1023; NO_TITLE for none).
void drawPanel(int x, int y, int width, int height, int titleMessage);

// Saves the pixels of x .. x + width, y .. y + height; false when a region is already
// saved or no buffer can be had.
bool saveScreenRegion(int x, int y, int width, int height);
// Puts the saved pixels back with their top-left corner at (x, y) and forgets them;
// false when nothing is saved.
bool restoreScreenRegion(int x, int y);

// Fills x1..x2, y1..y2 (inclusive) with colour.
void clearRect(int x1, int y1, int x2, int y2, int colour);
void clearRectBlack(int x1, int y1, int x2, int y2);
void clearStatusLine();

// Width in pixels of text in the given face and height.
int textWidthIn(const char* text, int face, int height);

}  // namespace ui
