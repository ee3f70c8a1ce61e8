// Content store: record layouts, names, new content of both kinds and the release of
// textures and sounds.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "content/content_store.h"
#include "gfxutil/gfxutil.h"
#include "platform/audio.h"

namespace content {
namespace {

// The layout the game's files rely on, written out independently of the header.
TEST(ContentRecords, SizesAndStoredFieldOffsets) {
    struct Row {
        const char* field;
        size_t actual;
        size_t expected;
    };
    // The expected numbers are literals on purpose: a field moved or resized in the header then
    // fails here instead of shifting the data read from stored files. Some rows confirm each
    // other. The definition grid starts at 24 and the record ends at 2072, which leaves 2048 bytes
    // for what follows the first 24, and a lightmap is 32 layers of 64 x 64 bytes, 131072 in all.
    const Row rows[] = {
        {"Name8", sizeof(Name8), 12},
        {"Polygon", sizeof(Polygon), 128},
        {"Polygon.textureIndex", offsetof(Polygon, textureIndex), 64},
        {"Polygon.vertexLinks", offsetof(Polygon, vertexLinks), 104},
        {"Polygon.script", offsetof(Polygon, script), 120},
        {"Polygon.attributes", offsetof(Polygon, attributes), 124},
        {"Texture", sizeof(Texture), 2048},
        {"Texture.hasImage", offsetof(Texture, hasImage), 12},
        {"Texture.animated", offsetof(Texture, animated), 24},
        {"Texture.thumbnail", offsetof(Texture, thumbnail), 32},
        {"Sprite", sizeof(Sprite), 128},
        {"Sprite.script", offsetof(Sprite, script), 68},
        {"Sprite.param88", offsetof(Sprite, param88), 88},
        {"ParticleSystem", sizeof(ParticleSystem), 8192},
        {"ParticleSystem.script", offsetof(ParticleSystem, script), 48},
        {"ParticleSystem.particles", offsetof(ParticleSystem, particles), 56},
        {"Particle", sizeof(Particle), 16},
        {"ObjectRecord", sizeof(ObjectRecord), 64},
        {"ObjectRecord.name", offsetof(ObjectRecord, name), 4},
        {"ObjectRecord.type", offsetof(ObjectRecord, type), 40},
        {"ObjectRecord.soundIndex", offsetof(ObjectRecord, soundIndex), 52},
        {"SoundEntry", sizeof(SoundEntry), 16},
        {"SoundEntry.sampleHandle", offsetof(SoundEntry, sampleHandle), 12},
        {"Bone", sizeof(Bone), 64},
        {"Bone.vertexRefs", offsetof(Bone, vertexRefs), 16},
        {"BonePose", sizeof(BonePose), 20},
        {"Animation", sizeof(Animation), 16384},
        {"Animation.frames", offsetof(Animation, frames), 136},
        {"DefinitionRecord", sizeof(DefinitionRecord), 2072},
        {"DefinitionRecord.definitionGrid", offsetof(DefinitionRecord, definitionGrid), 24},
        {"Lightmap", sizeof(Lightmap), 131072},
        {"lightmapName", sizeof(ContentStore::lightmapName), 8},
        {"EditorState", sizeof(EditorState), 512},
        {"EditorState.modeLists", offsetof(EditorState, modeLists), 112},
        {"EditorState.mergeCount", offsetof(EditorState, mergeCount), 236},
        {"EditorState.marker", offsetof(EditorState, marker), 252},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        EXPECT_EQ(row.actual, row.expected);
    }
}

TEST(ContentNames, CutToEightUpperCase) {
    struct Row {
        const char* text;
        const char* expected;
    };
    // "longname1" has nine characters and loses the last one. The byte 0xE4 passes through
    // unchanged, so only plain letters are raised. Its literal is split in two because b and c are
    // hex digits and would otherwise be read as part of the escape.
    const Row rows[] = {
        {"wall", "WALL"},         {"Door_01", "DOOR_01"},   {"abcdefgh", "ABCDEFGH"},
        {"longname1", "LONGNAME"}, {"", ""},                {"\xe4" "bc", "\xe4" "BC"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        Name8 name;
        // Junk in the record beforehand makes sure the zeros checked below were written by setName
        // and weren't there by chance.
        memset(&name, 0x77, sizeof(name));
        setName(name, row.text);
        char out[NAME_LENGTH + 1];
        nameText(name, out);
        EXPECT_STREQ(out, row.expected);
        EXPECT_EQ(name.length, strlen(row.expected));
        EXPECT_EQ(nameIsEmpty(name), row.expected[0] == '\0');
        // For "wall" the length is 4, so characters 4 to 7 must be zero. Records are stored whole,
        // and leftovers would end up in the file.
        for (int i = name.length; i < NAME_LENGTH; ++i) EXPECT_EQ(name.chars[i], 0);
        for (uint8_t pad : name.pad) EXPECT_EQ(pad, 0);
    }
}

TEST(ContentNames, DamagedLengthByteReadsAtMostEightCharacters) {
    Name8 name;
    memcpy(name.chars, "ABCDEFGH", NAME_LENGTH);
    // The text fills all eight characters and has no terminator, so the length is the only other
    // limit. Trusting 255 would read past the record and write past the nine bytes of out.
    name.length = 255;
    char out[NAME_LENGTH + 1];
    nameText(name, out);
    EXPECT_STREQ(out, "ABCDEFGH");
}

TEST(ScriptCode, InstructionLengthFromClassAndPairs) {
    struct Row {
        uint16_t first;
        int length;
    };
    // The rows fit one rule. The low byte counts pairs of words, and a high byte of up to 7 adds
    // one word while 8 and above adds two. So 0x0703 gives 1 + 2 * 3 = 7, and 0x0F03 gives 2 + 2 *
    // 3 = 8.
    const Row rows[] = {
        {0x0000, 1}, {0x0701, 3}, {0x0703, 7}, {0x0800, 2}, {0x0902, 6}, {0x0F03, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.first);
        EXPECT_EQ(scriptInstructionLength(row.first), row.length);
    }
}

TEST(World, ClampToTheBox) {
    // The upper bound is one less than the half size, so 512 becomes 511 while -512 is a valid
    // position. Y has half the range of X and Z, from -256 to 255.
    EXPECT_EQ(clampWorldX(-600), -512);
    EXPECT_EQ(clampWorldX(511), 511);
    EXPECT_EQ(clampWorldX(512), 511);
    EXPECT_EQ(clampWorldY(-257), -256);
    EXPECT_EQ(clampWorldY(300), 255);
    EXPECT_EQ(clampWorldZ(-512), -512);
    EXPECT_EQ(clampWorldZ(1000), 511);
}

// A store filled with junk, as content left behind by earlier editing would be.
void dirty(ContentStore& s) {
    // Textures and sounds are left out of the junk. newContent releases their pixel blocks and
    // samples, and random bytes there would be taken for real pointers and handles.
    memset(s.polygons, 0x3C, sizeof(s.polygons));
    memset(s.sprites, 0x3C, sizeof(s.sprites));
    memset(s.particleSystems, 0x3C, sizeof(s.particleSystems));
    memset(s.objects, 0x3C, sizeof(s.objects));
    memset(s.scriptCode, 0x3C, sizeof(s.scriptCode));
    memset(s.bones, 0x3C, sizeof(s.bones));
    memset(s.animations, 0x3C, sizeof(s.animations));
    memset(&s.definitionRecord, 0x3C, sizeof(s.definitionRecord));
    memset(s.lightmapName, 'M', sizeof(s.lightmapName));
    s.polygonCount = 10;
    s.spriteCount = 3;
    s.particleSystemCount = 2;
    s.objectCount = 5;
    s.scriptLength = 77;
    // The flag and the counts hold nonzero values too, so a count that is simply never reset shows
    // up in expectClearedTables.
    s.bonesPresent = true;
    s.mergeCount = 4;
}

bool allBytesZero(const void* data, size_t size) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) {
        if (bytes[i] != 0) return false;
    }
    return true;
}

// Holds for both kinds of content, so it leaves out what differs between them or survives
// clearing: the kind, the merge count, the object count, object 0 and the packed and limit fields
// of the definition record. The callers check those themselves.
void expectClearedTables(const ContentStore& s) {
    EXPECT_EQ(s.polygonCount, 0);
    EXPECT_EQ(s.spriteCount, 0);
    EXPECT_EQ(s.particleSystemCount, 0);
    EXPECT_EQ(s.textureCount, 0);
    EXPECT_EQ(s.soundCount, 0);
    EXPECT_EQ(s.scriptLength, 0);
    EXPECT_FALSE(s.bonesPresent);
    for (const Polygon& polygon : s.polygons) {
        ASSERT_EQ(polygon.textureIndex, FREE_TEXTURE_INDEX);
        Polygon zeroed{};
        // The free index is the one field allowed to differ from zero; comparing the whole record
        // also covers fields this test doesn't name.
        zeroed.textureIndex = FREE_TEXTURE_INDEX;
        ASSERT_EQ(memcmp(&polygon, &zeroed, sizeof(Polygon)), 0);
    }
    for (const Sprite& sprite : s.sprites) ASSERT_EQ(sprite.textureIndex, FREE_TEXTURE_INDEX);
    for (const ParticleSystem& system : s.particleSystems) {
        ASSERT_EQ(system.textureIndex, FREE_TEXTURE_INDEX);
        ASSERT_EQ(system.particleCount, 0);
        // The last particle stands for the whole array, since a clear that stops short would leave
        // 0x3C here.
        ASSERT_EQ(system.particles[MAX_PARTICLES - 1].alive, 0);
    }
    // Starts at 1 because an object file puts its single object in slot 0.
    for (int i = 1; i < MAX_OBJECTS; ++i) {
        ASSERT_EQ(s.objects[i].inUse, 0);
        ASSERT_EQ(s.objects[i].soundIndex, NO_SOUND);
    }
    // The whole code array has to hold the clear word, not just the part below scriptLength.
    for (uint16_t word : s.scriptCode) ASSERT_EQ(word, SCRIPT_CLEAR_WORD);
    EXPECT_TRUE(allBytesZero(s.bones, sizeof(s.bones)));
    EXPECT_TRUE(allBytesZero(s.animations, sizeof(s.animations)));
    EXPECT_TRUE(allBytesZero(s.lightmapName, sizeof(s.lightmapName)));
    EXPECT_EQ(s.definitionRecord.sound, NO_SOUND);
    EXPECT_TRUE(allBytesZero(s.definitionRecord.definitionGrid, DEFINITION_GRID_BYTES));
    EXPECT_EQ(s.definitionRecord.choice, 0);
    EXPECT_EQ(s.definitionRecord.switchWord, 0);
}

TEST(NewContent, SpaceFile) {
    // Static storage keeps the store off the stack; its lightmap alone takes 131072 bytes.
    static ContentStore s;
    dirty(s);
    newContent(true, "ignored", s);
    expectClearedTables(s);
    EXPECT_TRUE(s.isSpaceFile);
    EXPECT_EQ(s.mergeCount, 0);
    // A space starts without objects, so the name passed in leaves no trace in slot 0.
    EXPECT_EQ(s.objectCount, 0);
    EXPECT_EQ(s.objects[0].inUse, 0);
    EXPECT_EQ(s.objects[0].soundIndex, NO_SOUND);
    // In hexadecimal this is 0x01000100, that is 16777216 + 256.
    EXPECT_EQ(s.definitionRecord.packedA, 16777472);
    EXPECT_EQ(s.definitionRecord.limitA, 64);
    EXPECT_EQ(s.definitionRecord.limitB, 32);
    EXPECT_EQ(s.defaultTexture, 128);
}

TEST(NewContent, ObjectFileHasItsSingleObject) {
    static ContentStore s;
    dirty(s);
    newContent(false, "new object", s);
    expectClearedTables(s);
    EXPECT_FALSE(s.isSpaceFile);
    EXPECT_EQ(s.mergeCount, 0);
    EXPECT_EQ(s.objectCount, 1);
    const ObjectRecord& object = s.objects[0];
    EXPECT_EQ(object.inUse, 1);
    char name[NAME_LENGTH + 1];
    nameText(object.name, name);
    // The space counts as a character, so the ten characters of "new object" are cut after "OBJE".
    EXPECT_STREQ(name, "NEW OBJE");
    EXPECT_EQ(object.type, 1);
    EXPECT_EQ(object.script, NO_SCRIPT);
    EXPECT_EQ(object.param, 256);
    EXPECT_EQ(object.soundIndex, NO_SOUND);
    EXPECT_EQ(object.value, 0);
    // dirty filled the definition record with 0x3C, so these zeros show that an object file clears
    // the fields a space sets to its own defaults.
    EXPECT_EQ(s.definitionRecord.packedA, 0);
    EXPECT_EQ(s.definitionRecord.limitA, 0);
}

TEST(NewContent, ClearingTablesKeepsKindMergeCountAndLightmapSettings) {
    static ContentStore s;
    dirty(s);
    s.isSpaceFile = true;
    s.lightmapEnabled = true;
    s.lightmapRawExport = true;
    clearContentTables(s);
    expectClearedTables(s);
    EXPECT_TRUE(s.isSpaceFile);
    // dirty set the merge count to 4. Clearing the tables keeps it, while newContent resets it to
    // 0 in the tests above.
    EXPECT_EQ(s.mergeCount, 4);
    EXPECT_TRUE(s.lightmapEnabled);
    EXPECT_TRUE(s.lightmapRawExport);
}

// Gives slot a counted pixel block as an image loader would.
void fillTexture(ContentStore& s, int slot, const char* name, int32_t size) {
    Texture& texture = s.textures[slot];
    setName(texture.name, name);
    texture.hasImage = 1;
    texture.width = size;
    texture.height = size;
    // One byte per pixel, so a side of 64 adds 4096 to gfx::allocatedBytes.
    gfx::countedAllocate(texture.pixels, size * size);
    memset(texture.pixels, 7, static_cast<size_t>(size * size));
}

TEST(NewContent, ReleasesLoadableTexturesAndKeepsBuiltInOnes) {
    static ContentStore s;
    clearTextureTable(s);
    // The byte counter is global and may already include blocks of other owners, so the test
    // compares against this starting value.
    const int32_t before = gfx::allocatedBytes;
    fillTexture(s, 0, "wall", 64);
    fillTexture(s, 5, "floor", 32);
    fillTexture(s, LOADABLE_TEXTURES - 1, "last", 8);
    fillTexture(s, FIRST_BUILTIN_TEXTURE, "*---", 32);
    // The count covers all loadable slots although just three are filled, so the release has to
    // cope with empty slots in between and reach the last one.
    s.textureCount = LOADABLE_TEXTURES;
    newContent(true, "", s);
    // The fills add 4096 + 1024 + 64 bytes in loadable slots and 1024 in the built-in one. Only
    // the built-in 1024 may remain.
    EXPECT_EQ(gfx::allocatedBytes, before + 32 * 32);
    EXPECT_EQ(s.textureCount, 0);
    for (int i = 0; i < LOADABLE_TEXTURES; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.textures[i].hasImage, 0);
        EXPECT_EQ(s.textures[i].pixels, nullptr);
        EXPECT_TRUE(nameIsEmpty(s.textures[i].name));
    }
    const Texture& builtIn = s.textures[FIRST_BUILTIN_TEXTURE];
    EXPECT_EQ(builtIn.hasImage, 1);
    ASSERT_NE(builtIn.pixels, nullptr);
    // The last byte still has its fill value, so the block was kept as it was and not replaced by
    // a new one.
    EXPECT_EQ(builtIn.pixels[32 * 32 - 1], 7);
    // newContent leaves this block alone, so the test must release it to bring the counter back to
    // its start.
    gfx::countedRelease(s.textures[FIRST_BUILTIN_TEXTURE].pixels);
    EXPECT_EQ(gfx::allocatedBytes, before);
}

// A short mono 8-bit WAV file.
std::string writeWav() {
    const uint32_t samples = 800;
    std::vector<uint8_t> bytes(44 + samples, 128);
    // Copies the number in the machine's own byte order, which matches the WAV format on a
    // little-endian machine.
    auto put32 = [&](size_t at, uint32_t v) { memcpy(&bytes[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { memcpy(&bytes[at], &v, 2); };
    memcpy(&bytes[0], "RIFF", 4);
    // 36 header bytes after this field plus 800 samples give 836.
    put32(4, 36 + samples);
    memcpy(&bytes[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, 8000);
    // Bytes per second equal the sample rate here, since one mono 8-bit frame is one byte.
    put32(28, 8000);
    put16(32, 1);
    put16(34, 8);
    memcpy(&bytes[36], "data", 4);
    put32(40, samples);
    std::string path = testing::TempDir() + "content_store_test.wav";
    FILE* file = fopen(path.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
    return path;
}

TEST(NewContent, FreesTheSamplesOfTheSounds) {
    static ContentStore s;
    clearSoundTable(s);
    ASSERT_TRUE(platform::audioInit(platform::AUDIO_DEVICE_NONE, 44100));
    std::string path = writeWav();
    // The first slot, one in the middle and the last one, with empty entries between them. Audio
    // has to be started before samples can be loaded, and a handle of 0 means that loading failed.
    for (int slot : {0, 3, MAX_SOUNDS - 1}) {
        s.sounds[slot].sampleHandle = platform::loadSample(path.c_str());
        ASSERT_NE(s.sounds[slot].sampleHandle, 0u) << slot;
        setName(s.sounds[slot].name, "beep");
    }
    s.soundCount = MAX_SOUNDS;
    newContent(false, "obj", s);
    EXPECT_EQ(s.soundCount, 0);
    for (const SoundEntry& sound : s.sounds) {
        EXPECT_EQ(sound.sampleHandle, 0u);
        EXPECT_TRUE(nameIsEmpty(sound.name));
    }
    platform::audioFree();
    remove(path.c_str());
}

}  // namespace
}  // namespace content
