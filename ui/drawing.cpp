// Drawing helpers: text, panels, filled rectangles and the saved screen region.
#include "ui/drawing.h"

#include <cstdint>

#include "gfxutil/gfxutil.h"
#include "platform/canvas.h"
#include "config/messages.h"
#include "session/view_session.h"

namespace ui {

namespace {

// Wraps the platform's drawing calls so that callers need not prepare its state: each drawing
// function sets the text, fill or viewport settings it uses. The settings that would disturb later
// drawing, the text background and the viewport, are put back afterwards. Between calls only
// savedRegion is kept, and a save has to be followed by a restore before the next save can
// succeed.
constexpr int PANEL_MIN_SIZE = 16;
constexpr int PANEL_MIN_HEIGHT_TITLED = 34;
constexpr int TITLE_BAR_HEIGHT = 18;
constexpr int TITLE_TEXT_HEIGHT = 16;
constexpr int TITLE_TEXT_MIDDLE = 9;

// The one saved region: its image block (platform getImage format) or none.
uint8_t* savedRegion = nullptr;

void setWholeWindowViewport() {
    platform::setViewport(0, 0, WINDOW_WIDTH - 1, WINDOW_HEIGHT - 1, false);
}

}  // namespace

void drawText(int x, int y, const char* text, int colour, int backColour, int face,
              int height, int hJustify, int vJustify, int direction) {
    // The settings are made before the empty test, so even an empty text leaves this
    // justification, style and colour in force.
    platform::setTextJustify(hJustify, vJustify);
    platform::setTextStyle(face, direction, height);
    platform::setTextBackground(backColour);
    platform::setColour(colour);
    if (text == nullptr || text[0] == '\0') return;
    platform::outTextXY(x, y, text);
    platform::setTextBackground(TRANSPARENT_BACK);
    view::session.frameDirty = true;
}

int textWidthIn(const char* text, int face, int height) {
    platform::setTextStyle(face, platform::TEXT_HORIZONTAL, height);
    return platform::textWidth(text);
}

void drawPanel(int x, int y, int width, int height, int titleMessage) {
    bool titled = titleMessage >= 0 && titleMessage < config::MESSAGE_COUNT;
    // A panel below the minimum is not drawn at all: at height 20 an untitled panel appears, a
    // titled one does not.
    if (width < PANEL_MIN_SIZE || height < (titled ? PANEL_MIN_HEIGHT_TITLED : PANEL_MIN_SIZE))
        return;
    platform::setFillStyle(platform::FILL_SOLID, COLOUR_PANEL);
    platform::setColour(COLOUR_WHITE);
    platform::barOutlined(x, y, x + width, y + height);
    if (titled) {
        platform::setFillStyle(platform::FILL_SOLID, COLOUR_WHITE);
        platform::barOutlined(x + 1, y + 1, x + width - 1, y + TITLE_BAR_HEIGHT);
        const char* title = config::msgText(titleMessage);
        int face = platform::FACE_SANS + platform::FACE_BOLD;
        // The style must be set before measuring, since the width and height depend on it. A title
        // wider than the panel is left out and its bar stays blank.
        platform::setTextStyle(face, platform::TEXT_HORIZONTAL, TITLE_TEXT_HEIGHT);
        if (platform::textWidth(title) <= width) {
            int textHeight = platform::textHeight(title);
            // The text hangs from its bottom edge, half its height below the bar's middle. With y
            // = 100 and a text height of 16 the bottom is 100 + 9 + 8 = 117.
            drawText(x + width / 2, y + TITLE_TEXT_MIDDLE + textHeight / 2, title, COLOUR_BLACK,
                     TRANSPARENT_BACK, face, TITLE_TEXT_HEIGHT, platform::JUSTIFY_CENTRE,
                     platform::JUSTIFY_BOTTOM, platform::TEXT_HORIZONTAL);
        }
    }
    view::session.frameDirty = true;
}

bool saveScreenRegion(int x, int y, int width, int height) {
    if (savedRegion != nullptr) return false;
    // The corners are computed as in drawPanel, so the same arguments cover the panel with its
    // outline.
    int size = platform::imageSize(x, y, x + width, y + height);
    if (size <= 0) return false;
    savedRegion = static_cast<uint8_t*>(gfx::allocTempBlock(size));
    if (savedRegion == nullptr) return false;
    platform::getImage(x, y, x + width, y + height, savedRegion);
    return true;
}

bool restoreScreenRegion(int x, int y) {
    if (savedRegion == nullptr) return false;
    platform::putImage(x, y, savedRegion);
    gfx::freeTempBlock(savedRegion);
    // Forgetting the block lets the next saveScreenRegion succeed and keeps it from being freed
    // twice.
    savedRegion = nullptr;
    view::session.frameDirty = true;
    return true;
}

void clearRect(int x1, int y1, int x2, int y2, int colour) {
    // The viewport limits the clearing to the rectangle. It must be widened again afterwards, or
    // later drawing would stay confined to it.
    platform::setViewport(x1, y1, x2, y2, true);
    platform::setBackgroundColour(colour);
    platform::clearViewport();
    platform::setBackgroundColour(COLOUR_BLACK);
    setWholeWindowViewport();
    view::session.frameDirty = true;
}

void clearRectBlack(int x1, int y1, int x2, int y2) { clearRect(x1, y1, x2, y2, COLOUR_BLACK); }

void clearStatusLine() { clearRectBlack(STATUS_LEFT, STATUS_TOP, STATUS_RIGHT, STATUS_BOTTOM); }

}  // namespace ui
