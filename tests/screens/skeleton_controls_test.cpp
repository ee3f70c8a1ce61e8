// The skeleton and animation controls of an object file's object screen, driven
// through the event step: bones placed with the mouse and parented, side marks, bones
// deleted, pose entries mapped, frame counts, the bound corners dialog, and the skeleton
// saved and loaded back.
#include <cstring>
#include <string>

#include "content/container.h"
#include "content/content_store.h"
#include "platform/input.h"
#include "screens/skeleton_controls.h"
#include "screens_fixture.h"
#include "session/view_session.h"
#include "ui/item_list.h"
#include "ui/key_codes.h"
#include "ui/panel.h"
#include "view/renderer.h"

namespace {

using config_test::caption;
using screens_test::ScreensTest;

constexpr ui::KeyCode KEY_SKELETON = ui::extendedKey(37);  // Alt+K
// The low half of Bone::parent holds the number of the parent bone, or ROOT; the high half holds
// the side mark. A child of bone 5 with mark 1 is thus 5 | (1 << 16), and a parent of 0 is a bone
// that does not exist.
constexpr uint32_t ROOT = 0xFFFF;

// Bones count from 1 here, as they do in parent, boneMap and selectedBone, where 0 can then mean
// none. bone(1) is store.bones[0], so n must be at least 1.
content::Bone& bone(int n) { return content::store.bones[n - 1]; }
content::Animation& animation(int a) { return content::store.animations[a]; }
// k counts from 0 and its meaning follows the sub mode: with bones it is bone k + 1, with poses it
// is entry k, with frames it is frame k, where 0 is the rest pose.
int button(int k) { return screens::FIRST_NUMBERED_BUTTON + k; }

class SkeletonTest : public ScreensTest {
public:
    // An object file's object screen with the skeleton switched on.
    void SetUp() override {
        ScreensTest::SetUp();
        openScreen(false, 1);
        // The key toggles the switch, so a test that wants the skeleton off presses it once more.
        // It works as a hotkey because openScreen has moved the mouse off the controls.
        press(KEY_SKELETON);
    }
    // Bones 1..n at (10 n, 0, 0), all roots.
    static void makeBones(int n) {
        // Writes straight into the store without the screen noticing, and leaves bones above n as
        // they are. The differing x values (10, 20, 30...) let a test tell whose rest position was
        // copied into a pose.
        for (int b = 1; b <= n; b++) {
            bone(b) = content::Bone{};
            bone(b).position[0] = 10 * b;
            bone(b).parent = ROOT;
        }
    }
    // Steps with Z until the session reports mode m, so m has to be a mode that Z reaches; with
    // another number the loop would not end.
    void subMode(int m) {
        while (view::session.skeletonSubMode != m) press('Z');
    }
    // Presses Add while a click at (x, y) waits in the mouse queue: the placing takes it.
    void addWithClickAt(int x, int y) {
        platform::injectMouse(platform::MouseEventKind::ButtonDown, x, y, platform::MOUSE_LEFT);
        platform::injectMouse(platform::MouseEventKind::ButtonUp, x, y, 0);
        press('D');
    }
    // Presses Add with Esc waiting after it: the bone goes in front of the camera.
    void addWithEsc() {
        view::refreshViews();
        // Both keys are queued before the one turn. Using press for D would run the placing before
        // Esc was there to end it.
        platform::injectKey('D');
        platform::injectKey(ui::KEY_ESC);
        turns(1);
    }
};

// SetUp has switched the skeleton on, so the first key press switches it off. Bones and an
// animation are then written directly, to give each control something it could change.
TEST_F(SkeletonTest, SwitchedOffOnlyTheSwitchActs) {
    press(KEY_SKELETON);
    ASSERT_FALSE(content::store.bonesPresent);
    makeBones(3);
    animation(0).frameCount = 2;
    view::ViewSession& v = view::session;
    // Bone 2 and frame 1 differ from the values 1 and 0 that switching on sets, so both an
    // unwanted change now and the reset further down can be seen.
    v.selectedBone = 2;
    v.animationFrame = 1;
    content::Bone bones[content::MAX_BONES];
    memcpy(bones, content::store.bones, sizeof bones);
    content::Animation* first = new content::Animation(animation(0));
    for (int id : {167, 205, 206, 210, 211, 212, 213, 215, button(0), button(4)}) pressWidget(id);
    // With the skeleton on, Ctrl would make this bone the parent of the selected one, and Shift in
    // the next line would give it a side mark.
    pressWidget(button(1), false, true);
    pressWidget(button(1), true, false);
    EXPECT_EQ(memcmp(bones, content::store.bones, sizeof bones), 0);
    EXPECT_EQ(memcmp(first, &animation(0), sizeof *first), 0);
    EXPECT_EQ(v.selectedBone, 2);
    EXPECT_EQ(v.skeletonSubMode, 0);
    EXPECT_EQ(v.animationFrame, 1);
    EXPECT_EQ(caption(screens::ANIMATION_KIND_BUTTON), "---");
    delete first;

    pressWidget(screens::SKELETON_SWITCH);
    EXPECT_TRUE(content::store.bonesPresent);
    EXPECT_EQ(v.selectedBone, 1);
    EXPECT_EQ(v.currentAnimation, 0);
    EXPECT_EQ(v.animationFrame, 0);
    EXPECT_EQ(caption(screens::ANIMATION_KIND_BUTTON), "Kind 0");
}

TEST_F(SkeletonTest, BonesArePlacedWithTheMouseAndParentedWithoutCycles) {
    press('D');  // nothing waits: the bone is made where it was
    EXPECT_EQ(bone(1).parent, ROOT);
    pressWidget(button(1));
    addWithEsc();  // 64 units in front of the camera at the origin
    EXPECT_EQ(bone(2).position[2], 64);
    pressWidget(button(2));
    // The view shows 8 pixels to a unit: 16 pixels right is x 2 and 40 pixels up is y -5. The
    // click gives no depth, so z stays 0.
    addWithClickAt(161 + 16, 161 - 40);  // 2 and -5 units off the left view's centre
    EXPECT_EQ(bone(3).parent, ROOT);
    EXPECT_EQ(bone(3).position[0], 2);
    EXPECT_EQ(bone(3).position[1], -5);
    EXPECT_EQ(bone(3).position[2], 0);

    pressWidget(button(1), false, true);  // bone 3 selected: its parent becomes 2
    EXPECT_EQ(bone(3).parent, 2u);
    pressWidget(button(0), false, true);
    EXPECT_EQ(bone(3).parent, 1u);
    pressWidget(button(1));
    pressWidget(button(0), false, true);
    pressWidget(button(0));  // bone 1 -> 2 -> ... would lead back: refused
    // Button 2 is bone 3, whose parent is already bone 1. Taking it as the parent of bone 1 would
    // close the ring 1 -> 3 -> 1, so bone 1 stays a root.
    pressWidget(button(2), false, true);
    EXPECT_EQ(bone(1).parent, ROOT);
    pressWidget(button(0), false, true);  // its own button
    EXPECT_EQ(bone(1).parent, ROOT);
    EXPECT_EQ(bone(2).parent, 1u);
    pressWidget(button(2));
    // Modifiers stay held until they are set again, so they are released right after the key;
    // otherwise the presses that follow would count as shifted.
    platform::setModifiers(true, false);
    press('D');  // Shift: a root again
    platform::setModifiers(false, false);
    EXPECT_EQ(bone(3).parent, ROOT);
}

// Bone 2 lies on the camera's axis and so appears at the view's centre, pixel (161, 161). The
// label counts like the buttons, from 0, so bone 2 reads "1"; the blank after it is where a bone
// with bound corners shows "+".
TEST_F(SkeletonTest, ABonePickedInAViewIsShownAsTheSelection) {
    makeBones(2);
    bone(2).position[0] = 0;
    bone(2).position[2] = 64;  // straight ahead of the camera at the origin
    click(161, 161);
    EXPECT_EQ(view::session.selectedBone, 2);
    EXPECT_EQ(caption(screens::SKELETON_SELECTION_LABEL), "1 ");
}

TEST_F(SkeletonTest, SideMarksMoveBetweenBones) {
    makeBones(8);
    press('+');
    struct Step {
        int k;
        bool ctrl;
        uint32_t marks[8];  // side mark of bones 1..8 afterwards
    };
    // Shift gives the pressed bone mark 1, Shift with Ctrl mark 2, whichever bone is selected. A
    // mark sits on one bone at a time and a bone has one mark: in the fourth step bone 8 takes
    // mark 2 from bone 4 and loses its own mark 1, so no bone has mark 1 any more.
    const Step steps[] = {
        {3, false, {0, 0, 0, 1, 0, 0, 0, 0}},
        {7, false, {0, 0, 0, 0, 0, 0, 0, 1}},
        {3, true, {0, 0, 0, 2, 0, 0, 0, 1}},
        {7, true, {0, 0, 0, 0, 0, 0, 0, 2}},
        {20, false, {0, 0, 0, 0, 0, 0, 0, 2}},  // bone 21 does not exist
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.k);
        pressWidget(button(s.k), true, s.ctrl);
        for (int b = 1; b <= 8; b++) {
            EXPECT_EQ(bone(b).parent >> 16, s.marks[b - 1]) << b;
            EXPECT_EQ(bone(b).parent & 0xFFFF, ROOT) << b;
        }
    }
}

// Bone 5 sits in the middle of a chain, with bone 1 above it and bones 6 and 7 below. Animations 0
// and 43 are the first and the last, so the clearing has to run through the whole table.
TEST_F(SkeletonTest, DeletingABoneFreesItsChildrenAndItsPoseEntries) {
    makeBones(7);
    bone(6).parent = 5 | (1u << 16);
    bone(7).parent = 5;
    bone(5).parent = 1;
    animation(0).boneMap[4] = 5;
    animation(43).boneMap[9] = 5;
    animation(43).boneMap[10] = 6;
    pressWidget(button(4));
    pressWidget(screens::SKELETON_DELETE_BUTTON);
    EXPECT_EQ(bone(5).parent, 0u);
    // The children become roots instead of moving up to bone 1, and bone 6 loses its side mark as
    // well: the value is plain ROOT, not 0x1FFFF.
    EXPECT_EQ(bone(6).parent, ROOT);
    EXPECT_EQ(bone(7).parent, ROOT);
    EXPECT_EQ(animation(0).boneMap[4], 0);
    EXPECT_EQ(animation(43).boneMap[9], 0);
    // The other bones keep their numbers after a deletion, so an entry that maps bone 6 must still
    // say 6.
    EXPECT_EQ(animation(43).boneMap[10], 6);
    EXPECT_EQ(ui::registry.widgets[ui::findWidgetById(button(4))].highlighted, 0);
    EXPECT_EQ(ui::registry.widgets[ui::findWidgetById(button(5))].highlighted, 1);
}

TEST_F(SkeletonTest, ABoneIsMappedIntoOnePoseEntryOnly) {
    makeBones(8);
    subMode(screens::SUB_MODE_POSES);
    EXPECT_EQ(caption(screens::SKELETON_SUB_MODE_LABEL), "A");
    content::Animation& a = animation(0);
    // Entry 5 is the one bone 6 would take by its own number. With bone 2 already in it, bone 6
    // goes into the first free entry, 0, and a second D adds no further copy.
    a.boneMap[5] = 2;
    pressWidget(button(5));
    press('D');
    EXPECT_EQ(a.boneMap[0], 6);
    press('D');
    int sixes = 0;
    for (int e = 0; e < 32; e++) sixes += a.boneMap[e] == 6;
    EXPECT_EQ(sixes, 1);
    a.boneMap[3] = 7;  // bone 7 mapped elsewhere while its own entry 6 is free
    pressWidget(button(6));
    press('D');
    EXPECT_EQ(a.boneMap[6], 0);
    pressWidget(button(3));
    pressWidget(screens::SKELETON_DELETE_BUTTON);
    EXPECT_EQ(a.boneMap[3], 0);
    EXPECT_EQ(caption(screens::SKELETON_SELECTION_LABEL), "3 ");
}

TEST_F(SkeletonTest, FrameCountsAreCutAndGrown) {
    makeBones(3);
    subMode(screens::SUB_MODE_FRAMES);
    view::ViewSession& v = view::session;
    content::Animation& a = animation(0);
    a.frameCount = 5;
    pressWidget(button(4));
    EXPECT_EQ(v.animationFrame, 4);
    // Ctrl alone only cuts: 16 is above the 5 frames, so nothing happens, while 3 shortens the
    // animation and pulls the shown frame back from 4 to 3.
    pressWidget(button(16), false, true);
    EXPECT_EQ(a.frameCount, 5);
    pressWidget(button(3), false, true);
    EXPECT_EQ(a.frameCount, 3);
    EXPECT_EQ(v.animationFrame, 3);
    EXPECT_EQ(caption(screens::ANIMATION_FRAME_LABEL), "3");
    pressWidget(button(5));  // beyond the frames
    EXPECT_EQ(v.animationFrame, 3);
    press('+');
    EXPECT_EQ(v.animationFrame, 0);
    press('-');
    EXPECT_EQ(v.animationFrame, 3);

    press('N');
    content::Animation& empty = animation(1);
    EXPECT_EQ(v.animationFrame, 0);  // the frame shown follows the new animation
    empty.boneMap[7] = 2;
    empty.boneMap[8] = 3;
    // Shift with Ctrl grows the animation. The rest pose is shown, so each new frame starts from
    // the rest position of the mapped bone: entry 7 holds bone 2 at x 20, entry 8 bone 3 at x 30,
    // and the unmapped entry 0 stays at 0.
    pressWidget(button(4), true, true);
    ASSERT_EQ(empty.frameCount, 4);
    for (int f = 0; f < 4; f++) {
        EXPECT_EQ(empty.frames[f].poses[7].x, 20) << f;
        EXPECT_EQ(empty.frames[f].poses[8].x, 30) << f;
        EXPECT_EQ(empty.frames[f].poses[0].x, 0) << f;
    }
    // Lit buttons are the frames that exist, 1 to 4. Button 0, the rest pose, is not counted among
    // them.
    for (int k = 0; k < 32; k++)
        EXPECT_EQ(ui::registry.widgets[ui::findWidgetById(button(k))].highlighted, k >= 1 && k <= 4) << k;
}

TEST_F(SkeletonTest, StepsAnimationsAndKindsWrapAtTheirEnds) {
    view::ViewSession& v = view::session;
    animation(0).frameCount = 4;
    animation(43).param4 = 43;
    struct Case {
        const char* name;
        int32_t subMode;
        int id;
        bool shift;
        int32_t* value;
        int32_t start, expected;
    };
    // Bones and pose entries run from 1 to 32, animations and kinds from 0 to 43, and frames from
    // 0, the rest pose, to frameCount, which is 4 here.
    const Case cases[] = {
        {"bone back from 1", screens::SUB_MODE_BONES, screens::SKELETON_STEP_BACK, false, &v.selectedBone, 1, 32},
        {"bone on from 32", screens::SUB_MODE_BONES, screens::SKELETON_STEP_FORWARD, false, &v.selectedBone, 32, 1},
        {"pose entry back from 1", screens::SUB_MODE_POSES, screens::SKELETON_STEP_BACK, false, &v.selectedBone, 1, 32},
        {"frame back from rest", screens::SUB_MODE_FRAMES, screens::SKELETON_STEP_BACK, false, &v.animationFrame, 0, 4},
        {"frame on from last", screens::SUB_MODE_FRAMES, screens::SKELETON_STEP_FORWARD, false, &v.animationFrame, 4, 0},
        {"animation on from 43", screens::SUB_MODE_BONES, screens::ANIMATION_BUTTON, false, &v.currentAnimation, 43, 0},
        {"animation back from 0", screens::SUB_MODE_BONES, screens::ANIMATION_BUTTON, true, &v.currentAnimation, 0, 43},
        {"kind on from 43", screens::SUB_MODE_BONES, screens::ANIMATION_KIND_BUTTON, false, &animation(43).param4, 43, 0},
        {"kind back from 0", screens::SUB_MODE_BONES, screens::ANIMATION_KIND_BUTTON, true, &animation(0).param4, 0, 43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        subMode(c.subMode);
        // The kind button changes the current animation, so the one that value points into must be
        // current. This comes before the start value is stored, because value may be
        // currentAnimation itself and would be overwritten.
        v.currentAnimation = c.value == &animation(43).param4 ? 43 : 0;
        *c.value = c.start;
        pressWidget(c.id, c.shift, false);
        EXPECT_EQ(*c.value, c.expected);
    }
    EXPECT_EQ(caption(screens::ANIMATION_KIND_BUTTON), "Kind 43");
}

TEST_F(SkeletonTest, GrowingAnAnimationCopiesTheShownFrame) {
    makeBones(2);
    subMode(screens::SUB_MODE_FRAMES);
    content::Animation& a = animation(0);
    a.boneMap[0] = 1;
    a.boneMap[5] = 2;
    a.frameCount = 2;
    a.frames[1].poses[0].x = 7;
    a.frames[1].poses[5].z = -9;
    // Frame 2 is frames[1], since frame 0 is the rest pose and has no record. Growing from 2 to 5
    // therefore fills frames[2] to frames[4] from frames[1].
    pressWidget(button(2));  // frame 2 shown
    pressWidget(button(5), true, true);
    ASSERT_EQ(a.frameCount, 5);
    for (int f = 2; f < 5; f++) {
        SCOPED_TRACE(f);
        EXPECT_EQ(a.frames[f].poses[0].x, 7);
        EXPECT_EQ(a.frames[f].poses[5].z, -9);
    }
    pressWidget(button(0));  // the rest pose shown: growth starts from the bones' rest positions
    pressWidget(button(7), true, true);
    EXPECT_EQ(a.frames[5].poses[0].x, 10);
    EXPECT_EQ(a.frames[6].poses[5].x, 20);
}

TEST_F(SkeletonTest, TheBoundCornersDialogUnbindsTheCurrentRow) {
    makeBones(1);
    // A reference keeps the polygon in its high half and the corner in its low half, where 2 is B
    // and 4 is D; 9 has no letter and is listed as "?". Empty slots are skipped, so slots 0, 4 and
    // 6 become rows 0, 1 and 2, and deleting row 1 has to clear slot 4.
    bone(1).vertexRefs[0] = (3u << 16) + 2;
    bone(1).vertexRefs[4] = (7u << 16) + 9;
    bone(1).vertexRefs[6] = (5u << 16) + 4;
    pressWidget(button(1));
    pressWidget(button(0));
    EXPECT_EQ(caption(screens::SKELETON_SELECTION_LABEL), "0+");
    std::string rows[3];
    // The actions are queued first because the V press returns only when the panel has closed.
    // Each runs in a step of its own, so Down is read before Delete and the middle row is the one
    // removed.
    screens_test::queuePanelActions({
        [&] {
            for (int r = 0; r < 3; r++) rows[r] = ui::itemList.listItems[r].text;
            platform::injectKey(ui::KEY_DOWN);
        },
        [] { platform::injectKey(ui::KEY_DELETE); },
        [] { platform::injectKey(ui::KEY_ENTER); },
    });
    press('V');
    EXPECT_TRUE(screens_test::panelActionsDone());
    EXPECT_FALSE(ui::panelOpen());
    EXPECT_EQ(rows[0], "3 B");
    EXPECT_EQ(rows[1], "7 ?");
    EXPECT_EQ(rows[2], "5 D");
    EXPECT_EQ(bone(1).vertexRefs[0], (3u << 16) + 2);
    EXPECT_EQ(bone(1).vertexRefs[4], 0u);
    EXPECT_EQ(bone(1).vertexRefs[6], (5u << 16) + 4);
    EXPECT_EQ(ui::itemList.listItemCount, 1);  // the object list is back
    EXPECT_EQ(ui::findWidgetById(244), -1);
}

TEST_F(SkeletonTest, TheSkeletonIsSavedAndLoadedBackUnchanged) {
    pressWidget(button(0));
    addWithEsc();
    pressWidget(button(1));
    // 40 and 24 pixels off the centre are 5 and 3 units. Bone 2 stays selected, so the next
    // presses make bone 1 its parent and give it side mark 1, and D later maps it into entry 1.
    addWithClickAt(161 + 40, 161 + 24);
    pressWidget(button(0), false, true);
    pressWidget(button(1), true, false);
    subMode(screens::SUB_MODE_POSES);
    press('D');
    subMode(screens::SUB_MODE_FRAMES);
    pressWidget(button(2), true, true);
    pressWidget(button(2));
    press('T');
    content::Bone bones[content::MAX_BONES];
    memcpy(bones, content::store.bones, sizeof bones);
    content::Animation* saved = new content::Animation(animation(0));
    ASSERT_TRUE(content::saveContainer("SKEL"));

    // A new file empties the store first, so what is compared below can only have come from the
    // saved file.
    startNew(false);
    EXPECT_FALSE(content::store.bonesPresent);
    ASSERT_TRUE(content::loadContainer("skel.vko", true));
    EXPECT_TRUE(content::store.bonesPresent);
    EXPECT_EQ(memcmp(bones, content::store.bones, sizeof bones), 0);
    // Only the header and the two frames in use are compared; what lies in the frame table beyond
    // frameCount is not checked.
    EXPECT_EQ(memcmp(saved, &animation(0), content::ANIMATION_HEADER_BYTES + 2 * sizeof(content::AnimationFrame)), 0);
    EXPECT_EQ(bone(2).parent, 1u | (1u << 16));
    EXPECT_EQ(animation(0).boneMap[1], 2);
    EXPECT_EQ(animation(0).param4, 1);
    EXPECT_EQ(view::session.animationFrame, 2);
    delete saved;
}

TEST_F(SkeletonTest, ALoadedFrameStaysInsideItsAnimation) {
    makeBones(1);
    animation(0).frameCount = 2;
    view::ViewSession& v = view::session;
    v.currentAnimation = 0;
    // Set directly, because the buttons refuse a frame beyond the count. After saving and loading,
    // the 9 is cut to the last frame, 2.
    v.animationFrame = 9;
    ASSERT_TRUE(content::saveContainer("FRAMES"));
    ASSERT_TRUE(content::loadContainer("frames.vko", true));
    EXPECT_EQ(v.currentAnimation, 0);
    EXPECT_EQ(v.animationFrame, 2);
}

}  // namespace
