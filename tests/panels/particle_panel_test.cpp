// The particle panel of mode 3 in a started editor: Insert of systems and particles, the
// full tables, the particle sub-list and the row it returns to per system, the fields,
// the param52 switch, the script button, and a listed system that names none.
#include <cstdint>
#include <string>

#include "content/content_store.h"
#include "platform/input.h"
#include "tests/shell/editor_fixture.h"
#include "ui/item_list.h"
#include "ui/widgets.h"
#include "view/interaction.h"
#include "view/region_picker.h"
#include "session/view_session.h"

namespace {

using config_test::caption;
using config_test::EditorTest;
using content::ParticleSystem;

constexpr char PARTICLE_TAB = '6';
constexpr int LIST_BUTTON = 150, TEXTURE_LABEL = 200, PARAM52_BUTTON = 153, STRIP_WIDTH_FIELD = 159;
// Control keys arrive as the letter's place in the alphabet: F is the 6th letter, O the 15th.
constexpr ui::KeyCode CTRL_F = 6, CTRL_O = 15;

content::ContentStore& store() { return content::store; }

// Fills a slot directly, without the panel, so call it before enterParticleMode for the list to be
// built with the system in it. The origin's x of 100 is what the placement test subtracts. The
// returned reference points into the live store, so tests see the panel's changes through it.
ParticleSystem& systemWithParticles(int slot, int particles) {
    ParticleSystem& p = store().particleSystems[slot];
    p = ParticleSystem{};
    p.textureIndex = content::DEFAULT_TEXTURE;
    p.stripWidth = 16;
    p.param36[0] = 7;
    p.script = content::NO_SCRIPT;
    p.origin[0] = 100;
    p.particleCount = particles;
    for (int k = 0; k < particles; k++) p.particles[k] = {k, 0, 0, 1};
    // The count only grows: filling slot 3 of an empty store makes it 4, and refilling slot 0
    // afterwards leaves it at 4.
    if (slot >= store().particleSystemCount) store().particleSystemCount = slot + 1;
    return p;
}

// Goes through the list's row to the element it stands for, so a test can check which system is
// selected and not just where the cursor is.
int currentElement() { return ui::itemList.listItems[ui::currentRow()].element; }

class ParticlePanel : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        view::interactionHooks.pause = nullptr;
        startNew(true);
    }

    void enterParticleMode() {
        press(PARTICLE_TAB);
        ASSERT_EQ(view::session.currentMode, 3);
    }

    void rowDown(int n) {
        for (int i = 0; i < n; i++) press(ui::KEY_DOWN);
    }

    // Stands in for typing: it sets the field's text and number, then runs the field's action. The
    // action takes no argument, so the widget has to be made current first. The assertion leaves
    // before a slot of -1 could index the registry.
    static void enter(int id, const char* text, int32_t number) {
        int slot = ui::findWidgetById(id);
        ASSERT_GE(slot, 0) << id;
        ui::setWidgetCaption(id, text, number);
        ui::registry.currentWidget = slot;
        ui::registry.widgets[slot].action();
    }

    // Answers the dialog the next key shows; false when none was shown.
    bool pressAnsweringBox(ui::KeyCode key) {
        bool shown = false;
        // Queued before the key is pressed, because the dialog has to be answered while press is
        // still running. The flag is set only if the dialog really took the action.
        config_test::queueDialogActions({[&] {
            shown = true;
            platform::injectKey(ui::KEY_ENTER);
        }});
        press(key);
        return shown;
    }
};

TEST_F(ParticlePanel, FirstSystemHasTheDefaultLookAndTheNextCopiesIt) {
    enterParticleMode();
    // With the camera at the origin and all angles 0, the expected origin z of 64 is purely the
    // distance the new system is put in front of it.
    view::session.cameras[0] = {0, 0, 0, 0, 0, 0, 0, 0};
    press(ui::KEY_INSERT);
    ASSERT_EQ(store().particleSystemCount, 1);
    ParticleSystem& first = store().particleSystems[0];
    EXPECT_EQ(first.textureIndex, content::DEFAULT_TEXTURE);
    EXPECT_EQ(first.stripU, 0);
    EXPECT_EQ(first.stripWidth, 32) << "fitted to the 32-texel built-in texture";
    EXPECT_EQ(first.particleCount, 0);
    EXPECT_EQ(first.origin[2], 64);
    EXPECT_EQ(first.script, content::NO_SCRIPT);
    EXPECT_EQ(caption(TEXTURE_LABEL), "*---");
    EXPECT_EQ(caption(STRIP_WIDTH_FIELD), "32");

    // These values differ from the defaults, so finding them in the second system proves a copy.
    // The origin is the exception: it follows the camera, which is moved to x 50 for this.
    first.param36[1] = 99;
    first.param52 = 1;
    first.script = 40;
    view::session.cameras[0].x = 50;
    press(ui::KEY_INSERT);
    ASSERT_EQ(store().particleSystemCount, 2);
    const ParticleSystem& second = store().particleSystems[1];
    EXPECT_EQ(second.param36[1], 99);
    EXPECT_EQ(second.param52, 1);
    EXPECT_EQ(second.script, 40);
    EXPECT_EQ(second.origin[0], 50);
    EXPECT_EQ(second.particleCount, 0);
    EXPECT_EQ(currentElement(), 1);
}

TEST_F(ParticlePanel, ParticlesGoInFrontOfTheCameraRelativeToTheOrigin) {
    ParticleSystem& p = systemWithParticles(0, 0);
    enterParticleMode();
    press('V');
    ASSERT_TRUE(view::session.particleSubSelect);
    EXPECT_EQ(caption(LIST_BUTTON), "Particles");
    view::session.cameras[0] = {10, 20, 30, 0, 0, 0, 0, 0};
    press(ui::KEY_INSERT);
    EXPECT_EQ(p.particleCount, 1);
    // Particles are stored relative to their system's origin. Camera x 10 less origin x 100 gives
    // -90, and z is 30 plus the 64 in front, with an origin z of 0.
    EXPECT_EQ(p.particles[0].x, 10 - 100);
    EXPECT_EQ(p.particles[0].z, 30 + 64);
    EXPECT_EQ(p.particles[0].alive, 1);
    EXPECT_EQ(ui::itemList.listItemCount, 1);
    EXPECT_EQ(caption(TEXTURE_LABEL), "*---") << "the panel keeps showing the listed system";
}

TEST_F(ParticlePanel, FullTablesAreReported) {
    // All system slots are taken, and only system 1 also has a full particle table. That is why
    // the test moves down one row before it opens the sub-list.
    for (int i = 0; i < content::MAX_PARTICLE_SYSTEMS; i++) systemWithParticles(i, i == 1 ? 256 : 1);
    enterParticleMode();
    EXPECT_TRUE(pressAnsweringBox(ui::KEY_INSERT)) << "four systems";
    EXPECT_EQ(store().particleSystemCount, 4);
    rowDown(1);
    press('V');
    EXPECT_TRUE(pressAnsweringBox(ui::KEY_INSERT)) << "256 particles";
    EXPECT_EQ(store().particleSystems[1].particleCount, 256);
    EXPECT_EQ(config_test::unexpectedDialogs(), 0);
}

TEST_F(ParticlePanel, SubListReturnsToItsRowForTheSameSystemOnly) {
    for (int i = 0; i < 3; i++) systemWithParticles(i, 10);
    enterParticleMode();
    rowDown(2);
    // V switches between the system list and the particles of the selected system. Each list keeps
    // its own row: the systems stay on row 2 while the particle cursor moves to row 5.
    press('V');
    ASSERT_EQ(view::session.listedParticleSystem, 2);
    rowDown(5);
    ASSERT_EQ(ui::currentRow(), 5);
    press('V');
    EXPECT_FALSE(view::session.particleSubSelect);
    EXPECT_EQ(ui::currentRow(), 2) << "the system list returns to its row";
    press('V');
    EXPECT_EQ(ui::currentRow(), 5) << "system 2's particles return to the sixth row";
    press('V');
    // Moves from system 2 to system 1, so the remembered row 5 belongs to a different system and
    // must not be used.
    press(ui::KEY_UP);
    press('V');
    EXPECT_EQ(view::session.listedParticleSystem, 1);
    EXPECT_EQ(ui::currentRow(), 0) << "another system's particles start at the top";
}

TEST_F(ParticlePanel, FieldsLimitWhatIsTyped) {
    struct Case {
        int id;
        const char* text;
        int32_t number;
        int32_t stored;
        std::string shown;
    };
    // For the strip width, -1 becomes 4 although 2 is accepted, so 4 is a replacement for bad
    // input and not the lower limit. Too large values are cut to the maximum: 300 to 256, 260 to
    // 255 and 7 to 6. The cases share one system and run in order.
    const Case cases[] = {
        {159, "-1", -1, 4, "4"},   {159, "300", 300, 256, "256"}, {159, "2", 2, 2, "2"},
        {158, "260", 260, 255, "255"}, {152, "7", 7, 6, "6"},     {156, "-3", -3, 0, "0"},
    };
    ParticleSystem& p = systemWithParticles(0, 0);
    enterParticleMode();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.text);
        enter(c.id, c.text, c.number);
        // Ids other than 159, 158 and 152 fall through to param36[2], which is right for 156. A
        // case for another field needs its own branch here.
        int32_t stored = c.id == 159 ? p.stripWidth : c.id == 158 ? p.stripU : c.id == 152 ? p.scale : p.param36[2];
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(caption(c.id), c.shown);
    }
}

TEST_F(ParticlePanel, Param52SwitchTurnsAnyValueOff) {
    ParticleSystem& p = systemWithParticles(0, 0);
    // Neither 0 nor 1, to show that the switch tests for nonzero. It goes from 5 to 0 and then to
    // 1; the old 5 does not come back.
    p.param52 = 5;
    enterParticleMode();
    press('P');
    EXPECT_EQ(p.param52, 0);
    EXPECT_EQ(caption(PARAM52_BUTTON), "P off");
    press('P');
    EXPECT_EQ(p.param52, 1);
}

TEST_F(ParticlePanel, ScriptButtonActsOnlyOnTheSystemList) {
    ParticleSystem& p = systemWithParticles(0, 2);
    p.script = 5;
    enterParticleMode();
    press('V');
    platform::setModifiers(true, true);  // Shift and Ctrl: the link clears the script
    press('-');
    EXPECT_EQ(p.script, 5) << "nothing in the particle sub-list";
    // The modifiers are let go so that V arrives as a plain key and returns to the system list,
    // then set again for the second try.
    platform::setModifiers(false, false);
    press('V');
    platform::setModifiers(true, true);
    press('-');
    // Released before the check, so the held keys do not carry over into later input.
    platform::setModifiers(false, false);
    EXPECT_EQ(p.script, content::NO_SCRIPT) << "the script link of the current system";
}

// Ctrl+O stays the rotate tool's key in this mode, as in the other element modes.
TEST_F(ParticlePanel, StripPickerAndRotateToolHaveKeysOfTheirOwn) {
    systemWithParticles(0, 2);
    enterParticleMode();
    press(CTRL_F);
    EXPECT_TRUE(view::regionPickerOpen());
    EXPECT_EQ(view::pickerState.variant, view::PICK_PARTICLE_STRIP);
    // The picker has to be closed first, otherwise the next key would go to it and not to the
    // panel.
    press(ui::KEY_ENTER);
    ASSERT_FALSE(view::regionPickerOpen());
    press(CTRL_O);
    EXPECT_FALSE(view::regionPickerOpen());
    EXPECT_EQ(view::session.toolState, view::TOOL_ROTATE);
}

TEST_F(ParticlePanel, AListedSystemThatIsNotLiveCountsAsNone) {
    systemWithParticles(0, 2);
    // The store's count stays at 1, and slot 1 is marked free as well, so the position set next
    // refers to a system that does not exist.
    store().particleSystems[1].textureIndex = content::FREE_TEXTURE_INDEX;
    view::session.particleListPosition = {1, {0, 0}};  // as a loaded file may leave it
    enterParticleMode();
    // The sub-list is open as soon as the mode is entered, without pressing V, because the
    // position was set beforehand. The fields then show their placeholders instead of reading the
    // free slot.
    ASSERT_TRUE(view::session.particleSubSelect);
    EXPECT_EQ(caption(TEXTURE_LABEL), "???");
    EXPECT_EQ(caption(STRIP_WIDTH_FIELD), "-1");
    EXPECT_EQ(caption(PARAM52_BUTTON), "---");
    EXPECT_TRUE(pressAnsweringBox(ui::KEY_INSERT)) << "no particle can be added to no system";
    press(CTRL_F);
    EXPECT_FALSE(view::regionPickerOpen());
    // Leaving the sub-list selects a row of the system list again. System 0 is live, so its
    // texture caption replaces the question marks.
    press('V');
    EXPECT_FALSE(view::session.particleSubSelect);
    EXPECT_EQ(caption(TEXTURE_LABEL), "*---");
}

}  // namespace
