// The script editor in a started editor: typed lines inserted after or before the
// current row, the paste feed stopping at a bad line and going on once it is mended,
// and the script links of records (pick, clear, open one entry).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "content/content_store.h"
#include "content/element_delete.h"
#include "platform/input.h"
#include "script/script_editor.h"
#include "script/script_link.h"
#include "script/script_listing.h"
#include "tests/script/script_fixture.h"
#include "tests/shell/editor_fixture.h"
#include "ui/event_step.h"
#include "ui/item_list.h"
#include "ui/item_picker.h"
#include "session/view_session.h"

namespace {

using config_test::caption;

// Types into the script editor as a user would and checks the code words, the listed rows and the
// input line. Keys go through the editor fixture, while code and records are often written
// straight into the shared content store. Paste tests need turns between the keys, because the
// feed puts the next line into the input field during a turn. The record tests use the link action
// to pick, clear or open an entry from the polygon mode.
class ScriptEditorTest : public config_test::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        script_test::loadTestInstructions(dir);
    }
    void TearDown() override {
        // A failed ASSERT can leave a test while Shift is held, so the modifiers are released here
        // as well.
        platform::setModifiers(false, false);
        EditorTest::TearDown();
    }
    // Enters the script editor with the digit keys typing.
    void enterEditor() {
        // The digit must come before F4: until then digits choose the mode, afterwards they go
        // into the input line. An ASSERT in this helper only ends the helper, not the calling
        // test.
        press('7');
        ASSERT_EQ(view::session.currentMode, content::MODE_SCRIPT);
        press(ui::KEY_F4);
        ASSERT_TRUE(ui::registry.digitsTyped);
    }
    void type(const std::string& text) {
        // The cast keeps characters above 127 from becoming negative key codes.
        for (char c : text) press(static_cast<unsigned char>(c));
    }
    void enter(bool shift = false) {
        // Shift is held for the Enter alone, so text typed before it isn't affected.
        platform::setModifiers(shift, false);
        press(ui::KEY_ENTER);
        platform::setModifiers(false, false);
    }
    // An error box is answered with its OK button.
    static void expectErrorBox() {
        // Has to be queued before the Enter that raises the box, since the action answers the box
        // while it is open.
        config_test::queueDialogActions({[] { platform::injectKey(ui::KEY_ENTER); }});
    }
    static std::vector<uint16_t> code() {
        const content::ContentStore& s = content::store;
        return {s.scriptCode, s.scriptCode + s.scriptLength};
    }
    static void setCode(const std::vector<uint16_t>& words) {
        // Copies without a bounds check, so the words must fit the store's code array. The listing
        // isn't rebuilt here.
        memcpy(content::store.scriptCode, words.data(), words.size() * sizeof(uint16_t));
        content::store.scriptLength = static_cast<int32_t>(words.size());
    }
    static std::vector<std::string> listedTexts() {
        std::vector<std::string> texts;
        for (int i = 0; i < ui::itemList.listItemCount; i++) texts.push_back(ui::itemList.listItems[i].text);
        return texts;
    }
};

TEST_F(ScriptEditorTest, TypedLinesGoAfterTheCurrentRowOrBeforeItWithShift) {
    enterEditor();
    type("wait 5");
    EXPECT_EQ(caption(script::INPUT_LINE_FIELD), "wait 5");
    enter();
    EXPECT_EQ(caption(script::INPUT_LINE_FIELD), "");
    type("+d nop");
    enter();
    type("nop");  // repeats the flags of the line before
    enter();
    type("+- end");
    enter(true);  // before the current row, the nop at word 4
    // "wait 5" fills words 0 to 2 and the two nops words 3 and 4. The shifted line goes in at word
    // 4 and pushes the second nop to word 5.
    EXPECT_EQ(code(), (std::vector<uint16_t>{0xF005, 5, 0, 0x1000, 0xF700, 0x1000}));
    EXPECT_EQ(listedTexts(), (std::vector<std::string>{"isad wait 5", "d nop", "isad end", "d nop"}));
    // The end closes the first entry, so the nop behind it belongs to a new one. Its colour is one
    // step on from 255, wrapped round at 256.
    EXPECT_EQ(ui::itemList.listItems[3].info2, 255 + script::ENTRY_COLOUR_STEP - 256);
    EXPECT_EQ(ui::currentRow(), 2);
    EXPECT_EQ(caption(script::ROW_LINE_LABEL), "isad end");

    expectErrorBox();
    // 70000 is above the 65535 a word operand can hold, so the assembler refuses the line and the
    // code keeps its 6 words.
    type("wait 70000");
    enter();
    EXPECT_TRUE(config_test::dialogActionsDone());
    EXPECT_EQ(caption(script::INPUT_LINE_FIELD), "wait 70000");  // kept for correcting
    EXPECT_EQ(content::store.scriptLength, 6);
    EXPECT_EQ(config_test::unexpectedDialogs(), 0);
}

TEST_F(ScriptEditorTest, PasteStopsAtABadLineAndGoesOnOnceItIsMended) {
    platform::setClipboardText("wait 1\nfrob 2 ; a comment\nnop\n");
    enterEditor();
    press(ui::KEY_TAB);
    turns(1);
    EXPECT_EQ(caption(script::INPUT_LINE_FIELD), "wait 1");
    enter();
    turns(1);
    // The feed cuts the line at the semicolon but keeps the space before it, which makes 7
    // characters and explains the 7 backspaces below.
    EXPECT_EQ(caption(script::INPUT_LINE_FIELD), "frob 2 ");
    expectErrorBox();
    enter();
    // Two turns give the feed the chance to overwrite the refused line; it must wait until a line
    // has been accepted.
    turns(2);
    EXPECT_EQ(caption(script::INPUT_LINE_FIELD), "frob 2 ");
    EXPECT_EQ(ui::input.pasteState, ui::PASTE_WAITING);
    for (int i = 0; i < 7; i++) press(ui::KEY_BACKSPACE);
    type("wait 2");
    enter();
    turns(1);
    EXPECT_EQ(caption(script::INPUT_LINE_FIELD), "nop");
    enter();
    turns(1);
    EXPECT_EQ(ui::input.pasteState, ui::PASTE_IDLE);
    EXPECT_EQ(code(), (std::vector<uint16_t>{0xF005, 1, 0, 0xF005, 2, 0, 0xF000}));
    EXPECT_EQ(listedTexts(), (std::vector<std::string>{"isad wait 1", "isad wait 2", "isad nop"}));
    EXPECT_EQ(config_test::unexpectedDialogs(), 0);
}

TEST_F(ScriptEditorTest, ALineCutOffByTheEndOfThePasteBufferIsNotFed) {
    // The second line is longer than the paste buffer. Feeding its remainder would put text into
    // the input line that was never a whole line of the clipboard.
    platform::setClipboardText(("nop\n+- " + std::string(20000, 'x')).c_str());
    enterEditor();
    press(ui::KEY_TAB);
    turns(1);
    EXPECT_EQ(caption(script::INPUT_LINE_FIELD), "nop");
    EXPECT_EQ(ui::input.pasteState, ui::PASTE_IDLE);
    enter();
    turns(1);
    EXPECT_EQ(caption(script::INPUT_LINE_FIELD), "");
    EXPECT_EQ(code(), (std::vector<uint16_t>{0xF000}));
}

TEST_F(ScriptEditorTest, ARecordPicksItsEntryWhenTheRecordIsStillThere) {
    setCode({0xF005, 1, 0, 0xF700, 0xF000, 0xF700});
    addPolygons(2);
    press('7');
    press('4');
    content::Polygon* p = content::store.polygons;
    script::scriptLinkAction(script::LINK_POLYGON, 1);
    ASSERT_TRUE(ui::pickerOpen);
    EXPECT_EQ(ui::itemList.listItemCount, 4);
    press(ui::KEY_DOWN);
    press(ui::KEY_ENTER);
    EXPECT_FALSE(ui::pickerOpen);
    // The record stores the word at which the picked row starts, not the row number: row 1 is the
    // end instruction at word 3.
    EXPECT_EQ(p[1].script, 3);

    script::scriptLinkAction(script::LINK_POLYGON, 0);
    ASSERT_TRUE(ui::pickerOpen);
    // The picker is left with Enter as usual, but the record is free by then, so the choice must
    // not be written to it.
    p[0].textureIndex = content::FREE_TEXTURE_INDEX;  // deleted while the picker is up
    press(ui::KEY_ENTER);
    EXPECT_EQ(p[0].script, content::NO_SCRIPT);

    // With both modifiers held the action clears the link at once; with Shift alone it opens the
    // linked entry.
    platform::setModifiers(true, true);
    script::scriptLinkAction(script::LINK_POLYGON, 1);
    EXPECT_EQ(p[1].script, content::NO_SCRIPT);
    platform::setModifiers(true, false);
    script::scriptLinkAction(script::LINK_POLYGON, 1);  // no entry: stays
    EXPECT_EQ(view::session.currentMode, content::MODE_POLYGONS);
}

TEST_F(ScriptEditorTest, AnEntryOpensAloneAndALineAtItsLastRowStaysInIt) {
    setCode({0xF005, 1, 0, 0xF700, 0xF000, 0xF700});
    addPolygons(2);
    content::Polygon* p = content::store.polygons;
    p[0].script = 0;
    p[1].script = 4;
    press('7');
    press('4');
    platform::setModifiers(true, false);
    script::scriptLinkAction(script::LINK_POLYGON, 0);
    platform::setModifiers(false, false);
    ASSERT_EQ(view::session.currentMode, content::MODE_SCRIPT);
    EXPECT_EQ(listedTexts(), (std::vector<std::string>{"isad wait 1", "isad end"}));
    // The limit to one entry holds for a single listing only. The state is already back to the
    // whole code, so the listing after the next insertion shows all five rows.
    EXPECT_EQ(script::editorState.listedEntry, script::WHOLE_CODE);
    // Moves to the end instruction at word 3. The new line goes in behind it at word 4, exactly
    // where the second entry starts, and a reference equal to the insertion point isn't moved.
    press(ui::KEY_DOWN);
    type("nop");
    enter();
    EXPECT_EQ(code(), (std::vector<uint16_t>{0xF005, 1, 0, 0xF700, 0xF000, 0xF000, 0xF700}));
    EXPECT_EQ(listedTexts().size(), 5u);  // the whole code again
    EXPECT_EQ(p[0].script, 0);
    EXPECT_EQ(p[1].script, 4);  // the next entry now starts with the new line
}

}  // namespace
