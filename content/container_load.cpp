// Loading a container file: the header checks, the walk over the chunks of the body
// into a separate store, the checks after the walk, and replacing or merging into the
// current content only when the whole file was read.
#include <strings.h>

#include <cstring>

#include "content/compaction.h"
#include "content/container.h"
#include "content/container_load_context.h"
#include "content/editor_state_pack.h"
#include "content/load_findings.h"
#include "content/script_references.h"
#include "content/sounds.h"
#include "content/texture_images.h"
#include "gfxutil/gfxutil.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "config/directories.h"
#include "config/messages.h"

namespace content {

namespace {

// Reads a container into a private copy of the content and puts that copy in place only when the
// whole body was accepted. The public loaders all end in loadContainerBytes, which checks the
// header before loadFileInto does the work. There walkBody fills the copy, finishLoad moves and
// checks references, and commitLoad copies it over the store. Until then the copy of a merge
// shares pixel pointers and sample handles with the store, so what may be released depends on the
// outcome. A merge takes the same path, with offsets for the records already there.
constexpr int NAME_CAPACITY = 256;
constexpr int GROUP_STEP = 256;  // group numbers of each merged file start this far apart
constexpr const char* DOTTED_SPACE = ".vkr";
constexpr const char* DOTTED_OBJECT = ".vko";

// --- the body walk -------------------------------------------------------------------------

ChunkKind tagAt(const ByteReader& reader) {
    // The kind is the position of the tag in CHUNK_TAGS, so that array and the enum must keep the
    // same order. With fewer than four bytes left nothing matches, and the reader does not move.
    for (int kind = 0; kind < CHUNK_KIND_COUNT; ++kind) {
        if (nextBytesAre(reader, CHUNK_TAGS[kind], TAG_BYTES)) return static_cast<ChunkKind>(kind);
    }
    return CHUNK_NONE;
}

// The table a chunk's records go into and the index the next one would take.
FindingRecord chunkRecord(ChunkKind kind, const ContentStore& s, int32_t& index) {
    switch (kind) {
        case CHUNK_TEXT: index = s.textureCount; return FindingRecord::Texture;
        case CHUNK_SNDS: index = s.soundCount; return FindingRecord::Sound;
        case CHUNK_SPRT: index = s.spriteCount; return FindingRecord::Sprite;
        case CHUNK_PART: index = s.particleSystemCount; return FindingRecord::ParticleSystem;
        // Object content has a single object record, so the index there is 0 and not the count.
        case CHUNK_OBJS: index = s.isSpaceFile ? s.objectCount : 0; return FindingRecord::Object;
        case CHUNK_POLY: index = s.polygonCount; return FindingRecord::Polygon;
        case CHUNK_SCRP: index = -1; return FindingRecord::Script;
        case CHUNK_BONE: index = -1; return FindingRecord::Bones;
        case CHUNK_ANIM: index = -1; return FindingRecord::Animation;
        case CHUNK_DEFR: index = -1; return FindingRecord::Definition;
        case CHUNK_EDIT: index = -1; return FindingRecord::EditorState;
        case CHUNK_MASK: index = -1; return FindingRecord::Mask;
        case CHUNK_MAPA: index = -1; return FindingRecord::Lightmap;
        default: index = -1; return FindingRecord::File;
    }
}

// Says where a file was refused: the record that failed its checks, or the file itself.
void reportRefusal(ChunkKind kind, const ContentStore& s, const char* what, int64_t offset) {
    if (!findingsWanted()) return;
    LoadFinding finding;
    // Cleared first because only some fields are set below. For a refusal, before carries the
    // offset in the file.
    memset(&finding, 0, sizeof(finding));
    finding.kind = FindingKind::Refused;
    finding.record = chunkRecord(kind, s, finding.index);
    finding.field = what;
    finding.element = -1;
    finding.before = offset;
    reportFinding(finding);
}

// A tag opens a chunk, and records follow until a different tag appears; no count is read here.
// The tag of the chunk already open is not skipped, so such bytes reach readChunkRecord as data.
// Each turn reads one record, and the loop makes progress only if readChunkRecord consumes bytes
// or returns false.
bool walkBody(ByteReader& reader, LoadContext& ctx) {
    ChunkKind current = CHUNK_NONE;
    while (!atEnd(reader)) {
        int64_t offset = CONTAINER_HEADER_BYTES + reader.position;
        ChunkKind tag = tagAt(reader);
        if (tag != CHUNK_NONE && tag != current) {
            current = tag;
            skipBytes(reader, TAG_BYTES);
        } else if (current == CHUNK_NONE) {
            reportRefusal(CHUNK_NONE, *ctx.s, "no chunk tag", offset);
            return false;
        }
        if (!readChunkRecord(current, reader, ctx)) {
            reportRefusal(current, *ctx.s, CHUNK_TAGS[current], offset);
            return false;
        }
    }
    return true;
}

// --- after the walk ------------------------------------------------------------------------

struct WordRelocation {
    const LoadContext* ctx;
    int32_t offset;
    int32_t (*relocate)(const LoadContext& ctx, int32_t fileIndex);
};

int32_t byOffsetOnly(const LoadContext&, int32_t fileIndex) {
    return fileIndex;
}

// Indices from LOADABLE_TEXTURES up name built-in textures, which do not move with a file's
// records.
int32_t loadableTexture(const LoadContext& ctx, int32_t fileIndex) {
    return fileIndex < LOADABLE_TEXTURES ? relocatedTexture(ctx, fileIndex) : fileIndex;
}

void relocateWord(uint16_t& word, void* user) {
    const WordRelocation& r = *static_cast<const WordRelocation*>(user);
    if (word == DANGLING_REFERENCE) return;
    int32_t moved = r.relocate(*r.ctx, word + r.offset);
    // With polygonOffset 100, word 4 becomes 104. A result that is negative or reaches the
    // marker's value cannot be stored as an index and becomes dangling.
    word = (moved < 0 || moved >= DANGLING_REFERENCE) ? DANGLING_REFERENCE : static_cast<uint16_t>(moved);
}

// The table references inside the file's own script code name the file's records:
// they move with those records.
void relocateLoadedScript(LoadContext& ctx) {
    // Row i here belongs to entry i of classes, so the two lists must keep the same order.
    // Textures and sounds get no offset because their functions map the file's index themselves;
    // the other tables move up by a fixed offset.
    const WordRelocation relocations[] = {
        {&ctx, 0, loadableTexture},
        {&ctx, ctx.particleOffset, byOffsetOnly},
        {&ctx, ctx.polygonOffset, byOffsetOnly},
        {&ctx, 0, relocatedSound},
        {&ctx, ctx.spriteOffset, byOffsetOnly},
    };
    const ScriptClassSet classes[] = {TEXTURE_REFERENCE_CLASSES, PARTICLE_REFERENCE_CLASSES,
                                      POLYGON_REFERENCE_CLASSES, SOUND_REFERENCE_CLASSES,
                                      SPRITE_REFERENCE_CLASSES};
    for (int i = 0; i < 5; ++i) {
        WordRelocation r = relocations[i];
        // The walk starts at scriptOffset: code before it belongs to the content already there,
        // and moving its references again would break them.
        forEachScriptReference(*ctx.s, classes[i], ctx.scriptOffset, false, relocateWord, &r);
    }
}

void dropInvalidScript(ScriptRef& script, int32_t scriptLength, FindingRecord record, int32_t index) {
    if (script >= 0 && script < scriptLength) return;
    if (script != NO_SCRIPT) reportChangedValue(record, index, "script", script, NO_SCRIPT);
    script = NO_SCRIPT;
}

// Applies the corner links and reports each corner they moved.
void applyLinksReported(ContentStore& s) {
    if (!findingsWanted()) {
        applyVertexLinks(s);
        return;
    }
    Vertex* before = nullptr;
    int32_t corners = s.polygonCount * 4;
    // At least one vertex is requested, so content without polygons does not ask for an empty
    // block. Corner c of polygon i lies at i * 4 + c: polygon 3, corner 2 is entry 14.
    gfx::countedAllocate(before, static_cast<int32_t>(sizeof(Vertex)) * (corners > 0 ? corners : 1));
    for (int i = 0; i < s.polygonCount; ++i) memcpy(&before[i * 4], s.polygons[i].vertices, sizeof(Vertex) * 4);
    applyVertexLinks(s);
    for (int i = 0; i < s.polygonCount; ++i) {
        for (int c = 0; c < 4; ++c) {
            const Vertex& was = before[i * 4 + c];
            const Vertex& now = s.polygons[i].vertices[c];
            // Only a change of position is reported; a link that copies an equal position is
            // silent. element counts corners from 0, while before holds the link, whose corner
            // number counts from 1.
            if (was.x == now.x && was.y == now.y && was.z == now.z) continue;
            LoadFinding finding;
            memset(&finding, 0, sizeof(finding));
            finding.kind = FindingKind::Welded;
            finding.record = FindingRecord::Polygon;
            finding.index = i;
            finding.element = c;
            finding.before = s.polygons[i].vertexLinks[c];
            reportFinding(finding);
        }
    }
    gfx::countedRelease(before);
}

void finishLoad(LoadContext& ctx) {
    ContentStore& s = *ctx.s;
    relocateLoadedScript(ctx);
    for (int i = 0; i < s.particleSystemCount; ++i)
        dropInvalidScript(s.particleSystems[i].script, s.scriptLength, FindingRecord::ParticleSystem, i);
    for (int i = 0; i < s.objectCount; ++i)
        dropInvalidScript(s.objects[i].script, s.scriptLength, FindingRecord::Object, i);
    for (int i = 0; i < s.spriteCount; ++i)
        dropInvalidScript(s.sprites[i].script, s.scriptLength, FindingRecord::Sprite, i);
    for (int i = 0; i < s.polygonCount; ++i) {
        Polygon& polygon = s.polygons[i];
        dropInvalidScript(polygon.script, s.scriptLength, FindingRecord::Polygon, i);
        // Owner numbers count from 1, with 0 for none, so objectCount itself is valid: with 3
        // objects, 0 to 3 pass and 4 becomes 0.
        if (polygon.ownerObject < 0 || polygon.ownerObject > s.objectCount) {
            reportChangedValue(FindingRecord::Polygon, i, "owner object", polygon.ownerObject, 0);
            polygon.ownerObject = 0;
        }
    }
    applyLinksReported(s);
    if (!s.isSpaceFile) s.objectCount = 1;
    // This merge took its groupOffset from the old count, so raising the count moves the next
    // merge to the following block of group numbers, until MAX_MERGE_COUNT is reached.
    if (!ctx.fullLoad && s.mergeCount < MAX_MERGE_COUNT) ++s.mergeCount;
}

// --- the separate store --------------------------------------------------------------------

// Empties the copy of the content for a full load. The loadable textures and sounds are
// zeroed, not released: their pixels and samples still belong to the current content.
void prepareFullLoad(ContentStore& s, bool spaceFile) {
    memset(s.textures, 0, LOADABLE_TEXTURES * sizeof(Texture));
    memset(s.sounds, 0, sizeof(s.sounds));
    s.textureCount = 0;
    s.soundCount = 0;
    // The merge count is carried across newContent, so a full load leaves it unchanged.
    int32_t mergeCount = s.mergeCount;
    newContent(spaceFile, config::msgText(DEFAULT_OBJECT_NAME_MESSAGE), s);
    s.mergeCount = mergeCount;
}

void initContext(LoadContext& ctx, ContentStore& s, bool fullLoad) {
    memset(&ctx, 0, sizeof(ctx));
    ctx.s = &s;
    ctx.fullLoad = fullLoad;
    // This reads the current store, not the copy, which a full load has already emptied.
    ctx.hadNoBones = !store.bonesPresent;
    // Zero is a real index, so an unset alias needs -1 in place of the zero from memset.
    for (int32_t& alias : ctx.textureAlias) alias = -1;
    for (int32_t& alias : ctx.soundAlias) alias = -1;
    if (fullLoad) return;
    ctx.polygonOffset = s.polygonCount;
    ctx.objectOffset = s.objectCount;
    ctx.textureOffset = s.textureCount;
    ctx.scriptOffset = s.scriptLength;
    ctx.soundOffset = s.soundCount;
    ctx.spriteOffset = s.spriteCount;
    ctx.particleOffset = s.particleSystemCount;
    // With two merges counted, the offset is 2 * 256 = 512.
    ctx.groupOffset = s.mergeCount * GROUP_STEP;
}

// Gives back the pixels and samples the failed load took (slots from the first ones
// the load filled); the others still belong to the current content.
void discardLoaded(ContentStore& s, int firstTexture, int firstSound) {
    for (int i = firstTexture; i < LOADABLE_TEXTURES; ++i) gfx::countedRelease(s.textures[i].pixels);
    for (int i = firstSound; i < MAX_SOUNDS; ++i) {
        if (s.sounds[i].sampleHandle != 0) platform::freeSample(s.sounds[i].sampleHandle);
    }
}

void commitLoad(ContentStore& loaded, const LoadContext& ctx) {
    // After a full load the copy holds none of the old pixels and samples, so they are released
    // before memcpy overwrites the store's references to them. In a merge the copy still holds
    // them, and releasing them would leave it with dead pointers.
    if (ctx.fullLoad) {
        releaseAllTextures(store);
        releaseAllSounds(store);
    }
    memcpy(&store, &loaded, sizeof(ContentStore));
    // The editor state goes straight into the store, so this must follow the copy, which would
    // overwrite it.
    if (ctx.editorStateRead) unpackEditorState(ctx.editorState, store);
}

bool headerFits(const uint8_t* bytes, int64_t size, bool fullLoad, bool spaceFile) {
    // This test comes first because the checks below read all eight header bytes.
    if (size < CONTAINER_HEADER_BYTES || size - CONTAINER_HEADER_BYTES > MAX_BODY_BYTES) {
        reportRefusal(CHUNK_NONE, store, "file size", 0);
        return false;
    }
    bool spaceTag = memcmp(bytes, SPACE_KIND_TAG, TAG_BYTES) == 0;
    bool objectTag = memcmp(bytes, OBJECT_KIND_TAG, TAG_BYTES) == 0;
    // A full load accepts just the expected kind, while a merge accepts both.
    if (fullLoad ? (spaceFile ? !spaceTag : !objectTag) : !(spaceTag || objectTag)) {
        reportRefusal(CHUNK_NONE, store, "kind tag", 0);
        return false;
    }
    ByteReader sizeField = makeReader(bytes + CONTAINER_SIZE_OFFSET, TAG_BYTES);
    uint32_t stated = 0;
    // The stated size counts the header too: a 1000-byte file states 1000, not 992. A file cut
    // short or with extra bytes at its end is refused.
    bool sizeMatches = readU32(sizeField, stated) && stated == size;
    if (!sizeMatches) reportRefusal(CHUNK_NONE, store, "size field", CONTAINER_SIZE_OFFSET);
    return sizeMatches;
}

bool loadFileInto(const uint8_t* bytes, int64_t size, bool fullLoad, bool spaceFile) {
    ContentStore* loaded = nullptr;
    gfx::countedAllocate(loaded, static_cast<int32_t>(sizeof(ContentStore)));
    // Starting from a copy of the store lets a merge append to the existing tables, and a failed
    // load has nothing to undo in the store.
    memcpy(loaded, &store, sizeof(ContentStore));
    if (fullLoad) prepareFullLoad(*loaded, spaceFile);
    LoadContext* ctx = nullptr;
    gfx::countedAllocate(ctx, static_cast<int32_t>(sizeof(LoadContext)));
    initContext(*ctx, *loaded, fullLoad);
    ByteReader reader = makeReader(bytes + CONTAINER_HEADER_BYTES, size - CONTAINER_HEADER_BYTES);
    bool ok = walkBody(reader, *ctx);
    if (ok) {
        finishLoad(*ctx);
        commitLoad(*loaded, *ctx);
    } else {
        // In a merge the slots below the store's counts belong to the current content, so with 12
        // textures the release starts at slot 12. A full load began with cleared slots and starts
        // at 0.
        discardLoaded(*loaded, fullLoad ? 0 : store.textureCount, fullLoad ? 0 : store.soundCount);
    }
    gfx::countedRelease(ctx);
    // This frees the block alone; after a commit the pixels and samples it names belong to the
    // store.
    gfx::countedRelease(loaded);
    return ok;
}

}  // namespace

// Textures and sounds are found by name; one lookup batch reads each folder once.
bool loadContainerBytes(const uint8_t* bytes, int64_t size, bool fullLoad, bool spaceFile) {
    platform::beginLookupBatch();
    // The order matters: headerFits reads the bytes, so null is tested before it, and loadFileInto
    // relies on the size it has checked.
    bool loaded = bytes != nullptr && headerFits(bytes, size, fullLoad, spaceFile) &&
                  loadFileInto(bytes, size, fullLoad, spaceFile);
    platform::endLookupBatch();
    return loaded;
}

namespace {

bool loadPath(const char* path, bool fullLoad, bool spaceFile) {
    uint8_t* bytes = nullptr;
    int64_t size = 0;
    if (!platform::readWholeFile(path, &bytes, &size)) return false;
    bool ok = loadContainerBytes(bytes, size, fullLoad, spaceFile);
    platform::freeFileData(bytes);
    return ok;
}

bool loadNamedContainer(const char* name, bool fullLoad) {
    char lower[NAME_CAPACITY];
    int length = 0;
    for (; name[length] != '\0' && length < NAME_CAPACITY - 1; ++length) {
        char c = name[length];
        // The search below looks for lowercase extensions, and the path is built from the
        // lowercase name as well.
        lower[length] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    lower[length] = '\0';
    bool spaceName = strstr(lower, DOTTED_SPACE) != nullptr;
    bool objectName = strstr(lower, DOTTED_OBJECT) != nullptr;
    if (fullLoad && !spaceName && !objectName) return false;
    // Object content takes only object files in a merge; space content has no such limit here.
    if (!fullLoad && !store.isSpaceFile && !objectName) return false;
    bool spaceFile = fullLoad ? spaceName : store.isSpaceFile;
    // A merge looks in the directory the extension names. A name with neither extension gets this
    // far only when the content is a space, and then the space directory is used.
    bool inSpaceDirectory = fullLoad ? spaceName : (spaceName || (!objectName && store.isSpaceFile));

    char path[config::WORK_PATH_CAPACITY];
    if (!containerPath(lower, inSpaceDirectory, path)) return false;
    return loadPath(path, fullLoad, spaceFile);
}

}  // namespace

// Textures and sounds are found by name; one lookup batch reads each folder once.
bool loadContainer(const char* name, bool fullLoad) {
    platform::beginLookupBatch();
    bool loaded = loadNamedContainer(name, fullLoad);
    platform::endLookupBatch();
    return loaded;
}

bool loadContainerFile(const char* path) {
    int length = static_cast<int>(strlen(path));
    int extension = static_cast<int>(strlen(DOTTED_SPACE));
    // A shorter path would put end before the start of the string.
    if (length < extension) return false;
    const char* end = path + length - extension;
    // Only the last four characters count and case is ignored, so "ROOM.VKR" is loaded as a space
    // file.
    bool spaceFile = strcasecmp(end, DOTTED_SPACE) == 0;
    if (!spaceFile && strcasecmp(end, DOTTED_OBJECT) != 0) return false;
    return loadPath(path, true, spaceFile);
}

}  // namespace content
