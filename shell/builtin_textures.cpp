// The four built-in textures and their thumbnails.
#include "shell/builtin_textures.h"

#include <cstring>

#include "gfxutil/gfxutil.h"

namespace shell {
namespace {

constexpr uint8_t THUMBNAIL_MARK = 255;
constexpr int MAX_MARKS = 6;

// A straight run of marked thumbnail pixels: row `fixed`, columns from..to, or, when
// vertical, column `fixed`, rows from..to (inclusive).
struct MarkRun {
    bool vertical;
    int fixed;
    int from;
    int to;
};

struct BuiltinTexture {
    const char* name;
    int size;
    uint8_t colour;
    int markCount;
    MarkRun marks[MAX_MARKS];
};

const BuiltinTexture BUILTINS[content::BUILTIN_TEXTURES] = {
    {"*---", 32, 224, 1, {{false, 22, 16, 28}}},
    {"*PLAYER", 8, 2, 4,
     {{false, 18, 18, 26}, {false, 26, 18, 26}, {true, 17, 19, 25}, {true, 27, 19, 25}}},
    {"*MAP", 64, 12, 6,
     {{false, 14, 14, 30}, {false, 22, 14, 30}, {false, 30, 14, 30},
      {true, 14, 15, 29}, {true, 22, 15, 29}, {true, 30, 15, 29}}},
    {"*STATION", 128, 240, 5,
     {{false, 18, 16, 22}, {false, 20, 16, 28}, {false, 22, 16, 28},
      {false, 24, 16, 28}, {false, 26, 16, 28}}},
};

// Every fourth column in the colour, the others 0, then the marks in white.
void drawThumbnail(uint8_t* thumbnail, const BuiltinTexture& b) {
    constexpr int side = content::THUMBNAIL_SIZE;
    for (int i = 0; i < side * side; i++) thumbnail[i] = i % 4 == 0 ? b.colour : 0;
    for (int m = 0; m < b.markCount; m++) {
        const MarkRun& run = b.marks[m];
        for (int k = run.from; k <= run.to; k++) {
            int row = run.vertical ? k : run.fixed;
            int column = run.vertical ? run.fixed : k;
            thumbnail[row * side + column] = THUMBNAIL_MARK;
        }
    }
}

}  // namespace

void createBuiltinTextures(content::ContentStore& s) {
    for (int i = 0; i < content::BUILTIN_TEXTURES; i++) {
        const BuiltinTexture& b = BUILTINS[i];
        content::Texture& t = s.textures[content::FIRST_BUILTIN_TEXTURE + i];
        content::setName(t.name, b.name);
        t.hasImage = 1;
        t.width = b.size;
        t.height = b.size;
        gfx::countedAllocate(t.pixels, b.size * b.size);
        memset(t.pixels, b.colour, static_cast<size_t>(b.size * b.size));
        drawThumbnail(t.thumbnail, b);
    }
}

}  // namespace shell
