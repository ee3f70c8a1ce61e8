// Binding corners of the current polygon to the selected bone of an object file's
// skeleton: the corner references go into the bone's empty reference entries.
#include "content/compaction.h"
#include "panels/polygon_actions.h"
#include "panels/polygon_panel_support.h"
#include "session/view_session.h"

namespace panels {
namespace {

constexpr int SKELETON_HIDDEN_MESSAGE = 376;
constexpr int NO_SUCH_BONE_MESSAGE = 377;
constexpr int BONE_FULL_MESSAGE = 375;
constexpr int POLYGON_NOT_BINDABLE_MESSAGE = 951;
constexpr int32_t BINDABLE_POLYGONS = 4095;  // a bone reference names polygons below it
constexpr uint32_t PARENT_NUMBER_BITS = 0xFFFF;

struct References {
    uint32_t values[CORNERS];
    int count;
};

// The corners the binding covers, in corner order: all four, or the current one.
References referencesToAdd(int32_t polygon) {
    const view::ViewSession& v = view::session;
    References r{};
    uint32_t base = static_cast<uint32_t>(polygon) << content::LINK_POLYGON_SHIFT;
    for (int32_t k = 0; k < CORNERS; k++)
        if (v.wholePolygon || k == (v.currentVertex & (CORNERS - 1))) r.values[r.count++] = base + k + 1;
    return r;
}

content::Bone* selectedBone() {
    int32_t n = view::session.selectedBone;
    if (n < 1 || n > content::MAX_BONES) return nullptr;
    content::Bone& bone = content::store.bones[n - 1];
    return (bone.parent & PARENT_NUMBER_BITS) != 0 ? &bone : nullptr;
}

bool alreadyBound(const content::Bone& bone, uint32_t reference) {
    for (uint32_t entry : bone.vertexRefs)
        if (entry == reference) return true;
    return false;
}

}  // namespace

void attachCornersToBone() {
    int32_t current = currentPolygon();
    if (current == NO_POLYGON) return;
    if (!content::store.bonesPresent) return showPanelError(SKELETON_HIDDEN_MESSAGE);
    content::Bone* bone = selectedBone();
    if (bone == nullptr) return showPanelError(NO_SUCH_BONE_MESSAGE);
    if (current >= BINDABLE_POLYGONS) return showPanelError(POLYGON_NOT_BINDABLE_MESSAGE);
    References wanted = referencesToAdd(current);
    References adding{};
    for (int i = 0; i < wanted.count; i++)
        if (!alreadyBound(*bone, wanted.values[i])) adding.values[adding.count++] = wanted.values[i];
    int freeEntries[CORNERS];
    int freeCount = 0;
    for (int e = 0; e < content::BONE_VERTEX_REFS && freeCount < CORNERS; e++)
        if (bone->vertexRefs[e] == 0) freeEntries[freeCount++] = e;
    if (adding.count == 0) return;
    if (freeCount < adding.count) {
        showPanelError(BONE_FULL_MESSAGE);
        adding.count = freeCount;
    }
    for (int i = 0; i < adding.count; i++) bone->vertexRefs[freeEntries[i]] = adding.values[i];
}

}  // namespace panels
