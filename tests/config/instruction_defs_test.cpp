// edinstr.cfg: line preparation, name, class, opcode and operand size rules.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/instruction_defs.h"
#include "config_fixtures.h"

namespace {

// Feeds single definition lines to the instruction file reader and compares the stored entry with
// the expected one, then checks order and capacity with a longer file. Entries go into a global
// table with a count, so it is cleared before each read. A refused line must leave both the count
// and the first entry untouched.
struct DefinitionCase {
    const char* line;
    bool stored;
    const char* name;
    int32_t operandClass;
    int32_t opcode;
    std::vector<int> sizes;
};

// Definition names are stored as short strings, so they are copied to a C string for comparing;
// the extra byte is for the terminator.
std::string nameOf(const config::InstructionDef& def) {
    char text[config::INSTRUCTION_NAME_MAX_LENGTH + 1];
    gfx::copyShortString(def.name, text);
    return text;
}

// The letters B, W, D and S stand for sizes 1, 2, 4 and 8, and must be separate words. The sizes
// may add up to 12: "D D D" gives 12 and is stored, "D D D S" gives 20 and is refused. Classes run
// from 0 to 15 and opcodes from 0 to 63, and a name is cut to 7 characters.
TEST(InstructionDefs, LineRules) {
    const DefinitionCase cases[] = {
        {"MOVE 3 12 W D", true, "MOVE", 3, 12, {2, 4}},
        {"\tmove\t\t3   12  w d  ", true, "MOVE", 3, 12, {2, 4}},
        {"   END 7 0", true, "END", 7, 0, {}},
        {"TEXT 9 63 S D", true, "TEXT", 9, 63, {8, 4}},
        {"ALL 15 1 D D D", true, "ALL", 15, 1, {4, 4, 4}},
        {"BYTES 0 2 B B B B B B B B B B B B", true, "BYTES", 0, 2,
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"SKIP 1 2 B X W", true, "SKIP", 1, 2, {1, 2}},  // other letters add nothing
        {"LONGNAMEX 1 2", true, "LONGNAM", 1, 2, {}},
        {"HEX $F &7 B", true, "HEX", 15, 7, {1}},
        {"MOVE 3 12 WD", false, "", 0, 0, {}},
        {"MOVE 3 12 D D D S", false, "", 0, 0, {}},
        {"MOVE 3 12 B B B B B B B B B B B B B", false, "", 0, 0, {}},
        {"MOVE 16 1", false, "", 0, 0, {}},
        {"MOVE -1 1", false, "", 0, 0, {}},
        {"MOVE 3 64", false, "", 0, 0, {}},
        {"MOVE 3", false, "", 0, 0, {}},
        {"MOVE", false, "", 0, 0, {}},
        {"MOVE x 1", false, "", 0, 0, {}},
        {"+MOVE 1 2", false, "", 0, 0, {}},
        {"; MOVE 1 2", false, "", 0, 0, {}},
        {"  \t ", false, "", 0, 0, {}},
    };
    for (const DefinitionCase& c : cases) {
        SCOPED_TRACE(std::string("line \"") + c.line + "\"");
        config_test::TempProgramDir dir;
        config::clearInstructionDefs();
        config::readInstructionFile(dir.write("edinstr.cfg", std::string(c.line) + "\n").c_str());
        ASSERT_EQ(config::instructionDefCount, c.stored ? 1 : 0);
        // Also read for refused lines: after clearing, entry 0 must have an empty name and zeros,
        // which is what those rows expect.
        const config::InstructionDef& def = config::instructionDefs[0];
        EXPECT_EQ(nameOf(def), c.name);
        EXPECT_EQ(def.operandClass, c.operandClass);
        EXPECT_EQ(def.opcode, c.opcode);
        // Goes past the expected sizes on purpose, to see that the unused places hold 0.
        for (int i = 0; i < config::MAX_OPERAND_BYTES; i++) {
            int expected = i < static_cast<int>(c.sizes.size()) ? c.sizes[i] : 0;
            EXPECT_EQ(def.operandSizes[i], expected) << "size " << i;
        }
    }
}

TEST(InstructionDefs, KeepsFileOrderAndStopsAtCapacity) {
    config_test::TempProgramDir dir;
    std::string text = "A 1 1\nBAD 1 1 WD\nB 2 2\n";
    // With A and B before them, these lines make two valid definitions more than the table holds,
    // so the last two are dropped. The remainder keeps the opcode within 0 to 63.
    for (int i = 0; i < config::MAX_INSTRUCTION_DEFS; i++) text += "X 0 " + std::to_string(i % 64) + "\n";
    config::clearInstructionDefs();
    config::readInstructionFile(dir.write("edinstr.cfg", text).c_str());
    EXPECT_EQ(config::instructionDefCount, config::MAX_INSTRUCTION_DEFS);
    EXPECT_EQ(nameOf(config::instructionDefs[0]), "A");
    EXPECT_EQ(nameOf(config::instructionDefs[1]), "B");
    // The first X line has opcode 0 and lands at index 2, which shows that the refused BAD line
    // took no place.
    EXPECT_EQ(config::instructionDefs[2].opcode, 0);
}

}  // namespace
