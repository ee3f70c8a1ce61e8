// The skeleton and animation controls: building them, showing the skeleton state and
// the actions of the switch, the sub-mode, the step, add, delete, animation and kind
// buttons and the 32 numbered buttons.
#include "screens/skeleton_controls.h"

#include <cstdio>

#include "config/messages.h"
#include "content/content_store.h"
#include "platform/input.h"
#include "screens/definition_fields.h"
#include "screens/skeleton_edits.h"
#include "session/view_session.h"
#include "ui/widgets.h"
#include "view/interaction.h"

namespace screens {
namespace {

// Drives the skeleton of an object file through one set of buttons whose meaning depends on the
// sub-mode. The actions share the selected bone, animation, frame and sub-mode of the view session
// and change the bones and animations of the content store. Apart from the switch, each action
// first calls skeletonOn, which refuses to go on without a skeleton and otherwise fits the
// selection. After a change an action refreshes just the affected labels and highlights, and marks
// the views when what they draw has changed.
constexpr int MODE_OBJECTS = 1;
constexpr int SWITCH_ON_CAPTION = 880, SWITCH_OFF_CAPTION = 881, SWITCH_HINT = 882;
constexpr int SUB_MODE_CAPTION = 883, SUB_MODE_HINT = 884, NUMBERED_HINT = 885;
constexpr int ADD_CAPTION = 886, ADD_HINT = 887, DELETE_CAPTION = 888, DELETE_HINT = 889;
constexpr int CORNERS_CAPTION = 890, CORNERS_HINT = 891;
constexpr int ANIMATION_CAPTION = 892, ANIMATION_HINT = 893, KIND_HINT = 894;
constexpr int STEP_BACK_HINT = 899, STEP_FORWARD_HINT = 900;
constexpr int FIRST_KIND_MESSAGE = 380;
constexpr int SUB_MODE_COUNT = 3;
// Indexed by sub-mode, so the order has to follow SUB_MODE_BONES, SUB_MODE_POSES and
// SUB_MODE_FRAMES.
constexpr const char* SUB_MODE_MARKS[SUB_MODE_COUNT] = {"*", "A", "H"};
constexpr const char* KIND_TEMPLATE = "-OS*PTZWCiooooooi";
constexpr const char* SPACER = "i";
constexpr int SPACER_ID = 209;
constexpr ui::KeyCode KEY_ALT_K = ui::extendedKey(37);
constexpr int ROW_X = 5, ROW_GAP = -3;

content::ContentStore& store() { return content::store; }
view::ViewSession& session() { return view::session; }

int currentId() {
    int slot = ui::registry.currentWidget;
    return slot >= 0 && slot < ui::MAX_WIDGETS ? ui::registry.widgets[slot].id : -1;
}

// A stored value outside 0 to 2 reads as bones, which keeps the index into SUB_MODE_MARKS in
// range. Read the sub-mode through here, not from the session.
int32_t subMode() {
    int32_t m = session().skeletonSubMode;
    return m >= SUB_MODE_BONES && m <= SUB_MODE_FRAMES ? m : SUB_MODE_BONES;
}

// The index is not checked here, so callers have to pass skeletonOn first.
content::Animation& currentAnimation() { return store().animations[session().currentAnimation]; }

// Every control but the switch acts only on a skeleton that is switched on.
bool skeletonOn() {
    if (!store().bonesPresent || store().isSpaceFile) return false;
    // More than a test: each successful call also fits the selection, so the code after it can use
    // the bone, animation and frame as indices.
    fitSkeletonSelection();
    return true;
}

void markViewsForBones() {
    // In the render modes from RENDER_FLAT upwards a change to the bones does not cause a redraw.
    if (session().renderMode >= view::RENDER_FLAT) return;
    for (bool& dirty : session().viewDirty) dirty = true;
}

// The views show the bones; the tool values follow the selected bone point.
void redrawBones() {
    markViewsForBones();
    int32_t r = session().renderMode;
    if (r == view::RENDER_NONE || (r == view::RENDER_WIRE && session().toolState == view::TOOL_MOVE))
        view::showToolValues();
}

void showFrame() { showNumber(ANIMATION_FRAME_LABEL, session().animationFrame); }

void showKind() {
    ui::setWidgetCaption(ANIMATION_KIND_BUTTON,
                         messageInRange(FIRST_KIND_MESSAGE, currentAnimation().param4, LAST_ANIMATION_KIND), 0);
}

// Both ends are inclusive. With frames 0 to 12, a step back from 0 gives 12 and a step forward
// from 12 gives 0.
int32_t wrapped(int32_t value, int32_t first, int32_t last) {
    if (value < first) return last;
    return value > last ? first : value;
}

// --- actions -----------------------------------------------------------------------------

void toggleSkeleton() {
    content::ContentStore& s = store();
    // Tests the file kind itself instead of calling skeletonOn, which would refuse while the
    // skeleton is off and so make switching on impossible.
    if (s.isSpaceFile) return;
    s.bonesPresent = !s.bonesPresent;
    if (s.bonesPresent) {
        // Switching on starts from animation 0, frame 0 and bone 1. Switching off only clears the
        // flag; this action deletes no bones.
        session().currentAnimation = 0;
        session().animationFrame = 0;
        session().selectedBone = 1;
    }
    refreshSkeletonControls();
    markViewsForBones();
}

void nextSubMode() {
    if (!skeletonOn()) return;
    // Goes from bones to poses to frames and back to bones: (2 + 1) % 3 is 0.
    session().skeletonSubMode = (subMode() + 1) % SUB_MODE_COUNT;
    refreshSkeletonControls();
}

// Serves both step buttons; the id of the pressed one gives the direction.
void step() {
    if (!skeletonOn()) return;
    int32_t d = currentId() == SKELETON_STEP_BACK ? -1 : 1;
    view::ViewSession& v = session();
    if (subMode() == SUB_MODE_FRAMES) {
        // Frame frameCount itself can be reached, so an animation with frameCount 12 has 13
        // positions, 0 to 12.
        v.animationFrame = wrapped(v.animationFrame + d, 0, currentAnimation().frameCount);
        showFrame();
    } else {
        // Bones count from 1, unlike frames. The highlights and the label are refreshed because
        // the label shows the bone.
        v.selectedBone = wrapped(v.selectedBone + d, 1, content::MAX_BONES);
        refreshSkeletonButtons();
    }
    redrawBones();
}

void nextAnimation() {
    if (!skeletonOn()) return;
    int32_t d = platform::shiftDown() ? -1 : 1;
    session().currentAnimation = wrapped(session().currentAnimation + d, 0, content::ANIMATION_SLOTS - 1);
    // The frame is carried over from the previous animation, which may have more frames, so the
    // selection is fitted before anything is shown.
    fitSkeletonSelection();
    refreshSkeletonControls();
    redrawBones();
}

void nextKind() {
    if (!skeletonOn()) return;
    content::Animation& a = currentAnimation();
    int32_t d = platform::shiftDown() ? -1 : 1;
    int32_t kind = a.param4 + d;
    // Wraps at both ends: 0 with Shift gives LAST_ANIMATION_KIND, and one step past that gives 0.
    a.param4 = kind < 0 ? LAST_ANIMATION_KIND : (kind > LAST_ANIMATION_KIND ? 0 : kind);
    showKind();
}

// A plain press selects the bone. Shift sets a side mark on it and Ctrl links it with the selected
// bone, and both leave the selection as it is. Shift is tested first, so Ctrl with Shift marks the
// right side and does not link.
void boneButton(int32_t bone) {
    view::ViewSession& v = session();
    bool shift = platform::shiftDown(), ctrl = platform::ctrlDown();
    if (shift) {
        if (!boneExists(v.selectedBone) || !boneExists(bone)) return;
        setSideMark(bone, ctrl ? SIDE_RIGHT : SIDE_LEFT);
        refreshSkeletonButtons();
        markViewsForBones();
    } else if (ctrl) {
        // The views are marked only when the link was really made.
        if (linkBoneToParent(v.selectedBone, bone)) markViewsForBones();
    } else {
        v.selectedBone = bone;
        refreshSkeletonButtons();
        redrawBones();
    }
}

void frameButton(int32_t k) {
    view::ViewSession& v = session();
    content::Animation& a = currentAnimation();
    if (platform::ctrlDown()) {
        // There are more numbered buttons than some limits allow, so a number above the frame
        // maximum is ignored.
        if (k > content::MAX_ANIMATION_FRAMES) return;
        // Gets the frame as it was before the cut below, so the two steps must keep this order.
        setFrameCount(v.currentAnimation, k, platform::shiftDown(), v.animationFrame);
        // At frame 10, Ctrl with button 6 sets the count to 6, moves to frame 6 and redraws the
        // bones. At frame 4 the frame stays and the bones need no redraw.
        bool frameCut = v.animationFrame > k;
        if (frameCut) v.animationFrame = k;
        refreshSkeletonButtons();
        showFrame();
        if (frameCut) redrawBones();
    } else if (k <= a.frameCount) {
        v.animationFrame = k;
        showFrame();
        redrawBones();
    }
}

void numberedButton() {
    if (!skeletonOn()) return;
    // Widget 170 gives k = 2. That is bone 3 in the bone and pose sub-modes, as bones count from 1
    // and captions from 0, but frame 2 in the frame sub-mode.
    int32_t k = currentId() - FIRST_NUMBERED_BUTTON;
    if (k < 0 || k >= NUMBERED_BUTTONS) return;
    switch (subMode()) {
        case SUB_MODE_BONES: boneButton(k + 1); break;
        case SUB_MODE_POSES:
            session().selectedBone = k + 1;
            refreshSkeletonButtons();
            redrawBones();
            break;
        default: frameButton(k); break;
    }
}

void addBoneOrPose() {
    if (!skeletonOn()) return;
    int32_t bone = session().selectedBone;
    if (subMode() == SUB_MODE_POSES) {
        // The bone must exist before it can enter the pose, and the highlights change only if the
        // mapping succeeded.
        if (boneExists(bone) && mapBoneIntoPose(session().currentAnimation, bone)) refreshSkeletonButtons();
        return;
    }
    if (subMode() != SUB_MODE_BONES) return;
    if (!boneExists(bone)) {
        // The bone has to exist before it is placed, since placing works on the selected bone. The
        // tool values and highlights follow once its position is settled.
        makeRootBone(bone);
        placeSelectedBone();
        markViewsForBones();
        view::showToolValues();
        refreshSkeletonButtons();
    } else if (platform::shiftDown()) {
        // For a bone that already exists Shift is required; a plain press changes nothing.
        makeRootBone(bone);
        markViewsForBones();
    }
}

void deleteBoneOrPose() {
    if (!skeletonOn()) return;
    int32_t bone = session().selectedBone;
    if (subMode() == SUB_MODE_BONES) {
        if (!boneExists(bone)) return;
        deleteBone(bone);
        refreshSkeletonButtons();
        markViewsForBones();
    } else if (subMode() == SUB_MODE_POSES) {
        // Pose entries count from 0: selected bone 5 is entry 4, the one behind button 4.
        unmapPoseEntry(session().currentAnimation, bone - 1);
        refreshSkeletonButtons();
    }
}

void openBoundCorners() {
    if (skeletonOn()) boundCornersDialog();
}

// Shows what exists, not what is selected: bones present, pose entries in use, or frames up to the
// count. With frameCount 3 buttons 1 to 3 light up; button 0 stays dark although frame 0 can be
// chosen.
bool numberedHighlighted(int k) {
    const content::Animation& a = currentAnimation();
    switch (subMode()) {
        case SUB_MODE_BONES: return boneExists(k + 1);
        case SUB_MODE_POSES: return a.boneMap[k] != 0;
        default: return k >= 1 && k <= a.frameCount;
    }
}

// --- building ----------------------------------------------------------------------------

const char* widerCaption(int a, int b) {
    const char* ta = config::msgText(a);
    const char* tb = config::msgText(b);
    // The switch is built with the wider of its two captions, so that either one fits when a
    // refresh exchanges them.
    return ui::captionWidth(ta) >= ui::captionWidth(tb) ? ta : tb;
}

// A spacer one narrow character wide starts the row of numbered buttons.
void buildNumberedButtons() {
    if (ui::addAutoLabel(ROW_X, ROW_GAP, SPACER, SPACER_ID)) ui::removeWidget(ui::registry.currentWidget);
    for (int k = 0; k < NUMBERED_BUTTONS; k++) {
        // The highest number is 31, so two digits and the terminator fit.
        char number[4];
        snprintf(number, sizeof number, "%d", k);
        addSizedButton(-1, 0, number, numberedButton, 0, FIRST_NUMBERED_BUTTON + k, NUMBERED_HINT);
    }
}

}  // namespace

// The skeleton row ends with the step buttons and the selection label, and the numbered
// buttons fill the row below, so that both fit the tool area.
void buildSkeletonControls() {
    addSizedButton(ROW_X, ROW_GAP, widerCaption(SWITCH_ON_CAPTION, SWITCH_OFF_CAPTION), toggleSkeleton, KEY_ALT_K,
                   SKELETON_SWITCH, SWITCH_HINT);
    addSizedButton(-8, 0, config::msgText(SUB_MODE_CAPTION), nextSubMode, 'Z', SKELETON_SUB_MODE_BUTTON,
                   SUB_MODE_HINT);
    addSizedLabel(-6, 0, "W", SKELETON_SUB_MODE_LABEL);
    addSizedButton(-8, 0, config::msgText(CORNERS_CAPTION), openBoundCorners, 'V', BOUND_CORNERS_BUTTON,
                   CORNERS_HINT);
    addSizedButton(-10, 0, config::msgText(ADD_CAPTION), addBoneOrPose, 'D', SKELETON_ADD_BUTTON, ADD_HINT);
    addSizedButton(-6, 0, config::msgText(DELETE_CAPTION), deleteBoneOrPose, 'O', SKELETON_DELETE_BUTTON,
                   DELETE_HINT);
    addSizedButton(-10, 0, config::msgText(ANIMATION_CAPTION), nextAnimation, 'N', ANIMATION_BUTTON,
                   ANIMATION_HINT);
    addSizedLabel(-6, 0, "88", ANIMATION_LABEL);
    addSizedLabel(-6, 0, "888", ANIMATION_FRAME_LABEL);
    addSizedButton(-10, 0, KIND_TEMPLATE, nextKind, 'T', ANIMATION_KIND_BUTTON, KIND_HINT);
    addSizedButton(-10, 0, "-", step, '-', SKELETON_STEP_BACK, STEP_BACK_HINT);
    addSizedButton(-4, 0, "+", step, '+', SKELETON_STEP_FORWARD, STEP_FORWARD_HINT);
    addSizedLabel(-8, 0, "888", SKELETON_SELECTION_LABEL);
    buildNumberedButtons();
}

void refreshSkeletonControls() {
    const content::ContentStore& s = store();
    // Set before the test below, so the switch shows its state even while the other controls show
    // dashes.
    ui::setWidgetCaption(SKELETON_SWITCH, config::msgText(s.bonesPresent ? SWITCH_ON_CAPTION : SWITCH_OFF_CAPTION), 0);
    if (!skeletonOn()) {
        ui::setWidgetCaption(SKELETON_SUB_MODE_LABEL, "-", 0);
        ui::setWidgetCaption(ANIMATION_LABEL, "-", 0);
        showNothing(ANIMATION_KIND_BUTTON);
        ui::setWidgetCaption(SKELETON_SELECTION_LABEL, "-", 0);
        ui::setWidgetCaption(ANIMATION_FRAME_LABEL, "--", 0);
        for (int k = 0; k < NUMBERED_BUTTONS; k++) ui::setWidgetHighlight(FIRST_NUMBERED_BUTTON + k, false);
        return;
    }
    ui::setWidgetCaption(SKELETON_SUB_MODE_LABEL, SUB_MODE_MARKS[subMode()], 0);
    showNumber(ANIMATION_LABEL, session().currentAnimation);
    showKind();
    showFrame();
    refreshSkeletonButtons();
}

void refreshSkeletonButtons() {
    if (!skeletonOn()) return;
    int32_t bone = session().selectedBone;
    char text[16];
    // Bound corners are looked up only in the bone sub-mode; elsewhere the mark stays blank.
    bool corners = subMode() == SUB_MODE_BONES && boneHasCorners(bone);
    // Shows the bone as its button is numbered: bone 1 appears as 0, or as 0+ with bound corners.
    snprintf(text, sizeof text, "%d%c", bone - 1, corners ? '+' : ' ');
    ui::setWidgetCaption(SKELETON_SELECTION_LABEL, text, 0);
    for (int k = 0; k < NUMBERED_BUTTONS; k++) ui::setWidgetHighlight(FIRST_NUMBERED_BUTTON + k, numberedHighlighted(k));
}

void skeletonBonePicked() {
    // A bone can be picked while another screen is up, and then these widgets are not there to
    // refresh.
    if (session().currentMode == MODE_OBJECTS && !store().isSpaceFile) refreshSkeletonButtons();
}

}  // namespace screens
