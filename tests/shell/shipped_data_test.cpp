// The configuration files shipped in data/ read as intended.
#include <cstring>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "config/directories.h"
#include "config/instruction_defs.h"
#include "config/key_config.h"
#include "config/macros_config.h"
#include "config/messages.h"
#include "tests/config/config_fixtures.h"

namespace {

// Feeds the configuration files of data/ through the config readers and checks the tables they
// fill against fixed expectations. Those tables are global, so a test clears or resets a table
// before reading the file that fills it. Two tests read the files as they stand; the last one
// reads rewritten copies whose example lines are active. Messages are read ahead of the key file,
// because key entries may refer to messages by number.
constexpr int SHIPPED_MESSAGE_COUNT = 767;
constexpr int SHIPPED_INSTRUCTION_COUNT = 32;

std::string dataFile(const char* name) {
    return config_test::sourceDir() + "/data/" + name;
}

struct MessageRange {
    const char* name;
    int first;
    int last;
};

// The text of a shipped file with the ";" taken away from each commented example line
// (a ";" followed at once by a digit, a letter or a character of the macro syntax).
std::string uncommentedExamples(const char* name, const char* exampleStarts) {
    // Binary mode keeps the file's own bytes, including a CR before the newline. If the file
    // cannot be opened, the loop never runs and the result is an empty string.
    std::ifstream in(dataFile(name), std::ios::binary);
    std::string text;
    for (std::string line; std::getline(in, line);) {
        // The length test comes first because strchr also finds the terminating zero of its list,
        // so a lone ";" would otherwise count as an example. With digits in exampleStarts ";4"
        // becomes "4", while "; 4" stays a comment.
        if (line.size() > 1 && line[0] == ';' && strchr(exampleStarts, line[1]) != nullptr)
            line.erase(0, 1);
        // getline drops the newline, so it is put back; a last line without one gains it.
        text += line + "\n";
    }
    return text;
}

int setMessageCount() {
    int count = 0;
    // A message counts as set when its text differs from the placeholder, so an entry whose text
    // equals the placeholder is not counted.
    for (int n = 0; n < config::MESSAGE_COUNT; n++)
        if (std::string(config::msgText(n)) != config::MISSING_MESSAGE) count++;
    return count;
}

TEST(ShippedData, MessagesAndInstructionSet) {
    ASSERT_FALSE(config_test::sourceDir().empty()) << "VK_SOURCE_DIR is not set";
    config::resetMessages();
    config::readMessageFile(dataFile("editor.msg").c_str());
    // The count is exact: adding or removing a message in editor.msg means changing
    // SHIPPED_MESSAGE_COUNT too.
    EXPECT_EQ(setMessageCount(), SHIPPED_MESSAGE_COUNT);
    for (int n : {1, 6, 8, 11, 13, 14, 15, 117, 150, 910, 917}) {
        SCOPED_TRACE(n);
        EXPECT_STRNE(config::msgText(n), config::MISSING_MESSAGE);
    }
    // Ranges whose members the screens reach by adding a mode, a state or an index to a
    // first number, so no single message number in the code names each of them.
    const MessageRange ranges[] = {
        {"mode tabs", 70, 87},          {"tool hints", 91, 96},
        {"step hints", 140, 145},       {"paste hints", 195, 204},
        {"copy hints", 208, 212},       {"insert hints", 216, 220},
        {"definition choices", 310, 335}, {"animation kinds", 380, 423},
        {"texture zoom", 519, 528},     {"definition switches", 584, 595},
    };
    for (const MessageRange& r : ranges) {
        // Both ends belong to the range: 91 to 96 checks six messages.
        for (int n = r.first; n <= r.last; n++) {
            SCOPED_TRACE(testing::Message() << r.name << ", message " << n);
            EXPECT_STRNE(config::msgText(n), config::MISSING_MESSAGE);
        }
    }

    config::clearInstructionDefs();
    config::readInstructionFile(dataFile("edinstr.cfg").c_str());
    EXPECT_EQ(config::instructionDefCount, SHIPPED_INSTRUCTION_COUNT);
    bool classUsed[config::OPERAND_CLASS_COUNT] = {};
    // Indexed by the operand size itself, so size 8 needs a ninth slot.
    bool sizeUsed[9] = {};
    for (int i = 0; i < config::instructionDefCount; i++) {
        const config::InstructionDef& def = config::instructionDefs[i];
        classUsed[def.operandClass] = true;
        for (uint8_t size : def.operandSizes) sizeUsed[size] = true;
        // Comparing with earlier definitions only meets each pair once: 32 definitions give 496
        // pairs.
        for (int j = 0; j < i; j++) {  // every name and every class/opcode pair once
            const config::InstructionDef& other = config::instructionDefs[j];
            // Two definitions may share an opcode as long as their operand classes differ.
            EXPECT_FALSE(def.operandClass == other.operandClass && def.opcode == other.opcode)
                << "definitions " << j << " and " << i;
            // Names are built from their stored length, so the comparison does not rely on a
            // terminating zero.
            EXPECT_FALSE(def.name.length == other.name.length &&
                         std::string(def.name.chars, def.name.length) ==
                             std::string(other.name.chars, other.name.length))
                << "definitions " << j << " and " << i;
        }
    }
    // A class that no definition uses fails here, so a new operand class needs an instruction in
    // the shipped file.
    for (int c = 0; c < config::OPERAND_CLASS_COUNT; c++) EXPECT_TRUE(classUsed[c]) << "class " << c;
    for (int size : {1, 2, 4, 8}) EXPECT_TRUE(sizeUsed[size]) << "size " << size;
}

TEST(ShippedData, KeysDirectoriesAndMacros) {
    config::resetMessages();
    config::readMessageFile(dataFile("editor.msg").c_str());
    config::clearKeyRemapGroups();
    config::readKeyRemapFile(dataFile("edklav.cfg").c_str());
    // The key file ships with its entries commented out, so reading it must leave the groups
    // empty.
    for (const config::KeyRemapGroup& g : config::keyRemapGroups) EXPECT_EQ(g.count, 0);

    // The defaults go in first; the shipped file must leave these four directories at the same
    // values.
    config::setDefaultDirectories();
    config::readDirectoryFile(dataFile("direct.cfg").c_str());
    EXPECT_STREQ(config::graphicsDir, config::DEFAULT_GRAPHICS_DIR);
    EXPECT_STREQ(config::soundDir, config::DEFAULT_SOUND_DIR);
    EXPECT_STREQ(config::objectDir, config::DEFAULT_OBJECT_DIR);
    EXPECT_STREQ(config::spaceDir, config::DEFAULT_SPACE_DIR);

    config::clearMacros();
    config::readMacroFile(dataFile("edmakra.cfg").c_str());
    EXPECT_STRNE(config::macros[0], "");
}

// The commented examples of the shipped files work once their ";" is taken away.
TEST(ShippedData, CommentedExamplesAreUsableLines) {
    config_test::TempProgramDir dir;
    config::resetMessages();
    config::readMessageFile(dataFile("editor.msg").c_str());
    config::clearKeyRemapGroups();
    std::string keys = uncommentedExamples("edklav.cfg", "0123456789HIKN");
    // The rewritten copy goes to the temporary directory, so the file in data/ stays unchanged.
    config::readKeyRemapFile(dir.write("edklav.cfg", keys).c_str());
    EXPECT_EQ(config::keyRemapGroups[4].count, 4);

    config::clearMacros();
    std::string macros = uncommentedExamples("edmakra.cfg", "+-=_~^|");
    config::readMacroFile(dir.write("edmakra.cfg", macros).c_str());
    EXPECT_STRNE(config::macros[0], "");
    EXPECT_STRNE(config::macros[1], "");
}

}  // namespace
