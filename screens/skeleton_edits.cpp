// Skeleton and animation edits on the content tables.
#include "screens/skeleton_edits.h"

#include "content/content_store.h"
#include "session/view_session.h"

namespace screens {
namespace {

content::ContentStore& store() { return content::store; }

bool boneNumber(int32_t bone) { return bone >= 1 && bone <= content::MAX_BONES; }
bool animationSlot(int32_t a) { return a >= 0 && a < content::ANIMATION_SLOTS; }

// Bone 1 is record 0. There is no range check, so callers test boneNumber or boneExists first.
content::Bone& boneRecord(int32_t bone) { return store().bones[bone - 1]; }

// The low 16 bits without the side mark: 0 for a bone that does not exist, ROOT_BONE for a root,
// otherwise the number of the parent.
uint32_t parentNumber(int32_t bone) { return boneRecord(bone).parent & BONE_NUMBER_MASK; }

// True when walking up from bone through its parents meets target. The walk stops at a
// root, a missing bone or after as many steps as there are bones (a loop in a loaded
// file).
bool chainReaches(int32_t bone, int32_t target) {
    for (int step = 0; step <= content::MAX_BONES && boneNumber(bone); step++) {
        if (bone == target) return true;
        uint32_t up = parentNumber(bone);
        if (up == content::ROOT_BONE) return false;
        bone = static_cast<int32_t>(up);
    }
    return false;
}

// A stored frame count may lie outside the table, so it is limited before it is used as an index:
// -3 counts as 0 and 20 as MAX_ANIMATION_FRAMES.
int32_t frameLimit(const content::Animation& a) {
    int32_t n = a.frameCount;
    return n < 0 ? 0 : (n > content::MAX_ANIMATION_FRAMES ? content::MAX_ANIMATION_FRAMES : n);
}

void fillNewFrames(content::Animation& a, int32_t from, int32_t to, int32_t shownFrame) {
    // shownFrame counts from 1, and 0 stands for the rest pose. This test reads the old frame
    // count, so setFrameCount must store the new one afterwards.
    bool fromRest = a.frameCount <= 0 || shownFrame < 1 || shownFrame > frameLimit(a);
    for (int32_t f = from; f < to; f++) {
        for (int e = 0; e < content::POSE_ENTRIES; e++) {
            // An entry that maps no bone is skipped and keeps whatever its pose held.
            int32_t b = a.boneMap[e];
            if (!boneNumber(b)) continue;
            content::BonePose& pose = a.frames[f].poses[e];
            const int32_t* p = fromRest ? boneRecord(b).position : &a.frames[shownFrame - 1].poses[e].x;
            pose.x = p[0];
            pose.y = p[1];
            pose.z = p[2];
        }
    }
}

}  // namespace

bool boneExists(int32_t bone) { return boneNumber(bone) && parentNumber(bone) != 0; }

bool boneHasCorners(int32_t bone) {
    if (!boneNumber(bone)) return false;
    for (uint32_t ref : boneRecord(bone).vertexRefs)
        if (ref != 0) return true;
    return false;
}

void setSideMark(int32_t bone, int32_t mark) {
    if (!boneNumber(bone)) return;
    // The mark moves into bits 16 to 23, so mark 2 becomes 0x00020000. Mark 0 gives no bits, which
    // simply takes the mark off the bone.
    uint32_t bits = (static_cast<uint32_t>(mark) << SIDE_MARK_SHIFT) & SIDE_MARK_MASK;
    for (content::Bone& b : store().bones)
        if ((b.parent & SIDE_MARK_MASK) == bits) b.parent &= ~SIDE_MARK_MASK;
    content::Bone& b = boneRecord(bone);
    b.parent = (b.parent & ~SIDE_MARK_MASK) | bits;
}

bool linkBoneToParent(int32_t child, int32_t parent) {
    if (!boneExists(child) || !boneExists(parent) || child == parent) return false;
    // Walks up from the new parent. If bone 5 hangs under 3 and 3 under 2, linking 2 under 5 is
    // refused, because it would close a loop.
    if (chainReaches(parent, child)) return false;
    content::Bone& b = boneRecord(child);
    b.parent = (b.parent & ~BONE_NUMBER_MASK) | static_cast<uint32_t>(parent);
    return true;
}

void makeRootBone(int32_t bone) {
    if (boneNumber(bone)) boneRecord(bone).parent = content::ROOT_BONE;
}

// Existence is held in the parent word alone, so clearing it removes the bone, while its position
// and corner references keep their values. The whole word of each child is replaced, so children
// lose their side mark as well.
void deleteBone(int32_t bone) {
    if (!boneExists(bone)) return;
    boneRecord(bone).parent = 0;
    for (content::Bone& b : store().bones)
        if ((b.parent & BONE_NUMBER_MASK) == static_cast<uint32_t>(bone)) b.parent = content::ROOT_BONE;
    for (content::Animation& a : store().animations)
        for (int32_t& entry : a.boneMap)
            if (entry == bone) entry = 0;
}

// The whole map is searched before anything is written, so a bone cannot be mapped twice. Bone 5
// then tries entry 4, and if another bone holds that, the lowest entry containing 0.
bool mapBoneIntoPose(int32_t animation, int32_t bone) {
    if (!animationSlot(animation) || !boneNumber(bone)) return false;
    int32_t* map = store().animations[animation].boneMap;
    for (int e = 0; e < content::POSE_ENTRIES; e++)
        if (map[e] == bone) return false;
    if (map[bone - 1] == 0) {
        map[bone - 1] = bone;
        return true;
    }
    for (int e = 0; e < content::POSE_ENTRIES; e++) {
        if (map[e] != 0) continue;
        map[e] = bone;
        return true;
    }
    return false;
}

void unmapPoseEntry(int32_t animation, int32_t entry) {
    if (animationSlot(animation) && entry >= 0 && entry < content::POSE_ENTRIES)
        store().animations[animation].boneMap[entry] = 0;
}

void setFrameCount(int32_t animation, int32_t n, bool grow, int32_t shownFrame) {
    // A count out of range is refused and changes nothing; it is not limited to the nearest valid
    // one.
    if (!animationSlot(animation) || n < 0 || n > content::MAX_ANIMATION_FRAMES) return;
    content::Animation& a = store().animations[animation];
    int32_t old = frameLimit(a);
    // Going from 3 to 5 frames fills the records 3 and 4. Without grow, or when shrinking, the
    // pose records are not touched, so frames that come back later show their earlier contents.
    if (grow && n > old) fillNewFrames(a, old, n, shownFrame);
    a.frameCount = n;
}

// The animation number is put right before it is used to read a frame count. Frame 0 is valid even
// for an animation without frames, and the highest valid frame equals the count, because frames
// are numbered from 1.
void fitSkeletonSelection() {
    view::ViewSession& v = view::session;
    if (!boneNumber(v.selectedBone)) v.selectedBone = 1;
    if (!animationSlot(v.currentAnimation)) v.currentAnimation = 0;
    int32_t frames = frameLimit(store().animations[v.currentAnimation]);
    if (v.animationFrame < 0) v.animationFrame = 0;
    if (v.animationFrame > frames) v.animationFrame = frames;
}

}  // namespace screens
