// The sprite rasteriser: a texture rectangle scaled with distance (perspective sprites)
// or as blocks of 2^scale pixels (fixed-size sprites), texel 0 transparent, written into
// the view image; and the sprite selection frame drawn on the window.
#include "content/content_store.h"
#include "platform/canvas.h"
#include "view/camera_transform.h"
#include "view/rasterisers.h"
#include "session/view_session.h"

namespace view {

// Tells whether the last drawSprite call got as far as blitting. The return value cannot tell,
// since it is also true for a valid sprite that lies outside the view.
bool spriteDrawn;

namespace {

constexpr int32_t MAX_SCALE = 6;
constexpr int32_t DEFAULT_SOURCE = -1;
constexpr int FIXED_SHIFT = 16;

// The source rectangle of a sprite inside its texture.
struct SourceRect {
    int32_t x, y;
    int64_t width, height;  // effective sizes, at least 1 when anything is shown
};

// Resolves the defaults and trims the rectangle to the texture. Sizes are passed as one less than
// the texel count, so 31 means 32 texels; at x 50 of a texture 64 wide that is cut to 14. A size
// below -1 ends up under 1, and drawSprite then draws nothing.
SourceRect effectiveSource(const content::Texture& t, int32_t sx, int32_t sy, int32_t sw,
                           int32_t sh) {
    // A missing y repeats the given x, just as a missing height below repeats the given width.
    if (sy == DEFAULT_SOURCE) sy = sx == DEFAULT_SOURCE ? 0 : sx;
    if (sx == DEFAULT_SOURCE) sx = 0;
    // Other negative positions would lie outside the texture; they start at its edge.
    if (sx < 0) sx = 0;
    if (sy < 0) sy = 0;
    if (sx > t.width - 1) sx = t.width - 1;
    if (sy > t.height - 1) sy = t.height - 1;
    SourceRect r{sx, sy, 0, 0};
    // Widening before adding 1 keeps the largest 32-bit size from overflowing.
    r.width = sw == DEFAULT_SOURCE ? t.width : int64_t{sw} + 1;
    if (sh == DEFAULT_SOURCE) {
        r.height = sw == DEFAULT_SOURCE ? t.height : int64_t{sw} + 1;
    } else {
        r.height = int64_t{sh} + 1;
    }
    if (sx + r.width > t.width) r.width = t.width - sx;
    if (sy + r.height > t.height) r.height = t.height - sy;
    return r;
}

bool inFrame(int64_t v) {
    return v >= 0 && v <= FRAME_LAST;
}

int64_t clampToFrame(int64_t v) {
    return v < 0 ? 0 : (v > FRAME_LAST ? FRAME_LAST : v);
}

// Stores a texel's colour at a pixel of the view image; texel 0 is transparent.
inline void plotTexel(uint8_t* pixel, uint8_t c) {
    if (c == 0) return;
    uint32_t rgb = config::paletteRgb[c];
    pixel[0] = static_cast<uint8_t>(rgb);
    pixel[1] = static_cast<uint8_t>(rgb >> 8);
    pixel[2] = static_cast<uint8_t>(rgb >> 16);
}

// Projects one corner coordinate of a perspective sprite. Sprites behind the camera are
// never drawn; as in perspectiveCoordinate a divisor below 1 is kept at 1.
int64_t projectedEdge(int64_t centre, int64_t offset, int32_t z, int32_t half) {
    int64_t v = centre + offset;
    int64_t divisor = int64_t{z} + FOCAL_LENGTH;
    // The division scales the offset from the view's centre, and half then moves the origin to the
    // view's corner. At z 0 the size is unchanged; at z equal to FOCAL_LENGTH it is halved.
    return v * FOCAL_LENGTH / (divisor < 1 ? 1 : divisor) + half;
}

// Stretches the source over the inclusive target rectangle by nearest texel, clipped to the frame.
// The caller must have at least one horizontal and one vertical edge inside the frame; this keeps
// the starting offsets r0 and c0 from going negative.
void blitScaled(const content::Texture& t, const SourceRect& src, int64_t left, int64_t top,
                int64_t right, int64_t bottom) {
    int64_t cols = right - left + 1, rows = bottom - top + 1;
    if (cols < 1 || rows < 1) return;
    // Steps are fixed point with 16 fraction bits. 32 texels over 64 columns give 32768, half a
    // texel per pixel, so column 5 reads texel 2. Rounding the step down keeps the last column
    // inside the source.
    int64_t ustep = (src.width << FIXED_SHIFT) / cols;
    int64_t vstep = (src.height << FIXED_SHIFT) / rows;
    int64_t r0 = clampToFrame(top) - top, r1 = clampToFrame(bottom) - top;
    int64_t c0 = clampToFrame(left) - left, c1 = clampToFrame(right) - left;
    if (!inFrame(top + r0) || !inFrame(left + c0)) return;
    for (int64_t r = r0; r <= r1; ++r) {
        const uint8_t* row = t.pixels + (src.y + ((vstep * r) >> FIXED_SHIFT)) * t.width + src.x;
        uint8_t* out = frameRow(static_cast<int>(top + r)) + 3 * (left + c0);
        // Starting at the first visible column, not at 0, keeps the texels in place when the left
        // side is cut off.
        int64_t u = ustep * c0;
        for (int64_t c = c0; c <= c1; ++c, u += ustep, out += 3) plotTexel(out, row[u >> FIXED_SHIFT]);
    }
}

// Draws each texel as a block of k by k pixels. With k 4 and left -6, column 0 covers -6 to -3 and
// is skipped, while column 1 covers -2 to 1 and is drawn from 0.
void blitBlocks(const content::Texture& t, const SourceRect& src, int64_t left, int64_t top,
                int64_t k) {
    for (int64_t row = 0; row < src.height; ++row) {
        int64_t y0 = top + k * row;
        // Blocks past the far edge end the loop because later ones lie further out; blocks before
        // the near edge are only skipped, since later ones may be visible.
        if (y0 > FRAME_LAST) break;
        if (y0 + k - 1 < 0) continue;
        const uint8_t* texRow = t.pixels + (src.y + row) * t.width + src.x;
        for (int64_t col = 0; col < src.width; ++col) {
            int64_t x0 = left + k * col;
            if (x0 > FRAME_LAST) break;
            uint8_t c = texRow[col];
            if (c == 0 || x0 + k - 1 < 0) continue;
            int64_t xFirst = clampToFrame(x0), xLast = x0 + k - 1 < FRAME_LAST ? x0 + k - 1 : FRAME_LAST;
            for (int64_t y = clampToFrame(y0); y <= y0 + k - 1 && y <= FRAME_LAST; ++y) {
                uint8_t* out = frameRow(static_cast<int>(y)) + 3 * xFirst;
                for (int64_t x = xFirst; x <= xLast; ++x, out += 3) plotTexel(out, c);
            }
        }
    }
}

bool validViewRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return x1 <= x2 && y1 <= y2;
}

}  // namespace

// Returns false only for a bad texture, scale or view rectangle. A missing frame buffer, an empty
// source or a sprite out of view still returns true, with spriteDrawn left false.
bool drawSprite(int32_t texture, int32_t scale, int32_t sourceX, int32_t sourceY,
                int32_t sourceWidth, int32_t sourceHeight, const Vector4& position,
                int32_t perspective, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    spriteDrawn = false;
    if (!isValidTexture(texture) || scale < 0 || scale > MAX_SCALE || !validViewRect(x1, y1, x2, y2)) {
        return false;
    }
    if (!frameBufferReady()) return true;
    const content::Texture& t = content::store.textures[texture];
    SourceRect src = effectiveSource(t, sourceX, sourceY, sourceWidth, sourceHeight);
    if (src.width < 1 || src.height < 1) return true;
    const int64_t k = int64_t{1} << scale;
    const int32_t hw = (x2 - x1) / 2, hh = (y2 - y1) / 2;
    // Half the size in pixels: 10 texels at scale 3 make 80 pixels, so 40 on either side of the
    // position.
    const int64_t halfW = k * src.width / 2, halfH = k * src.height / 2;
    if (perspective != 0) {
        int64_t left = projectedEdge(position.x, -halfW, position.z, hw);
        int64_t right = projectedEdge(position.x, halfW, position.z, hw);
        int64_t top = projectedEdge(position.y, -halfH, position.z, hh);
        int64_t bottom = projectedEdge(position.y, halfH, position.z, hh);
        if (!(inFrame(left) || inFrame(right)) || !(inFrame(top) || inFrame(bottom))) return true;
        blitScaled(t, src, left, top, right, bottom);
    } else {
        // Only the position is projected here, so distance moves the sprite but does not change
        // its size.
        int64_t left = int64_t{perspectiveCoordinate(position.x, position.z)} + hw - halfW;
        int64_t top = int64_t{perspectiveCoordinate(position.y, position.z)} + hh - halfH;
        if (left > FRAME_LAST || top > FRAME_LAST) return true;
        blitBlocks(t, src, left, top, k);
    }
    spriteDrawn = true;
    session.frameDirty = true;
    return true;
}

// Repeats drawSprite's placement for a plain outline. Width and height are texel counts, used as
// given without the defaults or trimming of effectiveSource. Colour and line style are not set
// here, so the caller chooses them beforehand.
bool drawSpriteFrame(int32_t scale, int32_t width, int32_t height, const Vector4& position,
                     int32_t perspective, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (scale < 0 || scale > MAX_SCALE || !validViewRect(x1, y1, x2, y2)) return false;
    const int64_t k = int64_t{1} << scale;
    const int64_t w = k * width, h = k * height;
    const int32_t hw = (x2 - x1) / 2, hh = (y2 - y1) / 2;
    int64_t left, top, right, bottom;
    if (perspective != 0) {
        left = projectedEdge(position.x, -w / 2, position.z, hw);
        right = projectedEdge(position.x, w / 2, position.z, hw);
        top = projectedEdge(position.y, -h / 2, position.z, hh);
        bottom = projectedEdge(position.y, h / 2, position.z, hh);
    } else {
        left = int64_t{perspectiveCoordinate(position.x, position.z)} + hw - w / 2;
        top = int64_t{perspectiveCoordinate(position.y, position.z)} + hh - h / 2;
        right = left + w;
        bottom = top + h;
    }
    // The edges are measured from the view's corner, without x1 and y1, so the viewport has to be
    // set to the view before drawing and back to the whole canvas afterwards.
    platform::setViewport(x1, y1, x2, y2, true);
    platform::rectangle(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                        static_cast<int>(bottom));
    platform::setViewport(0, 0, platform::CANVAS_WIDTH - 1, platform::CANVAS_HEIGHT - 1, false);
    session.frameDirty = true;
    return true;
}

}  // namespace view
