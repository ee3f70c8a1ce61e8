// Taking the item list and the views to the element of a load finding.
#include <cstdlib>

#include "content/content_store.h"
#include "content/element_delete.h"
#include "shell/main_screen.h"
#include "shell/problems_dialog.h"
#include "ui/item_list.h"
#include "ui/widgets.h"
#include "view/camera_transform.h"
#include "session/view_session.h"

namespace shell {

namespace {

using content::FindingRecord;

constexpr int CORNERS = 4;
constexpr int32_t VIEW_DISTANCE_FACTOR = 2;  // the cameras stand back twice the element's reach

struct Target {
    int mode;
    bool placed;    // the element has a position the cameras can look at
    int32_t centre[3];
    int32_t reach;  // half the element's largest extent
};

bool polygonTarget(int32_t index, Target& t) {
    const content::ContentStore& s = content::store;
    if (index < 0 || index >= s.polygonCount || s.polygons[index].textureIndex == content::FREE_TEXTURE_INDEX)
        return false;
    const content::Polygon& p = s.polygons[index];
    int64_t sum[3] = {0, 0, 0};
    for (const content::Vertex& v : p.vertices) {
        sum[0] += v.x;
        sum[1] += v.y;
        sum[2] += v.z;
    }
    for (int a = 0; a < 3; ++a) t.centre[a] = static_cast<int32_t>(sum[a] / CORNERS);
    for (const content::Vertex& v : p.vertices) {
        int32_t far = std::abs(v.x - t.centre[0]) + std::abs(v.y - t.centre[1]) + std::abs(v.z - t.centre[2]);
        if (far > t.reach) t.reach = far;
    }
    t.mode = content::MODE_POLYGONS;
    t.placed = true;
    return true;
}

void placeAt(Target& t, const int32_t* position, int mode) {
    for (int a = 0; a < 3; ++a) t.centre[a] = position[a];
    t.mode = mode;
    t.placed = true;
}

bool findTarget(const content::LoadFinding& f, Target& t) {
    const content::ContentStore& s = content::store;
    t = Target{-1, false, {0, 0, 0}, 0};
    int32_t i = f.index;
    switch (f.record) {
        case FindingRecord::Polygon: return polygonTarget(i, t);
        case FindingRecord::Sprite:
            if (i < 0 || i >= s.spriteCount || s.sprites[i].textureIndex == content::FREE_TEXTURE_INDEX) return false;
            placeAt(t, s.sprites[i].position, content::MODE_SPRITES);
            return true;
        case FindingRecord::ParticleSystem:
            if (i < 0 || i >= s.particleSystemCount) return false;
            placeAt(t, s.particleSystems[i].origin, content::MODE_PARTICLES);
            return true;
        case FindingRecord::Object:
            if (i < 0 || i >= s.objectCount || s.objects[i].inUse == 0) return false;
            placeAt(t, s.objects[i].origin, content::MODE_OBJECTS);
            return true;
        case FindingRecord::Texture: t.mode = content::MODE_TEXTURES; return i >= 0 && i < s.textureCount;
        case FindingRecord::Sound: t.mode = content::MODE_SOUNDS; return i >= 0 && i < s.soundCount;
        default: return false;
    }
}

// Presses the mode's tab as a click would; false when this content has no such tab.
bool enterMode(int mode) {
    if (view::session.currentMode == mode) return true;
    int slot = ui::findWidgetById(FIRST_TAB + modeTab(mode));
    if (slot < 0) return false;
    ui::registry.currentWidget = slot;
    switchMode();
    return view::session.currentMode == mode;
}

// Each camera keeps its turn and steps back along its own line of sight until the
// element lies in front of it, at the centre of its view.
void lookAt(const Target& t) {
    int32_t distance = t.reach * VIEW_DISTANCE_FACTOR;
    if (distance < view::IN_FRONT_DISTANCE) distance = view::IN_FRONT_DISTANCE;
    view::ViewSession& v = view::session;
    for (int c = 0; c < view::VIEW_COUNT; ++c) {
        view::ViewCamera turned = v.cameras[c];
        turned.x = turned.y = turned.z = 0;
        view::Vector4 ahead = view::pointInFrontOfCamera(turned, distance);
        v.cameras[c].x = t.centre[0] - ahead.x;
        v.cameras[c].y = t.centre[1] - ahead.y;
        v.cameras[c].z = t.centre[2] - ahead.z;
        v.viewDirty[c] = true;
    }
}

}  // namespace

bool goToFinding(const content::LoadFinding& finding) {
    Target target;
    if (!findTarget(finding, target) || !enterMode(target.mode)) return false;
    ui::moveListToElement(finding.index);
    if (target.placed) lookAt(target);
    for (bool& dirty : view::session.viewDirty) dirty = true;
    return true;
}

}  // namespace shell
