// Free-slot finders and texture reference checks of the content tables.
#include "content/slots.h"

namespace content {

// The scan ignores textureCount, so a gap below the count is reused first and the result may also
// lie at or past the count; raiseCount then brings the count up to it.
int findFreeTexture(const ContentStore& s) {
    for (int i = 0; i < LOADABLE_TEXTURES; ++i) {
        if (s.textures[i].hasImage == 0) return i;
    }
    return -1;
}

int findFreeSound(const ContentStore& s) {
    for (int i = 0; i < MAX_SOUNDS; ++i) {
        if (s.sounds[i].sampleHandle == 0) return i;
    }
    return -1;
}

int findFreePolygon(const ContentStore& s) {
    return findFreePolygonFrom(0, s);
}

int findFreePolygonFrom(int first, const ContentStore& s) {
    // A negative first starts at slot 0; one at or past MAX_POLYGONS skips the loop and gives -1.
    for (int i = first < 0 ? 0 : first; i < MAX_POLYGONS; ++i) {
        if (s.polygons[i].textureIndex == FREE_TEXTURE_INDEX) return i;
    }
    return -1;
}

int findFreeObject(const ContentStore& s) {
    for (int i = 0; i < MAX_OBJECTS; ++i) {
        if (s.objects[i].inUse == 0) return i;
    }
    return -1;
}

int findFreeSprite(const ContentStore& s) {
    for (int i = 0; i < MAX_SPRITES; ++i) {
        if (s.sprites[i].textureIndex == FREE_TEXTURE_INDEX) return i;
    }
    return -1;
}

int findFreeParticleSystem(const ContentStore& s) {
    for (int i = 0; i < MAX_PARTICLE_SYSTEMS; ++i) {
        if (s.particleSystems[i].textureIndex == FREE_TEXTURE_INDEX) return i;
    }
    return -1;
}

int findFreeParticle(int system, const ContentStore& s) {
    // Both limits are tested before the table is indexed, so a count larger than the table cannot
    // lead past its end.
    if (system < 0 || system >= s.particleSystemCount || system >= MAX_PARTICLE_SYSTEMS) {
        return -1;
    }
    const ParticleSystem& particles = s.particleSystems[system];
    // A freed system can still lie below the count, so its particles are not searched.
    if (particles.textureIndex == FREE_TEXTURE_INDEX) return -1;
    for (int i = 0; i < MAX_PARTICLES; ++i) {
        if (particles.particles[i].alive == 0) return i;
    }
    return -1;
}

void raiseCount(int32_t& count, int slot) {
    // With count 5, slot 7 makes it 8, while slot 2 leaves it at 5.
    if (slot >= count) count = slot + 1;
}

bool isBuiltinTexture(int32_t index) {
    return index >= FIRST_BUILTIN_TEXTURE && index < TEXTURE_CAPACITY;
}

bool isUsableTexture(int32_t index, const ContentStore& s) {
    // The range tests must stay ahead of the hasImage read, which they keep inside the table.
    return index >= 0 && index < s.textureCount && index < LOADABLE_TEXTURES &&
           s.textures[index].hasImage != 0;
}

bool isUsablePolygonTexture(int32_t index, const ContentStore& s) {
    // Built-in slots lie past LOADABLE_TEXTURES, where isUsableTexture refuses every index, so
    // their image alone decides.
    if (isBuiltinTexture(index)) return s.textures[index].hasImage != 0;
    return isUsableTexture(index, s);
}

}  // namespace content
