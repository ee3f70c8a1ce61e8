// The definition record screen of mode 0: its number fields, steps and switches
// through the event step, the choice panel and the grid dialog, the mask name, and a
// screen that edits nothing off the space's own row.
#include <cstring>
#include <string>

#include "content/content_store.h"
#include "platform/input.h"
#include "screens/grid_dialog.h"
#include "screens_fixture.h"
#include "ui/key_codes.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace {

using config_test::caption;
using screens_test::ScreensTest;

// Edits the definition record through the mode 0 screen and compares the captions with the bits
// stored. Several fields share one packed word, so the tests also check that the neighbouring bits
// survive an edit. For the choice panel and the grid dialog the actions are queued before the
// press that opens them, because the panel has already closed when that press returns.
content::DefinitionRecord& record() { return content::store.definitionRecord; }

// Suspended widgets count too, so a control that a panel left behind hidden is still found. Both
// ends of the id range are included.
bool anyWidgetIn(int first, int last) {
    for (int slot = 0; slot < ui::registry.widgetCount; slot++) {
        const ui::Widget& w = ui::registry.widgets[slot];
        if ((w.inUse || w.suspendDepth > 0) && w.id >= first && w.id <= last) return true;
    }
    return false;
}

TEST_F(ScreensTest, DefinitionFieldsClampAndKeepTheirNeighbours) {
    openScreen(true, 0);
    record().packedA = static_cast<int32_t>(0x033F0010);  // variant 3, six switches, amount 16
    struct Case {
        int field;
        const char* typed;
        const char* shown;
    };
    // The first three entries lie outside their ranges and are clamped to 256, 0 and 64. Field 155
    // is then typed again with 12, which is in range and stays.
    for (const Case& c : {Case{152, "300", "256"}, Case{155, "-5", "0"}, Case{156, "70", "64"}, Case{155, "12", "12"}}) {
        SCOPED_TRACE(c.typed);
        typeInto(c.field, c.typed);
        EXPECT_EQ(caption(c.field), c.shown);
    }
    // The amount is now 256, which is 0x0100; the upper half, 0x033F, must be unchanged.
    EXPECT_EQ(record().packedA, static_cast<int32_t>(0x033F0100));
    EXPECT_EQ(record().limitA, 12);
    EXPECT_EQ(record().limitB, 64);
}

TEST_F(ScreensTest, VariantAndChoiceWrap) {
    openScreen(true, 0);
    // The variant sits in the top byte: 4 steps round to 0, while the amount of 256 below it
    // stays.
    record().packedA = static_cast<int32_t>(0x04000000u | 256);
    press('M');
    EXPECT_EQ(static_cast<uint32_t>(record().packedA), 256u);
    EXPECT_EQ(caption(153), "Variant 0");
    record().choice = 25;
    press('E');
    EXPECT_EQ(record().choice, 0);
    // This press steps backwards, so 0 wraps to 25, shown as Z.
    pressWidget(154, true, false);
    EXPECT_EQ(record().choice, 25);
    EXPECT_EQ(caption(154), "Choice Z");
    record().choice = 99;  // from a damaged file
    press('E');
    // A value past the end goes to 0, not on to 100.
    EXPECT_EQ(record().choice, 0);
}

TEST_F(ScreensTest, TheChoicePanelTakesThePressedChoiceAndLeavesNothingBehind) {
    openScreen(true, 0);
    screens_test::queuePanelActions({[] { platform::injectKey('x'); }});
    pressWidget(154, false, true);
    // Choices count from A = 0, so x gives 23.
    EXPECT_EQ(record().choice, 23);
    EXPECT_EQ(caption(154), "Choice X");
    EXPECT_FALSE(ui::panelOpen());
    EXPECT_FALSE(anyWidgetIn(256, 281));
}

TEST_F(ScreensTest, SwitchesToggleTheirOwnBits) {
    openScreen(true, 0);
    struct Case {
        int button;
        int32_t content::DefinitionRecord::*word;
        uint32_t bit;
        const char* on;
    };
    // Each group of six buttons is tested at its first and last: 157 is bit 16 and 162, five
    // further on, is bit 21. The member pointer lets one table cover both words.
    const Case cases[] = {
        {157, &content::DefinitionRecord::switchWord, 1u << 16, "S1 on"},
        {162, &content::DefinitionRecord::switchWord, 1u << 21, "S6 on"},
        {163, &content::DefinitionRecord::switchWord, 1u << 0, "S1 on"},
        {168, &content::DefinitionRecord::switchWord, 1u << 5, "S6 on"},
        {169, &content::DefinitionRecord::packedA, 1u << 16, "On"},
        {174, &content::DefinitionRecord::packedA, 1u << 21, "On"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        uint32_t before = static_cast<uint32_t>(record().*c.word);
        pressWidget(c.button);
        // Comparing the whole word with one bit flipped shows that no other switch moved.
        EXPECT_EQ(static_cast<uint32_t>(record().*c.word), before ^ c.bit);
        EXPECT_EQ(caption(c.button), c.on);
        pressWidget(c.button);
        EXPECT_EQ(static_cast<uint32_t>(record().*c.word), before);
    }
}

TEST_F(ScreensTest, OffTheSpaceRowTheScreenEditsNothing) {
    openScreen(true, 0);
    content::ContentStore& s = content::store;
    s.objects[0].inUse = 1;
    content::setName(s.objects[0].name, "A");
    s.objects[0].type = 1;
    s.objectCount = 1;
    press('2');
    selectRow(1);
    // Copied after the row change, so the comparison below covers only the presses and typing that
    // follow.
    content::DefinitionRecord before = record();
    for (int id : {157, 163, 169, 153, 154, 151}) pressWidget(id);
    typeInto(152, "7");
    typeInto(176, "x");
    char name[8] = {};
    EXPECT_EQ(memcmp(content::store.lightmapName, name, 8), 0);
    EXPECT_EQ(memcmp(&before, &record(), sizeof before), 0);
    EXPECT_EQ(caption(152), "");
    for (int id : {200, 153, 154, 157, 168, 174, 176}) EXPECT_EQ(caption(id), "---") << id;
}

TEST_F(ScreensTest, TheMaskNameTakesOnlyFileNameCharacters) {
    openScreen(true, 0);
    struct Case {
        const char* typed;
        const char* stored;  // all eight bytes
    };
    // Unfit characters are dropped, letters become capitals and the rest is cut at eight:
    // "ab/c.d-e_fgh" loses the slash and the dot, then ends after F.
    const Case cases[] = {
        {"ab/c.d-e_fgh", "ABCD-E_F"},
        {"..\\x", "X\0\0\0\0\0\0\0"},
        {"mask01", "MASK01\0\0"},
        {"wmwmwmwm", "WMWMWMWM"},
        {"", "\0\0\0\0\0\0\0\0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(176, c.typed);
        // Compares all eight bytes, since a string compare would stop at the first zero and miss
        // letters left from a longer name before.
        EXPECT_EQ(memcmp(content::store.lightmapName, c.stored, 8), 0);
    }
    typeInto(176, "mwmwmwmw");
    press('2');  // shown again from the record: all eight characters, no terminator
    EXPECT_EQ(caption(176), "MWMWMWMW");
}

TEST_F(ScreensTest, TheGridDialogEditsTheShownLayerAndRemovesAllItsControls) {
    openScreen(true, 0);
    // The grid is 16 by 16, so the last cell is 255 after the first.
    int lastCell = screens::FIRST_GRID_CELL + 16 * 15 + 15;
    screens_test::queuePanelActions({
        [] { platform::injectKey('7'); },
        [=] { screens_test::hoverNow(lastCell); },
        [] { platform::injectKey(ui::KEY_BACKSPACE); },
        [] { platform::injectKey('3'); },
        [] { platform::injectKey('0'); },
        [] { platform::injectKey('0'); },
        [] { screens_test::hoverNow(screens::FIRST_GRID_CELL); },
        [] { platform::injectKey(ui::KEY_ESC); },
    });
    press(21);  // Ctrl+U
    EXPECT_TRUE(screens_test::panelActionsDone());
    EXPECT_FALSE(ui::panelOpen());
    // The typed 300 is held to 255. Layer 7 begins at 7 * 256 = 1792, and row 15, column 15 adds
    // 255, which gives 2047.
    EXPECT_EQ(record().definitionGrid[2047], 255);
    EXPECT_EQ(screens::gridOffset(15, 15, 7), 2047);
    // All other cells stay 0, including the first cell, which was only hovered over.
    for (int i = 0; i < 2047; i++) ASSERT_EQ(record().definitionGrid[i], 0) << i;
    EXPECT_FALSE(anyWidgetIn(250, 529));
    // The screen's own control must be back once the dialog has gone.
    EXPECT_GE(ui::findWidgetById(175), 0);
}

}  // namespace
