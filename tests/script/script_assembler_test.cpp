// The line assembler: typed lines and the words they give, and the lines it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/script_assembler.h"
#include "tests/script/script_fixture.h"

namespace {

using script::AssembledInstruction;
using script::assembleInstruction;

// Feeds single text lines to the assembler and compares the result code and the words written.
// Each test first loads the small instruction set from the script fixture, because names, operand
// sizes and class numbers come from those definitions. One table holds lines that must assemble,
// the other lines that must be refused with a certain message. Blank lines have a result of their
// own.
class AssemblerTest : public ::testing::Test {
protected:
    config_test::TempProgramDir dir;
    void SetUp() override { script_test::loadTestInstructions(dir); }
};

struct Assembled {
    const char* line;
    // The flags used when the line names none; a line with its own flags, such as "+D nop",
    // ignores them.
    uint16_t defaultFlags;
    std::vector<uint16_t> words;
};

TEST_F(AssemblerTest, LinesAssembleToTheirWords) {
    // The header word holds the flags in its top four bits, then the class, then the number times
    // 4 plus the count of 4-byte operand units. "+d set 3 -2" has flag 0x1000, class 1, number 0
    // and two units, hence 0x1102. Its operand bytes 03 FE FF FF FF follow each other without
    // alignment and are padded with zeros to 8.
    const Assembled cases[] = {
        {"nop", 0xF000, {0xF000}},
        {"nop", 0x2000, {0x2000}},                       // the flags of the previous line
        {"+ nop", 0x1000, {0x1000}},                     // "+" alone gives no flag
        {"+D nop", 0xF000, {0x1000}},
        {"+- end", 0x1000, {0xF700}},
        {"+si   stop", 0xF000, {0xC704}},
        {"wait 10", 0xF000, {0xF005, 10, 0}},
        {"+d set 3 -2", 0xF000, {0x1102, 0xFE03, 0xFFFF, 0x00FF, 0x0000}},
        {"poke 200", 0xF000, {0xF115, 200, 0}},
        {"poke -1", 0xF000, {0xF115, 255, 0}},           // a byte of -1 is 255
        {"poke $80", 0xF000, {0xF115, 0x80, 0}},
        {"wait 65535", 0xF000, {0xF005, 0xFFFF, 0}},
        {"wait -32768", 0xF000, {0xF005, 0x8000, 0}},
        {"long -2147483648", 0xF000, {0xF201, 0x0000, 0x8000}},
        {"long $FFFFFFFF", 0xF000, {0xF201, 0xFFFF, 0xFFFF}},
        {"range 1 2", 0xF000, {0xF206, 1, 2, 0, 0}},     // W and D: 6 bytes padded to 8
        {"say abcdefgh", 0xF000, {0xF502, 0x4241, 0x4443, 0x4645, 0x4847}},  // no terminator
        {"say hi", 0xF000, {0xF502, 0x4948, 0, 0, 0}},
        {"mix 1 2 3 abc", 0xF000, {0xF507, 0x0201, 0x0300, 0x4241, 0x0043, 0, 0}},
        {" +ia   play  3  9 ", 0xF000, {0xAD01, 3, 9, 0}},
        {"settex -1", 0xF000, {0xF900, 0xFFFF}},         // a reference without operands
        {"refwd 5 1 2", 0xF000, {0xFC0E, 5, 1, 2, 0, 0}},  // W and D behind a reference
    };
    for (const Assembled& c : cases) {
        SCOPED_TRACE(c.line);
        AssembledInstruction out{};
        ASSERT_EQ(assembleInstruction(c.line, c.defaultFlags, &out), script::ASSEMBLED);
        EXPECT_EQ(std::vector<uint16_t>(out.words, out.words + out.length), c.words);
        // The flags are also handed out on their own, equal to the header's flag bits, so a caller
        // can pass them on as the default for the next line.
        EXPECT_EQ(out.flags, c.words[0] & script::ALL_FLAGS);
    }
}

struct Refused {
    std::string line;
    int message;
};

// Number limits are tested one step outside the range: a word takes -32768 to 65535, so 65536 and
// -32769 fail. The last line is 4 + 124 = 128 characters long and is refused for its length
// although its instruction is valid.
TEST_F(AssemblerTest, BadLinesAreRefusedWithTheirMessage) {
    const Refused cases[] = {
        {"+X nop", script::MSG_BAD_FLAG},
        {"frob", script::MSG_UNKNOWN_NAME},
        {"waiting 1", script::MSG_UNKNOWN_NAME},
        {"+D", script::MSG_UNKNOWN_NAME},
        {"wait", script::MSG_TOO_FEW_OPERANDS},
        {"play", script::MSG_TOO_FEW_OPERANDS},
        {"play 3", script::MSG_TOO_FEW_OPERANDS},
        {"wait 1 2", script::MSG_TOO_MANY_OPERANDS},
        {"wait x1", script::MSG_NOT_A_NUMBER},
        {"wait 1x", script::MSG_NOT_A_NUMBER},
        {"wait 65536", script::MSG_OUT_OF_RANGE},
        {"wait -32769", script::MSG_OUT_OF_RANGE},
        {"poke 256", script::MSG_OUT_OF_RANGE},
        {"poke -129", script::MSG_OUT_OF_RANGE},
        {"poke $FFFFFFFFF", script::MSG_OUT_OF_RANGE},
        {"long 4294967297", script::MSG_OUT_OF_RANGE},   // never wrapped to 1
        {"say abcdefghi", script::MSG_TEXT_TOO_LONG},
        {"nop " + std::string(124, ' '), script::MSG_LINE_TOO_LONG},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.line);
        AssembledInstruction out{};
        // A marker no instruction here would produce; finding it unchanged shows that a refused
        // line leaves the caller's length alone.
        out.length = 99;
        EXPECT_EQ(assembleInstruction(c.line.c_str(), 0xF000, &out), c.message);
        EXPECT_EQ(out.length, 99);
    }
    AssembledInstruction out{};
    EXPECT_EQ(assembleInstruction("  ", 0xF000, &out), script::EMPTY_LINE);
    EXPECT_EQ(assembleInstruction("", 0xF000, &out), script::EMPTY_LINE);
}

}  // namespace
