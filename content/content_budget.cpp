// Counting the live records of the content tables for the budget.
#include "content/content_budget.h"

namespace content {

namespace {

// Measures how full the content tables are without changing them. Most lines count the records
// that are really live, so deleted records inside a used prefix do not weigh; the script line
// takes its length as it stands. contentBudget gathers the counts with the capacities of the file
// kind, and budgetNearLimit judges a single line.
constexpr int32_t PERCENT = 100;

int32_t livePolygons(const ContentStore& s) {
    int32_t n = 0;
    for (int i = 0; i < s.polygonCount && i < MAX_POLYGONS; ++i) n += s.polygons[i].textureIndex != FREE_TEXTURE_INDEX;
    return n;
}

// A name makes a texture live, not hasImage, so a texture whose image is missing still counts.
int32_t liveTextures(const ContentStore& s) {
    int32_t n = 0;
    for (int i = 0; i < s.textureCount && i < LOADABLE_TEXTURES; ++i) n += s.textures[i].name.length > 0;
    return n;
}

int32_t liveSounds(const ContentStore& s) {
    int32_t n = 0;
    for (int i = 0; i < s.soundCount && i < MAX_SOUNDS; ++i) n += s.sounds[i].name.length > 0;
    return n;
}

int32_t liveSprites(const ContentStore& s) {
    int32_t n = 0;
    for (int i = 0; i < s.spriteCount && i < MAX_SPRITES; ++i) n += s.sprites[i].textureIndex != FREE_TEXTURE_INDEX;
    return n;
}

int32_t liveParticleSystems(const ContentStore& s, int32_t* particles) {
    int32_t n = 0;
    *particles = 0;
    for (int i = 0; i < s.particleSystemCount && i < MAX_PARTICLE_SYSTEMS; ++i) {
        const ParticleSystem& system = s.particleSystems[i];
        // Particles of a free system are left out too, even if they are still marked alive.
        if (system.textureIndex == FREE_TEXTURE_INDEX) continue;
        ++n;
        for (int p = 0; p < system.particleCount && p < MAX_PARTICLES; ++p) *particles += system.particles[p].alive != 0;
    }
    return n;
}

int32_t liveObjects(const ContentStore& s) {
    int32_t n = 0;
    for (int i = 0; i < s.objectCount && i < MAX_OBJECTS; ++i) n += s.objects[i].inUse != 0;
    return n;
}

int32_t liveBones(const ContentStore& s) {
    if (!s.bonesPresent) return 0;
    int32_t n = 0;
    // Only the parent's low half decides: a root (0xFFFF) counts, while a record with nothing but
    // side bits set does not.
    for (const Bone& bone : s.bones) n += (bone.parent & 0xFFFF) != 0;
    return n;
}

int32_t liveAnimations(const ContentStore& s) {
    int32_t n = 0;
    for (const Animation& animation : s.animations) n += animation.frameCount > 0;
    return n;
}

}  // namespace

ContentBudget contentBudget(const ContentStore& s) {
    int32_t particles = 0;
    int32_t systems = liveParticleSystems(s, &particles);
    bool space = s.isSpaceFile;
    // The entries are matched by position and must keep the order of BudgetLine. A table the file
    // kind does not use gets capacity 0.
    return ContentBudget{{
        {"polygons", livePolygons(s), MAX_POLYGONS},
        {"textures", liveTextures(s), LOADABLE_TEXTURES},
        {"sounds", liveSounds(s), MAX_SOUNDS},
        {"sprites", liveSprites(s), MAX_SPRITES},
        {"particle systems", systems, space ? MAX_PARTICLE_SYSTEMS : 0},
        {"particles", particles, space ? MAX_PARTICLE_SYSTEMS * MAX_PARTICLES : 0},
        {"objects", liveObjects(s), space ? MAX_OBJECTS : 1},
        {"script words", s.scriptLength, SCRIPT_CAPACITY},
        {"bones", liveBones(s), space ? 0 : MAX_BONES},
        {"animations", liveAnimations(s), space ? 0 : ANIMATION_SLOTS},
    }};
}

bool budgetNearLimit(const BudgetEntry& entry) {
    // Without this case an empty table of capacity 0 would pass the test below as 0 >= 0.
    if (entry.capacity <= 0) return entry.used > 0;
    // Multiplying in 64 bits avoids both overflow and rounding. Of 4096 polygons, 3687 is the
    // first count near the limit: 368700 against 368640.
    return int64_t{entry.used} * PERCENT >= int64_t{entry.capacity} * BUDGET_NEAR_PERCENT;
}

}  // namespace content
