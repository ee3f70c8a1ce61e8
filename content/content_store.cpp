// The global content store, names, and the reset of the tables for new content.
#include "content/content_store.h"

#include <algorithm>
#include <cstring>

#include "gfxutil/gfxutil.h"
#include "platform/audio.h"

namespace content {

// Holds the global store and brings its tables into the state of new content. Clearing releases
// textures and sounds, zeroes the records and then sets -1 markers where 0 would be a valid index;
// newContent builds on that and adds the defaults of the file kind. The rest are small helpers for
// names, script instruction lengths and world limits.
ContentStore store;

namespace {

constexpr int SCRIPT_CLASS_SHIFT = 8;
constexpr int SCRIPT_CLASS_MASK = 0x0F;
constexpr int SCRIPT_PAIRS_MASK = 0x03;
constexpr int SCRIPT_LAST_PLAIN_CLASS = 7;

// Changes only a to z, whatever the locale; other bytes pass through unchanged.
char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

void clearPolygons(ContentStore& s) {
    memset(s.polygons, 0, sizeof(s.polygons));
    // Zeroed records alone would look like live polygons that use texture 0.
    for (Polygon& polygon : s.polygons) polygon.textureIndex = FREE_TEXTURE_INDEX;
}

void clearSpritesAndParticles(ContentStore& s) {
    memset(s.sprites, 0, sizeof(s.sprites));
    for (Sprite& sprite : s.sprites) sprite.textureIndex = FREE_TEXTURE_INDEX;
    memset(s.particleSystems, 0, sizeof(s.particleSystems));
    for (ParticleSystem& system : s.particleSystems) system.textureIndex = FREE_TEXTURE_INDEX;
}

void clearObjects(ContentStore& s) {
    memset(s.objects, 0, sizeof(s.objects));
    for (ObjectRecord& object : s.objects) object.soundIndex = NO_SOUND;
}

// Sets only the fields that differ from a cleared record, so the tables must have been cleared
// before.
void setSpaceDefaults(DefinitionRecord& definition) {
    definition.packedA = DEFAULT_PACKED_A;
    definition.limitA = DEFAULT_LIMIT_A;
    definition.limitB = DEFAULT_LIMIT_B;
}

void setObjectFileObject(ContentStore& s, const char* objectName) {
    ObjectRecord& object = s.objects[0];
    object.inUse = 1;
    setName(object.name, objectName);
    object.type = NEW_OBJECT_TYPE;
    object.script = NO_SCRIPT;
    object.param = NEW_OBJECT_PARAM;
    s.objectCount = 1;
}

}  // namespace

// --- names -------------------------------------------------------------------------------

void setName(Name8& name, const char* text) {
    // Clearing first leaves zeros behind a short name. For the same reason text must not point
    // into name itself, or it would be wiped before it is read.
    memset(&name, 0, sizeof(name));
    int length = 0;
    // A null text gives an empty name. "wall_01x9" is stored as WALL_01X with length 8.
    while (text && length < NAME_LENGTH && text[length] != '\0') {
        name.chars[length] = upperAscii(text[length]);
        ++length;
    }
    name.length = static_cast<uint8_t>(length);
}

void nameText(const Name8& name, char* out) {
    int length = name.length > NAME_LENGTH ? NAME_LENGTH : name.length;
    memcpy(out, name.chars, static_cast<size_t>(length));
    out[length] = '\0';
}

bool nameIsEmpty(const Name8& name) {
    return name.length == 0;
}

// --- lifecycle -----------------------------------------------------------------------------

void clearTextureTable(ContentStore& s) {
    memset(s.textures, 0, sizeof(s.textures));
    s.textureCount = 0;
}

void clearSoundTable(ContentStore& s) {
    memset(s.sounds, 0, sizeof(s.sounds));
    s.soundCount = 0;
}

void releaseLoadableTextures(ContentStore& s) {
    for (int i = 0; i < LOADABLE_TEXTURES; ++i) {
        Texture& texture = s.textures[i];
        // The pixels must be released before the record is zeroed, since the pointer in it would
        // otherwise be lost.
        gfx::countedRelease(texture.pixels);
        memset(&texture, 0, sizeof(texture));
    }
    s.textureCount = 0;
}

void releaseSounds(ContentStore& s) {
    for (SoundEntry& sound : s.sounds) {
        // Handle 0 means that no sample is loaded, so there is nothing to free.
        if (sound.sampleHandle != 0) platform::freeSample(sound.sampleHandle);
        memset(&sound, 0, sizeof(sound));
    }
    s.soundCount = 0;
}

void clearContentTables(ContentStore& s) {
    // These two calls also reset textureCount and soundCount, which is why both are absent from
    // the counts below.
    releaseLoadableTextures(s);
    releaseSounds(s);
    clearPolygons(s);
    clearSpritesAndParticles(s);
    clearObjects(s);
    // Set word by word, because the two bytes of the pattern differ and memset can repeat only
    // one.
    for (uint16_t& word : s.scriptCode) word = SCRIPT_CLEAR_WORD;
    memset(s.bones, 0, sizeof(s.bones));
    memset(s.animations, 0, sizeof(s.animations));
    memset(&s.definitionRecord, 0, sizeof(s.definitionRecord));
    s.definitionRecord.sound = NO_SOUND;
    memset(s.lightmapName, 0, sizeof(s.lightmapName));
    s.polygonCount = 0;
    s.spriteCount = 0;
    s.particleSystemCount = 0;
    s.objectCount = 0;
    s.scriptLength = 0;
    s.bonesPresent = false;
}

void newContent(bool spaceFile, const char* objectName, ContentStore& s) {
    // Must come first, as it would wipe the defaults set below. It keeps mergeCount and the kind,
    // so both are set here.
    clearContentTables(s);
    s.mergeCount = 0;
    s.isSpaceFile = spaceFile;
    if (spaceFile) {
        setSpaceDefaults(s.definitionRecord);
    } else {
        setObjectFileObject(s, objectName);
    }
}

// --- script code -------------------------------------------------------------------------

int scriptInstructionLength(uint16_t first) {
    int operandClass = (first >> SCRIPT_CLASS_SHIFT) & SCRIPT_CLASS_MASK;
    int pairs = first & SCRIPT_PAIRS_MASK;
    return 1 + 2 * pairs + (operandClass > SCRIPT_LAST_PLAIN_CLASS ? 1 : 0);
}

// --- world -------------------------------------------------------------------------------

int32_t clampWorldX(int32_t x) {
    // Both limits are valid positions: 600 becomes 511 and -600 becomes -512.
    return std::clamp(x, WORLD_MIN_X, WORLD_MAX_X);
}

int32_t clampWorldY(int32_t y) {
    return std::clamp(y, WORLD_MIN_Y, WORLD_MAX_Y);
}

int32_t clampWorldZ(int32_t z) {
    return std::clamp(z, WORLD_MIN_Z, WORLD_MAX_Z);
}

}  // namespace content
