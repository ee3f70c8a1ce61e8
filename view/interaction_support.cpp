// Shared steps of the view tools: the item list's current row, marking views, the
// pause, angle wrapping, the inverse camera turns and the orbit around a target.
#include "view/interaction_support.h"

#include "content/content_store.h"
#include "platform/input.h"
#include "ui/item_list.h"
#include "view/interaction.h"
#include "view/turn_math.h"

namespace view {

int32_t toolValues[3];
// The positional values follow the field order, so only the last field, pause, gets a default and
// toolPause works before any set-up. The other four stay null until another part of the editor
// fills them in.
InteractionHooks interactionHooks = {nullptr, nullptr, nullptr, nullptr, platform::delayMs};

namespace {

// 32767 * 65536 is 2147418112, which still fits an int32; 32768 * 65536 would be 2^31 and
// overflow.
constexpr int32_t MAX_ORBIT_OFFSET = 32767;  // largest distance that fits the 16.16 offset

bool fitsFixedPoint(int32_t v) { return v >= -MAX_ORBIT_OFFSET && v <= MAX_ORBIT_OFFSET; }

}  // namespace

// --- the item list -----------------------------------------------------------------------
bool itemListEmpty() { return ui::itemList.listItemCount <= 0; }

int32_t currentListRow() { return ui::itemList.listTop + ui::itemList.listCursor; }

// An empty list ends here as well, because row 0 is not below a count of 0. The second upper bound
// keeps the read inside listItems even if the count exceeds the array.
int32_t currentListElement() {
    int32_t row = currentListRow();
    if (row < 0 || row >= ui::itemList.listItemCount || row >= ui::MAX_LIST_ITEMS) return -1;
    return ui::itemList.listItems[row].element;
}

void runListChanged() {
    if (ui::itemList.listChanged) ui::itemList.listChanged();
}

// --- views ---------------------------------------------------------------------------------
void markBothViews() {
    for (bool& dirty : session.viewDirty) dirty = true;
}

void markView(int view) {
    if (view >= 0 && view < VIEW_COUNT) session.viewDirty[view] = true;
}

void toolPause(int milliseconds) {
    if (interactionHooks.pause) interactionHooks.pause(milliseconds);
}

void dropQueuedMouseEventsWhenHeavy() {
    if (session.renderMode < RENDER_TEXTURED && !session.spritesShown) return;
    while (platform::takeMouseEvent(nullptr)) {
    }
}

// --- angles and turns ------------------------------------------------------------------------
int32_t wrapDegrees(int32_t angle) {
    // The remainder keeps the sign of the angle: -90 gives -90 and becomes 270, while 720 gives 0.
    // The result is always 0..359, inside the range rotateVector accepts.
    int32_t a = angle % 360;
    return a < 0 ? a + 360 : a;
}

// The two zero angles are exact identity steps, so each of these helpers turns about one axis
// only.
Vector4 xTurn(const Vector4& v, int32_t angle) { return rotateVector(v, angle, 0, 0); }
Vector4 yTurn(const Vector4& v, int32_t angle) { return rotateVector(v, 0, angle, 0); }
Vector4 zTurn(const Vector4& v, int32_t angle) { return rotateVector(v, 0, 0, angle); }

// The inverse is written as 360 minus the angle because rotateVector takes no negative angles, so
// cameraAngle must itself be 0..360. Angle 0 returns early since a turn by 360 need not be exact.
Vector4 xTurnBack(const Vector4& v, int32_t cameraAngle) {
    return cameraAngle == 0 ? v : xTurn(v, 360 - cameraAngle);
}
Vector4 yTurnBack(const Vector4& v, int32_t cameraAngle) {
    return cameraAngle == 0 ? v : yTurn(v, 360 - cameraAngle);
}
Vector4 zTurnBack(const Vector4& v, int32_t cameraAngle) {
    return cameraAngle == 0 ? v : zTurn(v, 360 - cameraAngle);
}

// Undoes a yaw turn followed by a pitch turn, so the last one is taken back first; swapping the
// calls gives a different direction.
Vector4 pitchYawBack(const Vector4& v, const ViewCamera& camera) {
    return yTurnBack(xTurnBack(v, camera.pitch), camera.yaw);
}

Vector4 yawPitchBack(const Vector4& v, const ViewCamera& camera) {
    return xTurnBack(yTurnBack(v, camera.yaw), camera.pitch);
}

// --- cameras -------------------------------------------------------------------------------
void addToCameraPosition(ViewCamera& camera, const Vector4& d) {
    camera.x = wrapAdd(camera.x, d.x);
    camera.y = wrapAdd(camera.y, d.y);
    camera.z = wrapAdd(camera.z, d.z);
}

// Position and angles are copied together. Take the copy before changing the angles, since
// orbitCamera measures its turn as the difference from it.
void backUpCamera(int view) {
    if (view >= 0 && view < VIEW_COUNT) session.cameraBackup[view] = session.cameras[view];
}

int highlightedCamera() { return currentListRow() == 1 ? 1 : 0; }

// Each index is range-checked before its record is read, and point is left untouched when the
// result is false.
bool cameraTargetPoint(const ViewCamera& camera, int32_t point[3]) {
    const content::ContentStore& s = content::store;
    int32_t i = camera.targetIndex;
    const int32_t* p = nullptr;
    switch (camera.targetKind) {
        case TARGET_OBJECT:
            if (i >= 0 && i < content::MAX_OBJECTS && s.objects[i].inUse) p = s.objects[i].origin;
            break;
        case TARGET_SPRITE:
            if (i >= 0 && i < content::MAX_SPRITES && s.sprites[i].textureIndex != content::FREE_TEXTURE_INDEX)
                p = s.sprites[i].position;
            break;
        case TARGET_PARTICLE_SYSTEM:
            if (i >= 0 && i < content::MAX_PARTICLE_SYSTEMS &&
                s.particleSystems[i].textureIndex != content::FREE_TEXTURE_INDEX)
                p = s.particleSystems[i].origin;
            break;
        // A polygon is orbited about its first corner, not its middle. The copy loop below reads
        // on from x, so y and z must directly follow it.
        case TARGET_POLYGON:
            if (i >= 0 && i < content::POLYGON_CAPACITY &&
                s.polygons[i].textureIndex != content::FREE_TEXTURE_INDEX)
                p = &s.polygons[i].vertices[0].x;
            break;
        default:
            break;
    }
    if (p == nullptr) return false;
    for (int k = 0; k < 3; ++k) point[k] = p[k];
    return true;
}

// Every call starts again from the backup position, so repeated calls during one drag do not add
// up rounding errors.
void orbitCamera(int view) {
    if (view < 0 || view >= VIEW_COUNT) return;
    ViewCamera& cam = session.cameras[view];
    const ViewCamera& b = session.cameraBackup[view];
    // Restored before the target is looked up, so both early returns below leave the camera here
    // with its new angles.
    cam.x = b.x;
    cam.y = b.y;
    cam.z = b.z;
    int32_t target[3];
    if (!cameraTargetPoint(cam, target)) return;
    int32_t d[3] = {wrapSub(cam.x, target[0]), wrapSub(cam.y, target[1]), wrapSub(cam.z, target[2])};
    // A camera too far from its target for the 16.16 offset stays at the backup position.
    for (int32_t c : d)
        if (!fitsFixedPoint(c)) return;
    Vector4 offset{d[0] * FIXED_ONE, d[1] * FIXED_ONE, d[2] * FIXED_ONE, 0};
    // The offset turns against the camera's gain: from a backup pitch of 350 to 10 the difference
    // is -340, 360 + 340 is 700, and that wraps to 340, a turn back by 20. An unchanged pitch
    // gives 360, which wraps to 0 and is skipped.
    int32_t dp = wrapDegrees(wrapSub(360, wrapSub(cam.pitch, b.pitch)));
    int32_t dyw = wrapDegrees(wrapSub(360, wrapSub(cam.yaw, b.yaw)));
    // Pitch works about the camera's sideways axis, so the offset is first turned into the
    // backup's yaw, pitched, and turned back before the yaw gain is applied.
    if (b.yaw != 0) offset = yTurn(offset, b.yaw);
    if (dp != 0) offset = xTurn(offset, dp);
    if (b.yaw != 0) offset = yTurn(offset, 360 - b.yaw);
    if (dyw != 0) offset = yTurn(offset, dyw);
    cam.x = wrapAdd(target[0], offset.x / FIXED_ONE);
    cam.y = wrapAdd(target[1], offset.y / FIXED_ONE);
    cam.z = wrapAdd(target[2], offset.z / FIXED_ONE);
}

}  // namespace view
