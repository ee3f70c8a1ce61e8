// The edits of an object file's skeleton and animations behind the skeleton controls:
// bones made, linked, marked, made roots and deleted, bones mapped into and out of an
// animation's pose entries, frame counts, and the selection kept inside what exists.
// Bones are numbered 1..32, animations 0..43, pose entries 0..31.
#pragma once
#include <cstdint>

namespace screens {

constexpr uint32_t BONE_NUMBER_MASK = 0xFFFF;  // parent word: parent number or root
constexpr uint32_t SIDE_MARK_MASK = 0x00FF0000;
constexpr int SIDE_MARK_SHIFT = 16;
constexpr int32_t SIDE_LEFT = 1;
constexpr int32_t SIDE_RIGHT = 2;
constexpr int32_t LAST_ANIMATION_KIND = 43;

bool boneExists(int32_t bone);    // 1..32 with a non-zero parent number
bool boneHasCorners(int32_t bone);  // a non-zero corner reference

// Takes mark from every bone that carries it and gives it to bone.
void setSideMark(int32_t bone, int32_t mark);
// Makes parent the parent of child (side mark kept). Refused (false) unless both exist,
// they differ and parent's chain of parents does not lead back to child.
bool linkBoneToParent(int32_t child, int32_t parent);
// A root without side mark: what a new bone and a bone made a root by hand start as.
void makeRootBone(int32_t bone);
// The bone no longer exists; its children become roots and no pose entry maps it.
void deleteBone(int32_t bone);

// Maps bone into a pose entry of the animation: its own entry bone - 1 when that is
// free, else the first free one. False when the bone is mapped already or no entry is
// free.
bool mapBoneIntoPose(int32_t animation, int32_t bone);
void unmapPoseEntry(int32_t animation, int32_t entry);

// Sets the animation's frame count to n (0..15). With grow, frames added beyond the old
// count get each mapped entry's position: the bone's rest position when the animation
// had no frame or the rest pose is shown, else that entry's position in shownFrame.
void setFrameCount(int32_t animation, int32_t n, bool grow, int32_t shownFrame);

// Keeps selectedBone in 1..32, currentAnimation in 0..43 and animationFrame within the
// current animation's frames.
void fitSkeletonSelection();

}  // namespace screens
