// Builds the sample space and object file in the content tables with the editor's own
// set-up operations, so that they obey every rule a designer's content does.
#include "samples/sample_content.h"

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "content/content_store.h"
#include "content/sounds.h"
#include "content/texture_images.h"
#include "samples/sample_art.h"
#include "session/view_session.h"
#include "view/geometry.h"

namespace samples {

namespace {

using view::Vector4;

constexpr int32_t KEEP = -1;
constexpr int32_t WORLD = 0, FIRST_OBJECT = 1;
constexpr int32_t LINE_COLOUR = 255, FILL_COLOUR = 73, FILL_STYLE = 1;
constexpr int32_t TEXTURE_SCALE = 0;  // the whole texture on each tile
constexpr int32_t TILE = 64;
constexpr int32_t TILED = 0;
constexpr int32_t DRAWABLE = 0x80;
constexpr int32_t FULL_LIGHT = 64, DIM_LIGHT = 40;

// Room corners: floor at FLOOR_Y (y grows downwards), ceiling at CEILING_Y.
constexpr int32_t ROOM_HALF = 128, FLOOR_Y = 64, CEILING_Y = -64;
constexpr int32_t PILLAR_HALF = 16;

// Header words of the sample script: TURN (class 3, opcode 1) with two 32-bit operand
// units holding three 16-bit turns, then the word that ends a script entry.
constexpr uint16_t TURN_HEADER = (3 << 8) | (1 << 2) | 2;
constexpr uint16_t END_OF_ENTRY = 0xF700;
constexpr uint16_t LAMP_SCRIPT[] = {TURN_HEADER, 0, 4, 0, 0, END_OF_ENTRY};

constexpr int BONE_COUNT = 4;
constexpr uint32_t SIDE_LEFT = 1u << 16, SIDE_RIGHT = 2u << 16;
constexpr int WAVE_FRAMES = 3;

int32_t textureOf(const char* name) { return content::loadTextureImage(name); }

// A quad with the given corners, texture and light; false when it cannot be made.
bool addQuad(int32_t texture, Vector4 a, Vector4 b, Vector4 c, Vector4 d, int32_t owner,
             int32_t light) {
    int32_t slot = view::findFreePolygon();
    if (slot < 0 || !view::setPolygonCorners(slot, texture, a, b, c, d)) return false;
    return view::setPolygonAttributes(slot, texture, LINE_COLOUR, FILL_COLOUR, FILL_STYLE,
                                      TEXTURE_SCALE, light, 0, 0, 0, TILED, DRAWABLE, owner, 0);
}

Vector4 along(const Vector4& from, const Vector4& edge, int32_t part, int32_t parts) {
    return {from.x + edge.x * part / parts, from.y + edge.y * part / parts,
            from.z + edge.z * part / parts, 0};
}

int32_t tilesAlong(const Vector4& edge) {
    int32_t length = std::max({std::abs(edge.x), std::abs(edge.y), std::abs(edge.z)});
    return std::max(1, (length + TILE - 1) / TILE);
}

// The flat rectangle from corner to corner + u + v, in tiles of at most TILE units, so
// that a view close to a large surface still has tile corners inside it. A quad faces the
// viewer that sees its corners (corner, + u, + u + v, + v) in clockwise order.
bool addSurface(int32_t texture, Vector4 corner, Vector4 u, Vector4 v, int32_t owner, int32_t light) {
    int32_t nu = tilesAlong(u), nv = tilesAlong(v);
    for (int32_t j = 0; j < nv; j++) {
        for (int32_t i = 0; i < nu; i++) {
            Vector4 a = along(along(corner, u, i, nu), v, j, nv);
            Vector4 b = along(along(corner, u, i + 1, nu), v, j, nv);
            Vector4 c = along(along(corner, u, i + 1, nu), v, j + 1, nv);
            Vector4 d = along(along(corner, u, i, nu), v, j + 1, nv);
            if (!addQuad(texture, a, b, c, d, owner, light)) return false;
        }
    }
    return true;
}

// The four upright sides of the box x0..x1, z0..z1 between heights top and bottom (y
// grows downwards), facing outwards, or inwards when inside is set.
bool addWalls(int32_t texture, int32_t x0, int32_t z0, int32_t x1, int32_t z1, int32_t top,
              int32_t bottom, bool inside, int32_t owner, int32_t light) {
    const int32_t xs[4] = {x0, x1, x1, x0}, zs[4] = {z0, z0, z1, z1};
    for (int k = 0; k < 4; k++) {
        int n = (k + 1) % 4;
        Vector4 from{xs[k], top, zs[k], 0}, to{xs[n], top, zs[n], 0};
        Vector4 run{to.x - from.x, 0, to.z - from.z, 0}, down{0, bottom - top, 0, 0};
        bool made = inside ? addSurface(texture, to, {-run.x, 0, -run.z, 0}, down, owner, light)
                           : addSurface(texture, from, run, down, owner, light);
        if (!made) return false;
    }
    return true;
}

// A horizontal square of the given half side at height y, facing up (a floor) or down
// (a ceiling).
bool addFlat(int32_t texture, int32_t half, int32_t y, bool facingUp, int32_t owner, int32_t light) {
    Vector4 nearLeft{-half, y, -half, 0};
    Vector4 across{2 * half, 0, 0, 0}, ahead{0, 0, 2 * half, 0};
    return facingUp ? addSurface(texture, {-half, y, half, 0}, across, {0, 0, -2 * half, 0}, owner, light)
                    : addSurface(texture, nearLeft, across, ahead, owner, light);
}

void setCameras(const view::ViewCamera& left, const view::ViewCamera& right) {
    view::session.renderMode = view::RENDER_TEXTURED;
    view::session.storedCameras[0] = left;
    view::session.storedCameras[1] = right;
    view::session.cameras[0] = left;
    view::session.cameras[1] = right;
}

bool addLampSprites(int32_t glow) {
    const int32_t spots[2][3] = {{-96, -32, 96}, {96, -32, 96}};
    for (int i = 0; i < 2; i++) {
        if (view::setUpSprite(i, glow, 2, 255, 200, 120, FULL_LIGHT, spots[i][0], spots[i][1],
                              spots[i][2], 0, 0, 0, 0, 0, 1, 1) < 0)
            return false;
    }
    return true;
}

// A fountain of sparks rising from the floor: particles on widening rings.
bool addSparkFountain(int32_t spark) {
    constexpr int RINGS = 4, PER_RING = 6;
    if (view::setUpParticleSystem(0, spark, 1, 0, -64, 48, 48, 32, 255, 220, 90, content::NO_SCRIPT, 0) < 0)
        return false;
    content::ParticleSystem& system = content::store.particleSystems[0];
    constexpr int32_t RING_X[PER_RING] = {12, 6, -6, -12, -6, 6};
    constexpr int32_t RING_Z[PER_RING] = {0, 10, 10, 0, -10, -10};
    int n = 0;
    for (int ring = 0; ring < RINGS; ring++) {
        for (int k = 0; k < PER_RING; k++, n++) {
            int32_t spread = ring + 1;
            system.particles[n] = {RING_X[k] * spread / 2, -12 * ring, RING_Z[k] * spread / 2, 1};
        }
    }
    system.particleCount = n;
    return true;
}

// Object 1, a lamp box on the floor that turns by its script and hums with the chime.
bool addLampObject(int32_t metal, int32_t chime) {
    content::ContentStore& s = content::store;
    content::ObjectRecord& lamp = s.objects[0];
    lamp.inUse = 1;
    content::setName(lamp.name, "LAMP");
    lamp.origin[0] = -96;
    lamp.origin[1] = FLOOR_Y - 8;
    lamp.origin[2] = -96;
    lamp.type = content::NEW_OBJECT_TYPE;
    lamp.param = content::NEW_OBJECT_PARAM;
    lamp.script = 0;
    lamp.soundIndex = chime;
    s.objectCount = 1;
    for (uint16_t word : LAMP_SCRIPT) s.scriptCode[s.scriptLength++] = word;
    return addWalls(metal, -112, -112, -80, -80, FLOOR_Y - 16, FLOOR_Y, false, FIRST_OBJECT, FULL_LIGHT) &&
           addSurface(metal, {-112, FLOOR_Y - 16, -80, 0}, {32, 0, 0, 0}, {0, 0, -32, 0}, FIRST_OBJECT,
                      FULL_LIGHT);
}

}  // namespace

bool buildSampleSpace() {
    content::newContent(true, "");
    view::resetSession();
    int32_t brick = textureOf(BRICK_TEXTURE), floor = textureOf(FLOOR_TEXTURE);
    int32_t metal = textureOf(METAL_TEXTURE), panel = textureOf(PANEL_TEXTURE);
    int32_t glow = textureOf(GLOW_TEXTURE), spark = textureOf(SPARK_TEXTURE);
    int32_t hum = content::loadSound(HUM_SOUND), chime = content::loadSound(CHIME_SOUND);
    for (int32_t index : {brick, floor, metal, panel, glow, spark, hum, chime})
        if (index < 0) return false;
    content::store.definitionRecord.sound = hum;
    content::store.lightmapEnabled = true;
    bool made = addWalls(brick, -ROOM_HALF, -ROOM_HALF, ROOM_HALF, ROOM_HALF, CEILING_Y, FLOOR_Y, true,
                         WORLD, FULL_LIGHT) &&
                addFlat(floor, ROOM_HALF, FLOOR_Y, true, WORLD, FULL_LIGHT) &&
                addFlat(metal, ROOM_HALF, CEILING_Y, false, WORLD, DIM_LIGHT) &&
                addWalls(metal, -PILLAR_HALF, -PILLAR_HALF, PILLAR_HALF, PILLAR_HALF, CEILING_Y, FLOOR_Y,
                         false, WORLD, DIM_LIGHT) &&
                addQuad(panel, {-48, -16, ROOM_HALF - 1, 0}, {48, -16, ROOM_HALF - 1, 0},
                        {48, 32, ROOM_HALF - 1, 0}, {-48, 32, ROOM_HALF - 1, 0}, WORLD, FULL_LIGHT) &&
                addLampSprites(glow) && addSparkFountain(spark) && addLampObject(metal, chime);
    setCameras({0, 0, -112, 0, 0, 0, 0, view::TARGET_NONE}, {100, -24, -100, 355, 315, 0, 0, view::TARGET_NONE});
    return made;
}

bool buildSampleObject() {
    content::newContent(false, "ROBOT");
    view::resetSession();
    int32_t metal = textureOf(METAL_TEXTURE), panel = textureOf(PANEL_TEXTURE);
    if (metal < 0 || panel < 0) return false;
    content::ContentStore& s = content::store;
    // Body, head and two arms, each a box or a plate owned by the object.
    bool made = addWalls(metal, -16, -8, 16, 8, -40, 24, false, FIRST_OBJECT, FULL_LIGHT) &&
                addWalls(panel, -8, -8, 8, 8, -60, -44, false, FIRST_OBJECT, FULL_LIGHT);
    int32_t leftArm = view::findFreePolygon();
    made = made && addQuad(metal, {-36, -40, 0, 0}, {-20, -40, 0, 0}, {-20, 0, 0, 0}, {-36, 0, 0, 0},
                           FIRST_OBJECT, FULL_LIGHT);
    int32_t rightArm = view::findFreePolygon();
    made = made && addQuad(metal, {20, -40, 0, 0}, {36, -40, 0, 0}, {36, 0, 0, 0}, {20, 0, 0, 0},
                           FIRST_OBJECT, FULL_LIGHT);
    if (!made) return false;
    // Bone n is record n - 1: 1 body (root), 2 head, 3 left arm, 4 right arm.
    const int32_t rest[BONE_COUNT][3] = {{0, 0, 0}, {0, -52, 0}, {-28, -36, 0}, {28, -36, 0}};
    const uint32_t parents[BONE_COUNT] = {content::ROOT_BONE, 1, 1 | SIDE_LEFT, 1 | SIDE_RIGHT};
    for (int b = 0; b < BONE_COUNT; b++) {
        for (int axis = 0; axis < 3; axis++) s.bones[b].position[axis] = rest[b][axis];
        s.bones[b].parent = parents[b];
    }
    for (uint32_t corner = 1; corner <= 4; corner++) {
        s.bones[2].vertexRefs[corner - 1] = (static_cast<uint32_t>(leftArm) << 16) + corner;
        s.bones[3].vertexRefs[corner - 1] = (static_cast<uint32_t>(rightArm) << 16) + corner;
    }
    s.bonesPresent = true;
    // A wave: the arms go up and down over three frames while body and head stay.
    content::Animation& wave = s.animations[0];
    wave.frameCount = WAVE_FRAMES;
    const int32_t armLift[WAVE_FRAMES] = {0, -16, 8};
    for (int b = 0; b < BONE_COUNT; b++) {
        wave.boneMap[b] = b + 1;
        for (int f = 0; f < WAVE_FRAMES; f++) {
            content::BonePose& pose = wave.frames[f].poses[b];
            bool arm = b >= 2;
            pose.x = rest[b][0];
            pose.y = rest[b][1] + (arm ? armLift[f] : 0);
            pose.z = rest[b][2];
        }
    }
    setCameras({0, -20, -160, 0, 0, 0, 0, view::TARGET_NONE}, {120, -40, -90, 350, 305, 0, 0, view::TARGET_NONE});
    return true;
}

}  // namespace samples
