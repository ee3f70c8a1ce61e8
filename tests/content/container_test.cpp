// Container files: round trips of both kinds with every chunk kind, a file assembled
// byte by byte, the table of malformed files (each refused with the content left as it
// was), merging an object file into a space, and failed saves that keep the old file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "content/container.h"
#include "content/container_format.h"
#include "content/load_findings.h"
#include "content/sounds.h"
#include "content/texture_images.h"
#include "content_fixture.h"
#include "platform/durable_write.h"
#include "platform/files.h"
#include "tests/platform/failing_disk.h"
#include "gfxutil/gfxutil.h"
#include "session/view_session.h"

namespace content_test {
namespace {

using namespace content;

constexpr uint16_t TEXTURE_OP = 0x0900;
constexpr uint16_t PARTICLE_OP = 0x0A00;
constexpr uint16_t POLYGON_OP = 0x0C00;
constexpr uint16_t SOUND_OP = 0x0D00;
constexpr uint16_t SPRITE_OP = 0x0F00;
constexpr uint16_t END_OP = 0x0700;

// Fills slot i with a 16 by 16 square at depth z. The fields get distinct values that must come
// back word for word from a save and load, and each corner carries its number in the extra field,
// so a swapped corner shows. The owner counts from 1, with 0 for a polygon of the world itself.
void quad(int i, int x, int y, int z, int owner, int texture) {
    Polygon& p = store.polygons[i];
    memset(&p, 0, sizeof(p));
    p.textureIndex = texture;
    p.textureScale = 3;
    p.texU = 4;
    p.texV = 4 | static_cast<int32_t>(0x80000000u);
    p.shading = 64 | (1 << 8);
    p.drawFlags = 138;
    p.colours = 0x00120034;
    p.fillStyle = 1;
    p.ownerObject = owner;
    p.script = NO_SCRIPT;
    p.attributes = 0x12345601;
    const int c[4][2] = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
    for (int k = 0; k < 4; ++k) p.vertices[k] = Vertex{x + c[k][0], y + c[k][1], z, k};
    if (i >= store.polygonCount) store.polygonCount = i + 1;
}

// Puts the images and sounds on disk that the builders below load, so that both kinds of content
// can be saved and loaded again. buildSpace and buildObjectFile each start from a reset session
// and new content and then fill the global store, which lets a test call them several times.
class Container : public ContentFiles {
protected:
    void SetUp() override {
        // The test framework calls the most derived SetUp, so the base one has to be called here,
        // before the first file is written.
        ContentFiles::SetUp();
        writeTexture("WALL.pcx", 16, {255, 0, 0});
        writeTexture("FLOOR.pcx", 32, {0, 255, 0});
        writeTexture("ANIM/FIRE2.pcx", 8, {0, 0, 255});
        writeSound("SHOT.wav");
        writeSound("BOOM.wav");
    }

    // Loads three textures and two sounds and checks their slots, because the builders and the
    // script refer to them by number. The script has two entries, one at word 0 and one at word 7,
    // and is 12 words long. It is meant to be called on empty tables; after a failed check the
    // rest of this helper is skipped.
    void loadTablesShared() {
        ASSERT_EQ(loadTextureImage("WALL"), 0);
        ASSERT_EQ(loadTextureImage("FLOOR"), 1);
        ASSERT_EQ(loadTextureImage("ANIM\\FIRE2"), 2);
        ASSERT_EQ(loadSound("SHOT"), 0);
        ASSERT_EQ(loadSound("BOOM"), 1);
        const uint16_t code[] = {TEXTURE_OP, 1, SOUND_OP, 1, POLYGON_OP, 2, END_OP,
                                 SPRITE_OP, 0, PARTICLE_OP, 1, END_OP};
        memcpy(store.scriptCode, code, sizeof(code));
        store.scriptLength = 12;
    }

    void buildSpace() {
        view::resetSession();
        newContent(true, "X");
        loadTablesShared();
        quad(0, 0, 0, 0, 0, 0);
        quad(1, 16, 0, 0, 0, 1);  // shares an edge with polygon 0
        // Texture 130 is a built-in number without an entry in the texture table, so the reference
        // has to pass through a save and load as it is.
        quad(2, 100, 20, 40, 1, 130);
        quad(3, -200, -100, 300, 2, 2);
        // Word 7 is the start of the second script entry.
        store.polygons[3].script = 7;
        store.polygons[1].group = 300;
        // The two sprites cover both forms of the record: the first shows a whole texture, the
        // second a rectangle of one and carries a script entry.
        Sprite& whole = store.sprites[0];
        whole.textureIndex = 0;
        whole.scale = 2;
        whole.position[0] = 5;
        whole.param24 = 10;
        whole.wholeTexture = 1;
        whole.param88 = 2;
        whole.script = NO_SCRIPT;
        Sprite& rect = store.sprites[1];
        rect.textureIndex = 1;
        rect.rectU = 4;
        rect.rectV = 3;
        rect.rectWidth = 8;
        rect.rectHeight = 12;
        rect.script = 0;
        store.spriteCount = 2;
        ParticleSystem& system = store.particleSystems[0];
        system.textureIndex = 1;
        system.scale = 3;
        system.stripU = 4;
        system.stripWidth = 16;
        system.script = 7;
        system.particleCount = 2;
        system.particles[0] = Particle{1, 2, 3, 1};
        system.particles[1] = Particle{-4, 5, -6, 1};
        store.particleSystemCount = 1;
        for (int i = 0; i < 2; ++i) {
            ObjectRecord& o = store.objects[i];
            o.inUse = 1;
            setName(o.name, i == 0 ? "SHIP" : "DOOR");
            o.origin[0] = 10 * i;
            o.type = 5;
            o.script = i == 0 ? 0 : NO_SCRIPT;
            // The two objects use the sounds crosswise, object 0 sound 1 and object 1 sound 0, so
            // a reference mixed up with the object's own slot would show.
            o.soundIndex = 1 - i;
            o.value = 77;
        }
        store.objectCount = 2;
        store.definitionRecord.sound = 1;
        store.definitionRecord.choice = 3;
        store.definitionRecord.definitionGrid[100] = 9;
        memcpy(store.lightmapName, "NOMASK", 6);
        store.lightmapEnabled = true;
        // The view settings are saved along with the content, so they get values that a fresh
        // session can be told from.
        view::session.renderMode = 3;
        view::session.gridSpacing = 16;
        view::session.currentMode = 4;
        view::session.storedCameras[0] = view::ViewCamera{1, 2, 3, 10, 20, 30, 3, view::TARGET_POLYGON};
    }

    // The object-file counterpart of buildSpace: its polygons belong to object 1, and it adds what
    // a space refuses, a skeleton and animations. Neither the in-use flag nor the object count is
    // set here, so the builder relies on newContent having made the object.
    void buildObjectFile() {
        view::resetSession();
        newContent(false, "X");
        loadTablesShared();
        quad(0, 0, 0, 0, 1, 0);
        quad(1, 16, 0, 0, 1, 1);
        quad(2, 50, 50, 50, 1, 2);
        store.polygons[2].group = 260;
        store.polygons[0].script = 7;
        store.objects[0].type = 200;
        store.objects[0].param = 0x10005;
        store.objects[0].soundIndex = 1;
        store.objects[0].script = 0;
        store.sprites[0].textureIndex = 2;
        store.sprites[0].wholeTexture = 1;
        store.sprites[0].script = NO_SCRIPT;
        store.spriteCount = 1;
        store.bonesPresent = true;
        store.bones[0].parent = ROOT_BONE;
        store.bones[0].position[1] = 7;
        // Corner references of bones have the same form as vertex links: polygon 2 in the high
        // half and its third corner, counted from 1, in the low half.
        store.bones[0].vertexRefs[0] = (2u << 16) + 3;
        store.bones[1].parent = 1 | (2u << 16);
        Animation& a = store.animations[0];
        a.frameCount = 2;
        a.param4 = 9;
        a.boneMap[0] = 1;
        a.boneMap[1] = 2;
        a.frames[1].poses[1] = BonePose{4, 5, 6, 100, 0, 200, 0};
        store.animations[1].frameCount = 1;
    }
};

// A copy of the whole store, for comparing tables before and after.
struct Snapshot {
    // The store is copied byte for byte, so the copy holds the same image pointers as the
    // original. It owns none of them and is good for comparison, not for release.
    std::unique_ptr<ContentStore> s{new ContentStore};
    view::ViewSession session;
    Snapshot() {
        memcpy(s.get(), &store, sizeof(ContentStore));
        session = view::session;
    }
};

// Compares two stores table by table, up to the counts of the first. For sounds, sprites and
// particle systems it takes just the bytes a file holds, because what follows them in memory, such
// as loaded data, may differ after a reload.
void expectSameTables(const ContentStore& a, const ContentStore& b) {
    EXPECT_EQ(a.textureCount, b.textureCount);
    EXPECT_EQ(a.polygonCount, b.polygonCount);
    EXPECT_EQ(a.spriteCount, b.spriteCount);
    EXPECT_EQ(a.particleSystemCount, b.particleSystemCount);
    EXPECT_EQ(a.objectCount, b.objectCount);
    EXPECT_EQ(a.soundCount, b.soundCount);
    EXPECT_EQ(a.scriptLength, b.scriptLength);
    EXPECT_EQ(a.bonesPresent, b.bonesPresent);
    for (int i = 0; i < a.textureCount; ++i)
        EXPECT_EQ(memcmp(&a.textures[i].name, &b.textures[i].name, 12), 0) << "texture " << i;
    for (int i = 0; i < a.soundCount; ++i)
        EXPECT_EQ(memcmp(&a.sounds[i], &b.sounds[i], SOUND_STORED_BYTES), 0) << "sound " << i;
    for (int i = 0; i < a.polygonCount; ++i) {
        // Reads the 128 bytes of a polygon as 32 words, so a failure names the word that differs
        // rather than just the record.
        const int32_t* x = reinterpret_cast<const int32_t*>(&a.polygons[i]);
        const int32_t* y = reinterpret_cast<const int32_t*>(&b.polygons[i]);
        for (int w = 0; w < 32; ++w) EXPECT_EQ(x[w], y[w]) << "polygon " << i << " word " << w;
    }
    for (int i = 0; i < a.spriteCount; ++i)
        EXPECT_EQ(memcmp(&a.sprites[i], &b.sprites[i], SPRITE_STORED_BYTES), 0) << "sprite " << i;
    for (int i = 0; i < a.particleSystemCount; ++i)
        EXPECT_EQ(memcmp(&a.particleSystems[i], &b.particleSystems[i],
                         PARTICLE_HEADER_BYTES + 16 * a.particleSystems[i].particleCount), 0);
    EXPECT_EQ(memcmp(a.objects, b.objects, sizeof(ObjectRecord) * a.objectCount), 0);
    EXPECT_EQ(memcmp(a.scriptCode, b.scriptCode, 2 * a.scriptLength), 0);
    EXPECT_EQ(memcmp(a.bones, b.bones, sizeof(a.bones)), 0);
    EXPECT_EQ(memcmp(a.animations, b.animations, sizeof(a.animations)), 0);
    EXPECT_EQ(memcmp(&a.definitionRecord, &b.definitionRecord, sizeof(DefinitionRecord)), 0);
    EXPECT_EQ(memcmp(a.lightmapName, b.lightmapName, LIGHTMAP_NAME_BYTES), 0);
}

TEST_F(Container, RoundTripOfBothKinds) {
    for (bool space : {true, false}) {
        SCOPED_TRACE(space ? "space file" : "object file");
        if (space) {
            buildSpace();
        } else {
            buildObjectFile();
        }
        // The extension given here is dropped: the file gets the one that fits the kind of
        // content, as the loads below show.
        ASSERT_TRUE(saveContainer("ROUND.ignored"));
        EXPECT_TRUE(containerExists("round"));
        // The snapshot is taken after the save, not before. Saving changes the content, for
        // instance by welding corners and naming an object after its file, and the load must give
        // back what was written.
        Snapshot saved;
        // The session is wiped so that the values checked below must have come from the file.
        view::session = view::ViewSession{};
        ASSERT_TRUE(loadContainer(space ? "ROUND.VKR" : "round.vko", true));
        expectSameTables(*saved.s, store);
        EXPECT_EQ(store.isSpaceFile, space);
        // This texture was loaded from the ANIM folder, and a load must mark it as animated again.
        EXPECT_EQ(store.textures[2].animated, 1);
        EXPECT_EQ(store.textures[0].hasImage, 1);
        EXPECT_NE(store.sounds[1].sampleHandle, 0u);
        EXPECT_EQ(view::session.renderMode, saved.session.renderMode);
        EXPECT_EQ(view::session.gridSpacing, saved.session.gridSpacing);
        EXPECT_EQ(memcmp(&view::session.storedCameras[0], &saved.session.storedCameras[0], 32), 0);
        // The live camera must start from the stored one, so both are compared with the same saved
        // record.
        EXPECT_EQ(memcmp(&view::session.cameras[0], &saved.session.storedCameras[0], 32), 0);
        if (!space) {
            char name[9];
            nameText(store.objects[0].name, name);
            EXPECT_STREQ(name, "ROUND");
        } else {
            // Welded on save: polygon 1's left corners link to polygon 0's right ones.
            EXPECT_EQ(store.polygons[1].vertexLinks[0], (0u << 16) + 2);
        }
        // The images and sounds of this pass are released before the next builder runs. The
        // snapshot still points at them, so it must not be read through those pointers after this.
        releaseAllTextures();
        releaseAllSounds();
    }
}

// --- a file assembled byte by byte ------------------------------------------------------

struct FileBuilder {
    // Builds a container file in memory: a four-byte tag, the total size, then the chunks. The
    // size is not known until the end, so a zero holds its place and done() fills it in. Callers
    // append chunks in the order in which they shall stand in the file.
    Bytes b;
    // The escape \x03 ends before the V because V is not a hexadecimal digit, so each tag is four
    // bytes long.
    explicit FileBuilder(bool space) { tag(space ? "\x03VKR" : "\x03VKO"); u32(0); }
    void tag(const char* t) { b.insert(b.end(), t, t + 4); }
    // Writes the low byte first by shifting, which gives the same file whatever the byte order of
    // the machine.
    void u32(uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i))); }
    void u16(uint16_t v) { b.push_back(static_cast<uint8_t>(v)); b.push_back(static_cast<uint8_t>(v >> 8)); }
    // A stored name takes 12 bytes: one for the length and 11 for the text, filled up with zeros.
    // "WALL" becomes 4, the four letters and seven zeros.
    void name(const char* n) {
        size_t len = strlen(n);
        b.push_back(static_cast<uint8_t>(len));
        for (size_t i = 0; i < 11; ++i) b.push_back(i < len ? static_cast<uint8_t>(n[i]) : 0);
    }
    void zeros(size_t n) { b.insert(b.end(), n, 0); }
    // Ends the file with an all-zero editor state.
    Bytes doneWithEmptyEdit() {
        tag("EDIT");
        zeros(512);
        return done();
    }
    // Patches a copy, so the builder still has its zero size and could be extended afterwards. The
    // size covers the whole file, its 8-byte header included.
    Bytes done() {
        Bytes out = b;
        uint32_t size = static_cast<uint32_t>(out.size());
        for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(size >> (8 * i));
        return out;
    }
};

// Writes one polygon of 128 bytes: four corners of 16 bytes and 16 fields of 4. Just links 0 and 3
// are parameters, because those are the corners a square shares with its left neighbour.
void polygonRecord(FileBuilder& f, int x, int32_t texture, int32_t owner, uint32_t link0,
                   uint32_t link3) {
    const int c[4][2] = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
    for (int k = 0; k < 4; ++k) {
        f.u32(static_cast<uint32_t>(x + c[k][0]));
        f.u32(static_cast<uint32_t>(c[k][1]));
        f.u32(0);
        f.u32(0);
    }
    const uint32_t fields[] = {static_cast<uint32_t>(texture), 2, 4, 0, 64, 0, 0, 0, 1,
                               static_cast<uint32_t>(owner), link0, 0, 0, link3,
                               static_cast<uint32_t>(NO_SCRIPT), 0};
    for (uint32_t v : fields) f.u32(v);
}

// Writes one object of 64 bytes. The type lies at offset 40, after 4 bytes for the in-use word, 12
// for the name, 16 zeros and two more words; the malformed-file table below relies on that offset.
void objectRecord(FileBuilder& f, const char* name, uint32_t type) {
    f.u32(1);
    f.name(name);
    f.zeros(16);
    f.u32(2);  // polygonCount as the save recomputes it
    f.u32(0);
    f.u32(type);
    f.u32(static_cast<uint32_t>(NO_SCRIPT));
    f.u32(0);
    f.u32(static_cast<uint32_t>(NO_SOUND));
    f.u32(0);
    f.u32(0);
}

// Builds a file that a save has no reason to change: the corners are already linked, the object's
// polygon count is right and its name is that of the file. That is what makes the comparison of
// the saved bytes possible.
Bytes assembledObjectFile() {
    FileBuilder f(false);
    f.tag("TEXT");
    f.name("WALL");
    f.u32(0); f.u32(16); f.u32(16); f.u32(0);
    f.tag("POLY");
    polygonRecord(f, 0, 0, 1, 0, 0);
    polygonRecord(f, 16, 0, 1, (0u << 16) + 2, (0u << 16) + 3);  // welded to polygon 0
    f.tag("OBJS");
    objectRecord(f, "BYTES", 7);
    f.tag("EXPD");
    // The length counts its own four bytes, so 10 means that 6 more bytes follow.
    f.u32(10);
    f.zeros(6);
    return f.doneWithEmptyEdit();
}

TEST_F(Container, AssembledFileLoadsAndSavesBackToTheSameBytes) {
    Bytes file = assembledObjectFile();
    writeFile(at("OBJEKTY/BYTES.vko"), file);
    ASSERT_TRUE(loadContainer("bytes.vko", true));
    EXPECT_FALSE(store.isSpaceFile);
    EXPECT_EQ(store.textureCount, 1);
    EXPECT_EQ(store.textures[0].hasImage, 1);
    EXPECT_EQ(store.polygonCount, 2);
    EXPECT_EQ(store.polygons[1].vertices[0].x, 16);
    EXPECT_EQ(store.polygons[1].vertexLinks[0], 2u);
    EXPECT_EQ(store.objectCount, 1);
    EXPECT_EQ(store.objects[0].type, 7);
    EXPECT_EQ(view::session.currentMode, 4);   // mode 0 of an object file becomes 4
    EXPECT_EQ(view::session.selectedBone, 1);  // pose entry 0 is out of range
    ASSERT_TRUE(saveContainer("BYTES"));
    Bytes saved = readFile(at("OBJEKTY/BYTES.vko"));
    Bytes backup = readFile(at("OBJEKTY/BYTES.bak"));
    // The file replaced by the save must live on unchanged under the .bak name.
    EXPECT_EQ(backup, file);
    // The EXPD chunk is never written; everything before it is kept byte for byte.
    size_t kept = file.size() - 4 - 10 - 4 - 512;
    ASSERT_EQ(saved.size(), kept + 4 + 512);
    EXPECT_EQ(uint32_t(saved[4] | saved[5] << 8 | saved[6] << 16 | saved[7] << 24), saved.size());
    // The comparison starts at byte 8 because the size in bytes 4 to 7 has to differ once the EXPD
    // chunk is gone.
    EXPECT_TRUE(std::equal(saved.begin() + 8, saved.begin() + static_cast<long>(kept), file.begin() + 8));
    EXPECT_EQ(memcmp(&saved[kept], "EDIT", 4), 0);
    EXPECT_EQ(memcmp(&saved[kept + 4 + 252], "####", 4), 0);
}

// --- malformed files ----------------------------------------------------------------------

void setU32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void fixSize(Bytes& b) {
    // Makes the stated size true again after an edit. Without it a changed file would be refused
    // for its size, and the check a case is about would not be reached.
    setU32(b, 4, static_cast<uint32_t>(b.size()));
}

// Finds the first place where the four bytes of a tag occur, trying every offset and not just
// chunk starts. The search begins behind the header at 8, so a result of 0 can stand for not
// found.
size_t find(const Bytes& b, const char* tag) {
    for (size_t i = 8; i + 4 <= b.size(); ++i)
        if (memcmp(&b[i], tag, 4) == 0) return i;
    return 0;
}

// Adds a chunk in front of the editor state, behind the chunks that the file already has. Its
// records thus come on top of those loaded before it.
Bytes withChunkBeforeEdit(const Bytes& file, const Bytes& chunk) {
    size_t edit = find(file, "EDIT");
    Bytes b(file.begin(), file.begin() + static_cast<long>(edit));
    b.insert(b.end(), chunk.begin(), chunk.end());
    b.insert(b.end(), file.begin() + static_cast<long>(edit), file.end());
    fixSize(b);
    return b;
}

// Puts the chunk first in the body, where no chunk of its kind comes before it.
Bytes withChunkFirst(const Bytes& file, const Bytes& chunk) {
    Bytes b(file.begin(), file.begin() + 8);
    b.insert(b.end(), chunk.begin(), chunk.end());
    b.insert(b.end(), file.begin() + 8, file.end());
    fixSize(b);
    return b;
}

Bytes tagged(const char* tag, const Bytes& records) {
    Bytes b(tag, tag + 4);
    b.insert(b.end(), records.begin(), records.end());
    return b;
}

Bytes repeated(size_t count, size_t size, uint8_t value) {
    return Bytes(count * size, value);
}

// Makes animation records as a file holds them: a 136-byte header whose first word is the number
// of frames, then 640 bytes for each frame.
Bytes animationRecords(int count, uint32_t frames) {
    Bytes b;
    for (int i = 0; i < count; ++i) {
        Bytes header(136, 0);
        setU32(header, 0, frames);
        b.insert(b.end(), header.begin(), header.end());
        b.insert(b.end(), frames * 640, 0);
    }
    return b;
}

TEST_F(Container, MalformedFilesAreRefusedAndChangeNothing) {
    buildObjectFile();
    ASSERT_TRUE(saveContainer("GOOD"));
    Bytes object = readFile(at("OBJEKTY/GOOD.vko"));
    buildSpace();
    ASSERT_TRUE(saveContainer("GOOD"));
    Bytes space = readFile(at("PROSTORY/GOOD.vkr"));
    // A case takes a well-formed file of the wanted kind and returns a damaged copy. The lambdas
    // capture nothing, which is what lets them be stored as plain function pointers.
    struct Row {
        const char* name;
        bool spaceFile;
        Bytes (*make)(const Bytes& file);
    };
    const Row rows[] = {
        {"empty file", true, [](const Bytes&) { return Bytes{}; }},
        {"header only, wrong size", true, [](const Bytes& f) { return Bytes(f.begin(), f.begin() + 8); }},
        {"size field one too large", true, [](const Bytes& f) { Bytes b = f; setU32(b, 4, b.size() + 1); return b; }},
        {"truncated", true, [](const Bytes& f) { Bytes b(f.begin(), f.end() - 100); fixSize(b); return b; }},
        {"object tag in a space file", true, [](const Bytes& f) { Bytes b = f; b[3] = 'O'; return b; }},
        {"body starts without a tag", true, [](const Bytes& f) { Bytes b = f; b[8] = 'X'; return b; }},
        {"record runs past the end", true, [](const Bytes& f) {
             // Cuts the file 60 bytes into the first polygon, less than half of its 128 bytes, and
             // then corrects the size so that the missing record is the one thing wrong.
             Bytes b(f.begin(), f.begin() + static_cast<long>(find(f, "POLY") + 4 + 60)); fixSize(b); return b; }},
        {"129 textures", true, [](const Bytes& f) { return withChunkBeforeEdit(f, tagged("TEXT", repeated(129, 28, 0))); }},
        {"65 sprites", true, [](const Bytes& f) {
             // 65 records of 92 bytes exceed the sprite table by themselves. Each one gets texture
             // index 128, so the count and not the texture is the reason for the refusal.
             Bytes records = repeated(65, 92, 0);
             for (size_t i = 0; i < 65; ++i) records[i * 92] = 0x80;  // texture index 128
             return withChunkBeforeEdit(f, tagged("SPRT", records)); }},
        {"300 particles", true, [](const Bytes& f) {
             Bytes header(56, 0); setU32(header, 0, 300); header.resize(56 + 300 * 16);
             return withChunkBeforeEdit(f, tagged("PART", header)); }},
        {"script beyond capacity", true, [](const Bytes& f) {
             // The 5000 words stated are really there as 10000 bytes, so the refusal must come
             // from the capacity of the script and not from the end of the file.
             Bytes words(4, 0); setU32(words, 0, 5000); words.resize(4 + 10000, 0);
             return withChunkBeforeEdit(f, tagged("SCRP", words)); }},
        {"equal corners", true, [](const Bytes& f) {
             // Copies the 12 bytes of x, y and z of the first corner over the second. The extra
             // value at the end of the corner does not take part.
             Bytes b = f; size_t p = find(b, "POLY") + 4; memcpy(&b[p + 16], &b[p], 12); return b; }},
        {"short EXPD record", true, [](const Bytes& f) {
             // A length of 2 is smaller than the four bytes of the length field it counts, so a
             // reader that believed it would step backwards.
             Bytes len(4, 0); setU32(len, 0, 2); return withChunkBeforeEdit(f, tagged("EXPD", len)); }},
        {"MAPA longer than the file", true, [](const Bytes& f) {
             // The length is 15 below the largest signed 32-bit number, so adding it to a position
             // in the file would leave that range.
             Bytes b = f; setU32(b, find(b, "MAPA") + 4, 0x7FFFFFF0u); return b; }},
        {"bones in a space file", true, [](const Bytes& f) { return withChunkBeforeEdit(f, tagged("BONE", repeated(1, 2048, 0))); }},
        {"body over 2 MiB", true, [](const Bytes& f) {
             Bytes len(4, 0); setU32(len, 0, 2 * 1024 * 1024 + 8); len.resize(2 * 1024 * 1024 + 8, 0);
             return withChunkBeforeEdit(f, tagged("EXPD", len)); }},
        {"45 animations", false, [](const Bytes& f) { return withChunkFirst(f, tagged("ANIM", animationRecords(45, 0))); }},
        {"16 animation frames", false, [](const Bytes& f) { return withChunkFirst(f, tagged("ANIM", animationRecords(1, 16))); }},
        {"object type 0", false, [](const Bytes& f) { Bytes b = f; setU32(b, find(b, "OBJS") + 4 + 40, 0x100); return b; }},
        {"definition record in an object file", false, [](const Bytes& f) {
             return withChunkBeforeEdit(f, tagged("DEFR", repeated(1, 2072, 0))); }},
        {"particles in an object file", false, [](const Bytes& f) { return withChunkBeforeEdit(f, tagged("PART", Bytes(56, 0))); }},
        {"lightmap in an object file", false, [](const Bytes& f) { return withChunkBeforeEdit(f, tagged("MAPA", Bytes(4, 0))); }},
    };
    // 42 more animation records fill the 44 slots with the file's own two.
    writeFile(at("OBJEKTY/MANY.vko"), withChunkFirst(object, tagged("ANIM", animationRecords(42, 1))));
    // The other side of the limit: 42 + 2 = 44 animations must load, while 45 are refused below.
    ASSERT_TRUE(loadContainer("many.vko", true));
    // The refusals are checked against a full space, also for damaged object files, so that there
    // is content in the tables that a failed load could disturb.
    buildSpace();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bytes bad = row.make(row.spaceFile ? space : object);
        writeFile(at(row.spaceFile ? "PROSTORY/BAD.vkr" : "OBJEKTY/BAD.vko"), bad);
        Snapshot before;
        EXPECT_FALSE(loadContainer(row.spaceFile ? "bad.vkr" : "bad.vko", true));
        // Compares the whole store, image pointers included. A load that freed the content and
        // built an equal one again would fail here.
        EXPECT_EQ(memcmp(before.s.get(), &store, sizeof(ContentStore)), 0);
        EXPECT_EQ(memcmp(&before.session, &view::session, sizeof(view::ViewSession)), 0);
    }
    // A name without an extension, a missing file and a name that leaves its folder must all be
    // refused, with this snapshot as the measure.
    Snapshot before;
    EXPECT_FALSE(loadContainer("good", true));          // no extension
    EXPECT_FALSE(loadContainer("missing.vkr", true));
    EXPECT_FALSE(loadContainer("../PROSTORY/good.vkr", true));
    // A merge that fails on the last polygon, after a new texture image was loaded.
    writeTexture("CRATE.pcx", 16);
    // A texture record of 28 bytes made by hand: the name's length, the name, and 16 for width and
    // height at offsets 16 and 20. It goes in front of the file's other textures, so its image is
    // read before the polygons are reached.
    Bytes crate(28, 0);
    crate[0] = 5;
    memcpy(&crate[1], "CRATE", 5);
    setU32(crate, 16, 16);
    setU32(crate, 20, 16);
    Bytes bad = object;
    bad.insert(bad.begin() + static_cast<long>(find(bad, "TEXT") + 4), crate.begin(), crate.end());
    fixSize(bad);
    // The sprites follow the polygons, so the last polygon starts 128 bytes before their tag. Its
    // third corner then gets the coordinates of the first, which is refused when most of the file
    // has already been read.
    size_t lastPolygon = find(bad, "SPRT") - 128;
    memcpy(&bad[lastPolygon + 32], &bad[lastPolygon], 12);
    writeFile(at("OBJEKTY/BAD.vko"), bad);
    EXPECT_FALSE(loadContainer("bad.vko", false));
    EXPECT_EQ(memcmp(before.s.get(), &store, sizeof(ContentStore)), 0);
    // The slot is noted before the call. If the failed merge had left the name behind, the image
    // would not get the first slot after the unchanged table.
    const int32_t nextSlot = store.textureCount;
    EXPECT_EQ(loadTextureImage("CRATE"), nextSlot);  // the name is free again
}

// A space file whose records carry out-of-range values: each field gets its load check,
// and what the load keeps is saved again byte for byte.
void u32s(FileBuilder& f, std::initializer_list<uint32_t> values) {
    for (uint32_t v : values) f.u32(v);
}

constexpr uint32_t NONE = 0xFFFFFFFFu;

// Fills the record with a pattern in which neighbouring bytes differ, so that shifted or missing
// bytes show in a comparison. The first word is then set to 0, the one sound of the file, to give
// the load a valid reference.
Bytes definitionBytes() {
    Bytes b(2072);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 7);
    setU32(b, 0, 0);  // sound 0
    return b;
}

// Builds a well-formed space file whose chunks have correct lengths but whose fields are often out
// of range. The load must accept it and correct the fields one by one. The tables are small on
// purpose: two textures, one sound, four script words, three polygons and two objects are the
// limits against which the references below are checked.
Bytes assembledSpaceFile() {
    FileBuilder f(true);
    f.tag("TEXT");
    f.name("WALL");
    u32s(f, {1, 16, 16, 0});
    f.name("GONE");  // no image: references to it become the default texture
    u32s(f, {0, 64, 64, 0});
    f.tag("SNDS");
    f.name("SHOT");
    f.tag("SCRP");
    u32s(f, {4});
    for (uint16_t w : {TEXTURE_OP, uint16_t(0), END_OP, END_OP}) f.u16(w);
    f.tag("POLY");
    // Tiled, with corner 0 beyond the world and most fields out of range.
    const int32_t x[4] = {600, 16, 16, 0};
    for (int k = 0; k < 4; ++k) u32s(f, {uint32_t(x[k]), uint32_t(k / 2 * 16), 0, 9});
    // Owner 20 does not exist among two objects, link 5 names a fifth corner of polygon 0, the
    // next link names polygon 5000, and script entry 100 lies beyond the four words. Each of them
    // must be dropped, while the group 300 and the last field are kept.
    u32s(f, {0, 0x1F, 0x7F123413u, 0x00000025u, 0x410103FFu, 0x80, 300, 0xFFFFFFFFu, 0x1234,
             20, 5, (5000u << 16) + 1, 0, 0, 100, 0xABCD});
    // Not tiled: offsets beyond the texture are put at its last texel.
    polygonRecord(f, 100, 0, 2, 0, 0);
    // The record just written ends with 64 bytes of fields, so offsets 8 and 12 from there are the
    // two texture offsets. Patching them spares polygonRecord two more parameters.
    setU32(f.b, f.b.size() - 64 + 8, 0x13);
    setU32(f.b, f.b.size() - 64 + 12, 0x12340010u);
    // A texture without image.
    polygonRecord(f, 200, 1, 0, 0, 0);
    f.tag("SPRT");
    u32s(f, {1, 2, 1, 2, 3, 7, 99, 0x1FF, 1, 2, 0xF, 5, uint32_t(-20), 3, 20, 1, 1, NONE,
             0, 0, 0, 0, 1});  // whole texture
    u32s(f, {0, 2, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2,
             0x1FE, 0x1F3, 300, 8, 5});  // a rectangle of WALL
    f.tag("PART");
    // The header states two particles, which follow on the next line. Its script entry 9 lies
    // beyond the four script words.
    u32s(f, {2, 0, 0x107, 0, 0, 0, 0, 0x13, 0x20B, 0x1FF, 0, 0, 9, 0});
    u32s(f, {1000, 0, 0, 1, 1, 2, 3, 1});
    f.tag("OBJS");
    f.u32(1);
    f.name("");  // an empty name is made up from the slot
    u32s(f, {0, 0, 0, 0, 2, 0x12345678, 0xFF000680u, NONE, 0, 0, 20000, 0});
    f.u32(1);
    f.name("SHIP");
    u32s(f, {0, 0, 0, 0, 0, 0x00010000, 0x80, 1, 0, NONE, uint32_t(-20000), 0});
    f.tag("DEFR");
    Bytes definition = definitionBytes();
    f.b.insert(f.b.end(), definition.begin(), definition.end());
    f.tag("MAPA");
    // The data is 5 bytes long, and with the 4-byte length that makes 9. Three zeros bring it to
    // 12, so the next tag starts on a multiple of four.
    u32s(f, {5, 0x01020304});
    f.b.push_back(5);
    f.zeros(3);
    f.tag("MASK");
    f.b.insert(f.b.end(), {'N', 'O', 'M', 'A', 'S', 'K', 0, 0});
    return f.doneWithEmptyEdit();
}

TEST_F(Container, AssembledSpaceFileGetsEveryFieldCheck) {
    Bytes file = assembledSpaceFile();
    writeFile(at("PROSTORY/FIELDS.vkr"), file);
    ASSERT_TRUE(loadContainer("fields.vkr", true));
    ASSERT_TRUE(store.isSpaceFile);
    EXPECT_EQ(store.textureCount, 2);
    EXPECT_EQ(store.textures[1].hasImage, 0);
    EXPECT_EQ(store.soundCount, 1);
    EXPECT_EQ(store.scriptLength, 4);
    ASSERT_EQ(store.polygonCount, 3);
    const Polygon& p = store.polygons[0];
    // Coordinates stop at 511: corner 0 was stored at 600.
    EXPECT_EQ(p.vertices[0].x, 511);
    EXPECT_EQ(p.textureIndex, 0);
    EXPECT_EQ(p.textureScale, 6);
    EXPECT_EQ(uint32_t(p.texU), 0x7F000000u);  // tiled: 19 AND 15, then a multiple of 4
    EXPECT_EQ(p.texV, 5);                      // tiled: 37 AND 15
    // The parts of this word are checked separately: the low byte goes from 0xFF to 64 and the top
    // byte from 0x41 to 1, while the two bytes between them stay.
    EXPECT_EQ(uint32_t(p.shading), 0x01010340u);
    EXPECT_EQ(p.drawFlags, 0x80);
    EXPECT_EQ(p.group, 300);
    // Each 16-bit half keeps its low byte, so 0xFFFFFFFF becomes 0x00FF00FF.
    EXPECT_EQ(uint32_t(p.colours), 0x00FF00FFu);
    EXPECT_EQ(p.fillStyle, 0x34);
    EXPECT_EQ(p.ownerObject, 0);
    EXPECT_EQ(p.vertexLinks[0], 0u);
    EXPECT_EQ(p.vertexLinks[1], 0u);
    EXPECT_EQ(p.script, NO_SCRIPT);
    EXPECT_EQ(p.attributes, 0xABCD);
    // Offset 19 lies beyond a texture 16 texels wide, so it is put at 15 and then lowered to a
    // multiple of four, 12.
    EXPECT_EQ(store.polygons[1].texU, 12);
    EXPECT_EQ(uint32_t(store.polygons[1].texV), 0x1200000Fu);
    EXPECT_EQ(store.polygons[1].ownerObject, 2);
    EXPECT_EQ(store.polygons[2].textureIndex, DEFAULT_TEXTURE);
    ASSERT_EQ(store.spriteCount, 2);
    const Sprite& whole = store.sprites[0];
    EXPECT_EQ(whole.textureIndex, DEFAULT_TEXTURE);
    EXPECT_EQ(whole.param24, 64);
    EXPECT_EQ(whole.param28[0], 0xFF);
    EXPECT_EQ(whole.param40, 7);
    // This field is held between -8 and 8: -20 and 20 are moved to the ends of the range and 3
    // stays.
    EXPECT_EQ(whole.param48[0], -8);
    EXPECT_EQ(whole.param48[1], 3);
    EXPECT_EQ(whole.param48[2], 8);
    EXPECT_EQ(whole.param88, 0);
    const Sprite& rect = store.sprites[1];
    EXPECT_EQ(rect.textureIndex, 0);
    EXPECT_EQ(rect.rectU, 12);
    EXPECT_EQ(rect.rectV, 15);
    // A width of 300 is cut to what is left of the 16-texel texture beside offset 12.
    EXPECT_EQ(rect.rectWidth, 4);
    EXPECT_EQ(rect.rectHeight, 4);
    EXPECT_EQ(rect.param88, 0);
    EXPECT_EQ(rect.script, 2);
    ASSERT_EQ(store.particleSystemCount, 1);
    const ParticleSystem& system = store.particleSystems[0];
    EXPECT_EQ(system.scale, 6);
    EXPECT_EQ(system.stripU, 12);
    // The strip has to end within the texture as well: offset 12 plus width 4 is 16.
    EXPECT_EQ(system.stripWidth, 4);
    EXPECT_EQ(system.param36[0], 0xFF);
    EXPECT_EQ(system.script, NO_SCRIPT);
    EXPECT_EQ(system.particles[0].x, 511);
    ASSERT_EQ(store.objectCount, 2);
    char name[9];
    nameText(store.objects[0].name, name);
    EXPECT_STREQ(name, "OBJ0");
    EXPECT_EQ(store.objects[0].type, 0x201);
    // The low 16 bits of 0x12345678 remain.
    EXPECT_EQ(store.objects[0].param, 0x5678);
    EXPECT_EQ(store.objects[0].value, 9999);
    EXPECT_EQ(store.objects[0].soundIndex, 0);
    EXPECT_EQ(store.objects[1].type, 1);
    EXPECT_EQ(store.objects[1].script, 1);
    EXPECT_EQ(store.objects[1].value, -9999);
    EXPECT_EQ(memcmp(&store.definitionRecord, definitionBytes().data(), 2072), 0);
    EXPECT_EQ(memcmp(store.lightmapName, "NOMASK\0\0", 8), 0);
    EXPECT_EQ(view::session.renderMode, 1);  // 0 in a space file

    // Saved again: the checked records and the definition record come back as loaded.
    store.lightmapEnabled = false;
    ASSERT_TRUE(saveContainer("FIELDS"));
    Bytes saved = readFile(at("PROSTORY/FIELDS.vkr"));
    size_t defr = find(saved, "DEFR");
    ASSERT_NE(defr, 0u);
    Bytes definition = definitionBytes();
    EXPECT_TRUE(std::equal(definition.begin(), definition.end(), saved.begin() + static_cast<long>(defr) + 4));
    // Loads the saved file once more and expects the same tables, so the checks must leave values
    // that they have already corrected alone.
    Snapshot first;
    ASSERT_TRUE(loadContainer("fields.vkr", true));
    expectSameTables(*first.s, store);
}

// The checks of the assembled file, reported one finding each to a listener; a listener
// changes nothing the load does.
std::vector<LoadFinding> heardFindings;
// Collects the findings in a variable outside the test, because the hook is given a plain function
// that has no test object to write to.
void hearFinding(const LoadFinding& finding) { heardFindings.push_back(finding); }

TEST_F(Container, FieldChecksAreReportedAndAListenerChangesNothing) {
    writeFile(at("PROSTORY/FIELDS.vkr"), assembledSpaceFile());
    ASSERT_TRUE(loadContainer("fields.vkr", true));
    // The first load runs without a listener and is the measure for the second, which reads the
    // same file with one.
    Snapshot unheard;
    heardFindings.clear();
    loadFindingHook = hearFinding;
    ASSERT_TRUE(loadContainer("fields.vkr", true));
    loadFindingHook = nullptr;
    expectSameTables(*unheard.s, store);
    // A finding to look for. The field is null where the finding concerns a whole record, and the
    // new value is compared just for changed fields. Records count from 0, but the corner in
    // "corner 1 x" counts from 1: it is the corner 0 that moved from 600 to 511.
    struct Expected {
        FindingKind kind;
        FindingRecord record;
        int32_t index;
        const char* field;
        int64_t after;
    } expected[] = {
        {FindingKind::MissingTexture, FindingRecord::Texture, 1, nullptr, 0},
        {FindingKind::Changed, FindingRecord::Polygon, 0, "corner 1 x", 511},
        {FindingKind::Changed, FindingRecord::Polygon, 0, "texture scale", 6},
        {FindingKind::Changed, FindingRecord::Polygon, 2, "texture", DEFAULT_TEXTURE},
        {FindingKind::Changed, FindingRecord::Sprite, 0, "shading", 64},
        {FindingKind::Changed, FindingRecord::Sprite, 1, "rectangle width", 4},
        {FindingKind::Changed, FindingRecord::ParticleSystem, 0, "particle x", 511},
        {FindingKind::Changed, FindingRecord::ParticleSystem, 0, "script", NO_SCRIPT},
        {FindingKind::Changed, FindingRecord::Object, 0, "value", 9999},
        {FindingKind::Changed, FindingRecord::Object, 1, "value", -9999},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(std::string(findingRecordName(e.record)) + " " + std::to_string(e.index) + " " +
                     (e.field ? e.field : ""));
        // Looks for the expected finding anywhere in the list, so further findings and their order
        // do not matter to the test.
        bool heard = std::any_of(heardFindings.begin(), heardFindings.end(), [&](const LoadFinding& f) {
            bool sameField = e.field == nullptr ? f.field == nullptr : (f.field != nullptr && strcmp(f.field, e.field) == 0);
            return f.kind == e.kind && f.record == e.record && f.index == e.index && sameField &&
                   (e.kind != FindingKind::Changed || f.after == e.after);
        });
        EXPECT_TRUE(heard);
    }
    for (const LoadFinding& f : heardFindings) {
        if (f.kind != FindingKind::Changed) continue;
        // A field whose value was in order must not be reported as changed.
        EXPECT_NE(f.before, f.after) << findingRecordName(f.record);
    }
}

// A refused file names the record it failed at and where that record starts.
TEST_F(Container, RefusalNamesTheRecordAndItsOffset) {
    // The damage is done in memory and the bytes are loaded without a file. The first two corners
    // of polygon 0 become equal in x, y and z, the fault that makes a load refuse a polygon.
    Bytes file = assembledSpaceFile();
    size_t poly = find(file, "POLY") + 4;
    std::copy(file.begin() + static_cast<long>(poly), file.begin() + static_cast<long>(poly) + 12,
              file.begin() + static_cast<long>(poly) + 16);  // corner 2 := corner 1
    heardFindings.clear();
    loadFindingHook = hearFinding;
    EXPECT_FALSE(loadContainerBytes(file.data(), static_cast<int64_t>(file.size()), true, true));
    loadFindingHook = nullptr;
    ASSERT_FALSE(heardFindings.empty());
    // The refusal ends the load, so it must be the last finding, after any corrections reported on
    // the way.
    const LoadFinding& last = heardFindings.back();
    EXPECT_EQ(last.kind, FindingKind::Refused);
    EXPECT_EQ(last.record, FindingRecord::Polygon);
    EXPECT_EQ(last.index, 0);
    // For a refusal this field holds an offset into the file. The variable poly lies behind the
    // four bytes of the tag, so the value expected for the first record is the position of the tag
    // itself.
    EXPECT_EQ(last.before, static_cast<int64_t>(poly) - 4);
}

// --- merging ------------------------------------------------------------------------------

TEST_F(Container, MergingAnObjectFileIntoASpace) {
    writeTexture("CRATE.pcx", 16);
    writeSound("CLANG.wav");
    buildObjectFile();
    // The object file's own table references: texture 3 (CRATE), sound 2 (CLANG).
    ASSERT_EQ(loadTextureImage("CRATE"), 3);
    ASSERT_EQ(loadSound("CLANG"), 2);
    store.polygons[1].textureIndex = 3;
    // Sets the link of corner 3 by hand; that of corner 0 comes from the welding during the save.
    // Both must be raised by the merge.
    store.polygons[1].vertexLinks[3] = (0u << 16) + 3;
    store.objects[0].soundIndex = 2;
    const uint16_t code[] = {TEXTURE_OP, 3, SOUND_OP, 2, POLYGON_OP, 1, TEXTURE_OP, 130, END_OP};
    memcpy(store.scriptCode, code, sizeof(code));
    store.scriptLength = 9;
    // Word 2 is the sound instruction in the middle of the object's script, so polygon and object
    // have different entries that must be moved by the same amount.
    store.polygons[0].script = 2;
    ASSERT_TRUE(saveContainer("CRATE"));
    buildSpace();
    // The number of merges decides how far the groups of the merged polygons are raised, so it
    // starts at 1 to make that visible.
    store.mergeCount = 1;
    const int32_t polygons = store.polygonCount, objects = store.objectCount,
                  scriptLength = store.scriptLength;
    ASSERT_TRUE(loadContainer("crate.vko", false));
    EXPECT_TRUE(store.isSpaceFile);
    EXPECT_EQ(store.mergeCount, 2);
    EXPECT_EQ(store.objectCount, objects + 1);
    EXPECT_EQ(store.polygonCount, polygons + 3);
    // WALL, FLOOR and FIRE were there already: the merged file's uses of them name the
    // existing slots; CRATE and CLANG are appended.
    EXPECT_EQ(store.textureCount, 7);
    EXPECT_EQ(store.soundCount, 3 + 2);
    char name[9];
    nameText(store.textures[6].name, name);
    EXPECT_STREQ(name, "CRATE");
    nameText(store.sounds[4].name, name);
    EXPECT_STREQ(name, "CLANG");
    const Polygon& first = store.polygons[polygons];
    const Polygon& second = store.polygons[polygons + 1];
    const Polygon& third = store.polygons[polygons + 2];
    // Owners count from 1, so the object appended to slot 2 is owner 3.
    EXPECT_EQ(first.ownerObject, objects + 1);
    EXPECT_EQ(first.textureIndex, 0);
    EXPECT_EQ(second.textureIndex, 6);
    EXPECT_EQ(third.textureIndex, 2);
    // The four polygons already there raise the high half of each link from 0 to 4; the corner in
    // the low half stays.
    EXPECT_EQ(second.vertexLinks[0], (static_cast<uint32_t>(polygons) << 16) + 2);
    EXPECT_EQ(second.vertexLinks[3], (static_cast<uint32_t>(polygons) << 16) + 3);
    // Groups are raised by 256 for each earlier merge, here one, so that the groups of separately
    // merged files stay apart: 260 becomes 516.
    EXPECT_EQ(third.group, 260 + 256);
    EXPECT_EQ(first.script, scriptLength + 2);
    EXPECT_EQ(second.script, NO_SCRIPT);
    const ObjectRecord& merged = store.objects[objects];
    nameText(merged.name, name);
    EXPECT_STREQ(name, "CRATE");
    EXPECT_EQ(merged.soundIndex, 4);
    EXPECT_EQ(merged.script, scriptLength + 0);
    // Every operand follows its table: texture 3 becomes 6, sound 2 becomes 4 and polygon 1
    // becomes 5. The built-in texture 130 has no slot and keeps its number.
    const uint16_t expected[] = {TEXTURE_OP, 6, SOUND_OP, 4, POLYGON_OP,
                                 static_cast<uint16_t>(polygons + 1), TEXTURE_OP, 130, END_OP};
    ASSERT_EQ(store.scriptLength, scriptLength + 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(store.scriptCode[scriptLength + i], expected[i]) << i;
    EXPECT_FALSE(store.bonesPresent);  // a space takes no skeleton
    // A merge into an object file needs an object file's name.
    newContent(false, "X");
    EXPECT_FALSE(loadContainer("good.vkr", false));
}

TEST_F(Container, MergeCountsFromAFileKeepTheGroupArithmeticInside32Bits) {
    buildObjectFile();
    // Stands 5 below the largest 32-bit number, so a single step of 256 is enough to take it past
    // the edge.
    store.polygons[1].group = INT32_MAX - 5;
    ASSERT_TRUE(saveContainer("TALL"));
    struct Row {
        int32_t stated, kept;
    };
    // 8388608 * 256 is 2 to the power of 31, one more than a signed 32-bit number holds, so such a
    // count has to be lowered on loading. A negative count becomes 0 and an ordinary one such as
    // 12 is kept.
    const Row rows[] = {{8388608, MAX_MERGE_COUNT}, {INT32_MAX, MAX_MERGE_COUNT}, {-7, 0}, {12, 12}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stated);
        buildSpace();
        store.mergeCount = r.stated;
        ASSERT_TRUE(saveContainer("MANY"));
        ASSERT_TRUE(loadContainer("many.vkr", true));
        ASSERT_EQ(store.mergeCount, r.kept);
        int32_t first = store.polygonCount;
        ASSERT_TRUE(loadContainer("tall.vko", false));
        // The merge adds one to the count, but a count that is at its maximum stays there.
        EXPECT_EQ(store.mergeCount, std::min(r.kept + 1, MAX_MERGE_COUNT));
        EXPECT_EQ(store.polygons[first + 2].group, 260 + r.kept * 256);
        // A group raised past the edge of 32 bits stops there.
        int64_t raised = int64_t{INT32_MAX} - 5 + int64_t{r.kept} * 256;
        EXPECT_EQ(store.polygons[first + 1].group, std::min<int64_t>(raised, INT32_MAX));
    }
}

TEST_F(Container, MergingASpaceIntoASpace) {
    writeFile(at("PROSTORY/FIELDS.vkr"), assembledSpaceFile());
    buildSpace();
    ASSERT_TRUE(loadContainer("fields.vkr", false));
    EXPECT_EQ(store.mergeCount, 1);
    // Both textures and the sound take slots; WALL and SHOT, there already, are used
    // through their first slots.
    EXPECT_EQ(store.textureCount, 3 + 2);
    EXPECT_EQ(store.soundCount, 2 + 1);
    ASSERT_EQ(store.polygonCount, 7);
    // World polygons of the merged space stay world polygons; owned ones follow their
    // objects, which are appended.
    EXPECT_EQ(store.polygons[4].ownerObject, 0);
    // Owner 2 of the merged file comes behind the two objects already present and becomes 2 + 2 =
    // 4.
    EXPECT_EQ(store.polygons[5].ownerObject, 4);
    EXPECT_EQ(store.polygons[6].ownerObject, 0);
    EXPECT_EQ(store.polygons[4].textureIndex, 0);
    EXPECT_EQ(store.polygons[6].textureIndex, DEFAULT_TEXTURE);
    ASSERT_EQ(store.objectCount, 4);
    EXPECT_EQ(store.objects[2].soundIndex, 0);
    // Script entries are raised by the 12 words of the script that was there, so entry 1 becomes
    // 13.
    EXPECT_EQ(store.objects[3].script, 12 + 1);
    ASSERT_EQ(store.spriteCount, 4);
    EXPECT_EQ(store.sprites[3].script, 12 + 2);
    EXPECT_EQ(store.particleSystemCount, 2);
    // There is one definition record for a space, and a merged space replaces it instead of adding
    // to it.
    EXPECT_EQ(memcmp(&store.definitionRecord, definitionBytes().data(), 2072), 0);
}

TEST_F(Container, MergingIntoAnObjectFile) {
    buildObjectFile();
    ASSERT_TRUE(saveContainer("LIMB"));
    // Content with a skeleton of its own keeps it, and its object.
    buildObjectFile();
    // The file holds 7 at this place, so 99 tells the content's own skeleton from the merged one.
    store.bones[0].position[1] = 99;
    ASSERT_TRUE(loadContainer("limb.vko", false));
    EXPECT_EQ(store.polygonCount, 6);
    // An object file has one object, so the merged polygons join object 1 instead of bringing an
    // object of their own.
    EXPECT_EQ(store.polygons[5].ownerObject, 1);
    EXPECT_EQ(store.bones[0].position[1], 99);
    EXPECT_EQ(store.objectCount, 1);
    EXPECT_EQ(store.objects[0].type, 200);
    // Content without a skeleton takes the merged one, its corner references raised.
    newContent(false, "X");
    // The slot checks in this helper need empty tables, which is why it comes after newContent.
    loadTablesShared();
    quad(0, 300, 0, 0, 1, 0);
    ASSERT_TRUE(loadContainer("limb.vko", false));
    EXPECT_TRUE(store.bonesPresent);
    // The bone referred to polygon 2 of its file. One polygon was there before the merge, so the
    // reference becomes polygon 3, with the corner unchanged.
    EXPECT_EQ(store.bones[0].vertexRefs[0], (3u << 16) + 3);
    EXPECT_EQ(store.animations[0].frameCount, 2);
    EXPECT_EQ(store.animations[1].frameCount, 1);
}

// --- failed saves ---------------------------------------------------------------------------

// Saves with a disk that takes only `room` more bytes.
bool saveOnFullDisk(const char* name, int64_t room) {
    // Replaces the write call for this one save and puts the system's own back before returning,
    // so that later saves and the reading helpers are not affected.
    platform::durableWriteCall = failing_disk::write;
    failing_disk::bytesLeft = room;
    bool saved = saveContainer(name);
    platform::durableWriteCall = ::write;
    return saved;
}

TEST_F(Container, FailedSavesKeepThePreviousFile) {
    buildSpace();
    ASSERT_TRUE(saveContainer("KEEP"));
    Bytes previous = readFile(at("PROSTORY/KEEP.vkr"));
    // Adds a polygon after the save, so the new file would differ from the old one and a replaced
    // file could not pass unnoticed.
    quad(4, 200, 0, 0, 0, 0);

    // The disk fills up half-way through the new file, after the backup.
    EXPECT_FALSE(saveOnFullDisk("KEEP", int64_t(previous.size() + previous.size() / 2)));
    EXPECT_EQ(readFile(at("PROSTORY/KEEP.vkr")), previous);
    EXPECT_EQ(readFile(at("PROSTORY/KEEP.bak")), previous);
    // Nothing but the file and its backup may remain; a half-written temporary file would show up
    // here.
    EXPECT_EQ(failing_disk::namesIn(at("PROSTORY")), (std::set<std::string>{"KEEP.vkr", "KEEP.bak"}));

    // A place where the new file cannot be written at all: its folder is gone.
    ASSERT_EQ(rename(at("PROSTORY").c_str(), at("AWAY").c_str()), 0);
    EXPECT_FALSE(saveContainer("KEEP"));
    EXPECT_EQ(store.polygonCount, 5);  // nothing was compacted or written
    ASSERT_EQ(rename(at("AWAY").c_str(), at("PROSTORY").c_str()), 0);
    EXPECT_EQ(readFile(at("PROSTORY/KEEP.vkr")), previous);
    // The same content can be saved once the folder is back, so the failed attempts have left the
    // store usable.
    ASSERT_TRUE(saveContainer("KEEP"));
    EXPECT_NE(readFile(at("PROSTORY/KEEP.vkr")), previous);
}

// Three generations of a space: `oldest` in the backup, `previous` in the file and
// `fresh`, the content being saved, with its length.
struct Generations {
    Bytes oldest, previous, fresh;
};

class FullDisk : public Container {
protected:
    // Two saves under one name leave the first in the backup and the second in the file. The third
    // state is saved under another name to learn its bytes without touching those two, and that
    // file is removed again. The store still holds this third state on return, so each later save
    // should write the bytes in fresh. EXPECT is used because ASSERT cannot leave a function that
    // returns a value.
    Generations saveGenerations() {
        Generations g;
        buildSpace();
        EXPECT_TRUE(saveContainer("KEEP"));
        g.oldest = readFile(at("PROSTORY/KEEP.vkr"));
        quad(4, 200, 0, 0, 0, 0);
        EXPECT_TRUE(saveContainer("KEEP"));
        g.previous = readFile(at("PROSTORY/KEEP.vkr"));
        quad(5, 300, 0, 0, 0, 1);
        EXPECT_TRUE(saveContainer("PROBE"));
        g.fresh = readFile(at("PROSTORY/PROBE.vkr"));
        EXPECT_EQ(remove(at("PROSTORY/PROBE.vkr").c_str()), 0);
        return g;
    }
    // Puts the file and its backup back to their state before the save, so each round starts alike
    // whatever the last one did.
    void restore(const Generations& g) {
        writeFile(at("PROSTORY/KEEP.vkr"), g.previous);
        writeFile(at("PROSTORY/KEEP.bak"), g.oldest);
    }
};

// The save copies the previous file to the backup, then writes the new file: whenever
// the disk fills up, the file is what it was, and so is the backup unless its new copy
// was complete.
TEST_F(FullDisk, AtAnyByteTheFileAndItsBackupSurvive) {
    const Generations g = saveGenerations();
    ASSERT_NE(g.oldest, g.previous);
    ASSERT_NE(g.previous, g.fresh);
    // A folder that bears a temporary file's likely name must neither stop the save nor disappear.
    // It is made before the list of names is taken, so that list includes it.
    ASSERT_EQ(mkdir(at("PROSTORY/KEEP.tmp").c_str(), 0755), 0);  // a designer's own folder
    const auto names = failing_disk::namesIn(at("PROSTORY"));
    // A save writes the backup first and the new file second, which gives two thresholds. With 100
    // bytes in the previous file and 150 in the new one, 99 bytes of room change nothing, 100
    // complete the backup and 250 complete the save.
    const int64_t backup = int64_t(g.previous.size());
    const int64_t total = backup + int64_t(g.fresh.size());
    // The byte before, at and after each threshold is tried, as far as it can matter, and the loop
    // below adds some forty sizes spread over the whole range.
    std::vector<int64_t> rooms = {0, 1, backup - 1, backup, backup + 1, total - 1, total};
    for (int64_t room = 0; room < total; room += total / 40) rooms.push_back(room);
    for (int64_t room : rooms) {
        SCOPED_TRACE("disk full after " + std::to_string(room) + " of " + std::to_string(total) + " bytes");
        restore(g);
        bool saved = saveOnFullDisk("KEEP", room);
        EXPECT_EQ(saved, room >= total);
        EXPECT_EQ(readFile(at("PROSTORY/KEEP.vkr")), saved ? g.fresh : g.previous);
        EXPECT_EQ(readFile(at("PROSTORY/KEEP.bak")), room >= backup ? g.previous : g.oldest);
        EXPECT_EQ(failing_disk::namesIn(at("PROSTORY")), names);
    }
}

// The same on a real file system that fills up: the spaces folder becomes a small tmpfs
// with less and less room left.
TEST_F(FullDisk, OnAFileSystemThatFillsUp) {
    const Generations g = saveGenerations();
    failing_disk::SmallDisk disk(512 * 1024, at("PROSTORY"));
    if (!disk.mounted) GTEST_SKIP() << failing_disk::NO_MOUNT_MESSAGE;
    // The files saved before lie hidden under the newly mounted disk, so both are written again
    // into the empty folder before its names are listed.
    restore(g);
    const auto names = failing_disk::namesIn(at("PROSTORY"));
    // A real file system gives out whole blocks, so the byte count alone may not be enough. The
    // extra 8192 bytes allow for one block of 4096 for each of the two files.
    const int64_t enough = int64_t(g.previous.size() + g.fresh.size()) + 8192;
    for (int64_t free = 0; free <= enough; free += 2048) {
        SCOPED_TRACE("free bytes " + std::to_string(free));
        // The files are restored before the free space is reduced, since restoring them needs room
        // of its own.
        restore(g);
        disk.leaveFree(free);
        bool saved = saveContainer("KEEP");
        disk.removeFiller();
        // The outcome is fixed at both ends of the range: no room must fail and ample room must
        // succeed. Between them rounding decides, so the checks below follow whatever the save
        // reported.
        if (free == 0) {
            EXPECT_FALSE(saved);
        }
        if (free >= enough) {
            EXPECT_TRUE(saved);
        }
        EXPECT_EQ(readFile(at("PROSTORY/KEEP.vkr")), saved ? g.fresh : g.previous);
        Bytes backup = readFile(at("PROSTORY/KEEP.bak"));
        // A failed save may have got as far as a complete backup, so both generations are accepted
        // then. After a successful one it must be the previous file.
        EXPECT_TRUE(backup == g.previous || (!saved && backup == g.oldest));
        EXPECT_EQ(failing_disk::namesIn(at("PROSTORY")), names);
    }
}

TEST_F(Container, SpaceSaveDetails) {
    buildSpace();
    // Two objects with the same name go into the save, which must give them different ones.
    setName(store.objects[1].name, "SHIP");
    // Two equal corners would make the file impossible to load, so the save has to part them: it
    // moves the second by 1 in x. The load at the end of the test confirms that the result is
    // accepted.
    store.polygons[0].vertices[1] = store.polygons[0].vertices[0];
    store.lightmapRawExport = true;
    ASSERT_TRUE(saveContainer("DETAIL"));
    char a[9], b[9];
    nameText(store.objects[0].name, a);
    nameText(store.objects[1].name, b);
    EXPECT_STRNE(a, b);
    EXPECT_EQ(store.polygons[0].vertices[1].x, store.polygons[0].vertices[0].x + 1);
    Bytes raw = readFile(at("PROSTORY/DETAIL.raw"));
    ASSERT_EQ(raw.size(), 131072u);
    EXPECT_EQ(memcmp(raw.data(), store.lightmap.cells, raw.size()), 0);
    Bytes file = readFile(at("PROSTORY/DETAIL.vkr"));
    size_t mapa = find(file, "MAPA");
    ASSERT_NE(mapa, 0u);
    // Puts the length together from its four bytes, low byte first.
    uint32_t length = file[mapa + 4] | file[mapa + 5] << 8 | file[mapa + 6] << 16 | file[mapa + 7] << 24;
    // Steps over the length field and the data, rounded up to a multiple of four. A length of 5
    // would give (4 + 5 + 3) / 4 * 4 = 12. The next tag must stand exactly there.
    size_t next = mapa + 4 + (4 + length + 3) / 4 * 4;
    EXPECT_EQ(memcmp(&file[next], "MASK", 4), 0);
    EXPECT_EQ(memcmp(&file[next + 4], "NOMASK\0\0", 8), 0);
    EXPECT_TRUE(loadContainer("detail.vkr", true));
}

}  // namespace
}  // namespace content_test
