// The listing: each instruction's text decoded by its definition within its own words
// and the code, the entry colours, and the listing of one entry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "content/content_store.h"
#include "script/script_listing.h"
#include "tests/script/script_fixture.h"
#include "ui/item_list.h"

namespace {

using content::ContentStore;

// Decodes code words back into text and lists them as rows. The fixture owns the store with the
// code, but the rows go into the item list shared by the program, so it is emptied before each
// test. Single instructions are checked through their text, whole listings through their text,
// start word and colour.
class ListingTest : public ::testing::Test {
protected:
    config_test::TempProgramDir dir;
    ContentStore s{};
    void SetUp() override {
        script_test::loadTestInstructions(dir);
        content::newContent(false, "OBJ", s);
        ui::resetItemList();
    }
    void setCode(const std::vector<uint16_t>& words) {
        // Words behind the new length keep their old values. After the case {0xF205, 1, 2}, the
        // code {0xF206, 1} still has a 2 behind it, so its "?" shows that decoding stops at the
        // script's length.
        memcpy(s.scriptCode, words.data(), words.size() * sizeof(uint16_t));
        s.scriptLength = static_cast<int32_t>(words.size());
    }
    std::string text(int word) {
        char out[128];
        script::instructionText(s, word, out, sizeof out);
        return out;
    }
    struct Row {
        std::string text;
        // The word at which the instruction starts, not the row number.
        int element;
        int colour;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> rows() const {
        std::vector<Row> r;
        for (int i = 0; i < ui::itemList.listItemCount; i++) {
            const ui::ListItem& item = ui::itemList.listItems[i];
            r.push_back({item.text, item.element, item.info2});
        }
        return r;
    }
};

struct TextCase {
    const char* name;
    std::vector<uint16_t> code;
    const char* text;
};

// An operand is shown only if it fits both the size in the header and the code. 0xF205 announces
// one 4-byte unit: the word operand takes 2 bytes, and the 2 left are too few for the long one,
// which becomes "?". 0xF204 announces none, so both are unknown.
TEST_F(ListingTest, InstructionsAreDecodedWithinTheirWords) {
    const TextCase cases[] = {
        {"all flags", {0xF005, 10, 0}, "isad wait 10"},
        {"no flags", {0x0000}, "nop"},
        {"some flags", {0xA000}, "ia nop"},
        {"byte and signed D", {0x1102, 0xFE03, 0xFFFF, 0x00FF, 0}, "d set 3 -2"},
        {"a byte of -1", {0xF115, 255, 0}, "isad poke 255"},
        {"a word", {0xF005, 0xFFFF, 0}, "isad wait 65535"},
        {"text of 8", {0xF502, 0x4241, 0x4443, 0x4645, 0x4847}, "isad say abcdefgh"},
        {"short text", {0xF502, 0x4948, 0, 0, 0}, "isad say hi"},
        {"unsigned reference", {0xAD01, 0xFFFF, 9, 0}, "ia play 65535 9"},
        {"every size", {0xF507, 0x0201, 0x0300, 0x4241, 0x0043, 0, 0}, "isad mix 1 2 3 abc"},
        {"no definition", {0xF03C}, "???"},
        {"header holds fewer operands", {0xF204, 1, 2}, "isad range ? ?"},
        {"header holds part of them", {0xF205, 1, 2}, "isad range 1 ?"},
        {"code ends inside", {0xF206, 1}, "isad range 1 ?"},
        {"reference beyond the code", {0xF900}, "isad settex ?"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        setCode(c.code);
        EXPECT_EQ(text(0), c.text);
    }
}

TEST_F(ListingTest, EachEntryHasItsColourAndOneEntryEndsAtItsEnd) {
    // Entry at 0: wait, end. Entry at 4: nop, an end with operands (0x0701), then stop.
    setCode({0xF005, 1, 0, 0xF700, 0xF000, 0x0701, 0, 0, 0x0704});
    script::listScriptCode(script::WHOLE_CODE, s);
    // The end with operands takes words 5 to 7, so the next row starts at 8. Each end starts a new
    // colour, 16 further on and wrapped at 256: 255, 15, 31.
    EXPECT_EQ(rows(), (std::vector<Row>{{"isad wait 1", 0, 255},
                                        {"isad end", 3, 255},
                                        {"isad nop", 4, 15},
                                        {"end", 5, 15},
                                        {"stop", 8, 31}}));
    ui::resetItemList();
    script::listScriptCode(4, s);
    // The listing stops with the entry's end, so the stop at word 8 is left out, and the colours
    // begin again at 255.
    EXPECT_EQ(rows(), (std::vector<Row>{{"isad nop", 4, 255}, {"end", 5, 255}}));
    // The code has 9 words, so 9 is the first start beyond it; such a start gives no rows.
    for (int start : {9, 100}) {
        ui::resetItemList();
        script::listScriptCode(start, s);
        EXPECT_EQ(ui::itemList.listItemCount, 0) << start;
    }
    s.scriptLength = 0;
    script::listScriptCode(script::WHOLE_CODE, s);
    EXPECT_EQ(ui::itemList.listItemCount, 0);
}

}  // namespace
