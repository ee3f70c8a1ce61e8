// Vector rotation by whole degrees, the slot finders, and the checked set-up of sprite,
// particle system and polygon records.
#include "view/geometry.h"

#include <cmath>

#include "content/content_store.h"
#include "content/slots.h"
#include "gfxutil/gfxutil.h"
#include "platform/canvas.h"
#include "view/turn_math.h"
#include "session/view_session.h"

namespace view {

namespace {

// Turns integer vectors by whole degrees, and writes sprite, particle system and polygon records
// of the content store from packed, partly optional arguments. Each set-up checks its slot first,
// then stores masked or clamped values and fits texture offsets to the pixels of the texture in
// use. A refused call returns -1 or false. For polygons, the corner set-up raises the polygon
// count and the attribute set-up does not. The order of those two matters: the corner set-up adds
// the drawable flag only while the slot is still free, and the attribute set-up can replace all
// the draw flags.
constexpr int32_t KEEP = -1;  // optional argument: leave the field as it is
constexpr int32_t MAX_SCALE = 6;
constexpr int32_t MAX_SCRIPT_WORD = 4095;
constexpr int32_t MAX_POLYGON_TEXTURE = 130;  // highest index a polygon set-up accepts
constexpr int32_t KEEP_EXISTING_TEXTURE = -2;  // as KEEP, but the slot must be in use
constexpr uint32_t HIGH_BYTE = 0xFF000000u;
constexpr int32_t OFFSET_MASK = 0xFF;
// Rounding a width down to a multiple of 4 can give 0, so widths are raised back to this
// afterwards.
constexpr int32_t MIN_RECT_WIDTH = 4;
constexpr int32_t DRAWABLE_FLAG = 0x80;
// This bit and the next belong to a polygon's shading word, which holds the level in bits 0-7 and
// the rotation in bits 8-15.
constexpr int32_t TILED_BIT = 1 << 16;
constexpr int32_t TRANSPARENT_BIT = 1 << 24;

// 360 is kept, not folded to 0, so the sine and cosine tables need an entry for it. The remainder
// takes the sign of the angle, hence the correction: -90 gives 270, and 450 gives 90.
int32_t wrapAngle(int32_t angle) {
    if (angle >= 0 && angle <= 360) return angle;
    int32_t a = angle % 360;
    return a < 0 ? a + 360 : a;
}

int32_t clampInt(int32_t v, int32_t lo, int32_t hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// A texture of the table with pixels, or none.
const content::Texture* imageTexture(int32_t index) {
    if (index < 0 || index >= content::TEXTURE_CAPACITY) return nullptr;
    const content::Texture& t = content::store.textures[index];
    // Callers rely on both extents being at least 1: fitSpan and fitOffset use extent - 1 as the
    // last texel.
    if (!t.hasImage || t.width <= 0 || t.height <= 0) return nullptr;
    return &t;
}

// A texture argument of the sprite and particle set-ups: loadable below the count, or
// built in.
bool acceptableRecordTexture(int32_t texture) {
    return (texture >= 0 && texture < content::store.textureCount) ||
           content::isBuiltinTexture(texture);
}

// Applies the texture and scale arguments shared by sprites and particle systems.
bool setTextureAndScale(int32_t& textureIndex, int32_t& scale, int32_t texture,
                        int32_t newScale) {
    // KEEP on a slot already in use retains its texture. On a free slot it leaves the free marker
    // in place, and the test below then refuses the call, so a new record needs a real texture.
    if (texture != KEEP) {
        if (!acceptableRecordTexture(texture)) return false;
        textureIndex = texture;
    }
    if (textureIndex == content::FREE_TEXTURE_INDEX) return false;
    if (newScale != KEEP) {
        // Only the low byte counts: 0x103 sets scale 3, while -2 becomes 254 and is refused.
        int32_t s = newScale & 0xFF;
        if (s > MAX_SCALE) return false;
        scale = s;
    }
    return true;
}

void setLowBytes(int32_t* fields, int32_t a, int32_t b, int32_t c) {
    const int32_t values[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        // Values beyond a byte wrap instead of saturating: 300 is stored as 44.
        if (values[i] != KEEP) fields[i] = values[i] & 0xFF;
    }
}

// There is no KEEP here: -1 is an ordinary coordinate, so callers must pass the full position each
// time.
void setClampedPosition(int32_t* p, int32_t x, int32_t y, int32_t z) {
    p[0] = content::clampWorldX(x);
    p[1] = content::clampWorldY(y);
    p[2] = content::clampWorldZ(z);
}

// Fits a start and a length into an extent: the start below the extent, the end at most
// at the extent's edge.
void fitSpan(int32_t& start, int32_t& length, int32_t extent) {
    // The start is moved first because the length is cut against it. With extent 64, start 70 and
    // length 32 become 63 and 1.
    if (start >= extent) start = extent - 1;
    if (start + length > extent) length = extent - start;
}

int32_t roundDown4(int32_t v) {
    return v & ~3;
}

// The u or v offset word fitted to a texture extent: an offset at or beyond the edge
// wraps (tiled) or goes to the last texel, keeping the high byte.
int32_t fitOffset(int32_t word, int32_t extent, bool tiled) {
    // Only the low byte is compared, so with an extent of 256 or more the word passes through
    // unchanged.
    if ((word & OFFSET_MASK) < extent) return word;
    int32_t high = static_cast<int32_t>(static_cast<uint32_t>(word) & HIGH_BYTE);
    // The mask acts as a remainder only for power-of-two extents. With extent 64, 0x01000046
    // (offset 70) becomes 0x01000006 when tiled and 0x0100003F otherwise; bits 8-23 are dropped
    // either way.
    return tiled ? ((word & (extent - 1)) | high) : ((extent - 1) | high);
}

// Reads the tiled state from the shading word, so new shading must be stored before this runs. U
// is rounded after fitting, which can only lower it: at extent 64, a clamped 63 ends as 60. V
// keeps its exact texel.
void fitPolygonOffsets(content::Polygon& p, const content::Texture& t) {
    bool tiled = ((p.shading >> 16) & 0xFF) != 0;
    p.texU = fitOffset(p.texU, t.width, tiled);
    p.texV = fitOffset(p.texV, t.height, tiled);
    p.texU = roundDown4(p.texU);
}

// The fourth word is ignored, so corners that differ only there count as the same point.
bool sameCorner(const Vector4& a, const Vector4& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

Vector4 clampedCorner(const Vector4& c) {
    return {content::clampWorldX(c.x), content::clampWorldY(c.y), content::clampWorldZ(c.z), c.w};
}

// An offset word as the attribute set-up stores it: at most 255, a multiple of 4.
int32_t normalisedOffsetWord(int32_t value) {
    int32_t high = static_cast<int32_t>(static_cast<uint32_t>(value) & HIGH_BYTE);
    int32_t low = value & 0xFFFF;
    // An offset too large is reset to 0 rather than clamped: 300 gives 0, while 45 gives 44. The
    // top byte survives in both cases.
    if (low > 255) return high;
    if (low % 4 != 0) return high | roundDown4(low);
    return value;
}

void setShadingBits(int32_t& shading, int32_t levelAndTransparent, int32_t rotation,
                    int32_t notTiled) {
    if (levelAndTransparent != KEEP) {
        int32_t level = levelAndTransparent & 0xFF;
        if (level <= content::SHADING_LEVEL_MAX) shading = (shading & ~0xFF) | level;
        // The sign bit carries transparency beside the level in the low byte, so 0x80000000 means
        // level 0, transparent. A level above the maximum leaves the old level, but the
        // transparency is still applied.
        bool transparent = (static_cast<uint32_t>(levelAndTransparent) >> 31) != 0;
        shading = transparent ? (shading | TRANSPARENT_BIT) : (shading & ~TRANSPARENT_BIT);
    }
    if (rotation >= 0 && rotation <= 3) shading = (shading & ~0xFF00) | (rotation << 8);
    // The argument is inverted: 0 sets the tiled bit, and other values except KEEP clear it.
    if (notTiled != KEEP) shading = notTiled == 0 ? (shading | TILED_BIT) : (shading & ~TILED_BIT);
}

}  // namespace

// --- rotation ------------------------------------------------------------------------
Vector4 rotateVector(const Vector4& v, int32_t a, int32_t b, int32_t c) {
    // Three turns run in a fixed order: a mixes z and y, b mixes x with the new z, and c mixes the
    // new x and y. Swapping them changes the result. With b = 90 and the others 0, (0, 0, 64)
    // turns to (-64, 0, 0). The fourth word is carried over.
    const float* s = gfx::sinTable;
    const float* k = gfx::cosTable;
    a = wrapAngle(a);
    b = wrapAngle(b);
    c = wrapAngle(c);
    int32_t t1 = turnDifference(v.z, k[a], v.y, s[a]);
    int32_t t2 = turnSum(v.z, s[a], v.y, k[a]);
    int32_t u = turnDifference(v.x, k[b], t1, s[b]);
    Vector4 r{0, 0, 0, v.w};
    // z is final here because the last turn, by c, only touches x and y.
    r.z = turnSum(v.x, s[b], t1, k[b]);
    r.x = turnDifference(u, k[c], t2, s[c]);
    r.y = turnSum(u, s[c], t2, k[c]);
    return r;
}

// --- slot finders ----------------------------------------------------------------------
int32_t findFreeObject() { return content::findFreeObject(); }
int32_t findFreePolygon() { return content::findFreePolygon(); }
int32_t findFreeSprite() { return content::findFreeSprite(); }
int32_t findFreeParticleSystem() { return content::findFreeParticleSystem(); }
int32_t findFreeParticle(int32_t system) { return content::findFreeParticle(system); }

// --- sprite and particle system set-up -------------------------------------------------
int32_t setUpSprite(int32_t slot, int32_t texture, int32_t scale, int32_t colourA,
                    int32_t colourB, int32_t colourC, int32_t levelOrScript, int32_t x,
                    int32_t y, int32_t z, int32_t extraA, int32_t extraB, int32_t extraC,
                    int32_t flags, int32_t param44Value, int32_t whole, int32_t perspective) {
    // The result is the sprite count after the call, not the slot. The texture and scale are
    // judged before the other fields are written. KEEP does not apply to the position, whole,
    // param44Value or perspective, which are stored as given.
    if (slot < 0 || slot >= content::MAX_SPRITES) return -1;
    content::Sprite& s = content::store.sprites[slot];
    if (!setTextureAndScale(s.textureIndex, s.scale, texture, scale)) return -1;
    setLowBytes(s.param28, colourA, colourB, colourC);
    setClampedPosition(s.position, x, y, z);
    s.wholeTexture = whole;
    // The whole flag decides what the shared arguments mean. When set, levelOrScript is a level
    // and the extras are 9-bit values for param48; otherwise levelOrScript is a script and the
    // extras describe the texture rectangle.
    if (whole != 0) {
        if (levelOrScript >= 1 && levelOrScript <= content::SHADING_LEVEL_MAX) s.param24 = levelOrScript;
        const int32_t extras[3] = {extraA, extraB, extraC};
        for (int i = 0; i < 3; ++i) {
            if (extras[i] != KEEP) s.param48[i] = extras[i] & 0x1FF;
        }
        s.rectU = 0;
        s.rectV = 0;
        s.rectWidth = 256;
        s.rectHeight = 256;
        s.script = content::NO_SCRIPT;
    } else {
        if (extraA != KEEP) s.rectU = extraA & 0xFC;
        if (extraB != KEEP) s.rectV = extraB & 0xFF;
        if (extraC != KEEP) {
            // Width and height share one argument: 0x00200040 gives width 64 and height 32.
            s.rectWidth = extraC & 0xFF;
            s.rectHeight = (extraC >> 16) & 0xFF;
        }
        if (levelOrScript >= 1 && levelOrScript <= MAX_SCRIPT_WORD) s.script = levelOrScript;
    }
    if (flags != KEEP) {
        s.param40 = flags & 0xF;
        uint32_t f = static_cast<uint32_t>(flags);
        s.param88 = (f >> 31) ? 1 : 0;
        // Bit 30 is tested last and wins over bit 31: flags 0xC0000003 store 3 in param40 and 2 in
        // param88.
        if ((f >> 30) & 1) s.param88 = 2;
    }
    s.param44 = param44Value;
    s.perspective = perspective;
    const content::Texture* t = imageTexture(s.textureIndex);
    // The fixed 256 by 256 rectangle of a whole texture is left alone, whatever the image size.
    // Without an image there is no extent to fit to, so the rectangle stays as stored.
    if (whole == 0 && t) {
        fitSpan(s.rectU, s.rectWidth, t->width);
        fitSpan(s.rectV, s.rectHeight, t->height);
        s.rectU = roundDown4(s.rectU);
        s.rectWidth = roundDown4(s.rectWidth);
        if (s.rectWidth < MIN_RECT_WIDTH) s.rectWidth = MIN_RECT_WIDTH;
        if (s.rectHeight < 1) s.rectHeight = 1;
    }
    content::raiseCount(content::store.spriteCount, slot);
    return content::store.spriteCount;
}

int32_t setUpParticleSystem(int32_t slot, int32_t texture, int32_t scale, int32_t stripU,
                            int32_t x, int32_t y, int32_t z, int32_t stripWidth,
                            int32_t colourA, int32_t colourB, int32_t colourC,
                            int32_t script, int32_t param52Value) {
    if (slot < 0 || slot >= content::MAX_PARTICLE_SYSTEMS) return -1;
    content::ParticleSystem& p = content::store.particleSystems[slot];
    if (!setTextureAndScale(p.textureIndex, p.scale, texture, scale)) return -1;
    if (stripU != KEEP) p.stripU = stripU;
    if (stripWidth != KEEP) p.stripWidth = stripWidth;
    setLowBytes(p.param36, colourA, colourB, colourC);
    // Unlike in the sprite set-up, 0 is accepted as a script, and -2 removes the script. Other
    // negative values, KEEP among them, and words above 4095 leave it unchanged.
    if (script == -2) {
        p.script = content::NO_SCRIPT;
    } else if (script >= 0 && script <= MAX_SCRIPT_WORD) {
        p.script = script;
    }
    setClampedPosition(p.origin, x, y, z);
    p.param52 = param52Value;
    if (const content::Texture* t = imageTexture(p.textureIndex)) {
        // Fitting comes before rounding, and the minimum last. On a texture 64 wide, start 70 and
        // width 32 become 63 and 1, then 60 and 0, and finally 60 and 4, which ends exactly at the
        // edge.
        fitSpan(p.stripU, p.stripWidth, t->width);
        p.stripU = roundDown4(p.stripU);
        p.stripWidth = roundDown4(p.stripWidth);
        if (p.stripWidth < MIN_RECT_WIDTH) p.stripWidth = MIN_RECT_WIDTH;
    }
    content::raiseCount(content::store.particleSystemCount, slot);
    return content::store.particleSystemCount;
}

// --- polygon set-up ----------------------------------------------------------------------
bool setPolygonCorners(int32_t slot, int32_t texture, const Vector4& c0, const Vector4& c1,
                       const Vector4& c2, const Vector4& c3) {
    if (slot < 0 || slot >= content::MAX_POLYGONS) return false;
    content::Polygon& p = content::store.polygons[slot];
    // Must be read before the texture is stored below, since the texture index itself marks a slot
    // as free.
    bool slotFree = p.textureIndex == content::FREE_TEXTURE_INDEX;
    if (texture == KEEP_EXISTING_TEXTURE && slotFree) return false;
    if (texture > MAX_POLYGON_TEXTURE) return false;
    if (slotFree && texture != KEEP) p.drawFlags |= DRAWABLE_FLAG;
    if (texture >= 0) p.textureIndex = texture;
    if (p.textureIndex < 0) p.textureIndex = content::FIRST_BUILTIN_TEXTURE;
    // Clamping comes before the comparison, so two distinct corners outside the world can fall on
    // the same point and make the polygon invalid.
    const Vector4 corners[4] = {clampedCorner(c0), clampedCorner(c1), clampedCorner(c2),
                                clampedCorner(c3)};
    if (const content::Texture* t = imageTexture(p.textureIndex)) {
        fitPolygonOffsets(p, *t);
    } else {
        p.textureIndex = content::FREE_TEXTURE_INDEX;
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = i + 1; j < 4; ++j) {
            // All six pairs are checked, not just neighbours. A match frees the slot, even one
            // that was in use, and leaves its old vertices unwritten.
            if (sameCorner(corners[i], corners[j])) {
                p.textureIndex = content::FREE_TEXTURE_INDEX;
                return false;
            }
        }
    }
    for (int i = 0; i < 4; ++i) {
        p.vertices[i] = {corners[i].x, corners[i].y, corners[i].z, corners[i].w};
    }
    content::raiseCount(content::store.polygonCount, slot);
    return true;
}

bool setPolygonAttributes(int32_t slot, int32_t texture, int32_t lineColour,
                          int32_t fillColour, int32_t fillStyle, int32_t textureScale,
                          int32_t levelAndTransparent, int32_t rotation, int32_t texU,
                          int32_t texV, int32_t notTiled, int32_t drawFlags,
                          int32_t ownerObject, int32_t group) {
    if (slot < 0 || slot >= content::MAX_POLYGONS) return false;
    content::Polygon& p = content::store.polygons[slot];
    if (texture > KEEP) p.textureIndex = texture;
    if (p.textureIndex > MAX_POLYGON_TEXTURE) return false;
    if (lineColour != KEEP) {
        if (lineColour < 0 || lineColour > 255) lineColour = 255;
        p.colours = static_cast<int32_t>((static_cast<uint32_t>(p.colours) & 0xFFFF0000u) |
                                         static_cast<uint32_t>(lineColour));
    }
    if (fillColour != KEEP) {
        if (fillColour < 0 || fillColour > 255) fillColour = 1;
        p.colours = static_cast<int32_t>((static_cast<uint32_t>(p.colours) & 0xFFFFu) |
                                         (static_cast<uint32_t>(fillColour) << 16));
    }
    if (fillStyle != KEEP) p.fillStyle = fillStyle;
    if (textureScale != KEEP) p.textureScale = textureScale;
    // Clamped even when the argument is KEEP, so an out-of-range value already in the record is
    // corrected too: 9 becomes 6.
    p.textureScale = clampInt(p.textureScale, 0, MAX_SCALE);
    if (texU != KEEP) p.texU = normalisedOffsetWord(texU);
    if (texV != KEEP) p.texV = normalisedOffsetWord(texV);
    // Has to come before the offsets are fitted below, because the tiled bit set here decides
    // whether they wrap or stop at the edge.
    setShadingBits(p.shading, levelAndTransparent, rotation, notTiled);
    if (drawFlags != KEEP) p.drawFlags = drawFlags;
    if (ownerObject != KEEP) p.ownerObject = ownerObject;
    if (group != KEEP) p.group = group;
    p.script = content::NO_SCRIPT;
    // A negative texture index is fitted against the first built-in texture, without storing that
    // texture in the record.
    int32_t shown = p.textureIndex < 0 ? content::FIRST_BUILTIN_TEXTURE : p.textureIndex;
    if (const content::Texture* t = imageTexture(shown)) {
        fitPolygonOffsets(p, *t);
    } else {
        p.textureIndex = content::FREE_TEXTURE_INDEX;
    }
    return true;
}

// --- thumbnails ------------------------------------------------------------------------
void drawTextureThumbnail(int32_t texture, int32_t x, int32_t y) {
    if (texture < 0 || texture >= content::TEXTURE_CAPACITY) return;
    const content::Texture& t = content::store.textures[texture];
    if (!t.hasImage) return;
    // One lock spans all the pixels. The early returns stand before it, so every lock is matched
    // by the unlock below.
    platform::lockDrawing();
    for (int row = 0; row < content::THUMBNAIL_SIZE; ++row) {
        for (int col = 0; col < content::THUMBNAIL_SIZE; ++col) {
            // The thumbnail is stored row by row: row 2, column 3 is entry 2 * THUMBNAIL_SIZE + 3.
            platform::putPixel(x + col, y + row, t.thumbnail[row * content::THUMBNAIL_SIZE + col]);
        }
    }
    platform::unlockDrawing();
    session.frameDirty = true;
}

}  // namespace view
