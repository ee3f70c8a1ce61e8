// The sprite panel of mode 2 in a started editor: Insert on an empty and a full table,
// the copy of the current sprite, the range of each field, the whole-texture switch,
// the placeholders, and the rectangle picked with the mouse.
#include <cstdint>
#include <string>

#include "content/content_store.h"
#include "gfxutil/gfxutil.h"
#include "platform/input.h"
#include "tests/shell/editor_fixture.h"
#include "ui/drawing.h"
#include "ui/item_list.h"
#include "ui/widgets.h"
#include "view/interaction.h"
#include "view/region_picker.h"
#include "session/view_session.h"

namespace {

using config_test::caption;
using config_test::EditorTest;
using content::Sprite;

// The digit of the key is not the mode number: '5' leads to mode 2, which enterSpriteMode asserts.
constexpr char SPRITE_TAB = '5';
// These are widget ids, not slots. findWidgetById turns an id into a slot and gives a negative
// number while the widget is absent, which the picker tests use to see whether a field is on the
// panel.
constexpr int TEXTURE_LABEL = 200, WHOLE_BUTTON = 157, RECT_MODE_BUTTON = 170, SCRIPT_BUTTON = 164;
constexpr int WIDTH_FIELD = 168, U_FIELD = 166;

content::ContentStore& store() { return content::store; }

// A loadable texture of side x side texels in slot 0.
void addTexture(int side) {
    content::Texture& t = store().textures[0];
    // One byte is allocated per texel, so a side of 64 needs 4096 bytes. The buffer must exist
    // before the loop writes into it.
    gfx::countedAllocate(t.pixels, side * side);
    // The period of 251 keeps the value within a byte and does not divide the row length: with
    // side 64, rows 0 to 4 start with 0, 64, 128, 192 and 5, so neighbouring rows differ.
    for (int i = 0; i < side * side; i++) t.pixels[i] = static_cast<uint8_t>(i % 251);
    t.hasImage = 1;
    t.width = t.height = side;
    content::setName(t.name, "WALL");
    store().textureCount = 1;
}

// Rebuilds the slot from scratch with known values and returns a reference to the live record, so
// a test that keeps the reference sees what the panel later writes into it.
Sprite& rectangleSprite(int slot) {
    Sprite& s = store().sprites[slot];
    s = Sprite{};
    s.textureIndex = 0;
    s.scale = 2;
    s.rectU = 8;
    s.rectV = 4;
    // 256 is one more than a byte can hold: masked with 255 it would become 0, which the Insert
    // test looks for.
    s.rectWidth = 256;
    s.rectHeight = 256;
    s.param28[0] = 200;
    s.param40 = 5;
    s.param44 = 1;
    s.perspective = 1;
    s.param88 = 1;
    s.script = 12;
    // The count only grows. Rewriting slot 0 while two sprites exist leaves the count at 2, and
    // filling slot 1 after one sprite raises it to 2.
    if (slot >= store().spriteCount) store().spriteCount = slot + 1;
    return s;
}

// Starts from the rectangle sprite, so the rectangle values such as rectU 8 remain in the record.
// The field test relies on them to show that typing into a rectangle field leaves a whole sprite's
// record unchanged.
Sprite& wholeSprite(int slot) {
    Sprite& s = rectangleSprite(slot);
    s.wholeTexture = 1;
    s.param24 = 33;
    // A negative offset shows up masking: -3 masked with 511 would read 509.
    s.param48[0] = -3;
    s.param48[2] = 8;
    s.param88 = 2;
    s.script = content::NO_SCRIPT;
    return s;
}

class SpritePanel : public EditorTest {
protected:
    // The base set-up runs first, so the pause hook and the texture set here are what each test
    // starts with. The 64 x 64 texture is smaller than the 256 x 256 rectangle of rectangleSprite,
    // which the last test needs.
    void SetUp() override {
        EditorTest::SetUp();
        view::interactionHooks.pause = nullptr;
        addTexture(64);
    }

    // A failed ASSERT leaves only this helper, not the test that called it, so the test body still
    // runs on after the failure is recorded.
    void enterSpriteMode() {
        press(SPRITE_TAB);
        ASSERT_EQ(view::session.currentMode, 2);
    }

    // What the event step does when the field's text has become text: the caption and,
    // for an integer text, the number, then the field's action.
    static void enter(int id, const char* text, int32_t number) {
        int slot = ui::findWidgetById(id);
        // Stops before a negative slot could be used as an index into the widgets.
        ASSERT_GE(slot, 0) << id;
        ui::setWidgetCaption(id, text[0] ? text : ui::EMPTY_CAPTION, number);
        // action() takes no argument, so the current widget is set before the call for an action
        // that reads it.
        ui::registry.currentWidget = slot;
        ui::registry.widgets[slot].action();
    }
};

TEST_F(SpritePanel, InsertMakesTheDefaultSpriteThenCopiesTheCurrentOne) {
    enterSpriteMode();
    // With the camera at x 10, z 30 and turned by 90, a step of 64 forward goes along x alone: the
    // new sprite gets x 74 and keeps z 30.
    view::session.cameras[0] = {10, 20, 30, 0, 90, 0, 0, 0};
    press(ui::KEY_INSERT);
    ASSERT_EQ(store().spriteCount, 1);
    const Sprite& first = store().sprites[0];
    EXPECT_EQ(first.textureIndex, content::DEFAULT_TEXTURE);
    EXPECT_EQ(first.wholeTexture, 1);
    EXPECT_EQ(first.param24, 64);
    EXPECT_EQ(first.param28[2], 64);
    EXPECT_EQ(first.param40, 1);
    EXPECT_EQ(first.param44, 1);
    EXPECT_EQ(first.perspective, 1);
    EXPECT_EQ(first.position[0], 10 + 64) << "64 units in front of a camera turned a quarter";
    EXPECT_EQ(first.position[2], 30);
    EXPECT_EQ(caption(TEXTURE_LABEL), "*---");

    // Rewrites the current sprite in place. The count stays 1, so the next Insert has this record
    // to copy and puts the copy in slot 1.
    rectangleSprite(0);
    press(ui::KEY_INSERT);
    ASSERT_EQ(store().spriteCount, 2);
    const Sprite& copy = store().sprites[1];
    EXPECT_EQ(copy.rectWidth, 256) << "a width of 256 is copied, not masked to 0";
    EXPECT_EQ(copy.rectHeight, 256);
    EXPECT_EQ(copy.rectU, 8);
    EXPECT_EQ(copy.param88, 1);
    EXPECT_EQ(copy.script, 12);
    EXPECT_EQ(copy.param28[0], 200);
    EXPECT_EQ(ui::itemList.listItems[ui::currentRow()].element, 1) << "the new sprite is the current row";

    // Slot 1 became the current row with the Insert above, so this is the record that the third
    // Insert copies into slot 2.
    wholeSprite(1);
    press(ui::KEY_INSERT);
    const Sprite& wholeCopy = store().sprites[2];
    EXPECT_EQ(wholeCopy.param48[0], -3) << "a negative offset is copied, not masked to 509";
    EXPECT_EQ(wholeCopy.param48[2], 8);
    EXPECT_EQ(wholeCopy.param24, 33);
    EXPECT_EQ(wholeCopy.param88, 0) << "the whole-texture mode 2 is not copied";
    EXPECT_EQ(wholeCopy.script, content::NO_SCRIPT);
}

TEST_F(SpritePanel, InsertOnAFullTableReportsItAndAddsNothing) {
    // The table is filled before the mode is entered, so the list already holds all the sprites
    // when Insert is pressed.
    for (int i = 0; i < content::MAX_SPRITES; i++) rectangleSprite(i);
    enterSpriteMode();
    bool shown = false;
    // The action has to be queued before the key press, because the dialog opens while press is
    // still running. It notes that the dialog appeared and injects Enter to close it.
    config_test::queueDialogActions({[&] {
        shown = true;
        platform::injectKey(ui::KEY_ENTER);
    }});
    press(ui::KEY_INSERT);
    EXPECT_TRUE(shown);
    EXPECT_EQ(config_test::unexpectedDialogs(), 0);
    EXPECT_EQ(store().spriteCount, content::MAX_SPRITES);
    EXPECT_EQ(ui::itemList.listItemCount, content::MAX_SPRITES);
}

TEST_F(SpritePanel, FieldsLimitWhatIsTyped) {
    struct Case {
        int id;
        bool whole;
        const char* text;
        int32_t number;
        int32_t Sprite::*field;  // none: an entry of an array below
        int entry;
        int32_t stored;
        std::string shown;
    };
    // The last two columns are the record and the caption after the action. They can differ: an
    // empty height with number 500 stores 256 and keeps an empty caption, and a lone "-" stores -1
    // whatever its number. A width of -1 becomes 4 while 2 stays 2, so 4 is not a plain minimum.
    // Width 300 stops at 256 even though the texture is 64 wide.
    const Case cases[] = {
        {151, false, "9", 9, &Sprite::scale, 0, 6, "6"},
        {151, false, "-2", -2, &Sprite::scale, 0, 0, "0"},
        {154, false, "300", 300, nullptr, 1, 255, "255"},
        {156, false, "8", 8, &Sprite::param40, 0, 7, "7"},
        {166, false, "300", 300, &Sprite::rectU, 0, 255, "255"},
        {167, false, "-5", -5, &Sprite::rectV, 0, 0, "0"},
        {168, false, "-1", -1, &Sprite::rectWidth, 0, 4, "4"},
        {168, false, "2", 2, &Sprite::rectWidth, 0, 2, "2"},
        {168, false, "300", 300, &Sprite::rectWidth, 0, 256, "256"},
        {169, false, "-1", -1, &Sprite::rectHeight, 0, 1, "1"},
        {169, false, "", 500, &Sprite::rectHeight, 0, 256, ""},
        {152, true, "65", 65, &Sprite::param24, 0, 64, "64"},
        {159, true, "-9", -9, nullptr, 0, -8, "-8"},
        {161, true, "-", 3, nullptr, 2, -1, "-"},
        {160, true, "12", 12, nullptr, 1, 8, "8"},
        {166, true, "20", 20, &Sprite::rectU, 0, 8, "20"},   // a rectangle field of a whole sprite
        {159, false, "5", 5, nullptr, 0, 0, "5"},            // an offset of a rectangle sprite
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.text);
        Sprite& s = c.whole ? wholeSprite(0) : rectangleSprite(0);
        // Gives the offset a known start in both kinds of sprite, so the 0 expected for the
        // rectangle sprite means that the typed 5 was not stored.
        s.param48[0] = 0;
        // The record was just rewritten without the panel's knowledge, so the tab is pressed again
        // before anything is typed.
        enterSpriteMode();
        enter(c.id, c.text, c.number);
        // A null member pointer means an array entry, and the id tells which array: 154 with entry
        // 1 reads param28[1], 160 with entry 1 reads param48[1].
        int32_t stored = c.field ? s.*c.field : (c.id >= 159 ? s.param48[c.entry] : s.param28[c.entry]);
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(caption(c.id), c.shown);
    }
}

TEST_F(SpritePanel, WholeTextureSwitchShowsPlaceholdersAndDropsTheScript) {
    Sprite& s = rectangleSprite(0);
    enterSpriteMode();
    EXPECT_EQ(caption(U_FIELD), "8");
    EXPECT_EQ(caption(RECT_MODE_BUTTON), "Mode 1");
    EXPECT_TRUE(ui::registry.widgets[ui::findWidgetById(SCRIPT_BUTTON)].highlighted);
    // The switch changes what the panel shows and clears the script, but not the rectangle. That
    // is why U shows -1 now and 8 again after the second press.
    press('G');
    EXPECT_EQ(s.wholeTexture, 1);
    EXPECT_EQ(s.script, content::NO_SCRIPT) << "whole-texture sprites carry no script";
    EXPECT_EQ(s.rectU, 8) << "the rectangle stays in the record";
    EXPECT_EQ(caption(WHOLE_BUTTON), "Whole");
    EXPECT_EQ(caption(U_FIELD), "-1");
    EXPECT_EQ(caption(RECT_MODE_BUTTON), "---");
    EXPECT_EQ(caption(159), "0");
    EXPECT_FALSE(ui::registry.widgets[ui::findWidgetById(SCRIPT_BUTTON)].highlighted);
    press('G');
    EXPECT_EQ(s.wholeTexture, 0);
    EXPECT_EQ(caption(U_FIELD), "8");
    EXPECT_EQ(caption(159), "--");
}

TEST_F(SpritePanel, ScriptButtonLinksARectangleSprite) {
    Sprite& s = rectangleSprite(0);
    enterSpriteMode();
    platform::setModifiers(true, true);  // Shift and Ctrl: the link clears the script
    press('-');
    // The modifiers are platform state that outlasts the key press, so they are released before
    // anything else is checked.
    platform::setModifiers(false, false);
    EXPECT_EQ(s.script, content::NO_SCRIPT);
    EXPECT_FALSE(ui::registry.widgets[ui::findWidgetById(SCRIPT_BUTTON)].highlighted);
}

TEST_F(SpritePanel, SwitchesCycleTheirValues) {
    Sprite& s = wholeSprite(0);
    // wholeSprite starts with param88 at 2. From 0, the two presses of P show the whole cycle of a
    // whole-texture sprite, 0, 2, 0, without the value 1.
    s.param88 = 0;
    s.param44 = 0;
    enterSpriteMode();
    press('P');
    EXPECT_EQ(s.param88, 2);
    EXPECT_EQ(caption(163), "Mode 2");
    press('P');
    EXPECT_EQ(s.param88, 0);
    press('L');
    EXPECT_EQ(s.param44, 1);
    press('V');
    EXPECT_EQ(s.perspective, 0);
    press('I');
    EXPECT_EQ(s.param88, 0) << "the rectangle mode button leaves a whole-texture sprite alone";
    press('G');
    for (int32_t expected : {1, 2, 0}) {
        press('I');
        EXPECT_EQ(s.param88, expected);
    }
}

TEST_F(SpritePanel, TextureIsPickedFromTheTextureList) {
    Sprite& s = rectangleSprite(0);
    // rectangleSprite already uses texture 0, so without this line picking texture 0 would change
    // nothing that could be checked.
    s.textureIndex = content::DEFAULT_TEXTURE;
    enterSpriteMode();
    press('T');
    for (int i = 0; i < 4; i++) press(ui::KEY_DOWN);  // past the four built-in textures
    press(ui::KEY_ENTER);
    EXPECT_EQ(s.textureIndex, 0);
    EXPECT_EQ(caption(TEXTURE_LABEL), "WALL");
    EXPECT_STREQ(ui::itemList.listItems[0].text, "0 WALL") << "the row shows the new texture";
}

TEST_F(SpritePanel, AnEmptyListShowsPlaceholders) {
    enterSpriteMode();
    EXPECT_EQ(caption(TEXTURE_LABEL), "???");
    for (int id : {151, 153, 156, 152, 166, 169}) EXPECT_EQ(caption(id), "-1") << id;
    for (int id : {157, 158, 162, 163, 170}) EXPECT_EQ(caption(id), "---") << id;
    EXPECT_EQ(caption(159), "--");
    // With no sprite there is no record to switch, so these keys must neither fail nor create one.
    press('G');
    press('P');
    EXPECT_EQ(store().spriteCount, 0);
}

TEST_F(SpritePanel, RectangleIsPickedWithTheMouse) {
    Sprite& s = rectangleSprite(0);
    // A 16 x 16 rectangle fits into the 64 x 64 texture at the picked place, so this pick moves it
    // without cutting it.
    s.rectWidth = 16;
    s.rectHeight = 16;
    enterSpriteMode();
    press(15);  // Ctrl+O
    ASSERT_TRUE(view::regionPickerOpen());
    EXPECT_GE(ui::findWidgetById(U_FIELD), 0) << "the U field stays usable";
    EXPECT_LT(ui::findWidgetById(WIDTH_FIELD), 0);
    // The picker shows a texel as a block of 1 << scale pixels, here 4.
    int block = 1 << s.scale;
    // The click lands at (412, 125), inside the block of column 21 and row 30 counted from (327,
    // 3). Column 21 is stored as 20, while row 30 is kept.
    click(327 + 21 * block + 1, 3 + 30 * block + 2);
    EXPECT_EQ(s.rectU, 20);
    EXPECT_EQ(s.rectV, 30);
    EXPECT_EQ(caption(U_FIELD), "20");
    press(ui::KEY_ENTER);
    EXPECT_FALSE(view::regionPickerOpen());
    EXPECT_GE(ui::findWidgetById(WIDTH_FIELD), 0);
    EXPECT_TRUE(view::session.viewEnabled[1]);

    press('G');
    press(15);
    EXPECT_FALSE(view::regionPickerOpen()) << "a whole-texture sprite has no rectangle to pick";
}

// A click that cuts the rectangle to the texture changes the size fields, which stay out
// of sight while the picker holds the panel and show the cut size once it is closed.
TEST_F(SpritePanel, SizeCutByAPickShowsWhenThePickerCloses) {
    Sprite& s = rectangleSprite(0);  // 256 x 256 on a 64 x 64 texture
    enterSpriteMode();
    int slot = ui::findWidgetById(WIDTH_FIELD);
    ASSERT_GE(slot, 0);
    // Copied by value, because the picker takes the width field off the panel and its edges are
    // still needed afterwards.
    const ui::Widget field = ui::registry.widgets[slot];
    press(15);  // Ctrl+O
    ASSERT_TRUE(view::regionPickerOpen());
    click(327 + 5, 3 + 5);
    EXPECT_EQ(s.rectWidth, 64);
    // Both edges belong to the widget, hence the + 1. The count can equal the area only if each
    // pixel has the panel colour.
    int area = (field.right - field.left + 1) * (field.bottom - field.top + 1);
    EXPECT_EQ(countColour(field.left, field.top, field.right, field.bottom, ui::COLOUR_PANEL), area)
        << "the width field is not drawn while the picker is open";
    press(ui::KEY_ENTER);
    EXPECT_EQ(caption(WIDTH_FIELD), "64");
    // The id after the width is 169, the height field, which is cut to 64 as well.
    EXPECT_EQ(caption(WIDTH_FIELD + 1), "64");
}

}  // namespace
