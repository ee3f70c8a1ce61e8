// Reading the records of each chunk kind during a container load, with the checks and
// limits every field gets before it enters the store.
//
// Sections: relocation | textures and sounds | sprites and particles | objects |
// polygons | script, skeleton and the rest | dispatch
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "content/container_load_context.h"
#include "content/container_record_fields.h"
#include "gfxutil/gfxutil.h"
#include "content/name_checks.h"
#include "content/slots.h"
#include "content/sounds.h"
#include "content/texture_images.h"

namespace content {

namespace {

// Each chunk kind has a reader that copies one record out of the byte reader, moves its references
// by the offsets in the load context, forces its fields into range and puts the result into the
// store. Sprites, particle systems, objects and polygons are checked in a local copy, and the
// store's count rises only once the record is accepted. Texture and sound records have to come
// before the records that refer to them, because those look up aliases and texture sizes. A record
// the target store has no use for is either refused with false or read past and dropped with true.
constexpr int NAME_CAPACITY = 64;
constexpr int DIGITS = 10;
constexpr int32_t BYTE_BITS = 0xFF;
constexpr int32_t LOW_HALF = 0xFFFF;
constexpr int32_t LAST_SCALE = 6;
constexpr int32_t SCALE_BITS = 0x0F;
constexpr int32_t SPRITE_RECT_U_BITS = 0xFC;   // bits 2..7
constexpr int32_t RECT_SIZE_BITS = 0x1FF;      // bits 0..8
constexpr int32_t STRIP_WIDTH_BITS = 0x1FC;    // bits 2..8
constexpr int32_t MAX_RECT_SIZE = 256;
constexpr int32_t MIN_RECT_SIZE = 4;
constexpr int32_t ALIGN_4 = ~3;
constexpr int32_t PARAM40_BITS = 0x07;
constexpr int32_t PARAM48_LIMIT = 8;
constexpr int32_t PARAM88_BAD = 3;
constexpr int32_t PARAM88_WHOLE_ALT = 2;
constexpr int32_t OBJECT_VALUE_LIMIT = 9999;
constexpr int32_t SPACE_TYPE_CLEARED = static_cast<int32_t>(0xFF000480u);  // bits 7, 10, 24..31
constexpr int32_t OBJECT_FILE_ONLY_TYPES = 128;
constexpr int32_t COLOUR_BITS = 0x00FF00FF;
constexpr int32_t SHADING_KEPT = 0x010103FF;  // bits 0..9, 16 and 24
constexpr int32_t SHADING_TILED = 1 << 16;
constexpr uint32_t TEX_KEPT_HIGH = 0xFF000000u;
constexpr uint32_t LINK_CORNER = 0xFFFF;
constexpr int CORNERS = 4;
constexpr uint32_t SIDE_BITS = 0x00FF0000u;
constexpr uint32_t LAST_SIDE = 2;
constexpr uint32_t LAST_BONE_POLYGON = MAX_POLYGONS - 2;  // bone references stay below 4095

int32_t clampInt(int32_t v, int32_t low, int32_t high) {
    return v < low ? low : (v > high ? high : v);
}

// Works on three consecutive words, so callers that pass the address of an x rely on y and z
// following it directly.
void clampPosition(int32_t* p) {
    p[0] = clampWorldX(p[0]);
    p[1] = clampWorldY(p[1]);
    p[2] = clampWorldZ(p[2]);
}

// An index outside the table gives 0, which fitSpan and fittedOffset take as "no size known" and
// then leave the values alone.
int32_t textureSide(const ContentStore& s, int32_t index, bool height) {
    if (index < 0 || index >= TEXTURE_CAPACITY) return 0;
    return height ? s.textures[index].height : s.textures[index].width;
}

// Fits a span (start, size) into a texture side; start and size end as multiples of 4
// when alignStart / always for the size, the size at least 4.
void fitSpan(int32_t& start, int32_t& size, int32_t side, bool alignStart) {
    if (side <= 0) return;
    // With side 64, start 50 and size 20, the size is cut to 14; alignment then gives start 48 and
    // size 12. With start 70 the start becomes 63 and the size 1, and alignment gives start 60 and
    // size 4.
    if (start >= side) start = side - 1;
    if (start + size > side) size = side - start;
    if (alignStart) start &= ALIGN_4;
    size &= ALIGN_4;
    if (size < MIN_RECT_SIZE) size = MIN_RECT_SIZE;
}

// Reports what the checks changed in a record. Only a full load: a merge also moves the
// references of the file by its relocation offsets, which are not findings.
template <int N>
void reportChecks(const LoadContext& ctx, FindingRecord record, int32_t index, const void* raw,
                  const void* checked, const FieldSpan (&fields)[N]) {
    if (ctx.fullLoad) reportChangedFields(record, index, raw, checked, fields, N);
}

int32_t usableTexture(const LoadContext& ctx, int32_t fileIndex) {
    int32_t index = relocatedTexture(ctx, fileIndex);
    // A texture that can't be used becomes the default texture, so the record is kept instead of
    // being refused.
    return isUsableTexture(index, *ctx.s) ? index : ctx.s->defaultTexture;
}

}  // namespace

// --- relocation ----------------------------------------------------------------------------

int32_t relocatedTexture(const LoadContext& ctx, int32_t fileIndex) {
    // Negative and built-in indices mean the same in each store, so they are not moved.
    if (fileIndex < 0 || isBuiltinTexture(fileIndex)) return fileIndex;
    int32_t index = fileIndex < LOADABLE_TEXTURES ? fileIndex + ctx.textureOffset : fileIndex;
    // The bound is tested again because adding the offset can lead past the alias table. With
    // offset 10, file index 3 becomes 13; if slot 13 is an alias of slot 4, the result is 4.
    if (index < LOADABLE_TEXTURES && ctx.textureAlias[index] >= 0) index = ctx.textureAlias[index];
    return index;
}

int32_t relocatedSound(const LoadContext& ctx, int32_t fileIndex) {
    // All negative values become NO_SOUND here, whereas relocatedTexture passes them through.
    if (fileIndex < 0) return NO_SOUND;
    int32_t index = fileIndex < MAX_SOUNDS ? fileIndex + ctx.soundOffset : fileIndex;
    if (index < MAX_SOUNDS && ctx.soundAlias[index] >= 0) index = ctx.soundAlias[index];
    return index;
}

ScriptRef relocatedScript(const LoadContext& ctx, ScriptRef script) {
    // Negative references are kept as they are; one at or beyond SCRIPT_CAPACITY can't be a
    // position in the code and becomes NO_SCRIPT.
    if (script < 0) return script;
    return script < SCRIPT_CAPACITY ? script + ctx.scriptOffset : NO_SCRIPT;
}

namespace {

// --- textures and sounds -----------------------------------------------------------------

bool loadStoredTexture(const char* name, bool animated, int slot, ContentStore& s) {
    if (!isPlainFileName(name)) return false;
    if (!animated) return loadTextureImage(name, slot, s) >= 0;
    // An animated texture is looked up as numbered frames, 0 to 9, and the first one that loads is
    // enough to fill the slot.
    for (int digit = 0; digit < DIGITS; ++digit) {
        char frame[NAME_CAPACITY];
        snprintf(frame, sizeof frame, "%s%s%d", ANIMATION_FOLDER_PREFIX, name, digit);
        if (loadTextureImage(frame, slot, s) >= 0) return true;
    }
    return false;
}

bool readTexture(ByteReader& r, LoadContext& ctx) {
    ContentStore& s = *ctx.s;
    if (s.textureCount >= LOADABLE_TEXTURES) return false;
    int slot = s.textureCount;
    Texture& texture = s.textures[slot];
    // Clears what an earlier use may have left in the slot, so that bytes the file doesn't store
    // start as zero.
    memset(&texture, 0, sizeof(texture));
    if (!readBytes(r, &texture, TEXTURE_STORED_BYTES)) return false;
    // The value from the file is dropped, because the search for duplicates below relies on this
    // flag to tell which slots hold an image.
    texture.hasImage = 0;
    char name[NAME_LENGTH + 1];
    nameText(texture.name, name);
    if (!loadStoredTexture(name, texture.animated != 0, slot, s)) {
        texture.animated = 0;
        // Only earlier slots with an image can stand in for this one. If none has the same name,
        // the alias is left as it was and the texture is reported as missing, not as a duplicate.
        for (int earlier = 0; earlier < slot; ++earlier) {
            if (s.textures[earlier].hasImage && sameName(s.textures[earlier].name, texture.name)) {
                ctx.textureAlias[slot] = earlier;
                break;
            }
        }
        reportNamedFinding(ctx.textureAlias[slot] >= 0 ? FindingKind::DuplicateName : FindingKind::MissingTexture,
                           FindingRecord::Texture, slot, texture.name);
    }
    // The slot is counted even when no image was loaded, otherwise the file's later texture
    // indices would all point one slot too low.
    s.textureCount = slot + 1;
    return true;
}

bool readSound(ByteReader& r, LoadContext& ctx) {
    ContentStore& s = *ctx.s;
    if (s.soundCount >= MAX_SOUNDS) return false;
    int slot = s.soundCount;
    SoundEntry& sound = s.sounds[slot];
    memset(&sound, 0, sizeof(sound));
    if (!readBytes(r, &sound, SOUND_STORED_BYTES)) return false;
    char name[NAME_LENGTH + 1];
    nameText(sound.name, name);
    // A name that isn't a plain file name never reaches loadSound. Either failure leads to the
    // same search as for textures, with a nonzero sampleHandle as the sign that a slot is loaded.
    if (!isPlainFileName(name) || loadSound(name, slot, s) < 0) {
        for (int earlier = 0; earlier < slot; ++earlier) {
            if (s.sounds[earlier].sampleHandle != 0 && sameName(s.sounds[earlier].name, sound.name)) {
                ctx.soundAlias[slot] = earlier;
                break;
            }
        }
        reportNamedFinding(ctx.soundAlias[slot] >= 0 ? FindingKind::DuplicateName : FindingKind::MissingSound,
                           FindingRecord::Sound, slot, sound.name);
    }
    // As with textures, a sound that failed to load keeps its slot so that later indices still
    // match.
    s.soundCount = slot + 1;
    return true;
}

// --- sprites and particles -----------------------------------------------------------------

void checkWholeTextureSprite(Sprite& sprite) {
    for (int32_t& p : sprite.param48) p = clampInt(p, -PARAM48_LIMIT, PARAM48_LIMIT);
    sprite.param24 = clampInt(sprite.param24, 0, SHADING_LEVEL_MAX);
    // Whole-texture sprites accept only 0 and PARAM88_WHOLE_ALT; the rectangle check accepts any
    // value below PARAM88_BAD.
    if (sprite.param88 != 0 && sprite.param88 != PARAM88_WHOLE_ALT) sprite.param88 = 0;
}

void checkRectangleSprite(Sprite& sprite, const LoadContext& ctx) {
    sprite.rectU &= SPRITE_RECT_U_BITS;
    sprite.rectV &= BYTE_BITS;
    // The mask comes before the clamp, so surplus high bits are dropped first: 300 is clamped to
    // 256, but 513 loses bit 9 and becomes 1.
    sprite.rectWidth = clampInt(sprite.rectWidth & RECT_SIZE_BITS, 0, MAX_RECT_SIZE);
    sprite.rectHeight = clampInt(sprite.rectHeight & RECT_SIZE_BITS, 0, MAX_RECT_SIZE);
    sprite.script = relocatedScript(ctx, sprite.script);
    if (sprite.param88 >= PARAM88_BAD) sprite.param88 = 0;
    const ContentStore& s = *ctx.s;
    // Uses the texture index as a store index, so readSprite must have resolved it first. Only the
    // horizontal start is aligned to 4; the vertical start may be any value.
    fitSpan(sprite.rectU, sprite.rectWidth, textureSide(s, sprite.textureIndex, false), true);
    fitSpan(sprite.rectV, sprite.rectHeight, textureSide(s, sprite.textureIndex, true), false);
}

bool readSprite(ByteReader& r, LoadContext& ctx) {
    ContentStore& s = *ctx.s;
    if (s.spriteCount >= MAX_SPRITES) return false;
    Sprite sprite;
    memset(&sprite, 0, sizeof(sprite));
    if (!readBytes(r, &sprite, SPRITE_STORED_BYTES)) return false;
    // Taken before the first check changes a field, because reportChecks finds changes by
    // comparing the two copies.
    const Sprite raw = sprite;
    sprite.textureIndex = usableTexture(ctx, sprite.textureIndex);
    for (int32_t& p : sprite.param28) p &= BYTE_BITS;
    clampPosition(sprite.position);
    sprite.param40 &= PARAM40_BITS;
    if (sprite.wholeTexture != 0) {
        checkWholeTextureSprite(sprite);
    } else {
        checkRectangleSprite(sprite, ctx);
    }
    reportChecks(ctx, FindingRecord::Sprite, s.spriteCount, &raw, &sprite, SPRITE_FIELDS);
    // The count is raised only here, so a refused sprite leaves the store as it was.
    s.sprites[s.spriteCount++] = sprite;
    return true;
}

bool readParticleSystem(ByteReader& r, LoadContext& ctx) {
    ContentStore& s = *ctx.s;
    // A full load of an object file refuses particle systems. A merge into an object store reads
    // the record to its end and drops it below, so that the reader stands at the next record.
    if (ctx.fullLoad && !s.isSpaceFile) return false;
    if (s.isSpaceFile && s.particleSystemCount >= MAX_PARTICLE_SYSTEMS) return false;
    ParticleSystem system;
    memset(&system, 0, sizeof(system));
    if (!readBytes(r, &system, PARTICLE_HEADER_BYTES)) return false;
    // The count comes from the file and sets the size of the next read, so it must be checked
    // before particles are copied into the fixed array.
    if (system.particleCount < 0 || system.particleCount > MAX_PARTICLES) return false;
    if (!readBytes(r, system.particles, static_cast<int64_t>(system.particleCount) * PARTICLE_STORED_BYTES))
        return false;
    if (!s.isSpaceFile) return true;
    ParticleSystem* raw = nullptr;
    // The copy for the report is made only when findings are wanted; a null raw skips the whole
    // report further down.
    if (findingsWanted()) {
        gfx::countedAllocate(raw, static_cast<int32_t>(sizeof(ParticleSystem)));
        *raw = system;
    }
    system.textureIndex = usableTexture(ctx, system.textureIndex);
    system.script = relocatedScript(ctx, system.script);
    // Only the low byte counts: 261 becomes 5, while 200 stays 200 and is then clamped to 6.
    system.scale = clampInt(system.scale & BYTE_BITS, 0, LAST_SCALE);
    system.stripU &= SPRITE_RECT_U_BITS;
    system.stripWidth = clampInt(system.stripWidth & STRIP_WIDTH_BITS, 0, MAX_RECT_SIZE);
    for (int32_t& p : system.param36) p &= BYTE_BITS;
    for (int i = 0; i < system.particleCount; ++i) clampPosition(&system.particles[i].x);
    // Must follow the lookup of the texture and the masking of both strip fields, since it fits
    // the cleaned values to the width of the resolved texture.
    fitSpan(system.stripU, system.stripWidth, textureSide(s, system.textureIndex, false), true);
    if (raw != nullptr) {
        int32_t index = s.particleSystemCount;
        reportChecks(ctx, FindingRecord::ParticleSystem, index, raw, &system, PARTICLE_SYSTEM_FIELDS);
        for (int i = 0; i < system.particleCount; ++i)
            reportChecks(ctx, FindingRecord::ParticleSystem, index, &raw->particles[i], &system.particles[i],
                         PARTICLE_FIELDS);
        gfx::countedRelease(raw);
    }
    s.particleSystems[s.particleSystemCount++] = system;
    return true;
}

// --- objects -----------------------------------------------------------------------------

bool readObject(ByteReader& r, LoadContext& ctx) {
    ContentStore& s = *ctx.s;
    ObjectRecord object;
    if (!readBytes(r, &object, OBJECT_STORED_BYTES)) return false;
    // A merge into an object store keeps its own object; the record has been read only to move
    // past it.
    if (!ctx.fullLoad && !s.isSpaceFile) return true;
    if (s.objectCount >= MAX_OBJECTS && s.isSpaceFile) return false;
    // An object store has a single object in slot 0, so a further record in the same load replaces
    // it and the count stays 1. A space store appends.
    int slot = s.isSpaceFile ? s.objectCount : 0;
    const ObjectRecord raw = object;
    // An unnamed object is named after its slot, such as OBJ3 for slot 3.
    if (nameIsEmpty(object.name)) {
        char name[NAME_CAPACITY];
        snprintf(name, sizeof name, "OBJ%d", slot);
        setName(object.name, name);
    }
    if (s.isSpaceFile) {
        // A type whose low byte is 0x80 loses bit 7, is left with 0 and so becomes 1. Space
        // objects therefore never fail the test for an empty low byte that follows.
        object.type &= ~SPACE_TYPE_CLEARED;
        if ((object.type & BYTE_BITS) == 0) object.type |= 1;
    }
    // Only an object store can get here with an empty low byte. The findings are reported before
    // the record is refused, as this path doesn't reach the report below.
    if ((object.type & BYTE_BITS) == 0) {
        reportChecks(ctx, FindingRecord::Object, slot, &raw, &object, OBJECT_FIELDS);
        return false;
    }
    // Bit 7 was cleared for space objects, so they always take this branch; in an object store,
    // types from 128 up keep the full param.
    if ((object.type & BYTE_BITS) < OBJECT_FILE_ONLY_TYPES) object.param &= LOW_HALF;
    object.script = relocatedScript(ctx, object.script);
    object.value = clampInt(object.value, -OBJECT_VALUE_LIMIT, OBJECT_VALUE_LIMIT);
    object.soundIndex = relocatedSound(ctx, object.soundIndex);
    reportChecks(ctx, FindingRecord::Object, slot, &raw, &object, OBJECT_FIELDS);
    s.objects[slot] = object;
    s.objectCount = s.isSpaceFile ? s.objectCount + 1 : 1;
    return true;
}

// --- polygons ----------------------------------------------------------------------------

bool hasRepeatedCorner(const Polygon& polygon) {
    // Compares all six pairs of corners; one pair with equal x, y and z is enough for readPolygon
    // to refuse the polygon.
    for (int j = 1; j < CORNERS; ++j) {
        for (int k = 0; k < j; ++k) {
            const Vertex& a = polygon.vertices[j];
            const Vertex& b = polygon.vertices[k];
            if (a.x == b.x && a.y == b.y && a.z == b.z) return true;
        }
    }
    return false;
}

int32_t fittedOffset(int32_t offset, int32_t side, bool tiled) {
    uint32_t raw = static_cast<uint32_t>(offset);
    int32_t low = static_cast<int32_t>(raw & BYTE_BITS);
    // An offset already inside the texture is returned with all its bits, including those between
    // the low and the top byte.
    if (side <= 0 || low < side) return offset;
    // With side 64 and a low byte of 70, a tiled polygon wraps to 6 and an untiled one stops at
    // 63. The wrap by mask needs a side that is a power of two. The top byte is kept and bits 8 to
    // 23 are cleared.
    int32_t fitted = tiled ? (low & (side - 1)) : side - 1;
    return static_cast<int32_t>((raw & TEX_KEPT_HIGH) | static_cast<uint32_t>(fitted));
}

uint32_t checkedLink(uint32_t link, const LoadContext& ctx) {
    // Zero means no link and must stay zero; adding the offset would turn it into a reference.
    if (link == 0) return 0;
    uint64_t moved = link;
    // The polygon number is in the high half and the corner in the low half, so the offset is
    // shifted by 16: with offset 100, polygon 2 corner 3 becomes polygon 102 corner 3. The sum is
    // made in 64 bits so that it can't wrap round into a valid number.
    if (!ctx.fullLoad) moved += static_cast<uint64_t>(ctx.polygonOffset) << 16;
    if ((moved & LINK_CORNER) > CORNERS || (moved >> 16) >= MAX_POLYGONS) return 0;
    return static_cast<uint32_t>(moved);
}

// A merged polygon's group raised by the merge's offset; a group a file states so far out
// that the sum would leave 32 bits stops at the edge.
int32_t raisedGroup(int32_t group, int32_t offset) {
    int64_t raised = int64_t{group} + offset;
    return static_cast<int32_t>(std::clamp<int64_t>(raised, INT32_MIN, INT32_MAX));
}

void checkPolygonFields(Polygon& polygon, const LoadContext& ctx) {
    const ContentStore& s = *ctx.s;
    polygon.script = relocatedScript(ctx, polygon.script);
    for (Vertex& v : polygon.vertices) clampPosition(&v.x);
    polygon.colours &= COLOUR_BITS;
    polygon.fillStyle &= BYTE_BITS;
    polygon.textureScale = clampInt(polygon.textureScale & SCALE_BITS, 0, LAST_SCALE);
    // The level in the low byte is capped first, then the mask drops the bits outside
    // SHADING_KEPT; the tiling bit read further down is among those kept.
    if ((polygon.shading & BYTE_BITS) > SHADING_LEVEL_MAX)
        polygon.shading = (polygon.shading & ~BYTE_BITS) | SHADING_LEVEL_MAX;
    polygon.shading &= SHADING_KEPT;
    if (s.isSpaceFile) {
        // Owners count from 1 and 0 means none, so 0 isn't moved and MAX_OBJECTS itself is still
        // valid. With objectOffset 5, owner 2 becomes 7.
        if (polygon.ownerObject != 0) polygon.ownerObject += ctx.objectOffset;
        if (polygon.ownerObject < 0 || polygon.ownerObject > MAX_OBJECTS) polygon.ownerObject = 0;
    } else {
        // An object store holds one object, so all its polygons belong to number 1 whatever the
        // file says.
        polygon.ownerObject = 1;
    }
    // Group 0 is left at 0 in a merge, so such polygons don't end up in a numbered group.
    if (!ctx.fullLoad && polygon.group != 0) polygon.group = raisedGroup(polygon.group, ctx.groupOffset);
    for (uint32_t& link : polygon.vertexLinks) link = checkedLink(link, ctx);
    bool tiled = (polygon.shading & SHADING_TILED) != 0;
    polygon.texU = fittedOffset(polygon.texU, textureSide(s, polygon.textureIndex, false), tiled);
    polygon.texV = fittedOffset(polygon.texV, textureSide(s, polygon.textureIndex, true), tiled);
    // Aligned after the fit, because the fit itself can give an unaligned value: 63 for side 64
    // becomes 60.
    polygon.texU &= ALIGN_4;
}

bool readPolygon(ByteReader& r, LoadContext& ctx) {
    ContentStore& s = *ctx.s;
    if (s.polygonCount >= MAX_POLYGONS) return false;
    Polygon polygon;
    if (!readBytes(r, &polygon, POLYGON_STORED_BYTES)) return false;
    const Polygon raw = polygon;
    int32_t texture = relocatedTexture(ctx, polygon.textureIndex);
    // The index has to be final before checkPolygonFields, which fits the texture offsets to the
    // sides of this texture.
    polygon.textureIndex = isUsablePolygonTexture(texture, s) ? texture : s.defaultTexture;
    if (hasRepeatedCorner(polygon)) return false;
    checkPolygonFields(polygon, ctx);
    reportChecks(ctx, FindingRecord::Polygon, s.polygonCount, &raw, &polygon, POLYGON_FIELDS);
    s.polygons[s.polygonCount++] = polygon;
    return true;
}

// --- script, skeleton and the rest -------------------------------------------------------

bool readScript(ByteReader& r, LoadContext& ctx) {
    ContentStore& s = *ctx.s;
    uint32_t words;
    if (!readU32(r, words)) return false;
    // Compares with the room left instead of adding to the length, so a huge word count can't
    // overflow the sum.
    if (words > static_cast<uint32_t>(SCRIPT_CAPACITY - s.scriptLength)) return false;
    // Each word takes two bytes. Checking the whole block first means the loop below can ignore
    // the results of readU16, and a block that is too short leaves the store's code untouched.
    if (static_cast<int64_t>(words) * 2 > bytesLeft(r)) return false;
    for (uint32_t i = 0; i < words; ++i) readU16(r, s.scriptCode[s.scriptLength + i]);
    // Later script blocks are appended after this one, since the length is where the next block
    // starts.
    s.scriptLength += static_cast<int32_t>(words);
    return true;
}

bool skeletonTaken(const LoadContext& ctx) {
    // Asks for the state before the load and not for bonesPresent: readBones sets that flag
    // midway, and the animations read after it would then be dropped.
    return !ctx.s->isSpaceFile && (ctx.fullLoad || ctx.hadNoBones);
}

void checkBoneParents(Bone* bones) {
    for (int i = 0; i < MAX_BONES; ++i) {
        uint32_t& parent = bones[i].parent;
        // Bits 16 to 23 hold a side from 0 to 2; a larger one is cleared while the parent number
        // stays.
        if (((parent & SIDE_BITS) >> 16) > LAST_SIDE) parent &= ~SIDE_BITS;
        uint32_t number = parent & LOW_HALF;
        // Parent numbers count from 1, with ROOT_BONE as the one value allowed beyond MAX_BONES.
        // Any other number clears the whole field, side included.
        if (number != ROOT_BONE && number > MAX_BONES) parent = 0;
    }
    // A second pass, so that it sees only parents already in range. A bone whose parent has no
    // parent of its own is detached, and this counts for the bones after it: if bone 1 has none,
    // bone 2 under it is cleared, and then bone 3 under bone 2.
    for (int i = 0; i < MAX_BONES; ++i) {
        uint32_t number = bones[i].parent & LOW_HALF;
        if (number >= 1 && number <= MAX_BONES && (bones[number - 1].parent & LOW_HALF) == 0)
            bones[i].parent = 0;
    }
}

bool readBones(ByteReader& r, LoadContext& ctx) {
    ContentStore& s = *ctx.s;
    if (ctx.fullLoad && s.isSpaceFile) return false;
    Bone bones[MAX_BONES];
    if (!readBytes(r, bones, BONES_STORED_BYTES)) return false;
    // The bones have been read, so the reader is past them even when the store's own skeleton is
    // kept.
    if (!skeletonTaken(ctx)) return true;
    Bone raw[MAX_BONES];
    memcpy(raw, bones, sizeof(bones));
    checkBoneParents(bones);
    for (Bone& bone : bones) {
        clampPosition(bone.position);
        for (uint32_t& reference : bone.vertexRefs) {
            if (reference == 0) continue;
            // Same layout as a polygon's corner link, but here a corner of 0 is refused too. The
            // offset is 0 in a full load, so it can be added without asking for the kind of load.
            uint64_t moved = reference + (static_cast<uint64_t>(ctx.polygonOffset) << 16);
            uint32_t corner = static_cast<uint32_t>(moved & LINK_CORNER);
            bool bad = corner < 1 || corner > CORNERS || (moved >> 16) > LAST_BONE_POLYGON;
            reference = bad ? 0 : static_cast<uint32_t>(moved);
        }
    }
    for (int i = 0; i < MAX_BONES; ++i) reportChecks(ctx, FindingRecord::Bones, i, &raw[i], &bones[i], BONE_FIELDS);
    memcpy(s.bones, bones, sizeof(bones));
    s.bonesPresent = true;
    return true;
}

bool readAnimation(ByteReader& r, LoadContext& ctx) {
    ContentStore& s = *ctx.s;
    if (ctx.fullLoad && s.isSpaceFile) return false;
    Animation* animation = nullptr;
    // From here on there is no early return: failures are carried in flags so that the release at
    // the end is always reached.
    gfx::countedAllocate(animation, static_cast<int32_t>(sizeof(Animation)));
    memset(animation, 0, sizeof(Animation));
    // The order matters: the frame count is checked after the header is read and before it sets
    // the size of the frame read.
    bool fits = readBytes(r, animation, ANIMATION_HEADER_BYTES) && animation->frameCount >= 0 &&
                animation->frameCount <= MAX_ANIMATION_FRAMES &&
                readBytes(r, animation->frames, static_cast<int64_t>(animation->frameCount) * FRAME_STORED_BYTES);
    bool ok = fits;
    if (fits && skeletonTaken(ctx)) {
        // An animation beyond the last slot is refused, but only if it would be stored; one that
        // is being dropped may exceed the limit.
        ok = ctx.animationsRead < ANIMATION_SLOTS;
        if (ok) {
            // Copies just the first POSE_ENTRIES + 2 words, which is as far as ANIMATION_FIELDS
            // reaches, and not the frames.
            int32_t rawMap[POSE_ENTRIES + 2];
            memcpy(rawMap, animation, sizeof(rawMap));
            // Bone numbers count from 1; anything outside the skeleton becomes 0.
            for (int32_t& bone : animation->boneMap) bone = (bone >= 1 && bone <= MAX_BONES) ? bone : 0;
            for (int f = 0; f < animation->frameCount; ++f) {
                for (BonePose& pose : animation->frames[f].poses) clampPosition(&pose.x);
            }
            reportChecks(ctx, FindingRecord::Animation, ctx.animationsRead, rawMap, animation, ANIMATION_FIELDS);
            s.animations[ctx.animationsRead++] = *animation;
        }
    }
    gfx::countedRelease(animation);
    return ok;
}

bool readLightmapChunk(ByteReader& r, LoadContext& ctx) {
    if (ctx.fullLoad && !ctx.s->isSpaceFile) return false;
    uint32_t length;
    if (!readU32(r, length)) return false;
    // Rounds the length up to a multiple of 4: 5 gives 12 - 4 = 8 and 4 gives 8 - 4 = 4. The data
    // is passed over and not stored.
    int64_t padded = (static_cast<int64_t>(length) + 4 + 3) / 4 * 4 - 4;
    return skipBytes(r, padded);
}

bool readDefinition(ByteReader& r, LoadContext& ctx) {
    ContentStore& s = *ctx.s;
    if (!s.isSpaceFile) return false;
    DefinitionRecord definition;
    if (!readBytes(r, &definition, DEFINITION_STORED_BYTES)) return false;
    if (!ctx.fullLoad) definition.sound = relocatedSound(ctx, definition.sound);
    s.definitionRecord = definition;
    return true;
}

bool readEditorState(ByteReader& r, LoadContext& ctx) {
    EditorState state;
    if (!readBytes(r, &state, sizeof(state))) return false;
    // A merge reads the state only to get past it, so the editor state in the context comes from a
    // full load alone.
    if (ctx.fullLoad) {
        ctx.editorState = state;
        ctx.editorStateRead = true;
    }
    return true;
}

bool readMask(ByteReader& r, LoadContext& ctx) {
    if (ctx.fullLoad && !ctx.s->isSpaceFile) return false;
    return readBytes(r, ctx.s->lightmapName, LIGHTMAP_NAME_BYTES);
}

bool skipExport(ByteReader& r) {
    uint32_t length;
    if (!readU32(r, length) || length < EXPD_LENGTH_BYTES) return false;
    // The stated length includes the length field already read, so that is taken off. A smaller
    // value was refused above because it would make the skip negative.
    return skipBytes(r, static_cast<int64_t>(length) - EXPD_LENGTH_BYTES);
}

}  // namespace

// --- dispatch ----------------------------------------------------------------------------

bool readChunkRecord(ChunkKind kind, ByteReader& reader, LoadContext& ctx) {
    // Kinds without a reader count as a failed record, so a new chunk kind needs a case here.
    switch (kind) {
        case CHUNK_TEXT: return readTexture(reader, ctx);
        case CHUNK_SNDS: return readSound(reader, ctx);
        case CHUNK_SPRT: return readSprite(reader, ctx);
        case CHUNK_PART: return readParticleSystem(reader, ctx);
        case CHUNK_OBJS: return readObject(reader, ctx);
        case CHUNK_MAPA: return readLightmapChunk(reader, ctx);
        case CHUNK_DEFR: return readDefinition(reader, ctx);
        case CHUNK_POLY: return readPolygon(reader, ctx);
        case CHUNK_SCRP: return readScript(reader, ctx);
        case CHUNK_BONE: return readBones(reader, ctx);
        case CHUNK_ANIM: return readAnimation(reader, ctx);
        case CHUNK_EDIT: return readEditorState(reader, ctx);
        case CHUNK_MASK: return readMask(reader, ctx);
        case CHUNK_EXPD: return skipExport(reader);
        default: return false;
    }
}

}  // namespace content
