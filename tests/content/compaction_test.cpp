// Deletion, compaction and welding: every count matches the live records afterwards,
// and references follow the moved records in the tables, the script code, the view
// cameras, the bones and the corner links.
#include <gtest/gtest.h>

#include <cstring>

#include "content/compaction.h"
#include "content/element_delete.h"
#include "content/script_references.h"
#include "content_fixture.h"
#include "gfxutil/gfxutil.h"
#include "session/view_session.h"

namespace content_test {
namespace {

using namespace content;

constexpr uint16_t TEXTURE_OP = 0x0900;   // class 9, no operand pairs: 2 words
constexpr uint16_t PARTICLE_OP = 0x0A00;
constexpr uint16_t POLYGON_OP = 0x0C00;
constexpr uint16_t SOUND_OP = 0x0D00;
constexpr uint16_t SPRITE_OP = 0x0F00;
constexpr uint16_t PLAIN_OP = 0x0101;     // class 1, one pair: 3 words
constexpr uint16_t END_OP = 0x0700;       // class 7, ends an entry: 1 word

// Replaces the script from word 0 and sets its length. Words behind the new end keep their old
// values, so a test must not read them as part of the script.
void setScript(std::initializer_list<uint16_t> words) {
    int i = 0;
    for (uint16_t w : words) store.scriptCode[i++] = w;
    store.scriptLength = i;
}

// Makes a 10 by 10 square in the plane z = 0 with its left edge at x. The record is zeroed first,
// which leaves it without owner and links, but the script must then be set to NO_SCRIPT because 0
// is a valid entry. The count grows to cover slot i and does not shrink.
void addPolygon(int i, int x, int texture = FIRST_BUILTIN_TEXTURE) {
    Polygon& p = store.polygons[i];
    memset(&p, 0, sizeof(p));
    p.textureIndex = texture;
    p.script = NO_SCRIPT;
    const int corners[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int k = 0; k < 4; ++k) p.vertices[k] = Vertex{x + corners[k][0], corners[k][1], 0, 0};
    if (i >= store.polygonCount) store.polygonCount = i + 1;
}

// Gives the slot a name, an 8 by 8 image of 64 bytes and the image flag. Each image is a separate
// allocation, so tests can follow it through a move by its pointer.
void giveTexture(int slot) {
    Texture& t = store.textures[slot];
    setName(t.name, ("T" + std::to_string(slot)).c_str());
    t.width = t.height = 8;
    gfx::countedAllocate(t.pixels, 64);
    memset(t.pixels, slot, 64);
    t.hasImage = 1;
    if (slot >= store.textureCount) store.textureCount = slot + 1;
}

using Compaction = ContentFiles;

TEST_F(Compaction, RemovingAPolygonRenumbersLinksCamerasBonesAndScripts) {
    store.isSpaceFile = false;
    store.bonesPresent = true;
    for (int i = 0; i < 10; ++i) addPolygon(i, i * 20);
    // A link holds the polygon number in its high 16 bits and the corner number, counted from 1,
    // in its low 16; 0 means no link. With polygon 5 gone, the link to 7 must become 6, the one to
    // 5 must be cleared and the one to 3 must stay.
    store.polygons[9].vertexLinks[0] = (7u << 16) + 2;
    store.polygons[9].vertexLinks[1] = (5u << 16) + 1;
    store.polygons[9].vertexLinks[2] = (3u << 16) + 4;
    store.bones[0].parent = ROOT_BONE;
    store.bones[0].vertexRefs[0] = (5u << 16) + 1;
    store.bones[0].vertexRefs[1] = (8u << 16) + 2;
    // One camera looks at a polygon behind the gap, the other at the removed one. The first must
    // follow its target from 8 to 7, the second must lose its target instead of sliding on to the
    // former polygon 6.
    view::session.storedCameras[0].targetKind = view::TARGET_POLYGON;
    view::session.storedCameras[0].targetIndex = 8;
    view::session.cameras[1].targetKind = view::TARGET_POLYGON;
    view::session.cameras[1].targetIndex = 5;
    setScript({POLYGON_OP, 8, POLYGON_OP, 5, POLYGON_OP, 2, END_OP});
    // The slot is marked free directly, so polygonCount is still 10 and compaction has to close
    // the gap by itself.
    store.polygons[5].textureIndex = FREE_TEXTURE_INDEX;

    compactContent();

    EXPECT_EQ(store.polygonCount, 9);
    EXPECT_EQ(store.polygons[9].textureIndex, FREE_TEXTURE_INDEX);
    EXPECT_EQ(store.polygons[5].vertices[0].x, 120);  // former polygon 6
    const Polygon& moved = store.polygons[8];       // former polygon 9
    EXPECT_EQ(moved.vertexLinks[0], (6u << 16) + 2);
    EXPECT_EQ(moved.vertexLinks[1], 0u);
    EXPECT_EQ(moved.vertexLinks[2], (3u << 16) + 4);
    EXPECT_EQ(store.bones[0].vertexRefs[0], 0u);
    EXPECT_EQ(store.bones[0].vertexRefs[1], (7u << 16) + 2);
    EXPECT_EQ(view::session.storedCameras[0].targetKind, view::TARGET_POLYGON);
    EXPECT_EQ(view::session.storedCameras[0].targetIndex, 7);
    EXPECT_EQ(view::session.cameras[1].targetKind, view::TARGET_NONE);
    // The reference to the removed polygon dangled, so its instruction went as well.
    ASSERT_EQ(store.scriptLength, 5);
    const uint16_t expected[] = {POLYGON_OP, 7, POLYGON_OP, 2, END_OP};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(store.scriptCode[i], expected[i]) << i;
    // The word behind the shortened script must be cleared, so nothing of the old tail is left
    // there.
    EXPECT_EQ(store.scriptCode[5], SCRIPT_CLEAR_WORD);
}

TEST_F(Compaction, RemovingATextureKeepsImagesWithTheirReferences) {
    for (int i = 0; i < 10; ++i) giveTexture(i);
    addPolygon(0, 0, 6);
    addPolygon(1, 20, 3);
    addPolygon(2, 40, 130);
    store.sprites[0].textureIndex = 9;
    store.spriteCount = 1;
    // Three instruction classes that refer to textures are mixed here. Texture 6 moves to 5, the
    // instruction that names the deleted texture 3 is dropped with its operand, and 130 is a
    // built-in number that compaction leaves alone. That takes the script from 7 words to 5.
    setScript({TEXTURE_OP, 6, 0x0B00, 3, 0x0E00, 130, END_OP});
    uint8_t* image6 = store.textures[6].pixels;
    ASSERT_TRUE(deleteListedElement(MODE_TEXTURES, 3).deleted);

    compactContent();

    EXPECT_EQ(store.textureCount, 9);
    EXPECT_EQ(store.polygons[0].textureIndex, 5);
    EXPECT_EQ(store.textures[5].pixels, image6);
    EXPECT_EQ(store.polygons[1].textureIndex, store.defaultTexture);
    EXPECT_EQ(store.polygons[2].textureIndex, 130);
    EXPECT_EQ(store.sprites[0].textureIndex, 8);
    // The image pointers moved down one slot, so the vacated slot must hold none. A pointer left
    // here would name an image that slot 8 now owns.
    EXPECT_EQ(store.textures[9].pixels, nullptr);
    ASSERT_EQ(store.scriptLength, 5);
    EXPECT_EQ(store.scriptCode[1], 5);
    EXPECT_EQ(store.scriptCode[2], 0x0E00);
    EXPECT_EQ(store.scriptCode[3], 130);
}

TEST_F(Compaction, ALoadedDefaultTextureKeepsItsImageForTheReplacedReferences) {
    for (int i = 0; i < 10; ++i) giveTexture(i);
    // The default texture is itself a loaded one behind the gap. The polygon that used texture 3
    // must get the default by its number after the move, 4, since slot 5 then holds the former
    // texture 6.
    store.defaultTexture = 5;
    addPolygon(0, 0, 3);
    uint8_t* image5 = store.textures[5].pixels;
    ASSERT_TRUE(deleteListedElement(MODE_TEXTURES, 3).deleted);

    compactContent();

    EXPECT_EQ(store.defaultTexture, 4);
    EXPECT_EQ(store.polygons[0].textureIndex, 4);
    EXPECT_EQ(store.textures[4].pixels, image5);
    store.defaultTexture = DEFAULT_TEXTURE;  // new content does not reset it
}

TEST_F(Compaction, SoundsObjectsSpritesAndParticleSystems) {
    for (int i = 0; i < 3; ++i) store.sounds[i].sampleHandle = 0;
    // Three sound slots with stand-in handles; compaction only moves them.
    store.sounds[0].sampleHandle = 101;
    store.sounds[2].sampleHandle = 103;
    store.soundCount = 3;
    store.objectCount = 3;
    for (int i = 0; i < 3; ++i) {
        store.objects[i].inUse = 1;
        store.objects[i].soundIndex = i;
        store.objects[i].script = NO_SCRIPT;
    }
    store.definitionRecord.sound = 2;
    store.objects[1].inUse = 0;
    addPolygon(0, 0);
    // Owners and currentObject count objects from 1, with 0 for none, while the camera target
    // below is a slot counted from 0. Freeing slot 1 therefore turns owner 3 into 2, clears owner
    // 2 and moves the camera target from 2 to 1.
    store.polygons[0].ownerObject = 3;
    addPolygon(1, 20);
    store.polygons[1].ownerObject = 2;
    view::session.currentObject = 3;
    view::session.storedCameras[1].targetKind = view::TARGET_OBJECT;
    view::session.storedCameras[1].targetIndex = 2;
    for (int i = 0; i < 3; ++i) {
        store.sprites[i].textureIndex = 128;
        store.sprites[i].script = NO_SCRIPT;
    }
    store.sprites[0].textureIndex = FREE_TEXTURE_INDEX;
    store.spriteCount = 3;
    ParticleSystem& emptied = store.particleSystems[0];
    emptied.textureIndex = 128;
    emptied.particleCount = 1;
    emptied.script = NO_SCRIPT;
    store.particleSystems[1].textureIndex = 128;
    store.particleSystems[1].particleCount = 3;
    store.particleSystems[1].particles[0] = Particle{1, 0, 0, 1};
    // The last field of a particle tells whether it is in use. This one is free, so the third
    // particle moves into its place and the system's count drops from 3 to 2.
    store.particleSystems[1].particles[1] = Particle{2, 0, 0, 0};
    store.particleSystems[1].particles[2] = Particle{3, 0, 0, 1};
    // Entry 4 is the first PARTICLE_OP below. When the two words of the dangling sound instruction
    // at offset 2 go, the entry must follow its code to offset 2.
    store.particleSystems[1].script = 4;
    store.particleSystemCount = 2;
    setScript({SOUND_OP, 2, SOUND_OP, 1, PARTICLE_OP, 2, END_OP, PARTICLE_OP, 2, SPRITE_OP, 2, END_OP});
    // In particle mode the element number is a particle of the listed system, so the system has to
    // be chosen before the delete. Removing its last particle frees the whole system.
    view::session.listedParticleSystem = 0;
    ASSERT_TRUE(deleteListedElement(MODE_PARTICLES, 0).deleted);  // the system's last particle

    store.sounds[1].sampleHandle = 0;
    compactContent();

    EXPECT_EQ(store.soundCount, 2);
    EXPECT_EQ(store.objectCount, 2);
    EXPECT_EQ(store.objects[0].soundIndex, 0);
    EXPECT_EQ(store.objects[1].soundIndex, 1);  // used sound 2
    EXPECT_EQ(store.definitionRecord.sound, 1);
    EXPECT_EQ(store.polygons[0].ownerObject, 2);
    EXPECT_EQ(store.polygons[1].ownerObject, 0);
    EXPECT_EQ(view::session.currentObject, 2);
    EXPECT_EQ(view::session.storedCameras[1].targetIndex, 1);
    EXPECT_EQ(store.spriteCount, 2);
    EXPECT_EQ(store.particleSystemCount, 1);
    EXPECT_EQ(store.particleSystems[0].particleCount, 2);
    EXPECT_EQ(store.particleSystems[0].particles[1].x, 3);
    // Sound 1 dangled, so its instruction went and the code behind it moved down; the
    // system's own entry renumbers its particle 2 to 1, a particle reference outside it
    // stays; rectangle sprite 2 became sprite 1 and its reference still names it.
    const uint16_t expected[] = {SOUND_OP, 1, PARTICLE_OP, 1, END_OP, PARTICLE_OP, 2, SPRITE_OP, 1, END_OP};
    ASSERT_EQ(store.scriptLength, 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(store.scriptCode[i], expected[i]) << i;
    EXPECT_EQ(store.particleSystems[0].script, 2);
}

TEST_F(Compaction, DeletingAnInstructionMovesTheEntriesBehindIt) {
    // The first instruction takes words 0 to 2. Deleting it moves the entry at 4 to 1, while the
    // entry at 0 stays and now starts at the END_OP that followed the instruction.
    setScript({PLAIN_OP, 1, 2, END_OP, POLYGON_OP, 0, END_OP});
    addPolygon(0, 0);
    store.polygons[0].script = 4;
    store.objectCount = 1;
    store.objects[0].inUse = 1;
    store.objects[0].script = 0;
    store.sprites[0].textureIndex = 128;
    store.sprites[0].wholeTexture = 1;
    store.sprites[0].script = 4;
    store.spriteCount = 1;
    DeleteResult result = deleteListedElement(MODE_SCRIPT, 0);
    ASSERT_TRUE(result.deleted);
    EXPECT_EQ(store.scriptLength, 4);
    EXPECT_EQ(store.scriptCode[0], END_OP);
    EXPECT_EQ(store.polygons[0].script, 1);
    EXPECT_EQ(store.objects[0].script, 0);
    EXPECT_EQ(store.sprites[0].script, 4);  // whole-texture sprites carry no entry
    // Offset 4 is now the length of the script, one past its last word, so there is no instruction
    // to delete.
    EXPECT_FALSE(deleteListedElement(MODE_SCRIPT, 4).deleted);
}

TEST_F(Compaction, WeldedCornersMoveTogether) {
    addPolygon(0, 0);
    addPolygon(1, 10);  // shares the edge x = 10 with polygon 0
    addPolygon(2, 200);
    store.polygons[2].textureIndex = FREE_TEXTURE_INDEX;
    weldVertices();
    // Links run from the later polygon to the earlier one. Corner 0 of polygon 1 lies at (10, 0),
    // where polygon 0 has its second corner, hence the low part 2. Polygon 0 itself gets no link,
    // which gives each shared point one corner that leads.
    EXPECT_EQ(store.polygons[1].vertexLinks[0], (0u << 16) + 2);
    EXPECT_EQ(store.polygons[1].vertexLinks[3], (0u << 16) + 3);
    EXPECT_EQ(store.polygons[1].vertexLinks[1], 0u);
    EXPECT_EQ(store.polygons[0].vertexLinks[1], 0u);
    // Moves the leading corner and changes its extra value. Applying the links must copy the whole
    // vertex to corner 0 of polygon 1, while corner 3 keeps x = 10 because the corner it follows
    // has not moved.
    store.polygons[0].vertices[1] = Vertex{12, -3, 4, 77};
    applyVertexLinks();
    EXPECT_EQ(store.polygons[1].vertices[0].x, 12);
    EXPECT_EQ(store.polygons[1].vertices[0].y, -3);
    EXPECT_EQ(store.polygons[1].vertices[0].extra, 77);
    EXPECT_EQ(store.polygons[1].vertices[3].x, 10);
}

// Corners on a coarse grid, so that many coincide: within a polygon too, across free
// polygons, and at corners that already carry a link.
void randomCorners(uint32_t seed, int count) {
    // The sequence depends on the seed alone, so a failing case can be repeated. The low 8 bits of
    // the state are dropped because the low bits of such a generator repeat after short periods.
    uint32_t state = seed;
    auto next = [&state](int range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<uint32_t>(range));
    };
    for (int i = 0; i < count; ++i) {
        Polygon& p = store.polygons[i];
        memset(&p, 0, sizeof(p));
        p.textureIndex = next(8) == 0 ? FREE_TEXTURE_INDEX : FIRST_BUILTIN_TEXTURE;
        for (int k = 0; k < 4; ++k) {
            // A braced list is evaluated from left to right, which keeps the sequence the same
            // with every compiler. With 5 * 3 * 5 = 75 possible positions, many corners must
            // coincide once there are more than a few polygons.
            p.vertices[k] = Vertex{next(5) * 10, next(3) - 1, next(5) * 10, next(100)};
            p.vertexLinks[k] = next(4) == 0 ? static_cast<uint32_t>(next(1 << 20)) : 0u;
        }
    }
    store.polygonCount = count;
}

TEST_F(Compaction, HashedWeldingMakesTheLinksOfTheCornerSearch) {
    static ContentStore searched;
    const int counts[] = {1, 2, 7, 300, MAX_POLYGONS};
    for (int count : counts)
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(std::to_string(count) + " polygons, seed " + std::to_string(seed));
            randomCorners(seed, count);
            // Both methods must start from the same corners and the same old links, so the copy is
            // taken before either runs. Texture and sound data stay shared by the two stores, and
            // the copy must not be released.
            memcpy(&searched, &store, sizeof(store));
            weldVerticesPlain(searched);
            weldVertices();
            int linked = 0;
            for (int i = 0; i < count; ++i) {
                ASSERT_EQ(memcmp(store.polygons[i].vertexLinks, searched.polygons[i].vertexLinks,
                                 sizeof(store.polygons[i].vertexLinks)), 0)
                    << "polygon " << i;
                for (uint32_t link : store.polygons[i].vertexLinks) linked += link != 0;
            }
            // Guards against a comparison of nothing but empty links. One or two polygons may have
            // no corners in common, so the check starts with 7.
            if (count > 2) {
                EXPECT_GT(linked, count);
            }
        }
}

TEST_F(Compaction, DeletingEachKindTrimsItsCount) {
    for (int i = 0; i < 3; ++i) addPolygon(i, i * 20);
    store.polygons[2].ownerObject = 1;
    store.objectCount = 2;
    store.objects[0].inUse = 1;
    store.objects[0].polygonCount = 1;
    store.objects[1].inUse = 1;
    for (int i = 0; i < 2; ++i) store.sprites[i].textureIndex = 128;
    store.spriteCount = 2;
    giveTexture(0);
    giveTexture(1);
    store.particleSystems[0].textureIndex = 128;
    store.particleSystemCount = 1;
    view::session.listedParticleSystem = 0;
    view::session.particleListPosition.system = 0;
    view::session.currentObject = 2;
    // One delete and the state it must leave. The pointer reads the stored count after the call,
    // and liveCount is compared for successful deletes.
    struct Row {
        int mode;
        int32_t element;
        bool deleted;
        int32_t liveCount;
        const int32_t* count;
        int32_t countAfter;
    };
    // The rows build on one another, so their order matters. Deleting polygon 2 trims the count
    // from 3 to 2; deleting polygon 0 then leaves one live polygon but a count of 2, because
    // polygon 1 still holds its slot. Objects are numbered from 1 here, so element 2 is slot 1 and
    // element 0 is refused.
    const Row rows[] = {
        {MODE_POLYGONS, 2, true, 2, &store.polygonCount, 2},
        {MODE_POLYGONS, 0, true, 1, &store.polygonCount, 2},
        {MODE_POLYGONS, 7, false, 0, &store.polygonCount, 2},
        {MODE_OBJECTS, 2, true, 1, &store.objectCount, 1},
        {MODE_OBJECTS, 0, false, 0, &store.objectCount, 1},
        {MODE_SPRITES, 0, true, 1, &store.spriteCount, 2},
        {MODE_TEXTURES, 1, true, 1, &store.textureCount, 1},
        {MODE_TEXTURES, FIRST_BUILTIN_TEXTURE, false, 0, &store.textureCount, 1},
        {MODE_SOUNDS, 0, false, 0, &store.soundCount, 0},
        {MODE_PARTICLES, 0, true, 0, &store.particleSystemCount, 0},
        {MODE_CAMERAS, 0, false, 0, &store.polygonCount, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.mode) + " " + std::to_string(row.element));
        DeleteResult result = deleteListedElement(row.mode, row.element);
        EXPECT_EQ(result.deleted, row.deleted);
        if (row.deleted) {
            EXPECT_EQ(result.liveCount, row.liveCount);
        }
        EXPECT_EQ(*row.count, row.countAfter);
    }
    // Polygon 2 was the one polygon of object 1, so its deletion must also lower that object's own
    // count. The session must let go of the deleted object and particle system too.
    EXPECT_EQ(store.objects[0].polygonCount, 0);
    EXPECT_EQ(view::session.currentObject, 0);
    EXPECT_EQ(view::session.listedParticleSystem, -1);
    EXPECT_EQ(view::session.particleListPosition.system, -1);
    EXPECT_EQ(store.textures[1].pixels, nullptr);
    // An object file keeps its object: the delete that worked in a space is refused here although
    // the slot is in use.
    store.isSpaceFile = false;
    store.objects[0].inUse = 1;
    EXPECT_FALSE(deleteListedElement(MODE_OBJECTS, 1).deleted);
}

TEST_F(Compaction, CountsMatchLiveRecordsAfterCompaction) {
    for (int i = 0; i < 6; ++i) {
        giveTexture(i);
        addPolygon(i, i * 20, i);
    }
    // Deleting texture 5, the last one, lowers the count at once, while 0 and 2 leave gaps for
    // compaction to close. The polygons show the same two stages with 1 and 4.
    for (int i : {0, 2, 5}) deleteListedElement(MODE_TEXTURES, i);
    for (int i : {1, 4}) deleteListedElement(MODE_POLYGONS, i);
    compactContent();
    EXPECT_EQ(store.textureCount, 3);
    EXPECT_EQ(store.polygonCount, 4);
    for (int i = 0; i < store.textureCount; ++i) EXPECT_EQ(store.textures[i].hasImage, 1) << i;
    // Polygons 0, 2, 3 and 5 remain; textures 1, 3 and 4 became 0, 1 and 2. Texture 5
    // lay beyond the trimmed count, so its user gets the default too.
    const int32_t textures[] = {store.defaultTexture, store.defaultTexture, 1, store.defaultTexture};
    for (int i = 0; i < store.polygonCount; ++i) EXPECT_EQ(store.polygons[i].textureIndex, textures[i]) << i;
}

}  // namespace
}  // namespace content_test
