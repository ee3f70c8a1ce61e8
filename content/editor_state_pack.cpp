// The EditorState record: the view session packed field by field, and the checks that
// keep a stored record from naming modes, records or settings that do not exist.
#include "content/editor_state_pack.h"

#include <algorithm>
#include <cstring>

#include "session/view_session.h"

namespace content {

namespace {

// Converts the editor's view session to and from a fixed stored record. Packing clears the record
// and copies fields out of view::session without testing them; unpacking does the testing, with
// small helpers that each return either a usable value or a fallback. Several helpers look into
// the content store, so the objects, sprites, particle systems, polygons and animations must be in
// place before a record is unpacked. The merge count is the one value that belongs to the content
// rather than the session, which is why unpacking needs a writable store.
constexpr char STATE_MARKER[4] = {'#', '#', '#', '#'};
constexpr int32_t LAST_MODE = MODE_COUNT - 1;
constexpr int32_t PARTICLE_MODE = 3;
constexpr int32_t POLYGON_MODE = 4;
constexpr int32_t DEFINITION_MODE = 0;
constexpr int32_t LAST_TOOL = 2;
// Accepted beside 0 to LAST_TOOL for the current tool; the tool remembered from before camera mode
// uses a different value, so the two checks cannot share one constant.
constexpr int32_t NO_TOOL = 255;
constexpr int32_t NO_TOOL_BEFORE_CAMERA = 65535;
constexpr int32_t LAST_VERTEX = 3;
constexpr int32_t MIN_GRID = 4;
constexpr int32_t MAX_GRID = 64;
constexpr int32_t LAST_RENDER_MODE = 4;
constexpr int32_t LAST_ANIMATION_FRAME = 14;
// Used as a mask, so the counter wraps into 0 to 127 instead of falling back: a stored 130 becomes
// 2.
constexpr int32_t IMPORT_GROUP_BITS = 0x7F;
constexpr int32_t LAST_TEXTURE_ZOOM = 4;
constexpr int32_t LAST_SHAPE_GROUP = 9999;
constexpr int32_t LAST_SKELETON_SUB_MODE = 2;
constexpr int32_t FULL_TURN = 360;
constexpr int32_t KIND_BYTE = 0xFF;
constexpr int32_t LAST_TEXTURE_SLOT = TEXTURE_CAPACITY - 1;
constexpr int32_t TEXTURE_INDEX_BITS = 0xFFFF;

void packCamera(const view::ViewCamera& camera, CameraRecord& out) {
    out = CameraRecord{camera.x,           camera.y,
                       camera.z,           {camera.pitch, camera.yaw, camera.roll},
                       camera.targetIndex, camera.targetKind};
}

// Brings any whole number of degrees into 0 to 359. The remainder keeps the sign of its dividend,
// so -90 stays -90 and needs a full turn added to give 270, while 725 gives 5 directly.
int32_t angle(int32_t degrees) {
    int32_t r = degrees % FULL_TURN;
    return r < 0 ? r + FULL_TURN : r;
}

// Tells whether a camera target names a record in use. Each index is held against both the table's
// count and its capacity before the record is read, because a count alone may exceed the array.
bool liveTarget(int32_t kind, int32_t index, const ContentStore& s) {
    if (index < 0) return false;
    switch (kind) {
        case view::TARGET_OBJECT:
            return index < s.objectCount && index < MAX_OBJECTS && s.objects[index].inUse != 0;
        case view::TARGET_SPRITE:
            return index < s.spriteCount && index < MAX_SPRITES &&
                   s.sprites[index].textureIndex != FREE_TEXTURE_INDEX;
        case view::TARGET_PARTICLE_SYSTEM:
            return index < s.particleSystemCount && index < MAX_PARTICLE_SYSTEMS &&
                   s.particleSystems[index].textureIndex != FREE_TEXTURE_INDEX;
        case view::TARGET_POLYGON:
            return index < s.polygonCount && index < POLYGON_CAPACITY &&
                   s.polygons[index].textureIndex != FREE_TEXTURE_INDEX;
        default:
            return false;
    }
}

// Only the low byte of the kind counts, so 0x0102 is read as 2. When the target is not live the
// kind alone is reset; the index keeps its stored value and means nothing under TARGET_NONE.
view::ViewCamera unpackCamera(const CameraRecord& in, const ContentStore& s) {
    view::ViewCamera camera{in.x,
                            in.y,
                            in.z,
                            angle(in.angles[0]),
                            angle(in.angles[1]),
                            angle(in.angles[2]),
                            in.targetIndex,
                            in.targetKind & KIND_BYTE};
    if (!liveTarget(camera.targetKind, camera.targetIndex, s)) camera.targetKind = view::TARGET_NONE;
    return camera;
}

int32_t checkedMode(int32_t mode, bool spaceFile) {
    if (mode < 0 || mode > LAST_MODE) mode = 0;
    // Must follow the range check, whose fallback 0 is itself a mode closed to files that are not
    // space files: there a stored 99 becomes 0 and then POLYGON_MODE.
    if (!spaceFile && (mode == DEFINITION_MODE || mode == PARTICLE_MODE)) mode = POLYGON_MODE;
    return mode;
}

// Rounds down to a power of two from 4 to 64, and turns the grid off outside that range. For 48
// the loop goes 4, 8, 16, 32 and stops because 64 exceeds 48, giving 32.
int32_t checkedGrid(int32_t spacing) {
    if (spacing < MIN_GRID || spacing > MAX_GRID) return view::GRID_OFF;
    int32_t power = MIN_GRID;
    while (power * 2 <= spacing) power *= 2;
    return power;
}

// A system without particles counts as unusable here. The fallback is index 0, so the -1 that
// deleteParticleSystem leaves in the session comes back as 0 after packing and unpacking.
int32_t checkedParticleSystem(int32_t index, const ContentStore& s) {
    bool usable = index >= 0 && index < s.particleSystemCount && index < MAX_PARTICLE_SYSTEMS &&
                  s.particleSystems[index].particleCount > 0 &&
                  s.particleSystems[index].textureIndex != FREE_TEXTURE_INDEX;
    return usable ? index : 0;
}

// Object numbers start at 1, hence the record at number - 1; 0 stands for no selection. Files that
// are not space files get object 1 whatever was stored.
int32_t checkedObject(int32_t number, const ContentStore& s) {
    if (!s.isSpaceFile) return 1;
    bool usable = number >= 1 && number <= s.objectCount && number <= MAX_OBJECTS &&
                  s.objects[number - 1].inUse != 0;
    return usable ? number : 0;
}

int32_t inRangeOr(int32_t value, int32_t low, int32_t high, int32_t fallback) {
    return value >= low && value <= high ? value : fallback;
}

int32_t checkedTexturePreview(int32_t preview) {
    // Only the low 16 bits are held against the texture table; the higher bits are returned
    // untouched. A stored -1 gives -1 on either path.
    if (preview < -1 || (preview & TEXTURE_INDEX_BITS) > LAST_TEXTURE_SLOT) return -1;
    return preview;
}

}  // namespace

void storeCurrentListPosition(int32_t listTop, int32_t listCursor) {
    view::ViewSession& v = view::session;
    // The mode is used as an array index below, so an unknown one stores nothing.
    if (v.currentMode < 0 || v.currentMode > LAST_MODE) return;
    if (v.currentMode == PARTICLE_MODE && v.particleSubSelect) {
        v.particleListPosition.system = v.listedParticleSystem;
        v.particleListPosition.position = {listTop, listCursor};
        return;
    }
    v.modeListPositions[v.currentMode] = {listTop, listCursor};
    // Marks that the list left behind showed whole systems, not the particles of one.
    if (v.currentMode == PARTICLE_MODE) v.particleListPosition.system = -1;
}

void packEditorState(EditorState& out, const ContentStore& s) {
    const view::ViewSession& v = view::session;
    // Has to come before the field copies, since it wipes the whole record.
    memset(&out, 0, sizeof(out));
    // The stored cameras are packed, not the working ones, so a movement held only in v.cameras
    // does not reach the record.
    for (int c = 0; c < view::VIEW_COUNT; ++c) packCamera(v.storedCameras[c], out.cameras[c]);
    out.mode = v.currentMode;
    out.viewOptionA = v.toolState;
    out.viewOptionB = v.showAllObjects;
    out.particleSubSelection = v.particleSubSelect;
    out.viewOptionC = v.wholePolygon;
    out.viewOptionD = v.wholeGroup;
    out.selectedParticleSystem = v.listedParticleSystem;
    out.currentObject = v.currentObject;
    out.viewOptionE = v.currentVertex;
    out.gridSpacing = v.gridSpacing;
    out.viewOptionF = v.viewsLive;
    out.renderMode = v.renderMode;
    for (int m = 0; m < MODE_COUNT; ++m) {
        out.modeLists[m] = {v.modeListPositions[m].listTop, v.modeListPositions[m].listCursor};
    }
    out.particleListSystem = v.particleListPosition.system;
    out.particleList = {v.particleListPosition.position.listTop,
                        v.particleListPosition.position.listCursor};
    out.spritesAndParticlesShown = v.spritesShown;
    out.viewOptionG = v.walkMode;
    out.animationSlot = v.currentAnimation;
    out.animationFrame = v.animationFrame;
    out.poseEntry = v.selectedBone;
    out.optionH = v.importGroupCounter;
    out.optionI = v.orthoZoomOut;
    out.optionJ = v.toolBeforeCameraMode;
    out.optionK = v.textureZoom;
    out.optionL = v.nextShapeGroup;
    out.mergeCount = s.mergeCount;
    out.renderModeVariant = v.perspectiveWire;
    out.optionM = v.skeletonSubMode;
    out.texturePreview = v.texturePreview;
    // The length comes from the record's field, so STATE_MARKER must hold at least that many
    // bytes; it has no terminating zero.
    memcpy(out.marker, STATE_MARKER, sizeof(out.marker));
}

void unpackEditorState(const EditorState& in, ContentStore& s) {
    view::ViewSession& v = view::session;
    for (int c = 0; c < view::VIEW_COUNT; ++c) {
        v.storedCameras[c] = unpackCamera(in.cameras[c], s);
        v.cameras[c] = v.storedCameras[c];
    }
    v.currentMode = checkedMode(in.mode, s.isSpaceFile);
    bool toolKnown = (in.viewOptionA >= 0 && in.viewOptionA <= LAST_TOOL) || in.viewOptionA == NO_TOOL;
    v.toolState = toolKnown ? in.viewOptionA : 0;
    v.showAllObjects = in.viewOptionB != 0;
    v.particleSubSelect = in.particleSubSelection != 0;
    v.wholePolygon = in.viewOptionC != 0;
    v.wholeGroup = in.viewOptionD != 0;
    v.listedParticleSystem = checkedParticleSystem(in.selectedParticleSystem, s);
    v.currentObject = checkedObject(in.currentObject, s);
    v.currentVertex = inRangeOr(in.viewOptionE, 0, LAST_VERTEX, 0);
    v.gridSpacing = checkedGrid(in.gridSpacing);
    v.viewsLive = in.viewOptionF != 0;
    v.renderMode = inRangeOr(in.renderMode, 0, LAST_RENDER_MODE, 0);
    // Runs after the range check so that a fallback equal to RENDER_NONE is replaced too.
    if (s.isSpaceFile && v.renderMode == view::RENDER_NONE) v.renderMode = view::RENDER_WIRE;
    for (int m = 0; m < MODE_COUNT; ++m) {
        v.modeListPositions[m] = {in.modeLists[m].listTop, in.modeLists[m].listCursor};
    }
    v.particleListPosition.system = in.particleListSystem;
    v.particleListPosition.position = {in.particleList.listTop, in.particleList.listCursor};
    v.spritesShown = in.spritesAndParticlesShown != 0;
    v.walkMode = in.viewOptionG != 0;
    // Checked before the frame because it indexes the animation table just below.
    v.currentAnimation = inRangeOr(in.animationSlot, 0, ANIMATION_SLOTS - 1, 0);
    v.animationFrame = inRangeOr(in.animationFrame, 0, LAST_ANIMATION_FRAME, 0);
    // The frame shown must be one the animation has; 0 is the rest pose.
    int32_t frames = s.animations[v.currentAnimation].frameCount;
    // The frame equal to the count is allowed, as frames are numbered from 1 after the rest pose.
    // With 6 frames a stored 10 becomes 6; a negative count gives 0.
    if (v.animationFrame > frames) v.animationFrame = frames < 0 ? 0 : frames;
    // Pose entries are numbered from 1, so 0 is out of range and becomes 1.
    v.selectedBone = inRangeOr(in.poseEntry, 1, POSE_ENTRIES, 1);
    v.importGroupCounter = in.optionH & IMPORT_GROUP_BITS;
    v.orthoZoomOut = in.optionI != 0;
    bool toolBeforeKnown = (in.optionJ >= 0 && in.optionJ <= LAST_TOOL) || in.optionJ == NO_TOOL_BEFORE_CAMERA;
    v.toolBeforeCameraMode = toolBeforeKnown ? in.optionJ : 0;
    v.textureZoom = inRangeOr(in.optionK, 0, LAST_TEXTURE_ZOOM, 0);
    v.nextShapeGroup = inRangeOr(in.optionL, view::FIRST_SHAPE_GROUP, LAST_SHAPE_GROUP,
                                 view::FIRST_SHAPE_GROUP);
    s.mergeCount = std::clamp(in.mergeCount, 0, MAX_MERGE_COUNT);
    v.perspectiveWire = in.renderModeVariant != 0;
    // Goes to the nearer end instead of a fixed fallback: 7 becomes 2 and -3 becomes 0.
    v.skeletonSubMode = in.optionM < 0 ? 0 : (in.optionM > LAST_SKELETON_SUB_MODE ? LAST_SKELETON_SUB_MODE : in.optionM);
    v.texturePreview = checkedTexturePreview(in.texturePreview);
}

}  // namespace content
