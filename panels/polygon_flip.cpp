// Flipping a polygon: its corners 0 and 1 and its corners 2 and 3 change places, and so
// do the corner links that travel with them. Links of other polygons and corner
// references of bones that name a flipped corner are renumbered, so that applying links
// or binding to bones later still finds the same points.
#include <utility>

#include "content/compaction.h"
#include "panels/polygon_actions.h"
#include "panels/polygon_panel_support.h"
#include "view/interaction.h"
#include "session/view_session.h"

namespace panels {
namespace {

constexpr uint32_t CORNER_NUMBER_BITS = 0xFF;  // the bits applying a link reads

// Corner number (1..4) a flip moves corner number c to.
uint32_t flippedCornerNumber(uint32_t c) {
    switch (c) {
        case 1: return 2;
        case 2: return 1;
        case 3: return 4;
        case 4: return 3;
        default: return c;
    }
}

// A link or bone reference naming a corner of polygon p names its flipped place.
void renumberReference(uint32_t& reference, int32_t p) {
    if (reference == 0 || content::linkPolygon(reference) != static_cast<uint32_t>(p)) return;
    uint32_t corner = reference & CORNER_NUMBER_BITS;
    reference = (reference & ~CORNER_NUMBER_BITS) | flippedCornerNumber(corner);
}

void flipOne(int32_t p) {
    content::ContentStore& s = content::store;
    content::Polygon& polygon = s.polygons[p];
    std::swap(polygon.vertices[0], polygon.vertices[1]);
    std::swap(polygon.vertices[2], polygon.vertices[3]);
    std::swap(polygon.vertexLinks[0], polygon.vertexLinks[1]);
    std::swap(polygon.vertexLinks[2], polygon.vertexLinks[3]);
    for (int32_t q = 0; q < s.polygonCount && q < content::MAX_POLYGONS; q++)
        for (uint32_t& link : s.polygons[q].vertexLinks) renumberReference(link, p);
    for (content::Bone& bone : s.bones)
        for (uint32_t& reference : bone.vertexRefs) renumberReference(reference, p);
}

}  // namespace

void flipPolygon() {
    int32_t current = currentPolygon();
    if (current == NO_POLYGON) return;
    for (int32_t i = 0; i < content::store.polygonCount && i < content::MAX_POLYGONS; i++)
        if (inEditScope(i, current)) flipOne(i);
    view::showToolValues();
    markViewsFrom(view::RENDER_WIRE);
}

}  // namespace panels
