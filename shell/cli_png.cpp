// PNG encoding through libpng into memory, then one write of the whole file.
#include "shell/cli_png.h"

#include <png.h>

#include <cstdlib>
#include <cstring>

#include "config/palette.h"
#include "shell/cli_support.h"

namespace shell {

namespace {

// Encodes palette indices as a PNG held in memory and hands the finished bytes to writeOutputFile.
// writePalettePng owns the libpng structures and the buffer; encode feeds the rows to libpng,
// which passes its output to appendBytes. Errors travel by two ways, the jump back into encode and
// the failed flag of the buffer, and both must be clear before the file is written.
constexpr int COLOURS = 256;
constexpr int BIT_DEPTH = 8;

struct PngBuffer {
    uint8_t* bytes;
    int64_t size;
    // Bytes allocated; size never exceeds it.
    int64_t capacity;
    bool failed;
};

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    PngBuffer& buffer = *static_cast<PngBuffer*>(png_get_io_ptr(png));
    // Once a block is missing the stream has a gap, so all later data is dropped. libpng is not
    // told, which is why writePalettePng tests the flag after encode.
    if (buffer.failed) return;
    int64_t needed = buffer.size + static_cast<int64_t>(length);
    if (needed > buffer.capacity) {
        // Doubling keeps reallocations few, and the exact need is used when doubling is not
        // enough. From capacity 100, a need of 110 gives 200; the first call starts at 0 and gets
        // just what it needs.
        int64_t grown = buffer.capacity * 2 > needed ? buffer.capacity * 2 : needed;
        void* moved = realloc(buffer.bytes, static_cast<size_t>(grown));
        // The old block stays valid when realloc fails, and writePalettePng frees it.
        if (moved == nullptr) {
            buffer.failed = true;
            return;
        }
        buffer.bytes = static_cast<uint8_t*>(moved);
        buffer.capacity = grown;
    }
    memcpy(buffer.bytes + buffer.size, data, length);
    buffer.size = needed;
}

// Given to libpng because its default flush would treat the buffer pointer as a FILE.
void noFlush(png_structp) {}

// libpng reports an error by a long jump; without exceptions its default handler would
// abort, so the encoder is only fed rows it accepts (8-bit palette, fixed sizes).
bool encode(png_structp png, png_infop info, const uint8_t* pixels, int width, int height, int rowBytes) {
    png_color palette[COLOURS];
    for (int i = 0; i < COLOURS; ++i) {
        uint32_t rgb = config::paletteRgb[i];
        // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the casts cut off the
        // higher bits. 0x102030 gives 16, 32, 48.
        palette[i] = png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                               static_cast<png_byte>(rgb)};
    }
    // Must precede the libpng calls below, since their errors return to this point. Cleanup is
    // left to the caller.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), BIT_DEPTH,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, COLOURS);
    png_write_info(png, info);
    // rowBytes may be larger than width, which lets a caller pass a rectangle inside a wider
    // image.
    for (int y = 0; y < height; ++y) png_write_row(png, pixels + static_cast<int64_t>(y) * rowBytes);
    png_write_end(png, info);
    return true;
}

}  // namespace

bool writePalettePng(const char* path, const uint8_t* pixels, int width, int height, int rowBytes) {
    if (width <= 0 || height <= 0 || rowBytes < width) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    PngBuffer buffer{nullptr, 0, 0, false};
    bool ok = info != nullptr;
    if (ok) {
        png_set_write_fn(png, &buffer, appendBytes, noFlush);
        ok = encode(png, info, pixels, width, height, rowBytes) && !buffer.failed;
    }
    // Also reached when the info structure could not be created, so the writing structure is
    // released on every path from here.
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    ok = ok && writeOutputFile(path, buffer.bytes, buffer.size);
    free(buffer.bytes);
    return ok;
}

}  // namespace shell
