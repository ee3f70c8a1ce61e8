// Slot finders, count raising and texture reference checks.
#include <gtest/gtest.h>

#include "content/slots.h"

namespace content {
namespace {

// A fresh store; the tables are zeroed first so that the made-up sample handles and
// texture flags of an earlier test are never handed to the release.
ContentStore& freshStore() {
    // The store lives for the whole run and is reset in place, so a reference kept from an earlier
    // call sees the reset as well.
    static ContentStore s;
    clearTextureTable(s);
    clearSoundTable(s);
    newContent(true, "", s);
    return s;
}

// One table: its finder and how a test marks a slot used.
struct Finder {
    const char* table;
    int capacity;
    // Marks the slot only and leaves the table's count alone, so the finders have to work from the
    // slots themselves.
    void (*occupy)(ContentStore& s, int slot);
    int (*find)(const ContentStore& s);
};

// Free is not the same mark everywhere. Textures, sounds and objects are free at zero, but
// polygons, sprites and particle systems are free at FREE_TEXTURE_INDEX, because 0 is a valid
// texture. That is why occupying one of those writes a 0.
const Finder FINDERS[] = {
    {"textures", LOADABLE_TEXTURES,
     [](ContentStore& s, int slot) { s.textures[slot].hasImage = 1; },
     [](const ContentStore& s) { return findFreeTexture(s); }},
    {"sounds", MAX_SOUNDS,
     [](ContentStore& s, int slot) { s.sounds[slot].sampleHandle = 99; },
     [](const ContentStore& s) { return findFreeSound(s); }},
    {"polygons", MAX_POLYGONS,
     [](ContentStore& s, int slot) { s.polygons[slot].textureIndex = 0; },
     [](const ContentStore& s) { return findFreePolygon(s); }},
    {"objects", MAX_OBJECTS, [](ContentStore& s, int slot) { s.objects[slot].inUse = 1; },
     [](const ContentStore& s) { return findFreeObject(s); }},
    {"sprites", MAX_SPRITES,
     [](ContentStore& s, int slot) { s.sprites[slot].textureIndex = 0; },
     [](const ContentStore& s) { return findFreeSprite(s); }},
    {"particle systems", MAX_PARTICLE_SYSTEMS,
     [](ContentStore& s, int slot) { s.particleSystems[slot].textureIndex = 0; },
     [](const ContentStore& s) { return findFreeParticleSystem(s); }},
};

TEST(SlotFinders, FirstFreeSlotWinsAndFullTableGivesMinusOne) {
    for (const Finder& finder : FINDERS) {
        SCOPED_TRACE(finder.table);
        ContentStore& s = freshStore();
        EXPECT_EQ(finder.find(s), 0);
        finder.occupy(s, 0);
        // Slots 0 and 2 are taken and 1 is left as a gap. The finder must return the gap, then 3
        // once the gap is filled.
        finder.occupy(s, 2);
        EXPECT_EQ(finder.find(s), 1);
        finder.occupy(s, 1);
        EXPECT_EQ(finder.find(s), 3);
        for (int slot = 0; slot < finder.capacity; ++slot) finder.occupy(s, slot);
        EXPECT_EQ(finder.find(s), -1);
    }
}

TEST(SlotFinders, PolygonBeyondTheUsableCapacityIsNeverOffered) {
    ContentStore& s = freshStore();
    for (int slot = 0; slot < MAX_POLYGONS; ++slot) s.polygons[slot].textureIndex = 0;
    // The array has an element past the usable capacity. It still carries the free mark here, so a
    // search that ran one step too far would return MAX_POLYGONS instead of -1.
    EXPECT_EQ(s.polygons[MAX_POLYGONS].textureIndex, FREE_TEXTURE_INDEX);
    EXPECT_EQ(findFreePolygon(s), -1);
}

TEST(SlotFinders, BuiltInTexturesAreNotLoadableSlots) {
    ContentStore& s = freshStore();
    for (int slot = 0; slot < LOADABLE_TEXTURES; ++slot) s.textures[slot].hasImage = 1;
    // A built-in slot without an image looks free by its flag, yet the search must stop before it.
    EXPECT_EQ(s.textures[FIRST_BUILTIN_TEXTURE].hasImage, 0);
    EXPECT_EQ(findFreeTexture(s), -1);
    // The flags were set with no pixel blocks behind them, so they are wiped before anything can
    // try to release them.
    clearTextureTable(s);
}

TEST(SlotFinders, FreeParticleNeedsALiveListedSystem) {
    ContentStore& s = freshStore();
    s.particleSystems[1].textureIndex = 0;
    s.particleSystems[1].particles[0].alive = 1;
    s.particleSystems[1].particles[1].alive = 1;
    // Lists systems 0 and 1, of which only system 1 has a texture index and so is in use.
    s.particleSystemCount = 2;
    struct Row {
        int system;
        int expected;
    };
    // System 1 has particles 0 and 1 alive, which makes 2 the first free one. System 0 is listed
    // but unused, 2 is past the count, and -1 and MAX_PARTICLE_SYSTEMS are outside the table; each
    // gives -1.
    const Row rows[] = {{1, 2}, {0, -1}, {2, -1}, {-1, -1}, {MAX_PARTICLE_SYSTEMS, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.system);
        EXPECT_EQ(findFreeParticle(row.system, s), row.expected);
    }
    for (Particle& particle : s.particleSystems[1].particles) particle.alive = 1;
    EXPECT_EQ(findFreeParticle(1, s), -1);
}

TEST(SlotFinders, FillingASlotAtOrBeyondTheCountRaisesIt) {
    struct Row {
        int32_t count;
        int slot;
        int32_t expected;
    };
    // The result is the larger of the old count and slot + 1: slot 9 with count 3 gives 10, while
    // slots 1 and 2 leave 3 as it is. Slot 3 is the boundary, equal to the count, and must raise
    // it to 4.
    const Row rows[] = {{0, 0, 1}, {3, 1, 3}, {3, 2, 3}, {3, 3, 4}, {3, 9, 10}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.count << " " << row.slot);
        int32_t count = row.count;
        raiseCount(count, row.slot);
        EXPECT_EQ(count, row.expected);
    }
}

TEST(TextureReferences, UsableForSpritesAndPolygons) {
    ContentStore& s = freshStore();
    s.textures[0].hasImage = 1;
    s.textures[2].hasImage = 1;  // beyond the count
    s.textures[FIRST_BUILTIN_TEXTURE].hasImage = 1;
    s.textureCount = 2;
    struct Row {
        int32_t index;
        bool forSprite;
        bool forPolygon;
    };
    // A loadable texture needs an image and an index below the count of 2: index 1 lacks the image
    // and index 2 is past the count. Built-in 128 has an image and serves polygons but not
    // sprites, and 129 has none and serves neither.
    const Row rows[] = {
        {0, true, true},      {1, false, false},     {2, false, false},
        {-1, false, false},   {128, false, true},    {129, false, false},
        {131, false, false},  {132, false, false},   {100000, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(isUsableTexture(row.index, s), row.forSprite);
        EXPECT_EQ(isUsablePolygonTexture(row.index, s), row.forPolygon);
        // Being built in depends on the index range 128 to 131 alone, so 129 counts as built in
        // even though it is not usable.
        EXPECT_EQ(isBuiltinTexture(row.index), row.index >= 128 && row.index <= 131);
    }
    clearTextureTable(s);
}

}  // namespace
}  // namespace content
