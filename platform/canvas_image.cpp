// Image blocks of canvas rectangles in the 24-bit bottom-up bitmap layout, the reverse
// palette lookup that turns their colours back into indices, and saving the canvas as
// a .bmp file.
#include <bit>
#include <cstring>

#include "platform/canvas_state.h"
#include "platform/files.h"

namespace platform {

namespace {

constexpr int FILE_HEADER_BYTES = 14;
constexpr int INFO_HEADER_BYTES = 40;
constexpr int OFFSET_FILE_SIZE = 2;
constexpr int OFFSET_PIXELS = 10;
constexpr int OFFSET_INFO_SIZE = 14;
constexpr int OFFSET_WIDTH = 18;
constexpr int OFFSET_HEIGHT = 22;
constexpr int OFFSET_PLANES = 26;
constexpr int OFFSET_BIT_COUNT = 28;
constexpr int OFFSET_IMAGE_BYTES = 34;
constexpr int BITS_PER_PIXEL = 24;
constexpr int BYTES_PER_PIXEL = 3;
// Blocks larger than this in either direction are not accepted by putImage.
constexpr int MAX_BLOCK_SIDE = 16384;
static_assert(FILE_HEADER_BYTES + INFO_HEADER_BYTES == IMAGE_HEADER_BYTES);
// Palette entries are copied into blocks as little-endian words: blue, green, red, 0.
static_assert(std::endian::native == std::endian::little);

// Reverse lookup: an open-addressed table from colour to index, emptied whenever the
// palette changes.
constexpr int REVERSE_SLOTS = 1024;
struct ReverseSlot {
    uint32_t rgbPlusOne;  // 0 = empty
    uint8_t index;
};
ReverseSlot reverseSlots[REVERSE_SLOTS];
uint32_t reverseGeneration = 0;

void put16(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
    put16(p, v);
    put16(p + 2, v >> 16);
}
uint32_t get32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

int rowStride(int width) { return (width * BYTES_PER_PIXEL + 3) & ~3; }

void writeHeader(uint8_t* block, int width, int height) {
    uint32_t imageBytes = uint32_t(rowStride(width)) * uint32_t(height);
    std::memset(block, 0, IMAGE_PIXELS_OFFSET);
    block[0] = 'B';
    block[1] = 'M';
    put32(block + OFFSET_FILE_SIZE, IMAGE_PIXELS_OFFSET + imageBytes);
    put32(block + OFFSET_PIXELS, IMAGE_PIXELS_OFFSET);
    put32(block + OFFSET_INFO_SIZE, INFO_HEADER_BYTES);
    put32(block + OFFSET_WIDTH, uint32_t(width));
    put32(block + OFFSET_HEIGHT, uint32_t(height));
    put16(block + OFFSET_PLANES, 1);
    put16(block + OFFSET_BIT_COUNT, BITS_PER_PIXEL);
    put32(block + OFFSET_IMAGE_BYTES, imageBytes);
}

int nearestPaletteIndex(uint32_t rgb) {
    const uint32_t* palette = canvasState.palette;
    int best = 0;
    int64_t bestDistance = -1;
    for (int i = 0; i < PALETTE_SIZE; i++) {
        int dr = int((palette[i] >> 16) & 0xFF) - int((rgb >> 16) & 0xFF);
        int dg = int((palette[i] >> 8) & 0xFF) - int((rgb >> 8) & 0xFF);
        int db = int(palette[i] & 0xFF) - int(rgb & 0xFF);
        int64_t distance = int64_t(dr) * dr + int64_t(dg) * dg + int64_t(db) * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
        if (distance == 0) break;
    }
    return best;
}

// The palette index of a colour: the lowest index holding it exactly, else the nearest.
int paletteIndexOf(uint32_t rgb) {
    if (reverseGeneration != canvasState.paletteGeneration) {
        std::memset(reverseSlots, 0, sizeof reverseSlots);
        reverseGeneration = canvasState.paletteGeneration;
    }
    uint32_t slot = (rgb * 2654435761u) >> 22;
    for (int probe = 0; probe < REVERSE_SLOTS; probe++) {
        ReverseSlot& s = reverseSlots[(slot + uint32_t(probe)) % REVERSE_SLOTS];
        if (s.rgbPlusOne == rgb + 1) return s.index;
        if (s.rgbPlusOne == 0) {
            s.rgbPlusOne = rgb + 1;
            s.index = uint8_t(nearestPaletteIndex(rgb));
            return s.index;
        }
    }
    return nearestPaletteIndex(rgb);
}

// Channel decoding for palettes laid out as 3-3-2 (index = red level x 32 + green level
// x 4 + blue level, each channel's levels distinct), as the editor's palette is. Then
// every colour is held by exactly one index, which the three channel bytes give through
// these tables; a byte that is no level of its channel maps to NOT_A_LEVEL. For any other
// palette decoding is off and every colour goes through paletteIndexOf.
constexpr uint16_t NOT_A_LEVEL = 0x100;
constexpr int RED_LEVELS = 8, GREEN_LEVELS = 8, BLUE_LEVELS = 4;
constexpr int RED_SHIFT = 5, GREEN_SHIFT = 2;
uint16_t decodeRed[256], decodeGreen[256], decodeBlue[256];
bool decodeOn = false;
bool decodeBuilt = false;
uint32_t decodeGeneration = 0;

uint32_t channel(uint32_t rgb, int shift) { return (rgb >> shift) & 0xFF; }

// Sets table entries for the levels of one channel; false when two levels coincide.
bool fillChannel(uint16_t* table, int levels, int indexStep, int shift) {
    for (int v = 0; v < 256; v++) table[v] = NOT_A_LEVEL;
    for (int level = 0; level < levels; level++) {
        uint32_t value = channel(canvasState.palette[level * indexStep], shift);
        if (table[value] != NOT_A_LEVEL) return false;
        table[value] = uint16_t(level * indexStep);
    }
    return true;
}

void refreshDecoding() {
    if (decodeBuilt && decodeGeneration == canvasState.paletteGeneration) return;
    decodeBuilt = true;
    decodeGeneration = canvasState.paletteGeneration;
    decodeOn = fillChannel(decodeRed, RED_LEVELS, 1 << RED_SHIFT, 16) &&
               fillChannel(decodeGreen, GREEN_LEVELS, 1 << GREEN_SHIFT, 8) &&
               fillChannel(decodeBlue, BLUE_LEVELS, 1, 0);
    for (int i = 0; decodeOn && i < PALETTE_SIZE; i++) {
        uint32_t rgb = canvasState.palette[i];
        decodeOn = (decodeRed[channel(rgb, 16)] | decodeGreen[channel(rgb, 8)] | decodeBlue[channel(rgb, 0)]) == i;
    }
}

// Turns one row of block colours (blue, green, red bytes) into palette indices.
inline uint32_t blockColour(const uint8_t* in) { return in[0] | (in[1] << 8) | (in[2] << 16); }

// Clears *exact when the colour is none of the palette's.
inline uint8_t decodedIndex(uint32_t rgb, bool* exact) {
    uint32_t index = decodeBlue[rgb & 0xFF] | decodeGreen[(rgb >> 8) & 0xFF] | decodeRed[(rgb >> 16) & 0xFF];
    if (index >= NOT_A_LEVEL) [[unlikely]] {
        *exact = false;
        index = uint32_t(paletteIndexOf(rgb));
    }
    return uint8_t(index);
}

// True when every colour of the row was one of the palette's.
bool decodeRow(const uint8_t* in, uint8_t* out, int count) {
    if (!decodeOn) {
        for (int i = 0; i < count; i++) out[i] = uint8_t(paletteIndexOf(blockColour(in + i * BYTES_PER_PIXEL)));
        return false;
    }
    bool exact = true;
    // Each pixel but the last read as a word whose top byte (the next pixel's) is dropped.
    for (int i = 0; i + 1 < count; i++) {
        uint32_t word;
        std::memcpy(&word, in + i * BYTES_PER_PIXEL, sizeof word);
        out[i] = decodedIndex(word & 0xFFFFFF, &exact);
    }
    if (count > 0) out[count - 1] = decodedIndex(blockColour(in + (count - 1) * BYTES_PER_PIXEL), &exact);
    return exact;
}

void normalise(int* a, int* b) {
    if (*a > *b) {
        int t = *a;
        *a = *b;
        *b = t;
    }
}

// Writes the colours of count (>= 1) palette indices as block pixels. Four bytes a pixel,
// the fourth (0) overwritten by the next pixel; the last pixel gets its three bytes alone
// so that nothing beyond it is touched.
void encodePixels(const uint8_t* indices, int count, uint8_t* out) {
    const uint32_t* palette = canvasState.palette;
    for (int i = 0; i + 1 < count; i++) std::memcpy(out + i * BYTES_PER_PIXEL, &palette[indices[i]], 4);
    std::memcpy(out + (count - 1) * BYTES_PER_PIXEL, &palette[indices[count - 1]], 3);
}

// Fills a block with the absolute canvas rectangle; pixels off the canvas read as 0.
void fillBlockAbsolute(int64_t x1, int64_t y1, int width, int height, uint8_t* block) {
    writeHeader(block, width, height);
    int stride = rowStride(width);
    int64_t first = x1 < 0 ? -x1 : 0;  // columns on the canvas: first .. last
    int64_t last = CANVAS_WIDTH - 1 - x1 < width - 1 ? CANVAS_WIDTH - 1 - x1 : width - 1;
    for (int row = 0; row < height; row++) {
        uint8_t* out = block + IMAGE_PIXELS_OFFSET + int64_t(height - 1 - row) * stride;
        int64_t y = y1 + row;
        if (y < 0 || y >= CANVAS_HEIGHT || first > last) {
            std::memset(out, 0, size_t(stride));
            continue;
        }
        std::memset(out, 0, size_t(first * BYTES_PER_PIXEL));
        encodePixels(&canvasState.pixels[y][x1 + first], int(last - first + 1), out + first * BYTES_PER_PIXEL);
        std::memset(out + (last + 1) * BYTES_PER_PIXEL, 0, size_t(stride - (last + 1) * BYTES_PER_PIXEL));
    }
}

// Remembered block: the views move their image between canvas and block several times a
// frame, mostly unchanged. The last block got from a rectangle lying wholly on the canvas
// is remembered as the canvas indices it was made from and its rows (top row first,
// padding included), always the encoding of those indices under the palette of
// `generation`. Rows whose canvas indices and block bytes both still match need no work:
// getImage would write the same bytes, and putImage, whose decoding is exact when the
// channel tables are on, would write the same indices.
constexpr int MEMO_MAX_WIDTH = 320;
constexpr int MEMO_MAX_HEIGHT = 320;
constexpr int MEMO_STRIDE = (MEMO_MAX_WIDTH * BYTES_PER_PIXEL + 3) & ~3;

struct ImageMemo {
    bool valid;
    const uint8_t* block;
    int left, top, width, height;  // absolute canvas rectangle
    uint32_t generation;
    uint8_t indices[MEMO_MAX_HEIGHT][MEMO_MAX_WIDTH];
    uint8_t rows[MEMO_MAX_HEIGHT][MEMO_STRIDE];
};
ImageMemo memo;

bool memoFits(int64_t left, int64_t top, int64_t width, int64_t height) {
    return left >= 0 && top >= 0 && left + width <= CANVAS_WIDTH && top + height <= CANVAS_HEIGHT &&
           width <= MEMO_MAX_WIDTH && height <= MEMO_MAX_HEIGHT;
}

bool memoHolds(const uint8_t* block, int left, int top, int width, int height) {
    return memo.valid && memo.block == block && memo.left == left && memo.top == top &&
           memo.width == width && memo.height == height && memo.generation == canvasState.paletteGeneration;
}

const uint8_t* canvasRow(int row) { return &canvasState.pixels[memo.top + row][memo.left]; }

bool canvasRowKept(int row) { return std::memcmp(canvasRow(row), memo.indices[row], size_t(memo.width)) == 0; }

// Takes the canvas row as the remembered one (padding stays 0).
void rememberRow(int row, int stride) {
    std::memcpy(memo.indices[row], canvasRow(row), size_t(memo.width));
    encodePixels(memo.indices[row], memo.width, memo.rows[row]);
    std::memset(memo.rows[row] + memo.width * BYTES_PER_PIXEL, 0, size_t(stride - memo.width * BYTES_PER_PIXEL));
}

void getRemembered(int left, int top, int width, int height, uint8_t* block) {
    bool same = memoHolds(block, left, top, width, height);
    memo.valid = true;
    memo.block = block;
    memo.left = left;
    memo.top = top;
    memo.width = width;
    memo.height = height;
    memo.generation = canvasState.paletteGeneration;
    writeHeader(block, width, height);
    int stride = rowStride(width);
    for (int row = 0; row < height; row++) {
        uint8_t* out = block + IMAGE_PIXELS_OFFSET + int64_t(height - 1 - row) * stride;
        if (same && canvasRowKept(row) && std::memcmp(out, memo.rows[row], size_t(stride)) == 0) continue;
        rememberRow(row, stride);
        std::memcpy(out, memo.rows[row], size_t(stride));
    }
}

// The pixels first..last holding all bytes in which two rows of count pixels differ;
// false when they are equal.
bool changedPixels(const uint8_t* a, const uint8_t* b, int count, int* first, int* last) {
    int bytes = count * BYTES_PER_PIXEL;
    if (std::memcmp(a, b, size_t(bytes)) == 0) return false;
    int lo = 0, hi = bytes - 1;
    while (a[lo] == b[lo]) lo++;
    while (a[hi] == b[hi]) hi--;
    *first = lo / BYTES_PER_PIXEL;
    *last = hi / BYTES_PER_PIXEL;
    return true;
}

// putImage of the remembered block at its own rectangle, with the rectangle wholly
// drawable and the channel tables on.
void putRemembered(const uint8_t* block) {
    int stride = rowStride(memo.width);
    for (int row = 0; row < memo.height; row++) {
        const uint8_t* in = block + IMAGE_PIXELS_OFFSET + int64_t(memo.height - 1 - row) * stride;
        uint8_t* target = &canvasState.pixels[memo.top + row][memo.left];
        if (!canvasRowKept(row)) {
            decodeRow(in, target, memo.width);
            rememberRow(row, stride);
            continue;
        }
        int first = 0, last = 0;
        if (!changedPixels(in, memo.rows[row], memo.width, &first, &last)) continue;
        int count = last - first + 1;
        const uint8_t* changed = in + first * BYTES_PER_PIXEL;
        bool exact = decodeRow(changed, target + first, count);
        std::memcpy(memo.indices[row] + first, target + first, size_t(count));
        // Colours of the palette are their indices' encoding; others are encoded anew.
        if (exact) {
            std::memcpy(memo.rows[row] + first * BYTES_PER_PIXEL, changed, size_t(count * BYTES_PER_PIXEL));
        } else {
            encodePixels(target + first, count, memo.rows[row] + first * BYTES_PER_PIXEL);
        }
    }
}

}  // namespace

int imageSize(int x1, int y1, int x2, int y2) {
    normalise(&x1, &x2);
    normalise(&y1, &y2);
    int64_t width = int64_t(x2) - x1 + 1, height = int64_t(y2) - y1 + 1;
    if (width > MAX_BLOCK_SIDE || height > MAX_BLOCK_SIDE) return 0;
    return IMAGE_PIXELS_OFFSET + rowStride(int(width)) * int(height);
}

void getImage(int x1, int y1, int x2, int y2, uint8_t* block) {
    if (block == nullptr || imageSize(x1, y1, x2, y2) == 0) return;
    normalise(&x1, &x2);
    normalise(&y1, &y2);
    int64_t left = int64_t(canvasState.viewX1) + x1, top = int64_t(canvasState.viewY1) + y1;
    int64_t width = int64_t(x2) - x1 + 1, height = int64_t(y2) - y1 + 1;
    if (memoFits(left, top, width, height)) {
        getRemembered(int(left), int(top), int(width), int(height), block);
        return;
    }
    fillBlockAbsolute(left, top, int(width), int(height), block);
}

void putImage(int x, int y, const uint8_t* block) {
    if (block == nullptr || block[0] != 'B' || block[1] != 'M') return;
    uint32_t width = get32(block + OFFSET_WIDTH), height = get32(block + OFFSET_HEIGHT);
    if (width == 0 || height == 0 || width > MAX_BLOCK_SIDE || height > MAX_BLOCK_SIDE) return;
    if (block[OFFSET_BIT_COUNT] != BITS_PER_PIXEL) return;
    int stride = rowStride(int(width));
    int cx1, cy1, cx2, cy2;
    drawableArea(&cx1, &cy1, &cx2, &cy2);
    int64_t left = int64_t(canvasState.viewX1) + x, top = int64_t(canvasState.viewY1) + y;
    int64_t right = left + width - 1, bottom = top + height - 1;
    int64_t from = left > cx1 ? left : cx1;
    int64_t to = right < cx2 ? right : cx2;
    if (from > to) return;
    refreshDecoding();
    bool wholeDrawable = from == left && to == right && top >= cy1 && bottom <= cy2;
    if (decodeOn && wholeDrawable && memoHolds(block, int(left), int(top), int(width), int(height))) {
        putRemembered(block);
        return;
    }
    for (int row = 0; row < int(height); row++) {
        int64_t ay = top + row;
        if (ay < cy1 || ay > cy2) continue;
        const uint8_t* in = block + IMAGE_PIXELS_OFFSET + int64_t(int(height) - 1 - row) * stride;
        decodeRow(in + (from - left) * BYTES_PER_PIXEL, &canvasState.pixels[ay][from], int(to - from + 1));
    }
}

bool saveCanvasImage(const char* path) {
    static uint8_t block[IMAGE_PIXELS_OFFSET + CANVAS_HEIGHT * ((CANVAS_WIDTH * 3 + 3) & ~3)];
    fillBlockAbsolute(0, 0, CANVAS_WIDTH, CANVAS_HEIGHT, block);
    return path != nullptr && writeWholeFile(path, block, int64_t(sizeof block));
}

}  // namespace platform
