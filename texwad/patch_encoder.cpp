// Patch encoding: header, column offsets, then each column's posts top to bottom.
// A post is a run of non-zero pixels; pixel 0 is transparent and belongs to no post.
#include "texwad/patch_encoder.h"

#include "texwad/wad_format.h"

#include <cstring>

namespace texwad {

namespace {

constexpr int COLUMN_OFFSET_SIZE = 4;

int64_t columnTableEnd(const BmpImage& image)
{
    return int64_t(sizeof(PatchHeader)) + int64_t(image.width) * COLUMN_OFFSET_SIZE;
}

// Row just past the run of non-zero pixels of column x that starts at row y.
int runEnd(const BmpImage& image, int x, int y)
{
    while (y < image.height && image.pixels[y][x] != 0) ++y;
    return y;
}

int64_t columnSize(const BmpImage& image, int x)
{
    int64_t size = 1; // the column end
    for (int y = 0; y < image.height; ++y) {
        if (image.pixels[y][x] == 0) continue;
        int end = runEnd(image, x, y);
        size += POST_OVERHEAD + (end - y);
        y = end;
    }
    return size;
}

// Writes column x at out and returns the number of bytes written.
int64_t encodeColumn(const BmpImage& image, int x, uint8_t* out)
{
    int64_t at = 0;
    for (int y = 0; y < image.height; ++y) {
        if (image.pixels[y][x] == 0) continue;
        int end = runEnd(image, x, y);
        out[at++] = uint8_t(y);
        out[at++] = uint8_t(end - y);
        out[at++] = 0;
        for (int row = y; row < end; ++row) out[at++] = image.pixels[row][x];
        out[at++] = 0;
        y = end;
    }
    out[at++] = COLUMN_END;
    return at;
}

} // namespace

int64_t patchSize(const BmpImage& image)
{
    int64_t size = columnTableEnd(image);
    for (int x = 0; x < image.width; ++x) size += columnSize(image, x);
    return size;
}

void encodePatch(const BmpImage& image, uint8_t* out)
{
    PatchHeader header{int16_t(image.width), int16_t(image.height), int16_t(image.width / 2),
                       int16_t(image.height - TOP_OFFSET_LIFT)};
    std::memcpy(out, &header, sizeof header);
    int64_t at = columnTableEnd(image);
    for (int x = 0; x < image.width; ++x) {
        int32_t offset = int32_t(at);
        std::memcpy(out + sizeof header + x * COLUMN_OFFSET_SIZE, &offset, sizeof offset);
        at += encodeColumn(image, x, out + at);
    }
}

} // namespace texwad
