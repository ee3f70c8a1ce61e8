// Inserting an instruction: the code behind the point moves up, the entries behind it
// move along, an entry at the point keeps its place, and a full code refuses the words.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "content/content_store.h"
#include "script/script_assembler.h"
#include "script/script_insert.h"

namespace {

using content::ContentStore;

// Two entries: words 0..3 (a 3-word instruction and its end) and 4..5. One record of
// each kind points at each entry start; a whole-texture sprite's script is no entry.
class InsertTest : public ::testing::Test {
protected:
    // Inserts words into a small store of its own and compares the code and the script references
    // of four kinds of record with what is expected. The setup is run again for each case, so no
    // insertion builds on the one before. Accepted insertions must shift code and references
    // together; refused ones must leave both as they were.
    ContentStore s{};
    void SetUp() override {
        content::newContent(true, "OBJ", s);
        const uint16_t code[] = {0xF005, 7, 0, 0xF700, 0xF000, 0xF700};
        memcpy(s.scriptCode, code, sizeof code);
        s.scriptLength = 6;
        s.polygonCount = 2;
        s.polygons[0].script = 0;
        s.polygons[1].script = 4;
        s.objectCount = 1;
        s.objects[0].script = 4;
        s.spriteCount = 2;
        s.sprites[0].script = 4;
        s.sprites[1].script = 5;
        // This sprite's value 5 lies behind most of the insertion points and still has to stay 5,
        // because it must not be treated as a position in the code.
        s.sprites[1].wholeTexture = 1;
        s.particleSystemCount = 1;
        // Word 3 lies between the two entry starts, so it tells the cases apart: inserting 2 words
        // at 0 moves it to 5, inserting at 3 or later leaves it at 3.
        s.particleSystems[0].script = 3;
    }
    std::vector<int32_t> references() const {
        // The order is polygons, object, sprites, particle system; the expected lists in the cases
        // follow it.
        return {s.polygons[0].script, s.polygons[1].script, s.objects[0].script,
                s.sprites[0].script, s.sprites[1].script, s.particleSystems[0].script};
    }
    std::vector<uint16_t> code() const { return {s.scriptCode, s.scriptCode + s.scriptLength}; }
};

struct InsertCase {
    const char* name;
    int p;
    std::vector<uint16_t> code;
    std::vector<int32_t> references;
};

// Only references greater than the insertion point move, each by the number of words inserted. At
// point 3 the value 4 becomes 6 while 3 stays; at point 4 the value 4 stays too, so that entry now
// begins with the new words.
TEST_F(InsertTest, EntriesBehindThePointMoveAlong) {
    const uint16_t words[] = {0xF100, 0xAAAA};  // two words stand for any instruction
    const InsertCase cases[] = {
        {"before the first entry", 0, {0xF100, 0xAAAA, 0xF005, 7, 0, 0xF700, 0xF000, 0xF700},
         {0, 6, 6, 6, 5, 5}},
        {"before the end of the first entry", 3, {0xF005, 7, 0, 0xF100, 0xAAAA, 0xF700, 0xF000, 0xF700},
         {0, 6, 6, 6, 5, 3}},
        {"at the start of the second entry", 4, {0xF005, 7, 0, 0xF700, 0xF100, 0xAAAA, 0xF000, 0xF700},
         {0, 4, 4, 4, 5, 3}},
        {"at the end of the code", 6, {0xF005, 7, 0, 0xF700, 0xF000, 0xF700, 0xF100, 0xAAAA},
         {0, 4, 4, 4, 5, 3}},
    };
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_EQ(script::insertScriptInstruction(s, c.p, words, 2), script::INSERTED);
        EXPECT_EQ(code(), c.code);
        EXPECT_EQ(references(), c.references);
    }
}

struct RefusedInsert {
    const char* name;
    int length;  // scriptLength before
    int p;
    int words;
    int message;
};

// The total may reach 4096 words but not pass it: 4094 + 3 is 4097 and fails. 4093 + 3 fits
// exactly, yet it is refused when the words go at the very end.
TEST_F(InsertTest, WordsThatDoNotFitChangeNothing) {
    const RefusedInsert cases[] = {
        {"beyond the code", 6, 7, 1, script::MSG_BAD_POSITION},
        {"before the code", 6, -1, 1, script::MSG_BAD_POSITION},
        {"past 4096 words", 4094, 100, 3, script::MSG_CODE_FULL},
        {"a full code", 4096, 0, 1, script::MSG_CODE_FULL},
        {"reaching the last word at the end", 4093, 4093, 3, script::MSG_BAD_POSITION},
    };
    const uint16_t words[script::MAX_INSTRUCTION_WORDS] = {0xF000, 1, 2};
    for (const RefusedInsert& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        s.scriptLength = c.length;
        // The whole array is copied, not just the used part, so a stray write behind the script's
        // length is noticed as well.
        std::vector<uint16_t> before(s.scriptCode, s.scriptCode + content::SCRIPT_CAPACITY);
        std::vector<int32_t> refs = references();
        EXPECT_EQ(script::insertScriptInstruction(s, c.p, words, c.words), c.message);
        EXPECT_EQ(std::vector<uint16_t>(s.scriptCode, s.scriptCode + content::SCRIPT_CAPACITY), before);
        EXPECT_EQ(references(), refs);
        EXPECT_EQ(s.scriptLength, c.length);
    }
    SetUp();
    s.scriptLength = 4093;
    // The same 4093 + 3 words as in the last refused case, but at word 100: here the code may be
    // filled to its last word.
    EXPECT_EQ(script::insertScriptInstruction(s, 100, words, 3), script::INSERTED);
    EXPECT_EQ(s.scriptLength, content::SCRIPT_CAPACITY);
}

}  // namespace
