// The visible lists, the depth buffer, the depth sorts and pixel access to the view image.
#include "view/render_lists.h"

#include <algorithm>


namespace view {

VisibleQuad visibleQuads[MAX_VISIBLE_QUADS];
int32_t visibleQuadCount;
VisibleSprite visibleSprites[MAX_VISIBLE_SPRITES];
int32_t visibleSpriteCount;
int32_t depthBuffer[DEPTH_ENTRIES];

void clearDepthBuffer() {
    std::fill(depthBuffer, depthBuffer + DEPTH_ENTRIES, DEPTH_FAR);
}

int32_t averageDepth(const VisibleQuad& quad) {
    int64_t sum = int64_t{quad.vertices[0].z} + quad.vertices[1].z + quad.vertices[2].z +
                  quad.vertices[3].z;
    return static_cast<int32_t>(sum / 4);
}

// --- depth sorts -------------------------------------------------------------------------
// The order of repeated neighbour-exchange passes that swap when the first entry is
// strictly nearer: descending depth, ties in their original order. A stable sort of
// (depth, position) pairs gives exactly that; the records are then moved once.
namespace {

struct DepthOrder {
    int32_t depth;
    int32_t index;
};

DepthOrder order[MAX_VISIBLE_QUADS];
VisibleQuad quadScratch[MAX_VISIBLE_QUADS];
VisibleSprite spriteScratch[MAX_VISIBLE_SPRITES];

template <class Entry, class DepthOf>
void sortFarthestFirst(Entry* list, Entry* scratch, int32_t count, DepthOf depthOf) {
    for (int32_t i = 0; i < count; ++i) order[i] = {depthOf(list[i]), i};
    std::stable_sort(order, order + count,
                     [](const DepthOrder& a, const DepthOrder& b) { return a.depth > b.depth; });
    for (int32_t i = 0; i < count; ++i) scratch[i] = list[order[i].index];
    std::copy(scratch, scratch + count, list);
}

}  // namespace

void sortVisibleSprites(int32_t count) {
    if (count < 2 || count > MAX_VISIBLE_SPRITES) return;
    sortFarthestFirst(visibleSprites, spriteScratch, count,
                      [](const VisibleSprite& s) { return s.position.z; });
}

void sortVisibleQuads(int32_t count) {
    if (count < 2 || count > MAX_VISIBLE_QUADS) return;
    for (int32_t i = 0; i < count; ++i) visibleQuads[i].depth = averageDepth(visibleQuads[i]);
    sortFarthestFirst(visibleQuads, quadScratch, count,
                      [](const VisibleQuad& q) { return q.depth; });
}

// --- view image ----------------------------------------------------------------------------
bool frameBufferReady() {
    return config::frameBuffer != nullptr && config::viewRowTable[0] != nullptr;
}


}  // namespace view
