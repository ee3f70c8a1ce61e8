// Picking the element under a click in a view: the candidates of the current mode are
// projected with the clicked view's camera, each point once, and the first one within
// the pick tolerance of the click (in list order) becomes the current row.
#include <cstdlib>

#include "content/content_store.h"
#include "ui/event_step.h"
#include "ui/item_list.h"
#include "view/camera_transform.h"
#include "view/interaction.h"
#include "view/interaction_support.h"
#include "view/turn_math.h"
#include "session/view_session.h"

namespace view {
namespace {

constexpr int32_t PICK_TOLERANCE[] = {8, 8, 2, 6, 6};  // modes 0..4
constexpr int32_t BONE_PICK_TOLERANCE = 6;
constexpr int LAST_PICK_MODE = 4;
constexpr int MODE_OBJECTS = 1, MODE_SPRITES = 2, MODE_PARTICLES = 3, MODE_POLYGONS = 4;
constexpr int CORNERS = 4;
constexpr uint32_t BONE_NUMBER_MASK = 0xFFFF;
constexpr int32_t SPRITE_HALF_FOCAL = FOCAL_LENGTH / 2;
constexpr int32_t EVEN_MASK = ~1;

enum Projection { PERSPECTIVE, ORTHOGRAPHIC, ORTHOGRAPHIC_ZOOMED };

// The click, centre-relative, and the half-size of the square that counts as a hit.
struct Probe {
    int32_t cx, cy, tolerance;
    Projection projection;
};

// What a pick found: a row's record (or a bone) and the row to move the list to.
struct PickHit {
    bool found;
    bool bone;
    int32_t record;  // the index the item list is moved to
};

// Projects a world point without the view centre; false when it lies behind the camera.
bool projectPoint(int32_t x, int32_t y, int32_t z, Projection projection, int32_t* sx, int32_t* sy,
                  int32_t* depth) {
    Vector4 p = worldToCamera(x, y, z);
    if (p.z < 0) return false;
    if (projection == PERSPECTIVE) {
        *sx = perspectiveCoordinate(p.x, p.z);
        *sy = perspectiveCoordinate(p.y, p.z);
    } else if (projection == ORTHOGRAPHIC_ZOOMED) {
        *sx = p.x / ORTHO_ZOOM_DIVISOR;
        *sy = p.y / ORTHO_ZOOM_DIVISOR;
    } else {
        *sx = p.x;
        *sy = p.y;
    }
    if (depth) *depth = p.z;
    return true;
}

bool within(int32_t value, int32_t centre, int32_t half) {
    return static_cast<int64_t>(value) >= static_cast<int64_t>(centre) - half &&
           static_cast<int64_t>(value) <= static_cast<int64_t>(centre) + half;
}

bool hits(const Probe& probe, int32_t x, int32_t y, int32_t z) {
    int32_t sx, sy;
    if (!projectPoint(x, y, z, probe.projection, &sx, &sy, nullptr)) return false;
    return within(sx, probe.cx, probe.tolerance) && within(sy, probe.cy, probe.tolerance);
}

bool hitsPoint(const Probe& probe, const int32_t* p) { return hits(probe, p[0], p[1], p[2]); }

Projection wireProjection() {
    if (session.perspectiveWire) return PERSPECTIVE;
    return session.orthoZoomOut ? ORTHOGRAPHIC_ZOOMED : ORTHOGRAPHIC;
}

Projection polygonProjection() {
    if (session.renderMode >= RENDER_FLAT || session.perspectiveWire) return PERSPECTIVE;
    return session.orthoZoomOut && session.renderMode == RENDER_WIRE ? ORTHOGRAPHIC_ZOOMED : ORTHOGRAPHIC;
}

const ui::ListItem& row(int32_t r) { return ui::itemList.listItems[r]; }

int32_t listRows() {
    int32_t n = ui::itemList.listItemCount;
    return n > ui::MAX_LIST_ITEMS ? ui::MAX_LIST_ITEMS : n;
}

// --- the candidates of each mode ------------------------------------------------------------
PickHit boneHit(int32_t bone) {
    session.selectedBone = bone;
    return {true, true, 0};
}

PickHit pickBones(Probe probe) {
    const content::ContentStore& s = content::store;
    if (!s.bonesPresent) return {};
    probe.projection = wireProjection();
    int32_t frame = session.animationFrame;
    if (frame == 0) {
        for (int n = 1; n <= content::MAX_BONES; ++n) {
            const content::Bone& b = s.bones[n - 1];
            if ((b.parent & BONE_NUMBER_MASK) != 0 && hitsPoint(probe, b.position)) return boneHit(n);
        }
        return {};
    }
    int32_t slot = session.currentAnimation;
    if (slot < 0 || slot >= content::ANIMATION_SLOTS || frame < 1 || frame > content::ANIMATION_FRAME_CAPACITY)
        return {};
    const content::Animation& a = s.animations[slot];
    for (int k = 0; k < content::POSE_ENTRIES; ++k) {
        const content::BonePose& pose = a.frames[frame - 1].poses[k];
        if (a.boneMap[k] != 0 && hits(probe, pose.x, pose.y, pose.z)) return boneHit(a.boneMap[k]);
    }
    return {};
}

// What the list's cursor operation is given for an object: it looks for element n + 1
// in a space file, whose row 0 is the space itself, and for element n in an object file,
// whose rows also name objects by number and whose row 0 is its first object.
int32_t objectListTarget(int32_t number) { return content::store.isSpaceFile ? number - 1 : number; }

// Every row naming an object is a candidate; the space row's item 0 names none.
PickHit pickObjects(const Probe& probe) {
    for (int32_t r = 0; r < listRows(); ++r) {
        int32_t item = row(r).element;
        if (item < 1 || item > content::MAX_OBJECTS) continue;
        const content::ObjectRecord& o = content::store.objects[item - 1];
        if (o.inUse && hitsPoint(probe, o.origin)) return {true, false, objectListTarget(item)};
    }
    return {};
}

// Width and height of a usable texture, 0 x 0 for any other index.
void textureSize(int32_t index, int32_t* width, int32_t* height) {
    const content::ContentStore& s = content::store;
    bool loadable = index >= 0 && index < s.textureCount && index < content::LOADABLE_TEXTURES;
    bool builtIn = index >= content::FIRST_BUILTIN_TEXTURE && index < content::TEXTURE_CAPACITY;
    *width = *height = 0;
    if ((!loadable && !builtIn) || !s.textures[index].hasImage) return;
    *width = s.textures[index].width;
    *height = s.textures[index].height;
}

// A sprite is hit inside its own half-size around its projected position.
bool spriteHit(const Probe& probe, const content::Sprite& sp) {
    int32_t sx, sy, depth;
    if (!projectPoint(sp.position[0], sp.position[1], sp.position[2], PERSPECTIVE, &sx, &sy, &depth)) return false;
    int32_t w, h;
    textureSize(sp.textureIndex, &w, &h);
    int64_t hw, hh;
    if (sp.perspective && sp.wholeTexture) {
        int64_t divisor = static_cast<int64_t>(depth) + FOCAL_LENGTH;
        hw = static_cast<int64_t>(w & EVEN_MASK) * SPRITE_HALF_FOCAL / divisor;
        hh = static_cast<int64_t>(h & EVEN_MASK) * SPRITE_HALF_FOCAL / divisor;
    } else {
        hw = (w < sp.rectWidth ? w : sp.rectWidth) / 2;
        hh = (h < sp.rectHeight ? h : sp.rectHeight) / 2;
    }
    return probe.cx >= sx - hw && probe.cx <= sx + hw && probe.cy >= sy - hh && probe.cy <= sy + hh;
}

PickHit pickSprites(const Probe& probe) {
    for (int32_t r = 0; r < listRows(); ++r) {
        int32_t i = row(r).element;
        if (i < 0 || i >= content::MAX_SPRITES) continue;
        const content::Sprite& sp = content::store.sprites[i];
        if (sp.textureIndex != content::FREE_TEXTURE_INDEX && spriteHit(probe, sp)) return {true, false, i};
    }
    return {};
}

bool liveSystem(int32_t i) {
    return i >= 0 && i < content::MAX_PARTICLE_SYSTEMS &&
           content::store.particleSystems[i].textureIndex != content::FREE_TEXTURE_INDEX;
}

bool particleHit(const Probe& probe, const content::ParticleSystem& ps, int32_t k) {
    const content::Particle& p = ps.particles[k];
    return p.alive && hits(probe, wrapAdd(ps.origin[0], p.x), wrapAdd(ps.origin[1], p.y), wrapAdd(ps.origin[2], p.z));
}

PickHit pickListedParticles(const Probe& probe) {
    int32_t system = session.listedParticleSystem;
    if (!liveSystem(system)) return {};
    const content::ParticleSystem& ps = content::store.particleSystems[system];
    for (int32_t r = 0; r < listRows(); ++r) {
        int32_t k = row(r).element;
        if (k >= 0 && k < content::MAX_PARTICLES && particleHit(probe, ps, k)) return {true, false, k};
    }
    return {};
}

// A system is hit at its origin or at one of its particles; a system whose origin lies
// behind the camera is passed over with its particles.
bool systemHit(const Probe& probe, const content::ParticleSystem& ps) {
    int32_t sx, sy;
    if (!projectPoint(ps.origin[0], ps.origin[1], ps.origin[2], PERSPECTIVE, &sx, &sy, nullptr)) return false;
    if (within(sx, probe.cx, probe.tolerance) && within(sy, probe.cy, probe.tolerance)) return true;
    int32_t count = ps.particleCount < content::MAX_PARTICLES ? ps.particleCount : content::MAX_PARTICLES;
    for (int32_t k = 0; k < count; ++k)
        if (particleHit(probe, ps, k)) return true;
    return false;
}

PickHit pickParticleSystems(const Probe& probe) {
    for (int32_t r = 0; r < listRows(); ++r) {
        int32_t i = row(r).element;
        if (liveSystem(i) && systemHit(probe, content::store.particleSystems[i])) return {true, false, i};
    }
    return {};
}

PickHit pickPolygons(Probe probe) {
    probe.projection = polygonProjection();
    for (int32_t r = 0; r < listRows(); ++r) {
        int32_t i = row(r).element;
        if (i < 0 || i >= content::POLYGON_CAPACITY) continue;
        const content::Polygon& p = content::store.polygons[i];
        if (p.textureIndex == content::FREE_TEXTURE_INDEX) continue;
        for (int k = 0; k < CORNERS; ++k) {
            if (!hitsPoint(probe, &p.vertices[k].x)) continue;
            session.currentVertex = k;
            return {true, false, i};
        }
    }
    return {};
}

bool bonesPicked(int mode) {
    return mode <= MODE_OBJECTS && !content::store.isSpaceFile && session.renderMode < RENDER_FLAT;
}

PickHit pickInMode(int mode, Probe probe) {
    if (bonesPicked(mode)) {
        probe.tolerance = BONE_PICK_TOLERANCE;
        PickHit hit = pickBones(probe);
        if (hit.found) {
            if (interactionHooks.bonePicked) interactionHooks.bonePicked();
            toolPause(CLICK_PAUSE_MS);
        }
        return hit;
    }
    switch (mode) {
        case MODE_SPRITES: return pickSprites(probe);
        case MODE_PARTICLES: return session.particleSubSelect ? pickListedParticles(probe) : pickParticleSystems(probe);
        case MODE_POLYGONS: return pickPolygons(probe);
        default: return pickObjects(probe);
    }
}

}  // namespace

void pickElement() {
    if (itemListEmpty()) return;
    if (session.placingVertex) {
        placeVertexAtClick();
        return;
    }
    int mode = session.currentMode;
    if (mode < 0 || mode > LAST_PICK_MODE) return;
    const ui::ViewClick& click = ui::viewClick;
    setCamera(session.cameras[click.leftView ? 0 : 1]);
    PickHit hit = pickInMode(mode, {click.centreX, click.centreY, PICK_TOLERANCE[mode], PERSPECTIVE});
    if (hit.found && (session.renderMode >= RENDER_WIRE || content::store.isSpaceFile)) {
        if (hit.bone) ui::drawList();
        else ui::moveListToElement(hit.record);
        toolPause(CLICK_PAUSE_MS);
    }
    showToolValues();
    markBothViews();
}

}  // namespace view
