// The renderer of one view and the refresh of both.
//
// Sections: view clear and texture preview | visible lists | painter's merge | markers |
// grid | refresh.
#include "view/renderer.h"

#include "content/content_store.h"
#include "platform/canvas.h"
#include "config/buffers.h"
#include "ui/item_list.h"
#include "ui/item_picker.h"
#include "ui/keyboard.h"
#include "view/camera_transform.h"
#include "view/rasterisers.h"
#include "view/render_lists.h"
#include "view/skeleton_overlay.h"
#include "view/turn_math.h"

namespace view {

// Renders a view in one pass: the rectangle is cleared, live sprites, particles and polygons are
// gathered from the content store into the shared visible lists, the lists are sorted farthest
// first, and a merge draws them back to front. Lines and text go straight to the canvas, while
// textured quads and sprites are written into the single image block, so takeView and putView
// carry the picture between the two whenever the kind of drawing changes. The refresh at the end
// drives this per view: it sets that view's camera first, because the transforms rely on it, and
// adds the grid last. The lists, corner cache and image block are reused by both views, so views
// must be drawn one after the other.
RendererHooks rendererHooks;

namespace {

constexpr int32_t PREVIEW_TEXTURE_MASK = 0xFFFF;
constexpr int PREVIEW_FIT_SHIFT = 16;
constexpr int FIXED_SHIFT = 16;
constexpr int32_t FIXED_ONE = 1 << FIXED_SHIFT;
// Keeps widths a multiple of 4, up to 508.
constexpr int32_t SOURCE_WIDTH_MASK = 0x1FC;
constexpr int32_t SOURCE_X_MASK = 0xFC;
constexpr int32_t MIN_SOURCE_WIDTH = 4;
constexpr int32_t MAX_SOURCE_SIZE = 256;
// Indexed by VisibleSprite::selection: 0 none, 1 sprite, 2 whole system, 3 single particle.
constexpr int32_t SPRITE_FRAME_COLOURS[4] = {0, 222, 223, 240};  // by selection state
constexpr int32_t MARKER_COLOUR = 254;
constexpr int MARKER_TEXT_HEIGHT = 16;
constexpr int PARTICLE_MARKER_DROP = 6;
constexpr int OBJECT_MARKER_DROP = 9;
constexpr int GRID_COLOUR = 255;
constexpr int CROSS_COLOUR = 254;
constexpr int DOTTED_GRID_ABOVE = 8;

void wholeWindowViewport() {
    platform::setViewport(0, 0, platform::CANVAS_WIDTH - 1, platform::CANVAS_HEIGHT - 1, false);
}

// Overwrites the one image block, so pixels plotted since the last putView are lost if they were
// not put back first.
void takeView(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    platform::getImage(x1, y1, x2, y2, config::frameBuffer);
}

void putView(int32_t x1, int32_t y1) {
    platform::putImage(x1, y1, config::frameBuffer);
}

// =========================================================================================
// View clear and texture preview
// =========================================================================================
void clearView(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    platform::setViewport(x1, y1, x2, y2, false);
    platform::setBackgroundColour(0);
    platform::clearViewport();
    // Later drawing such as the grid uses window coordinates, so the narrow viewport must not stay
    // in force.
    wholeWindowViewport();
}

// Copies from the top-left corner without scaling: a 256 x 256 texture leaves 62 columns and rows
// of the view untouched, and anything beyond 318 texels is cut off.
void previewOneToOne(const content::Texture& t) {
    for (int v = 0; v < t.height && v < FRAME_SIZE; ++v) {
        for (int u = 0; u < t.width && u < FRAME_SIZE; ++u) plotFramePixel(u, v, t.pixels[v * t.width + u]);
    }
}

// Walks the texture with 16.16 fixed-point steps and repeats texels to fill the whole view.
// Dividing by 317 rather than 318 lets the last pixel reach the last texel: for width 256 the step
// is 52924, and 317 steps come to 255.99, texel 255.
void previewStretched(const content::Texture& t) {
    const int32_t stepU = t.width * FIXED_ONE / FRAME_LAST;
    const int32_t stepV = t.height * FIXED_ONE / FRAME_LAST;
    int32_t accV = 0, row = 0;
    for (int y = 0; y < FRAME_SIZE; ++y) {
        // The row can run one past the end when the division is exact: height 317 gives a step of
        // exactly one, so y = 317 would ask for row 317 of 0..316.
        const uint8_t* src = t.pixels + (row < t.height ? row : t.height - 1) * t.width;
        int32_t accU = 0, col = 0;
        for (int x = 0; x < FRAME_SIZE; ++x) {
            plotFramePixel(x, y, src[col < t.width ? col : t.width - 1]);
            accU += stepU;
            // Below 317 texels the step is less than one, so a single advance per pixel is enough;
            // the mask keeps the fraction for the next pixel.
            if (accU >= FIXED_ONE) {
                accU &= FIXED_ONE - 1;
                ++col;
            }
        }
        accV += stepV;
        if (accV >= FIXED_ONE) {
            accV &= FIXED_ONE - 1;
            ++row;
        }
    }
}

// The session value packs two things: the low 16 bits are the texture index, and any higher bit
// selects the stretched form. So 5 shows texture 5 at its own size and 0x10005 shows it stretched.
void drawTexturePreview(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    int32_t preview = session.texturePreview;
    if (preview == -1 || !frameBufferReady()) return;
    int32_t index = preview & PREVIEW_TEXTURE_MASK;
    if (index >= content::TEXTURE_CAPACITY) return;
    const content::Texture& t = content::store.textures[index];
    if (!t.hasImage || !t.pixels || t.width <= 0 || t.height <= 0) return;
    // Takes the cleared canvas first, so that pixels a small texture does not cover go back as
    // they were instead of showing the block's earlier contents.
    takeView(x1, y1, x2, y2);
    if ((static_cast<uint32_t>(preview) >> PREVIEW_FIT_SHIFT) == 0) {
        previewOneToOne(t);
    } else {
        previewStretched(t);
    }
    putView(x1, y1);
}

// =========================================================================================
// Visible lists
// =========================================================================================
int32_t maskedSourceWidth(int32_t width) {
    width &= SOURCE_WIDTH_MASK;
    return width == 0 ? MIN_SOURCE_WIDTH : width;
}

// Appends without testing for room or for a valid texture: the caller checks the texture, and the
// list is sized for every sprite and particle together. The record itself is left unchanged; only
// the copied source rectangle is fitted.
void appendSprite(const content::Sprite& s, int32_t index, const Vector4& camera) {
    const content::Texture& t = content::store.textures[s.textureIndex];
    VisibleSprite& v = visibleSprites[visibleSpriteCount++];
    v.texture = s.textureIndex;
    v.scale = s.scale;
    v.perspective = s.perspective;
    v.position = camera;
    v.selection = index == session.selectedSprite ? 1 : 0;
    // The whole texture is taken at its own size, without the rounding and the 256 limit applied
    // to rectangles below.
    if (s.wholeTexture) {
        v.sourceX = 0;
        v.sourceY = 0;
        v.sourceWidth = t.width;
        v.sourceHeight = t.height;
        return;
    }
    int32_t sx = s.rectU & SOURCE_X_MASK, sy = s.rectV;
    int32_t sw = maskedSourceWidth(s.rectWidth), sh = s.rectHeight == 0 ? 1 : s.rectHeight;
    // The start is pulled inside before the size is cut, so the remaining size is positive. With a
    // 64-wide texture, rectU 70 and width 32, the start goes 68, then 60, and the width becomes 4.
    if (t.width - 1 < sx) sx = (t.width - 1) & SOURCE_X_MASK;
    if (t.height - 1 < sy) sy = t.height - 1;
    if (int64_t{sx} + sw > t.width) sw = t.width - sx;
    if (int64_t{sy} + sh > t.height) sh = static_cast<int32_t>(int64_t{t.height} - sy);
    // Cutting to the texture edge can break the multiple of 4, so the width is masked again: 10
    // texels left become 8.
    sw = maskedSourceWidth(sw);
    v.sourceX = sx;
    v.sourceY = sy;
    v.sourceWidth = sw > MAX_SOURCE_SIZE ? MAX_SOURCE_SIZE : sw;
    v.sourceHeight = sh > MAX_SOURCE_SIZE ? MAX_SOURCE_SIZE : sh;
}

void collectSprites() {
    if (!session.spritesShown || content::store.spriteCount <= 0) return;
    // Scans the full table rather than spriteCount entries and skips free slots, so a gap in the
    // table does not hide a later sprite.
    for (int i = 0; i < content::MAX_SPRITES; ++i) {
        const content::Sprite& s = content::store.sprites[i];
        if (s.textureIndex == content::FREE_TEXTURE_INDEX || !isValidTexture(s.textureIndex)) continue;
        Vector4 c = worldToCamera(s.position[0], s.position[1], s.position[2]);
        // Dropping negative depths also serves the merge, which uses -1 to mean that a list is
        // used up.
        if (c.z < 0) continue;
        appendSprite(s, i, c);
    }
}

// The square strip of a particle system's texture its particles show.
void particleStrip(const content::ParticleSystem& p, const content::Texture& t, int32_t& sx, int32_t& sw) {
    // The mask still allows up to 508, hence the limit of 256; a width masked to 0 becomes 4. The
    // start is rounded to a multiple of 4 only when it lies beyond the texture.
    sw = p.stripWidth & SOURCE_WIDTH_MASK;
    if (sw > MAX_SOURCE_SIZE) sw = MAX_SOURCE_SIZE;
    if (sw == 0) sw = MIN_SOURCE_WIDTH;
    sx = p.stripU;
    if (sx > t.width - 1) sx = (t.width - 1) & SOURCE_X_MASK;
    if (int64_t{sx} + sw > t.width) sw = maskedSourceWidth(static_cast<int32_t>(int64_t{t.width} - sx));
}

// With sub-selection on, only the chosen particle of the selected system is marked (3); with it
// off, every particle of that system is marked (2).
int32_t particleSelection(int32_t system, int32_t particle) {
    if (system != session.selectedParticleSystem) return 0;
    if (!session.particleSubSelect) return 2;
    return particle == session.selectedParticle ? 3 : 0;
}

void collectParticles() {
    if (!session.spritesShown || content::store.particleSystemCount <= 0) return;
    for (int32_t i = 0; i < content::MAX_PARTICLE_SYSTEMS; ++i) {
        const content::ParticleSystem& p = content::store.particleSystems[i];
        if (p.textureIndex == content::FREE_TEXTURE_INDEX || p.particleCount <= 0) continue;
        if (!isValidTexture(p.textureIndex)) continue;
        // A system whose origin is behind the camera is skipped entirely, even if some of its
        // particles would be in front.
        if (worldToCamera(p.origin[0], p.origin[1], p.origin[2]).z < 0) continue;
        const content::Texture& t = content::store.textures[p.textureIndex];
        int32_t sx = 0, sw = 0;
        particleStrip(p, t, sx, sw);
        int32_t n = p.particleCount > content::MAX_PARTICLES ? content::MAX_PARTICLES : p.particleCount;
        for (int32_t k = 0; k < n; ++k) {
            const content::Particle& q = p.particles[k];
            if (!q.alive) continue;
            // Particle positions are offsets from the system's origin, so each one is transformed
            // and tested against the camera on its own.
            Vector4 c = worldToCamera(wrapAdd(p.origin[0], q.x), wrapAdd(p.origin[1], q.y),
                                      wrapAdd(p.origin[2], q.z));
            if (c.z < 0) continue;
            VisibleSprite& v = visibleSprites[visibleSpriteCount++];
            // The same start and size serve both axes, which makes the source a square on the
            // texture's diagonal. Particles are given perspective 1.
            v = {p.textureIndex, p.scale, sx, sx, sw, sw, 1, c, particleSelection(i, k)};
        }
    }
}

// Transformed corners of the frame being drawn, keyed by their world position: welded
// and tiled polygons share corners, which are then transformed once. A slot is valid only
// for the generation (frame) that wrote it.
struct CornerCacheEntry {
    int32_t x, y, z;
    // Live generations start at 1. A zero-filled slot would otherwise look like a valid entry for
    // the corner (0, 0, 0).
    uint32_t generation;
    Vector4 camera;
};
constexpr int CORNER_CACHE_BITS = 12;
CornerCacheEntry cornerCache[1 << CORNER_CACHE_BITS];
uint32_t cornerGeneration;

// The top 12 bits of the hash pick one of 4096 slots. The full position is compared as well, so
// two corners falling into one slot only cost another transform, never a wrong result. Results
// hold for one camera only, which is why collectQuads starts a new generation on every call.
Vector4 cornerToCamera(int32_t x, int32_t y, int32_t z) {
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                 static_cast<uint32_t>(z) * 83492791u;
    CornerCacheEntry& e = cornerCache[h >> (32 - CORNER_CACHE_BITS)];
    if (e.generation != cornerGeneration || e.x != x || e.y != y || e.z != z) {
        e = {x, y, z, cornerGeneration, {0, 0, 0, 0}};
        worldToCamera(Vector4{x, y, z, 0}, e.camera);
    }
    // Returned by value because the next corner may overwrite this slot.
    return e.camera;
}

// Keeps a polygon's texture offsets inside its texture, in the record itself.
void correctTextureOffsets(content::Polygon& p, int32_t index) {
    // Runs while drawing and writes to the content store. Only the low byte is compared with the
    // texture size; a correction keeps the sign bit as the mirror flag and clears the other upper
    // bits. For a 64 x 64 texture, an offset of 100 becomes 60 in U, which stays a multiple of 4,
    // and 63 in V.
    if (!isValidTexture(p.textureIndex)) return;
    const content::Texture& t = content::store.textures[p.textureIndex];
    const int32_t mirror = static_cast<int32_t>(0x80000000u);
    bool corrected = false;
    if ((p.texU & 0xFF) > t.width - 1) {
        p.texU = (p.texU & mirror) | ((t.width - 1) & 0xFC);
        corrected = true;
    }
    if ((p.texV & 0xFF) > t.height - 1) {
        p.texV = (p.texV & mirror) | ((t.height - 1) & 0xFF);
        corrected = true;
    }
    // The hook is told only in mode 4, the mode whose list selects polygons.
    if (corrected && session.currentMode == 4 && rendererHooks.texOffsetsCorrected) {
        rendererHooks.texOffsetsCorrected(index);
    }
}

void collectQuads() {
    if (++cornerGeneration == 0) {  // after a wrap, no stale slot may match
        for (CornerCacheEntry& e : cornerCache) e.generation = 0;
        cornerGeneration = 1;
    }
    int32_t count = content::store.polygonCount;
    if (count > content::MAX_POLYGONS) count = content::MAX_POLYGONS;
    for (int32_t i = 0; i < count; ++i) {
        content::Polygon& p = content::store.polygons[i];
        if (p.textureIndex == content::FREE_TEXTURE_INDEX) continue;
        // In a space file only the current object's polygons are drawn unless all objects are
        // shown.
        if (content::store.isSpaceFile && !session.showAllObjects && p.ownerObject != session.currentObject) continue;
        correctTextureOffsets(p, i);
        // The next free slot is filled in place and counted only once all four corners prove to be
        // in front; a rejected quad is simply overwritten by the next one. Its depth is not set
        // here but by the sort.
        VisibleQuad& q = visibleQuads[visibleQuadCount];
        bool inFront = true;
        for (int k = 0; k < 4; ++k) {
            const content::Vertex& v = p.vertices[k];
            q.vertices[k] = cornerToCamera(v.x, v.y, v.z);
            inFront = inFront && q.vertices[k].z >= 0;
        }
        if (!inFront) continue;
        // Packs the top byte of the shading with the polygon index: top byte 0x80 and polygon 5
        // give 0x80000005.
        q.key = static_cast<int32_t>((static_cast<uint32_t>(p.shading) & 0xFF000000u) | (i & KEY_POLYGON_MASK));
        ++visibleQuadCount;
    }
}

// =========================================================================================
// Painter's merge
// =========================================================================================
struct ViewFrame {
    // w and h are coordinate differences, one less than the pixel count: 317 for a view of 318
    // pixels.
    int32_t x1, y1, x2, y2, w, h;
    int32_t mode;
};

// In these modes the picture is built in the image block and reaches the canvas through putView;
// in the outlined modes quads are drawn on the canvas directly.
bool textured(const ViewFrame& f) { return f.mode >= RENDER_TEXTURED; }
bool outlined(const ViewFrame& f) { return f.mode == RENDER_WIRE || f.mode == RENDER_FLAT; }

QuadProjection wireProjection() {
    if (session.perspectiveWire) return QuadProjection::Perspective;
    return session.orthoZoomOut ? QuadProjection::OrthographicZoomed : QuadProjection::Orthographic;
}

void drawOneQuad(const ViewFrame& f, const VisibleQuad& q) {
    int32_t polygon = q.key & KEY_POLYGON_MASK;
    bool transparent = (static_cast<uint32_t>(q.key) >> 24) != 0;
    switch (f.mode) {
        case RENDER_WIRE: drawQuadWire(polygon, f.x1, f.y1, f.w, f.h, q, wireProjection()); break;
        case RENDER_FLAT: drawQuadFlat(polygon, f.x1, f.y1, f.w, f.h, q); break;
        case RENDER_TEXTURED:
            drawQuadTextured(polygon, f.x1, f.y1, f.w, f.h, q, {false, session.zBufferOn});
            break;
        case RENDER_TRANSPARENT:
            drawQuadTextured(polygon, f.x1, f.y1, f.w, f.h, q, {transparent, session.zBufferOn});
            break;
        default: break;
    }
    if (polygon != session.selectedPolygon) return;
    platform::setWriteMode(platform::WRITE_XOR);
    platform::setLineStyle(platform::LINE_DOTTED, 3);
    // The outline is drawn on the canvas, so a picture held in the block has to be shown first and
    // taken back afterwards. Without the second step the final putView would wipe the outline out.
    if (textured(f)) putView(f.x1, f.y1);
    // The outline must use the projection the quad was drawn with, or it would not lie on its
    // edges; only the wire mode can be orthographic.
    QuadProjection outline = (f.mode == RENDER_WIRE && !session.perspectiveWire) ? wireProjection()
                                                                                : QuadProjection::Perspective;
    drawQuadOutline(polygon, f.x1, f.y1, f.w, f.h, q, outline);
    if (textured(f)) takeView(f.x1, f.y1, f.x2, f.y2);
    platform::setLineStyle(platform::LINE_SOLID, 1);
}

void drawOneSprite(const ViewFrame& f, const VisibleSprite& s) {
    drawSprite(s.texture, s.scale, s.sourceX, s.sourceY, s.sourceWidth, s.sourceHeight, s.position,
               s.perspective, f.x1, f.y1, f.x2, f.y2);
    if (s.selection == 0 || !spriteDrawn) return;
    platform::setColour(SPRITE_FRAME_COLOURS[s.selection & 3]);
    platform::setWriteMode(platform::WRITE_XOR);
    platform::setLineStyle(platform::LINE_DOTTED, 3);
    // Sprites are in the block in every mode, so the frame needs this put and take in the outlined
    // modes too.
    putView(f.x1, f.y1);
    drawSpriteFrame(s.scale, s.sourceWidth, s.sourceHeight, s.position, s.perspective, f.x1, f.y1, f.x2, f.y2);
    takeView(f.x1, f.y1, f.x2, f.y2);
    platform::setLineStyle(platform::LINE_SOLID, 1);
    platform::setWriteMode(platform::WRITE_COPY);
}

bool escapePressed() {
    ui::KeyCode key = 0;
    return ui::pollKey(&key) && key == KEY_ESC;
}

// Draws the sorted quads and sprites back to front; a quad goes before a sprite of equal
// depth. Esc stops the frame between two runs.
void paintersMerge(const ViewFrame& f) {
    // Two cursors run through the sorted lists, each run stopping at the first entry nearer than
    // the other list's next one. Quads at 900 and 500 with a sprite at 700 are drawn as 900, 700,
    // 500. A finished list gets depth -1, below any collected depth, so the other list can run to
    // its end.
    int32_t qi = 0, si = 0;
    int32_t spriteDepth = visibleSpriteCount > 0 ? visibleSprites[0].position.z : -1;
    int32_t quadDepth = visibleQuadCount > 0 ? visibleQuads[0].depth : -1;
    while (qi < visibleQuadCount || si < visibleSpriteCount) {
        if (si >= visibleSpriteCount) spriteDepth = -1;
        for (; qi < visibleQuadCount; ++qi) {
            quadDepth = visibleQuads[qi].depth;
            if (quadDepth < spriteDepth) break;
            drawOneQuad(f, visibleQuads[qi]);
        }
        if (qi >= visibleQuadCount) quadDepth = -1;
        if (si < visibleSpriteCount) {
            // Wire and flat quads so far exist only on the canvas. They are taken into the block
            // so the sprites land on top of them, and put back before the next quads are drawn.
            if (outlined(f)) takeView(f.x1, f.y1, f.x2, f.y2);
            for (; si < visibleSpriteCount; ++si) {
                spriteDepth = visibleSprites[si].position.z;
                if (spriteDepth < quadDepth) break;
                drawOneSprite(f, visibleSprites[si]);
            }
            if (outlined(f)) putView(f.x1, f.y1);
        }
        if (escapePressed()) break;
    }
    // Also reached after Esc, so the part drawn so far is shown.
    if (textured(f)) putView(f.x1, f.y1);
}

// =========================================================================================
// Markers
// =========================================================================================
void marker(const ViewFrame& f, const int32_t* origin, int drop, const char* text) {
    Vector4 c = worldToCamera(origin[0], origin[1], origin[2]);
    if (c.z < 0) return;
    uint32_t hw = static_cast<uint32_t>(f.w) / 2, hh = static_cast<uint32_t>(f.h) / 2;
    // No view corner is added: the coordinates count from the viewport set by drawMarkers, with
    // the projected origin moved to the view's middle.
    platform::outTextXY(perspectiveCoordinate(c.x, c.z) + static_cast<int32_t>(hw),
                        perspectiveCoordinate(c.y, c.z) + static_cast<int32_t>(hh) + drop, text);
}

void drawMarkers(const ViewFrame& f) {
    const content::ContentStore& s = content::store;
    if (!s.isSpaceFile || s.particleSystemCount + s.objectCount <= 0) return;
    platform::setViewport(f.x1, f.y1, f.x2, f.y2, true);
    platform::setTextJustify(platform::JUSTIFY_CENTRE, platform::JUSTIFY_CENTRE);
    platform::setTextStyle(platform::FACE_SANS, platform::TEXT_HORIZONTAL, MARKER_TEXT_HEIGHT);
    platform::setColour(MARKER_COLOUR);
    // Particle system markers appear only when sprites are drawn; object markers below appear in
    // every mode.
    if (session.spritesShown && f.mode >= RENDER_WIRE) {
        for (int i = 0; i < s.particleSystemCount && i < content::MAX_PARTICLE_SYSTEMS; ++i) {
            if (s.particleSystems[i].textureIndex == content::FREE_TEXTURE_INDEX) continue;
            marker(f, s.particleSystems[i].origin, PARTICLE_MARKER_DROP, "x");
        }
    }
    for (int i = 0; i < s.objectCount && i < content::MAX_OBJECTS; ++i) {
        if (!s.objects[i].inUse) continue;
        marker(f, s.objects[i].origin, OBJECT_MARKER_DROP, "+");
    }
    platform::setTextJustify(platform::JUSTIFY_LEFT, platform::JUSTIFY_CENTRE);
    wholeWindowViewport();
}

void drawBoneOverlay(const ViewFrame& f) {
    // Bones are drawn only in the modes below flat, where no filled polygons cover the view.
    if (content::store.isSpaceFile || f.mode >= RENDER_FLAT || !content::store.bonesPresent) return;
    static SkeletonPoint points[MAX_SKELETON_POINTS];
    int count = buildSkeletonPoints(points);
    drawSkeleton(f.x1, f.y1, f.x2, f.y2, points, count, session.perspectiveWire);
}

// =========================================================================================
// Grid
// =========================================================================================
void gridLines(int view, int spacing) {
    bool left = view == 0;
    int xFirst = left ? 3 : 327, xLast = left ? 320 : 644;
    int verticalOffset = left ? 1 : 325;
    for (int k = 1; k <= FRAME_SIZE / spacing; ++k) {
        int p = spacing * k;
        platform::line(xFirst, p + 1, xLast, p + 1);
        platform::line(p + verticalOffset, 3, p + verticalOffset, 320);
    }
}

void centreCross(int view) {
    bool left = view == 0;
    int xFirst = left ? 3 : 327, xLast = left ? 320 : 644;
    int centre = left ? 160 : 484;
    // Draws each arm as two lines two pixels apart, which leaves the pixel line between them, 161
    // in the left view, uncovered.
    for (int d = 0; d <= 2; d += 2) {
        platform::line(centre + d, 3, centre + d, 320);
        platform::line(xFirst, 160 + d, xLast, 160 + d);
    }
}

}  // namespace

// The camera must already be set for this view. Bones and markers come last because they are drawn
// on the canvas, where a later putView would cover them.
void renderView(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The view image holds FRAME_SIZE x FRAME_SIZE pixels; a larger rectangle would not fit.
    if (x1 > x2 || y1 > y2 || x2 - x1 > FRAME_LAST || y2 - y1 > FRAME_LAST) return;
    ViewFrame f{x1, y1, x2, y2, x2 - x1, y2 - y1, session.renderMode};
    clearView(x1, y1, x2, y2);
    if (x1 == VIEW_RECTS[0].x1) drawTexturePreview(x1, y1, x2, y2);
    if (f.mode != RENDER_NONE) {
        visibleSpriteCount = 0;
        visibleQuadCount = 0;
        collectSprites();
        collectParticles();
        sortVisibleSprites(visibleSpriteCount);
        if (content::store.polygonCount > 0) collectQuads();
        if (visibleQuadCount >= 2) {
            sortVisibleQuads(visibleQuadCount);
        } else if (visibleQuadCount == 1) {
            // The sort does nothing for fewer than two entries, so a lone quad needs its depth set
            // here before the merge compares it with sprites.
            visibleQuads[0].depth = averageDepth(visibleQuads[0]);
        }
        bool anything = visibleQuadCount + visibleSpriteCount > 0;
        if (anything && frameBufferReady()) {
            if (session.zBufferOn) clearDepthBuffer();
            // Starts the block from the canvas just cleared, with any preview on it, so the other
            // view's picture does not show through.
            if (textured(f) || (outlined(f) && session.spritesShown)) takeView(x1, y1, x2, y2);
            paintersMerge(f);
        }
    }
    drawBoneOverlay(f);
    drawMarkers(f);
}

void drawViewGrid(int view) {
    int spacing = session.gridSpacing;
    if (spacing <= GRID_OFF || view < 0 || view >= VIEW_COUNT) return;
    platform::setColour(GRID_COLOUR);
    // Exclusive-or lines erase themselves when drawn a second time, so this should run once per
    // fresh rendering.
    platform::setWriteMode(platform::WRITE_XOR);
    platform::setLineStyle(spacing > DOTTED_GRID_ABOVE ? platform::LINE_DOTTED : platform::LINE_SOLID, 1);
    gridLines(view, spacing);
    platform::setColour(CROSS_COLOUR);
    centreCross(view);
    platform::setLineStyle(platform::LINE_SOLID, 1);
    platform::setWriteMode(platform::WRITE_COPY);
}

// =========================================================================================
// Refresh
// =========================================================================================
namespace {

// Gives the session field that the current mode's list controls, or null in modes whose list
// selects nothing here.
int32_t* modeSelection() {
    switch (session.currentMode) {
        case 2: return &session.selectedSprite;
        case 3: return session.particleSubSelect ? &session.selectedParticle : &session.selectedParticleSystem;
        case 4: return &session.selectedPolygon;
        default: return nullptr;
    }
}

// The selection of the sprite, particle and polygon modes follows the list's current row.
void followListSelection() {
    const ui::ItemList& list = ui::itemList;
    if (list.listItemCount <= 0) return;
    if (ui::pickerOpen) return;  // the picker has borrowed the list
    int32_t* selection = modeSelection();
    if (!selection) return;
    // Going from no selection to one changes the highlighting, so every enabled view is marked for
    // redrawing; views already marked stay marked.
    if (*selection == -1) {
        for (int v = 0; v < VIEW_COUNT; ++v) session.viewDirty[v] = session.viewDirty[v] || session.viewEnabled[v];
    }
    int row = ui::currentRow();
    // An out-of-range row leaves the previous selection in place.
    if (row >= 0 && row < list.listItemCount) *selection = list.listItems[row].element;
}

}  // namespace

void refreshViews() {
    if (!session.viewsLive) return;
    // Must come before the loop, since it can mark views that are then drawn in this same call.
    followListSelection();
    for (int v = 0; v < VIEW_COUNT; ++v) {
        if (!session.viewEnabled[v] || !session.viewDirty[v]) continue;
        setCamera(session.cameras[v]);
        const ViewRect& r = VIEW_RECTS[v];
        renderView(r.x1, r.y1, r.x2, r.y2);
        session.viewDirty[v] = false;
        drawViewGrid(v);
        session.frameDirty = true;
    }
}

}  // namespace view
