// Freeing the record of a listed element and trimming its table's count.
#include "content/element_delete.h"

#include "content/script_references.h"
#include "gfxutil/gfxutil.h"
#include "platform/audio.h"
#include "session/view_session.h"

namespace content {

namespace {

// Deletes one element from the list of the current editor mode and reports how many remain. Table
// records are marked free where they stand and never moved, so the indices of the others stay
// valid; only free records at the end are cut off by lowering the count. Script instructions take
// another path, through removeScriptInstruction. Each deletion checks its index first and returns
// this value, with nothing changed, when it refuses. Some also reset session selections that would
// otherwise still name the freed record.
constexpr DeleteResult NOTHING_DELETED{false, 0};

// 1 + the index of the last record for which live() holds, 0 when none.
template <class Record, class Live>
int32_t trimmedCount(const Record* table, int32_t count, Live live) {
    while (count > 0 && !live(table[count - 1])) --count;
    // Gaps before the last live record stay: live, free, live, free with a count of 4 gives 3.
    return count;
}

// Counts the records in use, which can be fewer than the table's count because of gaps. Callers
// pass the trimmed count, as nothing beyond it is live.
template <class Record, class Live>
int32_t liveRecords(const Record* table, int32_t count, Live live) {
    int32_t n = 0;
    for (int i = 0; i < count; ++i) n += live(table[i]) ? 1 : 0;
    return n;
}

bool liveObject(const ObjectRecord& o) {
    return o.inUse != 0;
}
bool liveSprite(const Sprite& r) {
    return r.textureIndex != FREE_TEXTURE_INDEX;
}
bool liveSystem(const ParticleSystem& r) {
    return r.textureIndex != FREE_TEXTURE_INDEX;
}
bool liveParticle(const Particle& p) {
    return p.alive != 0;
}
bool livePolygon(const Polygon& p) {
    return p.textureIndex != FREE_TEXTURE_INDEX;
}
bool loadedTexture(const Texture& t) {
    return t.hasImage != 0;
}
bool loadedSound(const SoundEntry& e) {
    return e.sampleHandle != 0;
}

// Takes a number starting at 1, unlike the table deletions below, which take an index from 0. A
// deleted current object leaves the selection at 0, the same value checkedObject uses for none.
DeleteResult deleteObject(ContentStore& s, int32_t number) {
    if (number < 1 || number > s.objectCount || number > MAX_OBJECTS) return NOTHING_DELETED;
    s.objects[number - 1].inUse = 0;
    if (view::session.currentObject == number) view::session.currentObject = 0;
    s.objectCount = trimmedCount(s.objects, s.objectCount, liveObject);
    return {true, liveRecords(s.objects, s.objectCount, liveObject)};
}

DeleteResult deleteSprite(ContentStore& s, int32_t index) {
    if (index < 0 || index >= s.spriteCount || index >= MAX_SPRITES) return NOTHING_DELETED;
    s.sprites[index].textureIndex = FREE_TEXTURE_INDEX;
    s.spriteCount = trimmedCount(s.sprites, s.spriteCount, liveSprite);
    return {true, liveRecords(s.sprites, s.spriteCount, liveSprite)};
}

DeleteResult deleteParticle(ContentStore& s, int32_t index) {
    // The index counts within the system listed in the session, so that system has to be valid
    // first; after deleteParticleSystem it is -1 and this refuses.
    int32_t listed = view::session.listedParticleSystem;
    if (listed < 0 || listed >= s.particleSystemCount || listed >= MAX_PARTICLE_SYSTEMS)
        return NOTHING_DELETED;
    ParticleSystem& system = s.particleSystems[listed];
    // Capped before trimming, which starts reading at the last counted record and would otherwise
    // go past the array.
    int32_t count = system.particleCount < MAX_PARTICLES ? system.particleCount : MAX_PARTICLES;
    if (index < 0 || index >= count) return NOTHING_DELETED;
    system.particles[index].alive = 0;
    system.particleCount = trimmedCount(system.particles, count, liveParticle);
    return {true, liveRecords(system.particles, system.particleCount, liveParticle)};
}

DeleteResult deleteParticleSystem(ContentStore& s, int32_t index) {
    if (index < 0 || index >= s.particleSystemCount || index >= MAX_PARTICLE_SYSTEMS)
        return NOTHING_DELETED;
    s.particleSystems[index].textureIndex = FREE_TEXTURE_INDEX;
    // The remembered list position belonged to this system and must not be applied to another one
    // placed later at the same index.
    if (view::session.particleListPosition.system == index)
        view::session.particleListPosition.system = -1;
    s.particleSystemCount = trimmedCount(s.particleSystems, s.particleSystemCount, liveSystem);
    view::session.listedParticleSystem = -1;
    return {true, liveRecords(s.particleSystems, s.particleSystemCount, liveSystem)};
}

DeleteResult deletePolygon(ContentStore& s, int32_t index) {
    if (index < 0 || index >= s.polygonCount || index >= POLYGON_CAPACITY) return NOTHING_DELETED;
    Polygon& polygon = s.polygons[index];
    polygon.textureIndex = FREE_TEXTURE_INDEX;
    // Still readable, since freeing changed only the texture index. Owners are numbered from 1; a
    // value outside the object table leaves the object counts alone, and the test for more than 0
    // keeps a count from going negative.
    int32_t owner = polygon.ownerObject;
    if (owner >= 1 && owner <= MAX_OBJECTS && s.objects[owner - 1].polygonCount > 0)
        --s.objects[owner - 1].polygonCount;
    s.polygonCount = trimmedCount(s.polygons, s.polygonCount, livePolygon);
    return {true, liveRecords(s.polygons, s.polygonCount, livePolygon)};
}

DeleteResult deleteTexture(ContentStore& s, int32_t index) {
    if (index < 0 || index >= s.textureCount || index >= LOADABLE_TEXTURES) return NOTHING_DELETED;
    Texture& texture = s.textures[index];
    // Textures whose name starts with '*' cannot be deleted. The length is tested first so that an
    // empty name's characters are not consulted.
    if (texture.hasImage == 0 || (texture.name.length > 0 && texture.name.chars[0] == '*'))
        return NOTHING_DELETED;
    gfx::countedRelease(texture.pixels);
    // Once cleared, a second call is refused above, so the pixels are not released twice.
    texture.hasImage = 0;
    s.textureCount = trimmedCount(s.textures, s.textureCount, loadedTexture);
    return {true, liveRecords(s.textures, s.textureCount, loadedTexture)};
}

DeleteResult deleteSound(ContentStore& s, int32_t index) {
    if (index < 0 || index >= s.soundCount || index >= MAX_SOUNDS) return NOTHING_DELETED;
    SoundEntry& sound = s.sounds[index];
    if (sound.sampleHandle == 0) return NOTHING_DELETED;
    // Audio stays paused until the handle is cleared, so playback does not resume while the entry
    // still holds a freed sample.
    platform::audioPause();
    platform::freeSample(sound.sampleHandle);
    sound.sampleHandle = 0;
    platform::audioResume();
    s.soundCount = trimmedCount(s.sounds, s.soundCount, loadedSound);
    return {true, liveRecords(s.sounds, s.soundCount, loadedSound)};
}

DeleteResult deleteInstruction(ContentStore& s, int32_t index) {
    // A result of 0 means nothing was removed; otherwise the script length serves as the remaining
    // count.
    if (removeScriptInstruction(s, index) == 0) return NOTHING_DELETED;
    return {true, s.scriptLength};
}

}  // namespace

// The meaning of element depends on the mode: an object number from 1 in the definition and object
// modes, a table index from 0 for sprites, particles, polygons, textures and sounds.
DeleteResult deleteListedElement(int mode, int32_t element, ContentStore& s) {
    switch (mode) {
        case MODE_DEFINITION:
            return deleteObject(s, element);
        case MODE_OBJECTS:
            // The object list allows deletion in space files only; the definition mode has no such
            // test.
            return s.isSpaceFile ? deleteObject(s, element) : NOTHING_DELETED;
        case MODE_SPRITES:
            return deleteSprite(s, element);
        case MODE_PARTICLES:
            return view::session.particleSubSelect ? deleteParticle(s, element)
                                                   : deleteParticleSystem(s, element);
        case MODE_POLYGONS:
            return deletePolygon(s, element);
        case MODE_TEXTURES:
            return deleteTexture(s, element);
        case MODE_SOUNDS:
            return deleteSound(s, element);
        case MODE_SCRIPT:
            return deleteInstruction(s, element);
        default:
            return NOTHING_DELETED;
    }
}

}  // namespace content
