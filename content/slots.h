// Free-slot finders of the content tables and the checks that keep references valid.
// A finder returns the first free slot in table order, or -1 when none is free.
#pragma once
#include <cstdint>

#include "content/content_store.h"

namespace content {

int findFreeTexture(const ContentStore& s = store);   // 0..127 with hasImage 0
int findFreeSound(const ContentStore& s = store);     // 0..31 with sampleHandle 0
int findFreePolygon(const ContentStore& s = store);   // 0..4095 with textureIndex -1
// The first free polygon at or after first: the same as findFreePolygon when every slot
// before first is known to be in use, as while an import fills the table in order.
int findFreePolygonFrom(int first, const ContentStore& s = store);
int findFreeObject(const ContentStore& s = store);    // 0..15 with inUse 0
int findFreeSprite(const ContentStore& s = store);    // 0..63 with textureIndex -1
int findFreeParticleSystem(const ContentStore& s = store);  // 0..3 with textureIndex -1
// First particle with alive 0 of a live system below particleSystemCount, else -1.
int findFreeParticle(int system, const ContentStore& s = store);

// Filling a slot at or beyond a table's count raises the count to slot + 1.
void raiseCount(int32_t& count, int slot);

bool isBuiltinTexture(int32_t index);  // 128..131
// A sprite or particle texture: 0..textureCount-1 with an image.
bool isUsableTexture(int32_t index, const ContentStore& s = store);
// A polygon texture: as above, or a built-in one that has an image.
bool isUsablePolygonTexture(int32_t index, const ContentStore& s = store);

}  // namespace content
