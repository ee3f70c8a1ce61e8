// The skeleton and animation controls of an object file's object screen: the skeleton
// switch, the sub-mode of the 32 numbered buttons (bones, pose entries, frames), the
// step buttons, adding and deleting, the bound corners, the animation and its kind.
#pragma once
#include <cstdint>

#include "ui/event_step.h"

namespace screens {

// Widget ids.
constexpr int SKELETON_SWITCH = 166;
constexpr int SKELETON_SUB_MODE_BUTTON = 167;
constexpr int FIRST_NUMBERED_BUTTON = 168;  // 168..199
constexpr int NUMBERED_BUTTONS = 32;
constexpr int SKELETON_SELECTION_LABEL = 202;
constexpr int SKELETON_SUB_MODE_LABEL = 203;
constexpr int ANIMATION_FRAME_LABEL = 204;
constexpr int SKELETON_STEP_BACK = 205;
constexpr int SKELETON_STEP_FORWARD = 206;
constexpr int SKELETON_ADD_BUTTON = 210;
constexpr int SKELETON_DELETE_BUTTON = 211;
constexpr int BOUND_CORNERS_BUTTON = 212;
constexpr int ANIMATION_BUTTON = 213;
constexpr int ANIMATION_LABEL = 214;
constexpr int ANIMATION_KIND_BUTTON = 215;

constexpr int32_t SUB_MODE_BONES = 0;
constexpr int32_t SUB_MODE_POSES = 1;
constexpr int32_t SUB_MODE_FRAMES = 2;

// Creates the controls after the object screen's script button.
void buildSkeletonControls();
// The switch's caption, the sub-mode mark, animation, kind and frame, and the buttons.
void refreshSkeletonControls();
// Label 202 and the highlights of the numbered buttons.
void refreshSkeletonButtons();
// The view interaction's hook after a bone was picked in a view.
void skeletonBonePicked();

// Makes the selected bone (just created) and places it: a click in a view puts it where
// the click points, Esc 64 units in front of the selected camera, the middle button
// leaves it where it is.
void placeSelectedBone();
// The selected bone gets the position the click in a view points at.
void placeBoneAtClick(const ui::ViewClick& click);

// Lists the corners bound to the selected bone and lets the user unbind them.
void boundCornersDialog();

}  // namespace screens
