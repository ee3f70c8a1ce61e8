// The preview pictures of the parameter dialog: 64 x 64 uncompressed 24-bit BMP files,
// checked field by field before a pixel is drawn.
#include <cstdio>

#include "config/directories.h"
#include "config/palette.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "script/shape_dialogs.h"
#include "session/view_session.h"

namespace script {

namespace {

// Draws a shape's preview picture at a given canvas position. The whole file is read into memory,
// its header must match the one accepted layout, and only then are the pixels reduced to palette
// indexes and plotted. A picture that cannot be found or read, or that fails the check, makes the
// call return false with nothing drawn.
constexpr int PREVIEW_SIZE = 64;
constexpr int BYTES_PER_PIXEL = 3;
constexpr uint32_t IMAGE_BYTES = PREVIEW_SIZE * PREVIEW_SIZE * BYTES_PER_PIXEL;
constexpr uint32_t INFO_HEADER_BYTES = 40;
constexpr int OFFSET_FILE_SIZE = 2, OFFSET_PIXELS = 10, OFFSET_INFO_SIZE = 14;
constexpr int OFFSET_WIDTH = 18, OFFSET_HEIGHT = 22, OFFSET_PLANES = 26, OFFSET_BITS = 28;
constexpr int OFFSET_COMPRESSION = 30, OFFSET_IMAGE_SIZE = 34;
constexpr int HEADER_BYTES = 54;
constexpr const char* PREVIEW_FOLDER = "editor";

// Built byte by byte, low byte first, because most header fields lie at unaligned offsets. The
// bytes 36 30 00 00 (hex) give 0x3036 = 12342, the size of a file with 54 header and 12288 pixel
// bytes.
uint32_t u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint32_t u16(const uint8_t* p) { return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8; }

// The length test must come first, since the field reads rely on 54 bytes being there. A top-down
// picture has a negative height, which fails the unsigned comparison with 64, so accepted rows
// always run bottom-up.
bool validPreview(const uint8_t* b, int64_t size) {
    if (size < HEADER_BYTES || b[0] != 'B' || b[1] != 'M') return false;
    if (u32(b + OFFSET_FILE_SIZE) != static_cast<uint64_t>(size)) return false;
    if (u32(b + OFFSET_INFO_SIZE) != INFO_HEADER_BYTES) return false;
    if (u32(b + OFFSET_WIDTH) != PREVIEW_SIZE || u32(b + OFFSET_HEIGHT) != PREVIEW_SIZE) return false;
    if (u16(b + OFFSET_PLANES) != 1 || u16(b + OFFSET_BITS) != 24) return false;
    if (u32(b + OFFSET_COMPRESSION) != 0 || u32(b + OFFSET_IMAGE_SIZE) != IMAGE_BYTES) return false;
    // The sum is formed in 64 bits; in 32 bits an offset of 0xFFFFFFFF plus 12288 would wrap to
    // 12287 and could pass.
    uint64_t pixels = u32(b + OFFSET_PIXELS);
    return pixels >= HEADER_BYTES && pixels + IMAGE_BYTES <= static_cast<uint64_t>(size);
}

// The palette index nearest in the 3-3-2 arrangement.
int paletteOf(const uint8_t* bgr) {
    // Pixels are stored blue, green, red. The bytes 200, 100, 50 give red 1, green 3 and blue 3.
    return config::paletteIndex(bgr[2] >> 5, bgr[1] >> 5, bgr[0] >> 6);
}

}  // namespace

bool drawShapePreview(int32_t bank, int32_t n, int x, int y) {
    char name[32];
    snprintf(name, sizeof name, "%s\\%d-%d.bmp", PREVIEW_FOLDER, bank == 3 ? 3 : 2, n);
    char path[config::WORK_PATH_CAPACITY];
    if (!config::workPath(config::graphicsDir, name, path)) return false;
    uint8_t* bytes = nullptr;
    int64_t size = 0;
    if (!platform::readWholeFile(path, &bytes, &size)) return false;
    // The result is kept instead of returned at once, because the buffer has to be freed on both
    // outcomes.
    bool valid = validPreview(bytes, size);
    if (valid) {
        const uint8_t* pixels = bytes + u32(bytes + OFFSET_PIXELS);
        platform::lockDrawing();
        for (int row = 0; row < PREVIEW_SIZE; row++) {
            // The bottom row comes first in the file, so screen row 0 starts at byte 63 * 192 =
            // 12096. A row of 192 bytes is a multiple of 4 and needs no padding.
            const uint8_t* line = pixels + (PREVIEW_SIZE - 1 - row) * PREVIEW_SIZE * BYTES_PER_PIXEL;
            for (int col = 0; col < PREVIEW_SIZE; col++)
                platform::putPixel(x + col, y + row, paletteOf(line + col * BYTES_PER_PIXEL));
        }
        platform::unlockDrawing();
        view::session.frameDirty = true;
    }
    platform::freeFileData(bytes);
    return valid;
}

}  // namespace script
