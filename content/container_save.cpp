// Writing the content as a container file: compaction and welding, then the kind tag,
// the size and the chunks in their fixed order, assembled in memory and written durably:
// the target is replaced only when the whole file is on the disk.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "content/byte_reader.h"
#include "content/compaction.h"
#include "content/container.h"
#include "content/container_format.h"
#include "content/editor_state_pack.h"
#include "content/lightmap.h"
#include "content/name_checks.h"
#include "gfxutil/gfxutil.h"
#include "platform/durable_write.h"
#include "config/directories.h"
#include "session/view_session.h"

namespace content {

// Turns a content store into the bytes of a container file, either for a save to disk or for a
// snapshot in memory. Both ways compact the tables, weld the vertices and apply the vertex links
// first, since the chunk writers treat a count as the length of a filled prefix. Some writers also
// correct the records they write, so a save changes the live store, while a snapshot works on a
// copy. The byte writer remembers an overflow, and the two callers test that flag once after the
// last chunk. The hook below, when set, supplies the list position that a save stores before it
// compacts.
ListPositionHook currentListPosition = nullptr;

namespace {

constexpr int NAME_CAPACITY = 256;
constexpr int EXTENSION_CHARS = 3;
constexpr int DOTTED_EXTENSION_CHARS = 4;
constexpr int32_t TYPE_BYTE = 0xFF;
constexpr int32_t OBJECT_FILE_ONLY_TYPES = 128;  // types 128..255 and the bit 7 flag
constexpr int32_t DEFAULT_OBJECT_FILE_TYPE = 255;
constexpr int32_t PARAM_LOW_HALF = 0xFFFF;
constexpr int RANDOM_NAME_LETTERS = 25;  // A..Y
constexpr uint16_t CORNER_LINK_MASK = 0xFFFF;

void writeTag(ByteWriter& w, ChunkKind kind) {
    writeBytes(w, CHUNK_TAGS[kind], TAG_BYTES);
}

// Keeps a count inside its table, so that a bad value cannot drive a loop past the end: limit(-3,
// 32) gives 0 and limit(40, 32) gives 32.
int32_t limit(int32_t count, int capacity) {
    return count < 0 ? 0 : (count < capacity ? count : capacity);
}

// An empty table leaves out the whole chunk, tag included. Otherwise the records follow the tag
// directly, with no count in front.
void writeTextures(ByteWriter& w, const ContentStore& s) {
    int32_t count = limit(s.textureCount, LOADABLE_TEXTURES);
    if (count == 0) return;
    writeTag(w, CHUNK_TEXT);
    for (int i = 0; i < count; ++i) {
        Texture stored;
        // Only the first 28 bytes of the local record are filled, so no more than these may be
        // written from it.
        memcpy(&stored, &s.textures[i], TEXTURE_STORED_BYTES);
        // The flag tells whether pixels are in memory, which does not hold for a file. It is
        // cleared in the local copy, so the store's texture keeps its state.
        stored.hasImage = 0;
        writeBytes(w, &stored, TEXTURE_STORED_BYTES);
    }
}

void writeSounds(ByteWriter& w, const ContentStore& s) {
    int32_t count = limit(s.soundCount, MAX_SOUNDS);
    if (count == 0) return;
    writeTag(w, CHUNK_SNDS);
    // The sample handle starts right behind the 12 stored bytes and so stays out of the file.
    for (int i = 0; i < count; ++i) writeBytes(w, &s.sounds[i], SOUND_STORED_BYTES);
}

// Unlike the record chunks above, this one states its length, in words and not in bytes, right
// after the tag.
void writeScript(ByteWriter& w, const ContentStore& s) {
    int32_t words = limit(s.scriptLength, SCRIPT_CAPACITY);
    if (words == 0) return;
    writeTag(w, CHUNK_SCRP);
    writeU32(w, static_cast<uint32_t>(words));
    for (int i = 0; i < words; ++i) writeU16(w, s.scriptCode[i]);
}

bool samePosition(const Vertex& a, const Vertex& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Moves every corner that repeats an earlier corner of the same polygon one unit along
// x, so that the file stays readable.
void separateCorners(Polygon& polygon) {
    for (int j = 1; j < 4; ++j) {
        for (int k = 0; k < j; ++k) {
            while (samePosition(polygon.vertices[j], polygon.vertices[k])) ++polygon.vertices[j].x;
        }
    }
}

// Returns how many of the written polygons belong to the world (owner 0). The lightmap bake needs
// that number later.
int32_t writePolygons(ByteWriter& w, ContentStore& s) {
    int32_t count = limit(s.polygonCount, MAX_POLYGONS);
    int32_t worldPolygons = 0;
    if (count == 0) return 0;
    writeTag(w, CHUNK_POLY);
    for (int i = 0; i < count; ++i) {
        Polygon& polygon = s.polygons[i];
        separateCorners(polygon);
        if (polygon.ownerObject == 0) ++worldPolygons;
        writeBytes(w, &polygon, POLYGON_STORED_BYTES);
    }
    return worldPolygons;
}

void writeSprites(ByteWriter& w, const ContentStore& s) {
    int32_t count = limit(s.spriteCount, MAX_SPRITES);
    if (count == 0) return;
    writeTag(w, CHUNK_SPRT);
    for (int i = 0; i < count; ++i) writeBytes(w, &s.sprites[i], SPRITE_STORED_BYTES);
}

// Object numbers start at 1 because owner 0 is the world, so callers pass the record index plus 1.
int32_t livePolygonsOf(const ContentStore& s, int32_t objectNumber) {
    int32_t n = 0;
    for (int i = 0; i < limit(s.polygonCount, POLYGON_CAPACITY); ++i) {
        const Polygon& polygon = s.polygons[i];
        if (polygon.textureIndex != FREE_TEXTURE_INDEX && polygon.ownerObject == objectNumber) ++n;
    }
    return n;
}

// An object file has exactly one object, record 0, so the chunk is written without looking at
// objectCount.
void writeObjectFileObject(ByteWriter& w, ContentStore& s) {
    ObjectRecord& object = s.objects[0];
    object.polygonCount = livePolygonsOf(s, 1);
    // This must come before the test below. A type byte of 0 becomes 255 and then keeps its whole
    // param; tested first, 0 would count as a type below 128 and lose the high half.
    if ((object.type & TYPE_BYTE) == 0) object.type |= DEFAULT_OBJECT_FILE_TYPE;
    // With type 5 a param of 0x00030100 is cut to 0x0100, while with type 200 it is written whole.
    if ((object.type & TYPE_BYTE) < OBJECT_FILE_ONLY_TYPES) object.param &= PARAM_LOW_HALF;
    writeTag(w, CHUNK_OBJS);
    writeBytes(w, &object, OBJECT_STORED_BYTES);
}

void writeParticleSystems(ByteWriter& w, const ContentStore& s) {
    int32_t count = limit(s.particleSystemCount, MAX_PARTICLE_SYSTEMS);
    if (count == 0) return;
    writeTag(w, CHUNK_PART);
    for (int i = 0; i < count; ++i) {
        const ParticleSystem& system = s.particleSystems[i];
        writeBytes(w, &system, PARTICLE_HEADER_BYTES);
        // Records vary in length: only the particles within the count follow the header, not the
        // unused rest of the array.
        writeBytes(w, system.particles,
                   static_cast<int64_t>(limit(system.particleCount, MAX_PARTICLES)) * PARTICLE_STORED_BYTES);
    }
}

// Xorshift generator. The state must never be 0, because shifts and xors of 0 stay 0; from a
// nonzero start it cannot get there. The start value is fixed, so each run of the program yields
// the same sequence.
uint32_t nextRandom() {
    static uint32_t state = 0x2545F491u;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

void giveRandomName(Name8& name) {
    char text[NAME_LENGTH + 1];
    // The remainder is 0..7, so the length is 1..8 and the name is never empty.
    int length = 1 + static_cast<int>(nextRandom() % NAME_LENGTH);
    for (int i = 0; i < length; ++i) text[i] = static_cast<char>('A' + nextRandom() % RANDOM_NAME_LETTERS);
    text[length] = '\0';
    setName(name, text);
}

// Passes over the objects until no two share a name; each clash gets a random name.
void makeObjectNamesDistinct(ContentStore& s) {
    int32_t count = limit(s.objectCount, MAX_OBJECTS);
    // A random name can itself match another object's name, so only a pass without any change ends
    // the loop.
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < count; ++j) {
                if (i == j || !sameName(s.objects[i].name, s.objects[j].name)) continue;
                // The object met first gives up its name. Of three objects with the same name, the
                // first two are renamed and the third keeps it.
                giveRandomName(s.objects[i].name);
                changed = true;
                break;
            }
        }
    }
}

void writeSpaceObjects(ByteWriter& w, ContentStore& s) {
    int32_t count = limit(s.objectCount, MAX_OBJECTS);
    if (count == 0) return;
    makeObjectNamesDistinct(s);
    writeTag(w, CHUNK_OBJS);
    for (int i = 0; i < count; ++i) {
        ObjectRecord& object = s.objects[i];
        object.polygonCount = livePolygonsOf(s, i + 1);
        // Clearing bit 7 has to precede the test for 0: type 200 becomes 72, but type 128 becomes
        // 0 and is then raised to 1.
        object.type &= ~OBJECT_FILE_ONLY_TYPES;
        if ((object.type & TYPE_BYTE) == 0) object.type |= 1;
        object.param &= PARAM_LOW_HALF;
        char text[NAME_LENGTH + 1];
        // The trip through text normalises the stored name: a length above 8 is cut, letters
        // become upper case, and unused characters and padding become 0.
        nameText(object.name, text);
        setName(object.name, text);
        writeBytes(w, &object, OBJECT_STORED_BYTES);
    }
}

// Empties the bone references that do not lead to a corner of a live polygon. 0x00050003 means
// corner 3 of polygon 5; 0x00050000 is cleared because corners count from 1.
void clearBadBoneReferences(ContentStore& s) {
    for (Bone& bone : s.bones) {
        for (uint32_t& reference : bone.vertexRefs) {
            if (reference == 0) continue;
            uint32_t corner = reference & CORNER_LINK_MASK;
            uint32_t polygon = linkPolygon(reference);
            // The range tests stand first so that the polygon table is read only with an index
            // inside it.
            bool bad = corner < 1 || corner > 4 || polygon >= MAX_POLYGONS - 1 ||
                       s.polygons[polygon].textureIndex == FREE_TEXTURE_INDEX;
            if (bad) reference = 0;
        }
    }
}

void writeSkeleton(ByteWriter& w, ContentStore& s) {
    clearBadBoneReferences(s);
    writeTag(w, CHUNK_BONE);
    writeBytes(w, s.bones, BONES_STORED_BYTES);
    // The tag is held back until the first slot with frames turns up, so a skeleton without
    // animations gets no animation chunk. Empty slots leave no gap: if only slots 0 and 3 hold
    // frames, their records follow each other.
    bool tagWritten = false;
    for (const Animation& animation : s.animations) {
        if (animation.frameCount <= 0) continue;
        if (!tagWritten) writeTag(w, CHUNK_ANIM);
        tagWritten = true;
        writeBytes(w, &animation, ANIMATION_HEADER_BYTES);
        writeBytes(w, animation.frames,
                   static_cast<int64_t>(limit(animation.frameCount, ANIMATION_FRAME_CAPACITY)) * FRAME_STORED_BYTES);
    }
}

void writeLightmap(ByteWriter& w, ContentStore& s, int32_t worldPolygons, bool bake) {
    if (bake) bakeLightmap(worldPolygons, s);
    // The mask is applied only to a freshly baked lightmap and only when a mask name is set; a
    // snapshot skips both steps.
    if (bake && s.lightmapName[0] != '\0') applyLightmapMask(s);
    uint8_t* packed = nullptr;
    gfx::countedAllocate(packed, LIGHTMAP_COMPRESSED_CAPACITY);
    int32_t length = compressLightmap(s.lightmap.cells, LIGHTMAP_BYTES, packed, LIGHTMAP_COMPRESSED_CAPACITY);
    writeTag(w, CHUNK_MAPA);
    // This is the compressed length without the padding, so a reader has to step over the zeros
    // itself.
    writeU32(w, static_cast<uint32_t>(length));
    writeBytes(w, packed, length);
    // Pads the length word and the data together to a multiple of 4. For length 10, 14 % 4 is 2
    // and two zeros follow; for length 12 the inner result is 4, which the outer remainder turns
    // into 0.
    writeZeros(w, (4 - (4 + length) % 4) % 4);
    gfx::countedRelease(packed);
    if (s.lightmapName[0] != '\0') {
        writeTag(w, CHUNK_MASK);
        writeBytes(w, s.lightmapName, LIGHTMAP_NAME_BYTES);
    }
}

// Every chunk of the content into w; the size field is patched at the end. Without bake
// the lightmap is written as it stands.
void writeContainerBytes(ByteWriter& w, ContentStore& s, bool bake) {
    writeBytes(w, s.isSpaceFile ? SPACE_KIND_TAG : OBJECT_KIND_TAG, TAG_BYTES);
    writeBytes(w, s.isSpaceFile ? SPACE_KIND_TAG : OBJECT_KIND_TAG, TAG_BYTES);
    if (s.isSpaceFile && bake) clearLightCounters();
    writeTextures(w, s);
    writeSounds(w, s);
    writeScript(w, s);
    // The polygons go out well before the lightmap, so the bake sees the corners as writePolygons
    // left them.
    int32_t worldPolygons = writePolygons(w, s);
    writeSprites(w, s);
    if (!s.isSpaceFile) {
        writeObjectFileObject(w, s);
    } else {
        writeParticleSystems(w, s);
        writeSpaceObjects(w, s);
        writeTag(w, CHUNK_DEFR);
        writeBytes(w, &s.definitionRecord, DEFINITION_STORED_BYTES);
    }
    if (!s.isSpaceFile && s.bonesPresent) writeSkeleton(w, s);
    if (s.isSpaceFile) writeLightmap(w, s, worldPolygons, bake);
    EditorState state;
    // Packed after the compaction, so the selections and camera targets carry the numbers of the
    // written tables.
    packEditorState(state, s);
    writeTag(w, CHUNK_EDIT);
    writeBytes(w, &state, sizeof(state));
    // The total is known only now, so the patch must stay behind the last chunk.
    patchU32(w, CONTAINER_SIZE_OFFSET, static_cast<uint32_t>(w.size));
}

// Writes the bare cells beside the container. Nothing is returned, so a failed export does not
// turn a finished save into a failure.
void exportRawLightmap(const char* path, const ContentStore& s) {
    char rawPath[config::WORK_PATH_CAPACITY];
    if (replacePathEnd(path, DOTTED_EXTENSION_CHARS, RAW_LIGHTMAP_EXTENSION, rawPath))
        platform::writeFileDurably(rawPath, s.lightmap.cells, LIGHTMAP_BYTES);
}

void prepareTables(const char* fileName, ContentStore& s) {
    if (!s.isSpaceFile) {
        char base[NAME_CAPACITY];
        // The object takes the file name up to the first dot, and setName cuts and capitalises it:
        // "longcarname.obj" gives LONGCARN.
        snprintf(base, sizeof base, "%.*s", static_cast<int>(strcspn(fileName, ".")), fileName);
        setName(s.objects[0].name, base);
    }
    int32_t listTop = 0;
    int32_t listCursor = 0;
    // Without a hook, or when it returns false, the list position stored earlier stays.
    if (currentListPosition != nullptr && currentListPosition(&listTop, &listCursor))
        storeCurrentListPosition(listTop, listCursor);
    compactContent(s);
    weldVertices(s);
    applyVertexLinks(s);
}

// The copy is too large for the stack, so it is allocated at the first snapshot and reused by
// later ones. As it is shared, two snapshots must not run at the same time.
ContentStore* snapshotStore = nullptr;
view::ViewSession sessionBeforeSnapshot;

// A copy of the store that owns nothing: no pixels, no samples.
ContentStore* ownerlessCopy() {
    if (snapshotStore == nullptr) snapshotStore = static_cast<ContentStore*>(calloc(1, sizeof(ContentStore)));
    if (snapshotStore == nullptr) return nullptr;
    memcpy(static_cast<void*>(snapshotStore), &store, sizeof(ContentStore));
    // The copied pointers and handles still belong to the live store. Dropping them keeps work on
    // the copy from releasing them.
    for (Texture& texture : snapshotStore->textures) texture.pixels = nullptr;
    for (SoundEntry& sound : snapshotStore->sounds) sound.sampleHandle = 0;
    return snapshotStore;
}

}  // namespace

// On success the caller owns the buffer, of which only the first *size bytes are filled. Unlike a
// save, this neither asks the list hook nor renames an object file's object, and it writes the
// lightmap unbaked.
bool containerSnapshot(uint8_t** bytes, int64_t* size) {
    *bytes = nullptr;
    *size = 0;
    ContentStore* copy = ownerlessCopy();
    if (copy == nullptr) return false;
    // The compaction renumbers the camera targets and selections of the session; the
    // file gets them renumbered, the editor keeps its own.
    sessionBeforeSnapshot = view::session;
    compactContent(*copy);
    weldVertices(*copy);
    applyVertexLinks(*copy);
    gfx::countedAllocate(*bytes, static_cast<int32_t>(CONTAINER_CAPACITY));
    ByteWriter w = makeWriter(*bytes, CONTAINER_CAPACITY);
    writeContainerBytes(w, *copy, false);
    // Restored after the state has been packed but before the overflow test, so the editor gets
    // its session back on either outcome.
    view::session = sessionBeforeSnapshot;
    *size = w.size;
    if (!w.overflowed) return true;
    gfx::countedRelease(*bytes);
    *size = 0;
    return false;
}

bool saveContainer(const char* name) {
    char fileName[NAME_CAPACITY];
    savedFileName(name, store.isSpaceFile, fileName, NAME_CAPACITY);
    char path[config::WORK_PATH_CAPACITY];
    return containerPath(fileName, store.isSpaceFile, path) && saveContainerAt(path);
}

bool saveContainerAt(const char* path) {
    ContentStore& s = store;
    const char* slash = strrchr(path, '/');
    const char* fileName = slash != nullptr ? slash + 1 : path;
    char backupPath[config::WORK_PATH_CAPACITY];
    // The length is tested first, so the backup path is only built from a path that fits the
    // buffers.
    if (strlen(path) >= config::WORK_PATH_CAPACITY ||
        !replacePathEnd(path, EXTENSION_CHARS, BACKUP_EXTENSION, backupPath)) {
        return false;
    }
    // The old file is copied while it still stands under its name, before the durable write can
    // replace it.
    if (platform::fileExists(path)) copyFileBackup(path, backupPath);
    platform::DurableFile file;
    // Begun before the tables are prepared, so that a target that cannot be written fails the save
    // with the store unchanged. A failure further down leaves the store compacted.
    if (!platform::beginDurableWrite(path, &file)) return false;
    prepareTables(fileName, s);

    uint8_t* bytes = nullptr;
    gfx::countedAllocate(bytes, static_cast<int32_t>(CONTAINER_CAPACITY));
    ByteWriter w = makeWriter(bytes, CONTAINER_CAPACITY);
    writeContainerBytes(w, s, true);
    // After an overflow the buffer is incomplete, so nothing of it is handed to the file.
    bool written = !w.overflowed && platform::writeDurable(&file, bytes, w.size);
    gfx::countedRelease(bytes);
    if (!written) {
        platform::abandonDurableWrite(&file);
        return false;
    }
    if (!platform::finishDurableWrite(&file)) return false;
    // Only a save that has fully succeeded is followed by the raw export.
    if (s.isSpaceFile && s.lightmapEnabled && s.lightmapRawExport) exportRawLightmap(path, s);
    return true;
}

}  // namespace content
