// The configuration files shipped in data/ read as intended.
#include <cstring>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "shell/directories.h"
#include "shell/instruction_defs.h"
#include "shell/key_config.h"
#include "shell/macros_config.h"
#include "shell/messages.h"
#include "shell_fixtures.h"

namespace {

constexpr int SHIPPED_MESSAGE_COUNT = 674;
constexpr int SHIPPED_INSTRUCTION_COUNT = 34;

std::string dataFile(const char* name) {
    return shell_test::sourceDir() + "/data/" + name;
}

struct MessageRange {
    const char* name;
    int first;
    int last;
};

// The text of a shipped file with the ";" taken away from each commented example line
// (a ";" followed at once by a digit, a letter or a character of the macro syntax).
std::string uncommentedExamples(const char* name, const char* exampleStarts) {
    std::ifstream in(dataFile(name), std::ios::binary);
    std::string text;
    for (std::string line; std::getline(in, line);) {
        if (line.size() > 1 && line[0] == ';' && strchr(exampleStarts, line[1]) != nullptr)
            line.erase(0, 1);
        text += line + "\n";
    }
    return text;
}

int setMessageCount() {
    int count = 0;
    for (int n = 0; n < shell::MESSAGE_COUNT; n++)
        if (std::string(shell::msgText(n)) != shell::MISSING_MESSAGE) count++;
    return count;
}

TEST(ShippedData, MessagesAndInstructionSet) {
    ASSERT_FALSE(shell_test::sourceDir().empty()) << "VK_SOURCE_DIR is not set";
    shell::resetMessages();
    shell::readMessageFile(dataFile("editor.msg").c_str());
    EXPECT_EQ(setMessageCount(), SHIPPED_MESSAGE_COUNT);
    for (int n : {1, 6, 8, 11, 13, 14, 15, 117, 150, 910, 917}) {
        SCOPED_TRACE(n);
        EXPECT_STRNE(shell::msgText(n), shell::MISSING_MESSAGE);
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
        for (int n = r.first; n <= r.last; n++) {
            SCOPED_TRACE(testing::Message() << r.name << ", message " << n);
            EXPECT_STRNE(shell::msgText(n), shell::MISSING_MESSAGE);
        }
    }

    shell::clearInstructionDefs();
    shell::readInstructionFile(dataFile("edinstr.cfg").c_str());
    EXPECT_EQ(shell::instructionDefCount, SHIPPED_INSTRUCTION_COUNT);
    bool classUsed[shell::OPERAND_CLASS_COUNT] = {};
    bool sizeUsed[9] = {};
    for (int i = 0; i < shell::instructionDefCount; i++) {
        const shell::InstructionDef& def = shell::instructionDefs[i];
        classUsed[def.operandClass] = true;
        for (uint8_t size : def.operandSizes) sizeUsed[size] = true;
        for (int j = 0; j < i; j++) {  // every name and every class/opcode pair once
            const shell::InstructionDef& other = shell::instructionDefs[j];
            EXPECT_FALSE(def.operandClass == other.operandClass && def.opcode == other.opcode)
                << "definitions " << j << " and " << i;
            EXPECT_FALSE(def.name.length == other.name.length &&
                         std::string(def.name.chars, def.name.length) ==
                             std::string(other.name.chars, other.name.length))
                << "definitions " << j << " and " << i;
        }
    }
    for (int c = 0; c < shell::OPERAND_CLASS_COUNT; c++) EXPECT_TRUE(classUsed[c]) << "class " << c;
    for (int size : {1, 2, 4, 8}) EXPECT_TRUE(sizeUsed[size]) << "size " << size;
}

TEST(ShippedData, KeysDirectoriesAndMacros) {
    shell::resetMessages();
    shell::readMessageFile(dataFile("editor.msg").c_str());
    shell::clearKeyRemapGroups();
    shell::readKeyRemapFile(dataFile("edklav.cfg").c_str());
    for (const shell::KeyRemapGroup& g : shell::keyRemapGroups) EXPECT_EQ(g.count, 0);

    shell::setDefaultDirectories();
    shell::readDirectoryFile(dataFile("direct.cfg").c_str());
    EXPECT_STREQ(shell::graphicsDir, shell::DEFAULT_GRAPHICS_DIR);
    EXPECT_STREQ(shell::soundDir, shell::DEFAULT_SOUND_DIR);
    EXPECT_STREQ(shell::objectDir, shell::DEFAULT_OBJECT_DIR);
    EXPECT_STREQ(shell::spaceDir, shell::DEFAULT_SPACE_DIR);

    shell::clearMacros();
    shell::readMacroFile(dataFile("edmakra.cfg").c_str());
    EXPECT_STRNE(shell::macros[0], "");
}

// The commented examples of the shipped files work once their ";" is taken away.
TEST(ShippedData, CommentedExamplesAreUsableLines) {
    shell_test::TempProgramDir dir;
    shell::resetMessages();
    shell::readMessageFile(dataFile("editor.msg").c_str());
    shell::clearKeyRemapGroups();
    std::string keys = uncommentedExamples("edklav.cfg", "0123456789HIKN");
    shell::readKeyRemapFile(dir.write("edklav.cfg", keys).c_str());
    EXPECT_EQ(shell::keyRemapGroups[4].count, 4);

    shell::clearMacros();
    std::string macros = uncommentedExamples("edmakra.cfg", "+-=_~^|");
    shell::readMacroFile(dir.write("edmakra.cfg", macros).c_str());
    EXPECT_STRNE(shell::macros[0], "");
    EXPECT_STRNE(shell::macros[1], "");
}

}  // namespace
