// Text on the canvas through SDL_ttf: faces found by fontconfig family name, one font
// per face and pixel height kept in a small cache, glyphs rendered without
// antialiasing and plotted in the drawing colour. Text bytes are Windows-1252.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>

#include "platform/canvas_state.h"
#include "platform/cp1252.h"
#include "platform/text_fonts.h"

namespace platform {

namespace {

constexpr int FAMILY_COUNT = 3;  // fixed, sans, console
constexpr int WEIGHT_COUNT = 2;  // regular, bold
constexpr int FONT_PATH_CAPACITY = 1024;
constexpr int FONT_CACHE_SIZE = 24;
constexpr int MAX_TEXT_HEIGHT = 512;
constexpr int UTF8_CAPACITY = 4096;

constexpr const char* FAMILY_NAMES[FAMILY_COUNT] = {"Liberation Mono", "Liberation Sans", "DejaVu Sans Mono"};
// Text anchored further off than this cannot reach the canvas.
constexpr int MAX_ANCHOR_DISTANCE = 1 << 24;

struct CachedFont {
    TTF_Font* font;  // nullptr = empty slot
    int family;
    int bold;
    int height;      // pixel height of the text cell
};

struct FontState {
    bool open;
    char paths[FAMILY_COUNT][WEIGHT_COUNT][FONT_PATH_CAPACITY];  // font files by face
    CachedFont cache[FONT_CACHE_SIZE];
    int nextEviction;  // cache slot replaced when all are taken
};

FontState fonts;

int familyOf(int face) {
    int base = face & ~FACE_BOLD;
    if (base == FACE_SANS) return 1;
    if (base == FACE_CONSOLE) return 2;
    return 0;
}

int pixelHeight(int height) {
    int pixels = height <= 5 ? (height < 1 ? 1 : height) * TEXT_HEIGHT_UNIT : height;
    return pixels > MAX_TEXT_HEIGHT ? MAX_TEXT_HEIGHT : pixels;
}

bool findFontFile(const char* family, bool bold, char* path) {
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return false;
    FcChar8* file = nullptr;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file &&
              std::strlen(reinterpret_cast<const char*>(file)) < FONT_PATH_CAPACITY;
    if (ok) std::strcpy(path, reinterpret_cast<const char*>(file));
    FcPatternDestroy(match);
    return ok;
}

// The largest point size whose line height is at most the given cell height.
TTF_Font* openSized(const char* path, int height) {
    TTF_Font* font = TTF_OpenFont(path, height);
    if (font == nullptr) return nullptr;
    for (int size = height; size > 1 && TTF_FontHeight(font) > height; size--) TTF_SetFontSize(font, size - 1);
    TTF_SetFontHinting(font, TTF_HINTING_MONO);
    return font;
}

TTF_Font* currentFont() {
    if (!fonts.open) return nullptr;
    const TextStyle& style = canvasState.text;
    int family = familyOf(style.face);
    int bold = (style.face & FACE_BOLD) ? 1 : 0;
    int height = pixelHeight(style.height);
    for (const CachedFont& c : fonts.cache) {
        if (c.font && c.family == family && c.bold == bold && c.height == height) return c.font;
    }
    TTF_Font* font = openSized(fonts.paths[family][bold], height);
    if (font == nullptr) return nullptr;
    CachedFont& slot = fonts.cache[fonts.nextEviction];
    fonts.nextEviction = (fonts.nextEviction + 1) % FONT_CACHE_SIZE;
    if (slot.font) TTF_CloseFont(slot.font);
    slot = CachedFont{font, family, bold, height};
    return font;
}

// Width and height of the text's cell in its reading direction; false for no text.
// The height is the pixel height of the text style, which the font was sized to fit.
bool measure(const char* text, char* utf8, int* width, int* height) {
    TTF_Font* font = currentFont();
    if (font == nullptr || text == nullptr || text[0] == 0) return false;
    cp1252ToUtf8(text, utf8, UTF8_CAPACITY);
    if (TTF_SizeUTF8(font, utf8, width, height) != 0) return false;
    *height = pixelHeight(canvasState.text.height);
    return true;
}

// Places a pixel of the text cell: (u, v) from the cell's top left along the reading
// direction, offset from the anchor point by (du, dv). Vertical text turns the cell 90
// degrees counter-clockwise around the anchor, so it reads from bottom to top.
void cellPoint(int anchorX, int anchorY, int u, int v, int* x, int* y) {
    if (canvasState.text.direction == TEXT_VERTICAL) {
        *x = anchorX + v;
        *y = anchorY - u;
    } else {
        *x = anchorX + u;
        *y = anchorY + v;
    }
}

void fillCell(int anchorX, int anchorY, int offsetU, int offsetV, int width, int height) {
    int savedColour = canvasState.colour, savedMode = canvasState.writeMode;
    canvasState.colour = canvasState.text.background;
    canvasState.writeMode = WRITE_COPY;
    for (int v = 0; v < height; v++) {
        for (int u = 0; u < width; u++) {
            int x, y;
            cellPoint(anchorX, anchorY, offsetU + u, offsetV + v, &x, &y);
            plotLinePixel(x, y);
        }
    }
    canvasState.colour = savedColour;
    canvasState.writeMode = savedMode;
}

// Glyph pixels are kept inside the width x height text cell, so text never covers more
// than textWidth and textHeight say (a deep descender may reach one row below the font's
// line height).
void plotGlyphs(SDL_Surface* surface, int anchorX, int anchorY, int offsetU, int offsetV, int width, int height) {
    const uint8_t* pixels = static_cast<const uint8_t*>(surface->pixels);
    int rows = surface->h < height ? surface->h : height;
    int columns = surface->w < width ? surface->w : width;
    for (int v = 0; v < rows; v++) {
        for (int u = 0; u < columns; u++) {
            if (pixels[v * surface->pitch + u] == 0) continue;
            int x, y;
            cellPoint(anchorX, anchorY, offsetU + u, offsetV + v, &x, &y);
            plotLinePixel(x, y);
        }
    }
}

}  // namespace

bool openFonts(char* reason, int capacity) {
    closeFonts();
    if (!FcInit()) {
        std::snprintf(reason, size_t(capacity), "fontconfig could not be started");
        return false;
    }
    if (TTF_Init() != 0) {
        std::snprintf(reason, size_t(capacity), "SDL_ttf could not be started: %s", TTF_GetError());
        return false;
    }
    for (int family = 0; family < FAMILY_COUNT; family++) {
        for (int bold = 0; bold < WEIGHT_COUNT; bold++) {
            char* path = fonts.paths[family][bold];
            TTF_Font* probe = findFontFile(FAMILY_NAMES[family], bold != 0, path) ? TTF_OpenFont(path, 16) : nullptr;
            if (probe == nullptr) {
                std::snprintf(reason, size_t(capacity), "no usable font found for \"%s\"%s", FAMILY_NAMES[family],
                              bold ? " (bold)" : "");
                TTF_Quit();
                FcFini();
                return false;
            }
            TTF_CloseFont(probe);
        }
    }
    fonts.open = true;
    return true;
}

void closeFonts() {
    if (!fonts.open) return;
    for (CachedFont& c : fonts.cache) {
        if (c.font) TTF_CloseFont(c.font);
    }
    std::memset(&fonts, 0, sizeof fonts);
    TTF_Quit();
    FcFini();
}

void setTextStyle(int face, int direction, int height) {
    canvasState.text.face = face;
    canvasState.text.direction = direction == TEXT_VERTICAL ? TEXT_VERTICAL : TEXT_HORIZONTAL;
    canvasState.text.height = height;
}

void setTextJustify(int horizontal, int vertical) {
    canvasState.text.horizontal = (horizontal >= JUSTIFY_LEFT && horizontal <= JUSTIFY_RIGHT) ? horizontal : JUSTIFY_LEFT;
    canvasState.text.vertical = (vertical >= JUSTIFY_TOP && vertical <= JUSTIFY_BASELINE) ? vertical : JUSTIFY_TOP;
}

void setTextBackground(int colour) { canvasState.text.background = colour < 0 ? -1 : (colour & (PALETTE_SIZE - 1)); }

int textWidth(const char* text) {
    static char utf8[UTF8_CAPACITY];
    int width = 0, height = 0;
    return measure(text, utf8, &width, &height) ? width : 0;
}

int textHeight(const char* text) {
    (void)text;
    return currentFont() ? pixelHeight(canvasState.text.height) : 0;
}

void outTextXY(int x, int y, const char* text) {
    static char utf8[UTF8_CAPACITY];
    int width = 0, height = 0;
    if (x < -MAX_ANCHOR_DISTANCE || x > MAX_ANCHOR_DISTANCE || y < -MAX_ANCHOR_DISTANCE || y > MAX_ANCHOR_DISTANCE) return;
    if (!measure(text, utf8, &width, &height)) return;
    TTF_Font* font = currentFont();
    const TextStyle& style = canvasState.text;
    int offsetU = style.horizontal == JUSTIFY_CENTRE ? -width / 2 : style.horizontal == JUSTIFY_RIGHT ? -width : 0;
    int offsetV = style.vertical == JUSTIFY_BOTTOM ? -height : style.vertical == JUSTIFY_BASELINE ? -TTF_FontAscent(font) : 0;
    beginShape();
    if (style.background >= 0) fillCell(x, y, offsetU, offsetV, width, height);
    SDL_Surface* surface = TTF_RenderUTF8_Solid(font, utf8, SDL_Color{255, 255, 255, 255});
    if (surface) {
        plotGlyphs(surface, x, y, offsetU, offsetV, width, height);
        SDL_FreeSurface(surface);
    }
    endShape();
}

}  // namespace platform
