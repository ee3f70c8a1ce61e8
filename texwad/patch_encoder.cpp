// Patch encoding: header, column offsets, then each column's posts top to bottom.
// A post is a run of non-zero pixels; pixel 0 is transparent and belongs to no post.
//
// The image is turned on its side a strip of 16 columns at a time, so that each
// column's pixels lie next to each other, and each column gets a bit mask of its
// non-zero pixels, eight at a time (SSE2, which every x86-64 processor has). Posts
// are then found from the masks a run at a time and copied whole.
#include "texwad/patch_encoder.h"

#include "texwad/wad_format.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <emmintrin.h>

namespace texwad {

namespace {

constexpr int COLUMN_OFFSET_SIZE = 4;
constexpr int BLOCK = 16;     // bytes per SSE2 register: columns of a transposed block
constexpr int BLOCK_ROWS = 8; // rows of a transposed block
constexpr int MASK_BITS = 64;
constexpr int MASK_WORDS = MAX_IMAGE_HEIGHT / MASK_BITS;
constexpr int TRANSPOSE_ROUNDS = 3; // log2 of BLOCK_ROWS
constexpr uint64_t BYTE_BITS = 0xFF;

// One strip of 16 columns of the image on its side: row c holds column c of the strip,
// top pixel first; bit y of opaque[c] is set when that pixel is non-zero (only for rows
// inside the image). A strip is small enough to stay in the processor's nearest cache
// from its transposition to its encoding.
struct Strip {
    uint8_t pixels[BLOCK][MAX_IMAGE_HEIGHT];
    uint64_t opaque[BLOCK][MASK_WORDS];
};
thread_local Strip strip; // one per thread, so that images encode side by side

static_assert(MAX_IMAGE_HEIGHT % MASK_BITS == 0 && MAX_IMAGE_HEIGHT % BLOCK_ROWS == 0 &&
              MAX_IMAGE_WIDTH % BLOCK == 0 && MASK_BITS % BLOCK_ROWS == 0);

// Transposes the block of 16 columns and 8 rows whose top left pixel is (x, y) into
// the strip, and marks its non-zero pixels in the strip's masks. Each round
// interleaves the bytes of rows i and i + 4, which turns a pixel's 7-bit position
// (register, byte) one bit to the left; after three rounds register k holds column 2k
// in its low half and column 2k + 1 in its high half. Eight registers stay in the
// processor's sixteen throughout.
void transposeBlock(const BmpImage& image, int x, int y)
{
    const __m128i* in = reinterpret_cast<const __m128i*>(&image.pixels[y][x]);
    constexpr int STRIDE = MAX_IMAGE_WIDTH / BLOCK; // registers from one row to the next
    __m128i a0 = _mm_loadu_si128(in), a1 = _mm_loadu_si128(in + STRIDE), a2 = _mm_loadu_si128(in + 2 * STRIDE),
            a3 = _mm_loadu_si128(in + 3 * STRIDE), a4 = _mm_loadu_si128(in + 4 * STRIDE),
            a5 = _mm_loadu_si128(in + 5 * STRIDE), a6 = _mm_loadu_si128(in + 6 * STRIDE),
            a7 = _mm_loadu_si128(in + 7 * STRIDE);
    for (int round = 0; round < TRANSPOSE_ROUNDS; ++round) {
        __m128i b0 = _mm_unpacklo_epi8(a0, a4), b1 = _mm_unpackhi_epi8(a0, a4);
        __m128i b2 = _mm_unpacklo_epi8(a1, a5), b3 = _mm_unpackhi_epi8(a1, a5);
        __m128i b4 = _mm_unpacklo_epi8(a2, a6), b5 = _mm_unpackhi_epi8(a2, a6);
        __m128i b6 = _mm_unpacklo_epi8(a3, a7), b7 = _mm_unpackhi_epi8(a3, a7);
        a0 = b0, a1 = b1, a2 = b2, a3 = b3, a4 = b4, a5 = b5, a6 = b6, a7 = b7;
    }
    const __m128i columnPairs[BLOCK_ROWS] = {a0, a1, a2, a3, a4, a5, a6, a7};
    const __m128i zero = _mm_setzero_si128();
    for (int k = 0; k < BLOCK_ROWS; ++k) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(&strip.pixels[2 * k][y]), columnPairs[k]);
        _mm_storeh_pd(reinterpret_cast<double*>(&strip.pixels[2 * k + 1][y]), _mm_castsi128_pd(columnPairs[k]));
        uint64_t opaque = ~uint64_t(_mm_movemask_epi8(_mm_cmpeq_epi8(columnPairs[k], zero)));
        strip.opaque[2 * k][y / MASK_BITS] |= (opaque & BYTE_BITS) << (y % MASK_BITS);
        strip.opaque[2 * k + 1][y / MASK_BITS] |= ((opaque >> BLOCK_ROWS) & BYTE_BITS) << (y % MASK_BITS);
    }
}

// Clears the bits of the rows below the image.
void clipOpaque(int c, int height)
{
    for (int word = 0; word < MASK_WORDS; ++word) {
        int rows = height - word * MASK_BITS;
        if (rows < MASK_BITS) strip.opaque[c][word] &= rows > 0 ? (uint64_t(1) << rows) - 1 : 0;
    }
}

// Fills the strip with the 16 columns from x on, and returns how many of them lie
// inside the image. Pixels up to the next multiple of 16 to the right and of 8 below
// are transposed too (the pixel block always has them) but never used.
int fillStrip(const BmpImage& image, int x)
{
    std::memset(strip.opaque, 0, sizeof strip.opaque);
    for (int y = 0; y < image.height; y += BLOCK_ROWS) transposeBlock(image, x, y);
    int count = std::min(BLOCK, image.width - x);
    for (int c = 0; c < count; ++c) clipOpaque(c, image.height);
    return count;
}

// Rows where the runs of non-zero pixels of a column start, and rows just past their
// ends (a run reaching row 127 has none: it ends at MAX_IMAGE_HEIGHT).
struct RunBounds {
    uint64_t starts[MASK_WORDS];
    uint64_t ends[MASK_WORDS];
};

RunBounds runBounds(const uint64_t (&mask)[MASK_WORDS])
{
    uint64_t carry = mask[0] >> (MASK_BITS - 1);
    return RunBounds{{mask[0] & ~(mask[0] << 1), mask[1] & ~((mask[1] << 1) | carry)},
                     {~mask[0] & (mask[0] << 1), ~mask[1] & ((mask[1] << 1) | carry)}};
}

// Takes the lowest row out of bits; MAX_IMAGE_HEIGHT when none is left.
int takeLowest(uint64_t (&bits)[MASK_WORDS])
{
    for (int word = 0; word < MASK_WORDS; ++word) {
        if (!bits[word]) continue;
        int row = word * MASK_BITS + std::countr_zero(bits[word]);
        bits[word] &= bits[word] - 1;
        return row;
    }
    return MAX_IMAGE_HEIGHT;
}

int64_t columnSize(const uint64_t (&mask)[MASK_WORDS])
{
    RunBounds bounds = runBounds(mask);
    int runs = std::popcount(bounds.starts[0]) + std::popcount(bounds.starts[1]);
    int pixels = std::popcount(mask[0]) + std::popcount(mask[1]);
    return 1 + int64_t(runs) * POST_OVERHEAD + pixels;
}

template <int N> void copyBytes(uint8_t* to, const uint8_t* from)
{
    uint8_t bytes[N];
    std::memcpy(bytes, from, N);
    std::memcpy(to, bytes, N);
}

// Copies a post's pixels in two overlapping moves of a fixed size (longer runs in
// steps of 16 first): a variable-length copy of a few dozen bytes costs more.
void copyRun(uint8_t* to, const uint8_t* from, int length)
{
    if (length >= BLOCK) {
        for (int i = 0; i + BLOCK < length; i += BLOCK) copyBytes<BLOCK>(to + i, from + i);
        copyBytes<BLOCK>(to + length - BLOCK, from + length - BLOCK);
    } else if (length >= 8) {
        copyBytes<8>(to, from);
        copyBytes<8>(to + length - 8, from + length - 8);
    } else if (length >= 4) {
        copyBytes<4>(to, from);
        copyBytes<4>(to + length - 4, from + length - 4);
    } else {
        to[0] = from[0];
        to[length / 2] = from[length / 2];
        to[length - 1] = from[length - 1];
    }
}

// Writes the strip's column c at out and returns the number of bytes written.
int64_t encodeColumn(int c, uint8_t* out)
{
    RunBounds bounds = runBounds(strip.opaque[c]);
    const uint8_t* pixels = strip.pixels[c];
    int64_t at = 0;
    for (int y = takeLowest(bounds.starts); y < MAX_IMAGE_HEIGHT; y = takeLowest(bounds.starts)) {
        int length = takeLowest(bounds.ends) - y;
        out[at] = uint8_t(y);
        out[at + 1] = uint8_t(length);
        out[at + 2] = 0;
        copyRun(out + at + 3, pixels + y, length);
        out[at + 3 + length] = 0;
        at += POST_OVERHEAD + length;
    }
    out[at++] = COLUMN_END;
    return at;
}

int64_t columnTableEnd(const BmpImage& image)
{
    return int64_t(sizeof(PatchHeader)) + int64_t(image.width) * COLUMN_OFFSET_SIZE;
}

} // namespace

int64_t patchSize(const BmpImage& image)
{
    int64_t size = columnTableEnd(image);
    for (int x = 0; x < image.width; x += BLOCK) {
        int count = fillStrip(image, x);
        for (int c = 0; c < count; ++c) size += columnSize(strip.opaque[c]);
    }
    return size;
}

int64_t encodePatch(const BmpImage& image, uint8_t* out)
{
    PatchHeader header{int16_t(image.width), int16_t(image.height), int16_t(image.width / 2),
                       int16_t(image.height - TOP_OFFSET_LIFT)};
    std::memcpy(out, &header, sizeof header);
    int64_t at = columnTableEnd(image);
    for (int x = 0; x < image.width; x += BLOCK) {
        int count = fillStrip(image, x);
        for (int c = 0; c < count; ++c) {
            int32_t offset = int32_t(at);
            std::memcpy(out + sizeof header + (x + c) * COLUMN_OFFSET_SIZE, &offset, sizeof offset);
            at += encodeColumn(c, out + at);
        }
    }
    return at;
}

} // namespace texwad
