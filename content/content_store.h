// The content tables: every record of a space or object file with its exact byte
// layout, the capacities, and the ContentStore that holds all tables, counts and
// scalars of the content being edited. The editor works on the single global `store`;
// a second ContentStore can be filled beside it (about 1.7 MB: make it static or take
// it from the heap, never put it on the stack).
#pragma once
#include <cstddef>
#include <cstdint>

#include "gfxutil/short_string.h"

namespace content {

// --- world and capacities ------------------------------------------------------------
constexpr int32_t WORLD_MIN_X = -512;
constexpr int32_t WORLD_MAX_X = 511;
constexpr int32_t WORLD_MIN_Y = -256;
constexpr int32_t WORLD_MAX_Y = 255;
constexpr int32_t WORLD_MIN_Z = -512;
constexpr int32_t WORLD_MAX_Z = 511;

constexpr int MAX_POLYGONS = 4096;      // polygons in use at most
constexpr int POLYGON_CAPACITY = 4097;  // records in the table
constexpr int TEXTURE_CAPACITY = 132;
constexpr int LOADABLE_TEXTURES = 128;     // slots 0..127 hold loaded images
constexpr int FIRST_BUILTIN_TEXTURE = 128;  // slots 128..131 are built in
constexpr int BUILTIN_TEXTURES = 4;
constexpr int MAX_SPRITES = 64;
constexpr int MAX_PARTICLE_SYSTEMS = 4;
constexpr int MAX_PARTICLES = 256;
constexpr int MAX_OBJECTS = 16;
constexpr int MAX_SOUNDS = 32;
constexpr int SCRIPT_CAPACITY = 4096;  // 16-bit words
constexpr int MAX_BONES = 32;
constexpr int BONE_VERTEX_REFS = 12;
constexpr int ANIMATION_SLOTS = 44;
constexpr int ANIMATION_FRAME_CAPACITY = 25;  // frames a record has room for
constexpr int MAX_ANIMATION_FRAMES = 15;      // frames a loaded record may hold
constexpr int POSE_ENTRIES = 32;
constexpr int THUMBNAIL_SIZE = 44;
constexpr int DEFINITION_GRID_BYTES = 2048;
constexpr int LIGHTMAP_LAYERS = 32;
constexpr int LIGHTMAP_ROWS = 64;
constexpr int LIGHTMAP_COLUMNS = 64;
constexpr int LIGHTMAP_BYTES = LIGHTMAP_LAYERS * LIGHTMAP_ROWS * LIGHTMAP_COLUMNS;
constexpr int LIGHTMAP_NAME_BYTES = 8;
constexpr int MODE_COUNT = 9;

// --- markers and defaults --------------------------------------------------------------
constexpr int32_t FREE_TEXTURE_INDEX = -1;  // free polygon, sprite or particle system
constexpr int32_t NO_SCRIPT = -1;
constexpr int32_t NO_SOUND = -1;
constexpr uint16_t SCRIPT_CLEAR_WORD = 0x0701;
constexpr uint16_t DANGLING_REFERENCE = 0xFFFF;
constexpr int32_t DEFAULT_TEXTURE = FIRST_BUILTIN_TEXTURE;
constexpr int32_t SHADING_LEVEL_MAX = 64;
constexpr uint16_t ROOT_BONE = 0xFFFF;  // parent number of a root bone

// A new space's definition record: amount 256 in the low 24 bits, variant 1 above.
constexpr int32_t DEFAULT_PACKED_A = 16777472;
constexpr int32_t DEFAULT_LIMIT_A = 64;
constexpr int32_t DEFAULT_LIMIT_B = 32;
// A new object file's single object.
constexpr int32_t NEW_OBJECT_TYPE = 1;
constexpr int32_t NEW_OBJECT_PARAM = 256;
// The merge counter stops here, also when a file states more: each merge raises the
// merged polygons' groups by the counter times 256, which must stay far inside 32 bits.
constexpr int32_t MAX_MERGE_COUNT = 1 << 20;

// --- names ---------------------------------------------------------------------------
constexpr int NAME_LENGTH = 8;

// A content name: length byte, 8 characters, 3 bytes of padding; upper case.
struct Name8 {
    uint8_t length;
    char chars[NAME_LENGTH];
    uint8_t pad[3];
};
static_assert(sizeof(Name8) == 12);

// Stores text cut to 8 characters in upper case; padding and unused characters are 0.
void setName(Name8& name, const char* text);
// Copies the name's characters into out (NAME_LENGTH + 1 bytes), zero-terminated.
// A length byte above 8 (from a damaged file) is read as 8.
void nameText(const Name8& name, char* out);
bool nameIsEmpty(const Name8& name);

// --- records ---------------------------------------------------------------------------
// Word index in scriptCode where a script entry starts; NO_SCRIPT = none. Bit 31 is a
// flag the compaction ignores when it checks the index.
using ScriptRef = int32_t;

struct Vertex {
    int32_t x;
    int32_t y;
    int32_t z;
    int32_t extra;  // carried along with the position when corners are copied
};
static_assert(sizeof(Vertex) == 16);

struct Polygon {
    Vertex vertices[4];
    int32_t textureIndex;  // 0..textureCount-1 or built-in 128..131; -1 = free
    int32_t textureScale;  // 0..6
    int32_t texU;          // bits 0..7 offset, bit 31 mirror
    int32_t texV;          // bits 0..7 offset, bit 31 mirror
    int32_t shading;       // bits 0..7 level 0..64, 8..9 rotation, 16 tiled, 24 transparent
    int32_t drawFlags;     // bit 7: drawable
    int32_t group;         // shape run group, 0 = none
    int32_t colours;       // low 16 bits line colour, high 16 bits fill colour
    int32_t fillStyle;     // bits 0..7
    int32_t ownerObject;   // 0 = world, 1..16 = object number
    uint32_t vertexLinks[4];  // 0 = none, else (polygon << 16) + corner 1..4
    ScriptRef script;
    int32_t attributes;
};
static_assert(sizeof(Polygon) == 128);
static_assert(offsetof(Polygon, textureIndex) == 64);
static_assert(offsetof(Polygon, textureScale) == 68);
static_assert(offsetof(Polygon, texU) == 72);
static_assert(offsetof(Polygon, texV) == 76);
static_assert(offsetof(Polygon, shading) == 80);
static_assert(offsetof(Polygon, drawFlags) == 84);
static_assert(offsetof(Polygon, group) == 88);
static_assert(offsetof(Polygon, colours) == 92);
static_assert(offsetof(Polygon, fillStyle) == 96);
static_assert(offsetof(Polygon, ownerObject) == 100);
static_assert(offsetof(Polygon, vertexLinks) == 104);
static_assert(offsetof(Polygon, script) == 120);
static_assert(offsetof(Polygon, attributes) == 124);

constexpr int TEXTURE_STORED_BYTES = 28;
constexpr int TEXTURE_RECORD_BYTES = 2048;
constexpr int TEXTURE_THUMBNAIL_OFFSET = 32;
constexpr int TEXTURE_PIXELS_OFFSET =
    TEXTURE_THUMBNAIL_OFFSET + THUMBNAIL_SIZE * THUMBNAIL_SIZE;  // 8-byte aligned

// Only the first 28 bytes are stored in files. The pixel pointer of the original
// layout at offset 28 is kept as a reserved word; the pointer itself, which may be
// 8 bytes wide, sits after the thumbnail.
struct Texture {
    Name8 name;          // file name without directory and extension; "*..." = built in
    int32_t hasImage;    // 1 = pixels loaded; 0 = free slot or image missing
    int32_t width;       // 8, 16, 32, 64, 128 or 256
    int32_t height;      // equal to width
    int32_t animated;    // 1 = a numbered frame from the ANIM directory
    uint32_t reserved28;
    uint8_t thumbnail[THUMBNAIL_SIZE * THUMBNAIL_SIZE];
    uint8_t* pixels;     // width x height palette indices; counted block owned here
    uint8_t runtimePad[TEXTURE_RECORD_BYTES - TEXTURE_PIXELS_OFFSET - sizeof(uint8_t*)];
};
static_assert(sizeof(Texture) == TEXTURE_RECORD_BYTES);
static_assert(offsetof(Texture, hasImage) == 12);
static_assert(offsetof(Texture, width) == 16);
static_assert(offsetof(Texture, height) == 20);
static_assert(offsetof(Texture, animated) == 24);
static_assert(offsetof(Texture, reserved28) == TEXTURE_STORED_BYTES);
static_assert(offsetof(Texture, thumbnail) == TEXTURE_THUMBNAIL_OFFSET);
static_assert(offsetof(Texture, pixels) == TEXTURE_PIXELS_OFFSET);

constexpr int SPRITE_STORED_BYTES = 92;

struct Sprite {
    int32_t textureIndex;  // -1 = free
    int32_t scale;         // 0..6: one texel covers 2^scale world units
    int32_t position[3];
    int32_t param20;
    int32_t param24;       // 0..64
    int32_t param28[3];    // each 0..255
    int32_t param40;       // 0..7
    int32_t param44;
    int32_t param48[3];    // each -8..8
    int32_t perspective;   // 0 = fixed pixel size
    int32_t wholeTexture;  // 0 = shows the rectangle below
    ScriptRef script;
    int32_t rectU;
    int32_t rectV;
    int32_t rectWidth;
    int32_t rectHeight;
    int32_t param88;       // 0..2
    uint8_t runtime[36];   // not stored
};
static_assert(sizeof(Sprite) == 128);
static_assert(offsetof(Sprite, scale) == 4);
static_assert(offsetof(Sprite, position) == 8);
static_assert(offsetof(Sprite, param20) == 20);
static_assert(offsetof(Sprite, param24) == 24);
static_assert(offsetof(Sprite, param28) == 28);
static_assert(offsetof(Sprite, param40) == 40);
static_assert(offsetof(Sprite, param44) == 44);
static_assert(offsetof(Sprite, param48) == 48);
static_assert(offsetof(Sprite, perspective) == 60);
static_assert(offsetof(Sprite, wholeTexture) == 64);
static_assert(offsetof(Sprite, script) == 68);
static_assert(offsetof(Sprite, rectU) == 72);
static_assert(offsetof(Sprite, rectV) == 76);
static_assert(offsetof(Sprite, rectWidth) == 80);
static_assert(offsetof(Sprite, rectHeight) == 84);
static_assert(offsetof(Sprite, param88) == 88);
static_assert(offsetof(Sprite, runtime) == SPRITE_STORED_BYTES);

struct Particle {
    int32_t x;  // offsets from the system's origin
    int32_t y;
    int32_t z;
    int32_t alive;  // 0 = deleted
};
static_assert(sizeof(Particle) == 16);

constexpr int PARTICLE_HEADER_BYTES = 56;
constexpr int PARTICLE_SYSTEM_RECORD_BYTES = 8192;

// Files hold the 56-byte header and particleCount particles.
struct ParticleSystem {
    int32_t particleCount;  // 0..256
    int32_t textureIndex;   // -1 = free
    int32_t scale;          // 0..6
    int32_t origin[3];
    int32_t param24;
    int32_t stripU;         // multiple of 4
    int32_t stripWidth;     // multiple of 4, 4..256
    int32_t param36[3];     // each 0..255
    ScriptRef script;
    int32_t param52;
    Particle particles[MAX_PARTICLES];
    uint8_t runtimePad[PARTICLE_SYSTEM_RECORD_BYTES - PARTICLE_HEADER_BYTES -
                       MAX_PARTICLES * sizeof(Particle)];
};
static_assert(sizeof(ParticleSystem) == PARTICLE_SYSTEM_RECORD_BYTES);
static_assert(offsetof(ParticleSystem, textureIndex) == 4);
static_assert(offsetof(ParticleSystem, scale) == 8);
static_assert(offsetof(ParticleSystem, origin) == 12);
static_assert(offsetof(ParticleSystem, param24) == 24);
static_assert(offsetof(ParticleSystem, stripU) == 28);
static_assert(offsetof(ParticleSystem, stripWidth) == 32);
static_assert(offsetof(ParticleSystem, param36) == 36);
static_assert(offsetof(ParticleSystem, script) == 48);
static_assert(offsetof(ParticleSystem, param52) == 52);
static_assert(offsetof(ParticleSystem, particles) == PARTICLE_HEADER_BYTES);

struct ObjectRecord {
    int32_t inUse;  // 1 = in use, 0 = deleted
    Name8 name;
    int32_t origin[3];
    int32_t param28;
    int32_t polygonCount;  // live polygons owned by the object; recomputed on save
    int32_t param;
    int32_t type;          // bits 0..7: 1..255; 128..255 only in object files
    ScriptRef script;
    int32_t param48;
    int32_t soundIndex;    // -1 = none
    int32_t value;         // -9999..9999
    int32_t param60;
};
static_assert(sizeof(ObjectRecord) == 64);
static_assert(offsetof(ObjectRecord, name) == 4);
static_assert(offsetof(ObjectRecord, origin) == 16);
static_assert(offsetof(ObjectRecord, param28) == 28);
static_assert(offsetof(ObjectRecord, polygonCount) == 32);
static_assert(offsetof(ObjectRecord, param) == 36);
static_assert(offsetof(ObjectRecord, type) == 40);
static_assert(offsetof(ObjectRecord, script) == 44);
static_assert(offsetof(ObjectRecord, param48) == 48);
static_assert(offsetof(ObjectRecord, soundIndex) == 52);
static_assert(offsetof(ObjectRecord, value) == 56);
static_assert(offsetof(ObjectRecord, param60) == 60);

constexpr int SOUND_STORED_BYTES = 12;

struct SoundEntry {
    Name8 name;
    uint32_t sampleHandle;  // platform::SampleHandle; 0 = no sample; not stored
};
static_assert(sizeof(SoundEntry) == 16);
static_assert(offsetof(SoundEntry, sampleHandle) == SOUND_STORED_BYTES);

struct Bone {
    int32_t position[3];  // rest position
    uint32_t parent;      // bits 0..15 parent 1..32, 0xFFFF root, 0 no bone; 16..23 side
    uint32_t vertexRefs[BONE_VERTEX_REFS];  // 0 = empty, else (polygon << 16) + corner 1..4
};
static_assert(sizeof(Bone) == 64);
static_assert(offsetof(Bone, parent) == 12);
static_assert(offsetof(Bone, vertexRefs) == 16);

// Angles are 512ths of a full turn.
struct BonePose {
    int32_t x;
    int32_t y;
    int32_t z;
    int16_t pitch;
    int16_t pad14;
    int16_t yaw;
    int16_t pad18;
};
static_assert(sizeof(BonePose) == 20);
static_assert(offsetof(BonePose, pitch) == 12);
static_assert(offsetof(BonePose, yaw) == 16);

struct AnimationFrame {
    BonePose poses[POSE_ENTRIES];
};
static_assert(sizeof(AnimationFrame) == 640);

constexpr int ANIMATION_HEADER_BYTES = 136;
constexpr int ANIMATION_RECORD_BYTES = 16384;

// Files hold the 136-byte header and frameCount frames.
struct Animation {
    int32_t frameCount;  // 0 = empty slot
    int32_t param4;
    int32_t boneMap[POSE_ENTRIES];  // bone 1..32 animated by pose entry k, 0 = none
    AnimationFrame frames[ANIMATION_FRAME_CAPACITY];
    uint8_t pad[ANIMATION_RECORD_BYTES - ANIMATION_HEADER_BYTES -
                ANIMATION_FRAME_CAPACITY * sizeof(AnimationFrame)];
};
static_assert(sizeof(Animation) == ANIMATION_RECORD_BYTES);
static_assert(offsetof(Animation, param4) == 4);
static_assert(offsetof(Animation, boneMap) == 8);
static_assert(offsetof(Animation, frames) == ANIMATION_HEADER_BYTES);

struct DefinitionRecord {
    int32_t sound;  // sound index or -1
    int32_t packedA;
    int32_t choice;
    int32_t limitA;
    int32_t limitB;
    int32_t switchWord;
    uint8_t definitionGrid[DEFINITION_GRID_BYTES];
};
static_assert(sizeof(DefinitionRecord) == 2072);
static_assert(offsetof(DefinitionRecord, packedA) == 4);
static_assert(offsetof(DefinitionRecord, choice) == 8);
static_assert(offsetof(DefinitionRecord, limitA) == 12);
static_assert(offsetof(DefinitionRecord, limitB) == 16);
static_assert(offsetof(DefinitionRecord, switchWord) == 20);
static_assert(offsetof(DefinitionRecord, definitionGrid) == 24);

// Light levels 0..64; byte index = layer x 4096 + row x 64 + column.
struct Lightmap {
    uint8_t cells[LIGHTMAP_BYTES];
};
static_assert(sizeof(Lightmap) == 131072);

// --- editor state record ---------------------------------------------------------------
// The packed view and selection state stored with the content. The store does not hold
// it: it is packed from and unpacked into the state of the screens and views.
struct CameraRecord {
    int32_t x;
    int32_t y;
    int32_t z;
    int32_t angles[3];  // pitch, yaw, roll in whole degrees
    int32_t targetIndex;
    int32_t targetKind;  // 1 object, 2 sprite, 3 particle system, 4 polygon, 0 none
};
static_assert(sizeof(CameraRecord) == 32);

struct ListPosition {
    int32_t listTop;
    int32_t listCursor;
};
static_assert(sizeof(ListPosition) == 8);

constexpr int EDITOR_STATE_BYTES = 512;
constexpr int EDITOR_STATE_USED_BYTES = 256;  // the rest is zero

struct EditorState {
    CameraRecord cameras[2];
    int32_t mode;
    int32_t viewOptionA;
    int32_t viewOptionB;
    int32_t particleSubSelection;
    int32_t viewOptionC;
    int32_t viewOptionD;
    int32_t selectedParticleSystem;
    int32_t currentObject;  // 1-based, 0 = none
    int32_t viewOptionE;
    int32_t gridSpacing;
    int32_t viewOptionF;
    int32_t renderMode;
    ListPosition modeLists[MODE_COUNT];
    int32_t particleListSystem;  // -1 = none
    ListPosition particleList;
    int32_t spritesAndParticlesShown;
    int32_t viewOptionG;
    int32_t animationSlot;
    int32_t animationFrame;
    int32_t poseEntry;
    int32_t optionH;
    int32_t optionI;
    int32_t optionJ;
    int32_t optionK;
    int32_t optionL;
    int32_t mergeCount;
    int32_t renderModeVariant;
    int32_t optionM;
    int32_t texturePreview;  // low 16 bits texture index, high 16 bits a flag
    char marker[4];          // "####"
    uint8_t zero[EDITOR_STATE_BYTES - EDITOR_STATE_USED_BYTES];
};
static_assert(sizeof(EditorState) == EDITOR_STATE_BYTES);
static_assert(offsetof(EditorState, cameras) == 0);
static_assert(offsetof(EditorState, mode) == 64);
static_assert(offsetof(EditorState, viewOptionA) == 68);
static_assert(offsetof(EditorState, viewOptionB) == 72);
static_assert(offsetof(EditorState, particleSubSelection) == 76);
static_assert(offsetof(EditorState, viewOptionC) == 80);
static_assert(offsetof(EditorState, viewOptionD) == 84);
static_assert(offsetof(EditorState, selectedParticleSystem) == 88);
static_assert(offsetof(EditorState, currentObject) == 92);
static_assert(offsetof(EditorState, viewOptionE) == 96);
static_assert(offsetof(EditorState, gridSpacing) == 100);
static_assert(offsetof(EditorState, viewOptionF) == 104);
static_assert(offsetof(EditorState, renderMode) == 108);
static_assert(offsetof(EditorState, modeLists) == 112);
static_assert(offsetof(EditorState, particleListSystem) == 184);
static_assert(offsetof(EditorState, particleList) == 188);
static_assert(offsetof(EditorState, spritesAndParticlesShown) == 196);
static_assert(offsetof(EditorState, viewOptionG) == 200);
static_assert(offsetof(EditorState, animationSlot) == 204);
static_assert(offsetof(EditorState, animationFrame) == 208);
static_assert(offsetof(EditorState, poseEntry) == 212);
static_assert(offsetof(EditorState, optionH) == 216);
static_assert(offsetof(EditorState, optionI) == 220);
static_assert(offsetof(EditorState, optionJ) == 224);
static_assert(offsetof(EditorState, optionK) == 228);
static_assert(offsetof(EditorState, optionL) == 232);
static_assert(offsetof(EditorState, mergeCount) == 236);
static_assert(offsetof(EditorState, renderModeVariant) == 240);
static_assert(offsetof(EditorState, optionM) == 244);
static_assert(offsetof(EditorState, texturePreview) == 248);
static_assert(offsetof(EditorState, marker) == 252);
static_assert(offsetof(EditorState, zero) == EDITOR_STATE_USED_BYTES);

// --- the store ---------------------------------------------------------------------------
struct ContentStore {
    Polygon polygons[POLYGON_CAPACITY];
    Texture textures[TEXTURE_CAPACITY];
    Sprite sprites[MAX_SPRITES];
    ParticleSystem particleSystems[MAX_PARTICLE_SYSTEMS];
    ObjectRecord objects[MAX_OBJECTS];
    SoundEntry sounds[MAX_SOUNDS];
    uint16_t scriptCode[SCRIPT_CAPACITY];
    Bone bones[MAX_BONES];  // bone n is record n - 1
    Animation animations[ANIMATION_SLOTS];  // a slot is used when frameCount > 0
    DefinitionRecord definitionRecord;
    Lightmap lightmap;
    // Up to 8 characters padded with zero bytes, no terminator when all 8 are used;
    // all zero = no mask image.
    char lightmapName[LIGHTMAP_NAME_BYTES];

    int32_t textureCount;  // used prefix of the loadable slots 0..127
    int32_t polygonCount;
    int32_t spriteCount;
    int32_t particleSystemCount;
    int32_t objectCount;
    int32_t soundCount;
    int32_t scriptLength;  // words in use
    bool bonesPresent;
    bool isSpaceFile;
    int32_t defaultTexture = DEFAULT_TEXTURE;  // written in place of a missing or invalid texture reference
    int32_t mergeCount;      // object files merged since the content was created or loaded, 0..MAX_MERGE_COUNT
    bool lightmapEnabled;    // settings read by the save
    bool lightmapRawExport;
};

// The content being edited.
extern ContentStore store;

// --- lifecycle -----------------------------------------------------------------------------
// Zeroes every texture slot (built-in ones too) and every sound slot, with no release:
// start-up calls them once on the fresh tables.
void clearTextureTable(ContentStore& s = store);
void clearSoundTable(ContentStore& s = store);

// Releases the pixels of the loadable textures and the samples of the sounds and marks
// those slots free; built-in textures stay.
void releaseLoadableTextures(ContentStore& s = store);
void releaseSounds(ContentStore& s = store);

// Clears every table and count as new content has them (textures and sounds released,
// free markers set, script code cleared), but keeps the kind, mergeCount, the lightmap
// and its settings; a full load starts from here.
void clearContentTables(ContentStore& s = store);

// Clears every table and count for new content of the given kind, mergeCount 0. objectName is the
// default name of an object file's single object (message 70 of the message file).
void newContent(bool spaceFile, const char* objectName, ContentStore& s = store);

// --- script code -------------------------------------------------------------------------
// Length in words of the instruction that starts with word first.
int scriptInstructionLength(uint16_t first);

// --- world -------------------------------------------------------------------------------
int32_t clampWorldX(int32_t x);
int32_t clampWorldY(int32_t y);
int32_t clampWorldZ(int32_t z);

}  // namespace content
