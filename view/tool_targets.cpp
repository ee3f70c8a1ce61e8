// The current element of the view tools, the points a tool changes and their pivot, and
// the move, rotation and scaling of those points.
#include "view/tool_targets.h"

#include "view/interaction_support.h"
#include "view/turn_math.h"
#include "session/view_session.h"

namespace view {
namespace {

// Turns the current list row into a ToolElement, gathers pointers to the coordinates a tool
// changes, and rewrites the content store through them. currentElement picks the element by mode,
// moveTargetsOf or turnTargetsOf fills the shared target set, and moveTargets, rotateTargets or
// scaleTargets changes its points in place. Each fill overwrites the previous set, so a set must
// be used before the next is built. elementPosition is a separate path that only reads.
constexpr int CORNERS = 4;
// The low 16 bits of a bone's parent field hold the parent's number.
constexpr uint32_t BONE_NUMBER_MASK = 0xFFFF;
constexpr int32_t PERCENT = 100;
constexpr int MODE_DEFINITION = 0, MODE_OBJECTS = 1, MODE_SPRITES = 2, MODE_PARTICLES = 3,
              MODE_POLYGONS = 4, MODE_CAMERAS = 8;

TargetSet targets;

// The range test comes first, so any row number may be passed in. A free texture index marks an
// unused record.
bool livePolygon(int32_t i) {
    return i >= 0 && i < content::POLYGON_CAPACITY &&
           content::store.polygons[i].textureIndex != content::FREE_TEXTURE_INDEX;
}

bool liveSprite(int32_t i) {
    return i >= 0 && i < content::MAX_SPRITES &&
           content::store.sprites[i].textureIndex != content::FREE_TEXTURE_INDEX;
}

bool liveParticleSystem(int32_t i) {
    return i >= 0 && i < content::MAX_PARTICLE_SYSTEMS &&
           content::store.particleSystems[i].textureIndex != content::FREE_TEXTURE_INDEX;
}

// Clamped so that a loop over the result stays inside the polygon array whatever count is stored.
int32_t polygonsListed() {
    int32_t n = content::store.polygonCount;
    return n < 0 ? 0 : (n > content::POLYGON_CAPACITY ? content::POLYGON_CAPACITY : n);
}

int32_t particlesOf(const content::ParticleSystem& ps) {
    int32_t n = ps.particleCount;
    return n < 0 ? 0 : (n > content::MAX_PARTICLES ? content::MAX_PARTICLES : n);
}

// The zero pivot is not just a default: bone points and particles turn about it, as their cases in
// turnTargetsOf set no other.
void startSet() {
    targets.count = 0;
    for (int32_t& c : targets.pivot) c = 0;
}

// xyz must point at three consecutive coordinates. link is null for a point that is not a polygon
// corner. Points beyond the capacity are dropped.
void addPoint(int32_t* xyz, uint32_t* link) {
    if (targets.count < MAX_TARGET_POINTS) targets.points[targets.count++] = {xyz, link};
}

void setPivot(const int32_t* p) {
    for (int k = 0; k < 3; ++k) targets.pivot[k] = p[k];
}

// The corners of a polygon the polygon tools change: all four, or the current corner.
void addPolygonCorners(int32_t i) {
    content::Polygon& p = content::store.polygons[i];
    if (session.wholePolygon) {
        for (int k = 0; k < CORNERS; ++k) addPoint(&p.vertices[k].x, &p.vertexLinks[k]);
        return;
    }
    // A current corner outside 0 to 3 adds no point.
    int32_t k = session.currentVertex;
    if (k >= 0 && k < CORNERS) addPoint(&p.vertices[k].x, &p.vertexLinks[k]);
}

// Sums in 64 bits so four large coordinates cannot overflow. The division drops the fraction: x
// values 0, 0, 10 and 11 give 21 / 4 = 5.
void addCentre(int32_t i, int64_t sum[3]) {
    const content::Vertex* v = content::store.polygons[i].vertices;
    sum[0] += (static_cast<int64_t>(v[0].x) + v[1].x + v[2].x + v[3].x) / CORNERS;
    sum[1] += (static_cast<int64_t>(v[0].y) + v[1].y + v[2].y + v[3].y) / CORNERS;
    sum[2] += (static_cast<int64_t>(v[0].z) + v[1].z + v[2].z + v[3].z) / CORNERS;
}

// The polygon's corners, or with group editing those of every live polygon of its
// group; the pivot is the polygon's centre or the average of the group's centres.
void addPolygonTargets(int32_t index) {
    int32_t group = content::store.polygons[index].group;
    int64_t sum[3] = {0, 0, 0};
    int64_t polygons = 0;
    // Group 0 means the polygon belongs to no group, so it is handled alone.
    if (session.wholeGroup && group != 0) {
        for (int32_t i = 0; i < polygonsListed(); ++i) {
            if (!livePolygon(i) || content::store.polygons[i].group != group) continue;
            addPolygonCorners(i);
            addCentre(i, sum);
            polygons++;
        }
    }
    // Also catches a group search that found nothing, which keeps the divisor below from being
    // zero.
    if (polygons == 0) {
        addPolygonCorners(index);
        addCentre(index, sum);
        polygons = 1;
    }
    // Each polygon counts equally: centres at 10, 20 and 60 give a pivot of 30. When only one
    // corner is edited, it still turns about the centre of the whole polygon.
    for (int k = 0; k < 3; ++k) targets.pivot[k] = static_cast<int32_t>(sum[k] / polygons);
}

// Every corner of the live polygons an object owns, when it owns any.
void addObjectCorners(int32_t record) {
    if (content::store.objects[record].polygonCount == 0) return;
    // Owners are numbered from 1, so record 0 owns the polygons marked 1.
    int32_t number = record + 1;
    for (int32_t i = 0; i < polygonsListed(); ++i) {
        content::Polygon& p = content::store.polygons[i];
        if (!livePolygon(i) || p.ownerObject != number) continue;
        for (int k = 0; k < CORNERS; ++k) addPoint(&p.vertices[k].x, &p.vertexLinks[k]);
    }
}

ToolElement element(ElementKind kind, int32_t index) { return {kind, index, 0, nullptr}; }

// item is numbered from 1, and row 0 gives no element. In an object file with renderMode 1, a
// limit of 2 selects the bone point, while a limit of 1 goes on to the object record.
ToolElement objectModeElement(int32_t item, int32_t boneRenderLimit) {
    if (!content::store.isSpaceFile && session.renderMode < boneRenderLimit) {
        int32_t* point = selectedBonePoint();
        return point ? ToolElement{ELEMENT_BONE_POINT, 0, 0, point} : element(ELEMENT_NONE, 0);
    }
    if (item < 1 || item > content::MAX_OBJECTS || !content::store.objects[item - 1].inUse)
        return element(ELEMENT_NONE, 0);
    return element(ELEMENT_OBJECT, item - 1);
}

ToolElement particleModeElement(int32_t item) {
    if (!session.particleSubSelect)
        return liveParticleSystem(item) ? element(ELEMENT_PARTICLE_SYSTEM, item) : element(ELEMENT_NONE, 0);
    // In the sub-list the row is a particle number, so the system has to come from the session.
    int32_t system = session.listedParticleSystem;
    if (!liveParticleSystem(system) || item < 0 || item >= content::MAX_PARTICLES)
        return element(ELEMENT_NONE, 0);
    return {ELEMENT_PARTICLE, system, item, nullptr};
}

}  // namespace

int32_t* selectedBonePoint() {
    content::ContentStore& s = content::store;
    int32_t bone = session.selectedBone;
    if (!s.bonesPresent || bone < 1 || bone > content::MAX_BONES) return nullptr;
    int32_t frame = session.animationFrame;
    // Frame 0 is the skeleton itself, not an animation frame. A bone without a parent number has
    // no movable point there.
    if (frame == 0) {
        content::Bone& b = s.bones[bone - 1];
        return (b.parent & BONE_NUMBER_MASK) != 0 ? b.position : nullptr;
    }
    // Frame f of an animation is its record's frame f - 1.
    int32_t slot = session.currentAnimation;
    if (slot < 0 || slot >= content::ANIMATION_SLOTS || frame < 1 || frame > content::ANIMATION_FRAME_CAPACITY)
        return nullptr;
    content::Animation& a = s.animations[slot];
    // Poses are stored in the animation's own order: if boneMap[2] is 5, bone 5 uses poses[2]. A
    // bone that is not in the map has no point in this animation.
    for (int k = 0; k < content::POSE_ENTRIES; ++k)
        if (a.boneMap[k] == bone) return &a.frames[frame - 1].poses[k].x;
    return nullptr;
}

ToolElement currentElement(int32_t boneRenderLimit) {
    // Must come before the row is read. It applies to the camera mode as well, although that takes
    // its index from highlightedCamera.
    if (itemListEmpty()) return element(ELEMENT_NONE, 0);
    int32_t item = currentListElement();
    switch (session.currentMode) {
        case MODE_DEFINITION:
        case MODE_OBJECTS: return objectModeElement(item, boneRenderLimit);
        case MODE_SPRITES: return liveSprite(item) ? element(ELEMENT_SPRITE, item) : element(ELEMENT_NONE, 0);
        case MODE_PARTICLES: return particleModeElement(item);
        case MODE_POLYGONS: return livePolygon(item) ? element(ELEMENT_POLYGON, item) : element(ELEMENT_NONE, 0);
        case MODE_CAMERAS: return element(ELEMENT_CAMERA, highlightedCamera());
        default: return element(ELEMENT_NONE, 0);
    }
}

// The pivot plays no part in a move. A camera yields an empty set, because stepMove changes
// cameras directly.
const TargetSet& moveTargetsOf(const ToolElement& e) {
    content::ContentStore& s = content::store;
    startSet();
    switch (e.kind) {
        case ELEMENT_BONE_POINT: addPoint(e.point, nullptr); break;
        case ELEMENT_OBJECT:
            // The origin moves along with the corners; it is the one extra point in
            // MAX_TARGET_POINTS.
            addPoint(s.objects[e.index].origin, nullptr);
            addObjectCorners(e.index);
            break;
        case ELEMENT_SPRITE: addPoint(s.sprites[e.index].position, nullptr); break;
        case ELEMENT_PARTICLE: addPoint(&s.particleSystems[e.index].particles[e.particle].x, nullptr); break;
        // Moving the origin is enough, since the particles are stored relative to it.
        case ELEMENT_PARTICLE_SYSTEM: addPoint(s.particleSystems[e.index].origin, nullptr); break;
        case ELEMENT_POLYGON: addPolygonTargets(e.index); break;
        default: break;
    }
    return targets;
}

// Sprites and cameras yield an empty set, so turning or scaling them changes nothing.
const TargetSet& turnTargetsOf(const ToolElement& e) {
    content::ContentStore& s = content::store;
    startSet();
    switch (e.kind) {
        case ELEMENT_BONE_POINT: addPoint(e.point, nullptr); break;
        case ELEMENT_OBJECT:
            addObjectCorners(e.index);
            // The origin is the pivot here and not a target, so the object turns in place.
            setPivot(s.objects[e.index].origin);
            break;
        // Particle offsets are relative to the system's origin, which is their pivot.
        case ELEMENT_PARTICLE: addPoint(&s.particleSystems[e.index].particles[e.particle].x, nullptr); break;
        case ELEMENT_PARTICLE_SYSTEM: {
            content::ParticleSystem& ps = s.particleSystems[e.index];
            for (int32_t k = 0; k < particlesOf(ps); ++k)
                if (ps.particles[k].alive) addPoint(&ps.particles[k].x, nullptr);
            break;
        }
        case ELEMENT_POLYGON: addPolygonTargets(e.index); break;
        default: break;
    }
    return targets;
}

void moveTargets(const TargetSet& set, const Vector4& d) {
    const int32_t delta[3] = {d.x, d.y, d.z};
    for (int i = 0; i < set.count; ++i) {
        const TargetPoint& t = set.points[i];
        // Wraps on overflow, where plain signed addition would be undefined.
        for (int k = 0; k < 3; ++k) t.xyz[k] = wrapAdd(t.xyz[k], delta[k]);
        if (t.link) *t.link = 0;
    }
}

void rotateTargets(const TargetSet& set, int32_t a, int32_t b, int32_t g) {
    const int32_t* c = set.pivot;
    for (int i = 0; i < set.count; ++i) {
        const TargetPoint& t = set.points[i];
        // Scaling to fixed point keeps fractions during the turn. An offset fits 32 bits when
        // scaled if it lies between -32768 and 32767.
        Vector4 d{wrapMul(wrapSub(t.xyz[0], c[0]), FIXED_ONE), wrapMul(wrapSub(t.xyz[1], c[1]), FIXED_ONE),
                  wrapMul(wrapSub(t.xyz[2], c[2]), FIXED_ONE), 0};
        d = rotateVector(d, a, b, g);
        t.xyz[0] = wrapAdd(c[0], d.x / FIXED_ONE);
        t.xyz[1] = wrapAdd(c[1], d.y / FIXED_ONE);
        t.xyz[2] = wrapAdd(c[2], d.z / FIXED_ONE);
        if (t.link) *t.link = 0;
    }
}

// With pivot 100, a point at 130 and 150 percent, 30 * 150 / 100 = 45 gives 145. 100 percent
// changes no coordinate, and 0 puts the point on the pivot.
void scaleTargets(const TargetSet& set, const int32_t percent[3]) {
    const int32_t* c = set.pivot;
    for (int i = 0; i < set.count; ++i) {
        const TargetPoint& t = set.points[i];
        for (int k = 0; k < 3; ++k) {
            // The product is taken in 64 bits before the division, so a large offset does not
            // overflow.
            int64_t scaled = static_cast<int64_t>(wrapSub(t.xyz[k], c[k])) * percent[k] / PERCENT;
            t.xyz[k] = wrapAdd(c[k], static_cast<int32_t>(static_cast<uint32_t>(scaled)));
        }
        if (t.link) *t.link = 0;
    }
}

// On false, out is left untouched; fillToolValues relies on this to show the zeros it set
// beforehand.
bool elementPosition(const ToolElement& e, int32_t out[3]) {
    content::ContentStore& s = content::store;
    const int32_t* p = nullptr;
    switch (e.kind) {
        case ELEMENT_BONE_POINT: p = e.point; break;
        case ELEMENT_OBJECT: p = s.objects[e.index].origin; break;
        case ELEMENT_SPRITE: p = s.sprites[e.index].position; break;
        case ELEMENT_PARTICLE: p = &s.particleSystems[e.index].particles[e.particle].x; break;
        case ELEMENT_PARTICLE_SYSTEM: p = s.particleSystems[e.index].origin; break;
        case ELEMENT_POLYGON: {
            // A whole polygon is represented by its first corner, not by the centre used as its
            // pivot.
            int32_t k = session.wholePolygon ? 0 : session.currentVertex;
            if (k >= 0 && k < CORNERS) p = &s.polygons[e.index].vertices[k].x;
            break;
        }
        case ELEMENT_CAMERA: p = &session.cameras[e.index].x; break;
        default: break;
    }
    if (p == nullptr) return false;
    for (int k = 0; k < 3; ++k) out[k] = p[k];
    return true;
}

}  // namespace view
