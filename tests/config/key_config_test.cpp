// edklav.cfg line rules, the group capacity, and the key name table.
#include <string>

#include <gtest/gtest.h>

#include "config/key_config.h"
#include "config/messages.h"
#include "config_fixtures.h"

namespace {

// Checks the key remap file through its groups and the table of key names. Each remap test starts
// with message 40 set and the groups empty, writes a small file and looks at the entries it
// produced. A line with a single digit first chooses the group that the following lines fill, so
// the line tests put such a line in front.
struct RemapCase {
    const char* line;  // read in group 3, after message 40 was set
    bool added;
    char kind;
    int32_t match;
    int32_t newKey;
};

class KeyConfig : public ::testing::Test {
protected:
    // googletest builds a new fixture object for each test, so every test gets its own folder.
    config_test::TempProgramDir dir;

    void SetUp() override {
        config::resetMessages();
        // Message 40 has to exist before remaps are read, as a line of kind H is accepted only for
        // a message that was set: "H=40;65" is stored and "H=41;65" is not.
        config::readMessageFile(dir.write("editor.msg", "40,Save\n").c_str());
        config::clearKeyRemapGroups();
    }

    void readRemaps(const std::string& text) {
        // Writes over the same file on each call, so a row reads only its own text.
        config::readKeyRemapFile(dir.write("edklav.cfg", text).c_str());
    }
};

TEST_F(KeyConfig, LineRules) {
    const RemapCase cases[] = {
        {"K=15104;15360", true, 'K', 15104, 15360},
        {"K = 59 ; 60", true, 'K', 59, 60},
        {"k=$3B00;$3C00", true, 'K', 0x3B00, 0x3C00},
        {"N=-5;13", true, 'N', -5, 13},
        {"N=65535;1", true, 'N', -1, 1},        // the match is a signed 16-bit value
        {"K=1;65597", true, 'K', 1, 61},        // only the low 16 bits of the new key
        {"I=383;65", true, 'I', 383, 65},
        {"H=40;65", true, 'H', 40, 65},
        {"I=384;65", false, 0, 0, 0},
        {"I=-1;65", false, 0, 0, 0},
        {"H=41;65", false, 0, 0, 0},            // message 41 was never set
        {"H=1024;65", false, 0, 0, 0},
        {"K=-1;65", false, 0, 0, 0},
        {"K=40000;65", false, 0, 0, 0},         // reads as -25536
        {"X=1;2", false, 0, 0, 0},
        {"K\t=1;2", false, 0, 0, 0},            // a tab is not removed
        {"K=1;-2", false, 0, 0, 0},
        {"K=1;", false, 0, 0, 0},
        {"K=;5", false, 0, 0, 0},
        {"K=1", false, 0, 0, 0},
        {"K=a;5", false, 0, 0, 0},
        {"K=5;b", false, 0, 0, 0},
        {"  ; K=1;2", false, 0, 0, 0},
    };
    for (const RemapCase& c : cases) {
        SCOPED_TRACE(std::string("line \"") + c.line + "\"");
        config::clearKeyRemapGroups();
        readRemaps(std::string("3\n") + c.line + "\n");
        const config::KeyRemapGroup& g = config::keyRemapGroups[3];
        ASSERT_EQ(g.count, c.added ? 1 : 0);
        // A refused line leaves no entry to compare, so the row ends with the count.
        if (!c.added) continue;
        EXPECT_EQ(g.entries[0].kind, c.kind);
        EXPECT_EQ(g.entries[0].match, c.match);
        EXPECT_EQ(g.entries[0].newKey, c.newKey);
    }
}

// Only the digit of "2 polygon screen" matters, and the comment and empty line after it are passed
// over. The unused group 0 shows that the line before any digit was not stored there.
TEST_F(KeyConfig, GroupsFollowDigitLines) {
    readRemaps("K=1;2\n"            // before any group: ignored
               "2 polygon screen\n"
               "K=3;4\n"
               ";comment\n"
               "\n"
               "7\n"
               "N=5;6\n"
               "N=7;8\n");
    EXPECT_EQ(config::keyRemapGroups[0].count, 0);
    ASSERT_EQ(config::keyRemapGroups[2].count, 1);
    EXPECT_EQ(config::keyRemapGroups[2].entries[0].match, 3);
    ASSERT_EQ(config::keyRemapGroups[7].count, 2);
    EXPECT_EQ(config::keyRemapGroups[7].entries[1].newKey, 8);
}

TEST_F(KeyConfig, AGroupHoldsAtMost64Entries) {
    std::string text = "1\n";
    // 70 lines for 64 places: the first 64 stay and the last 6 are dropped, so the final entry has
    // match 63.
    for (int i = 0; i < 70; i++) text += "N=" + std::to_string(i) + ";1\n";
    text += "2\nN=1;1\n";
    readRemaps(text);
    ASSERT_EQ(config::keyRemapGroups[1].count, config::KEY_REMAP_GROUP_CAPACITY);
    EXPECT_EQ(config::keyRemapGroups[1].entries[63].match, 63);
    // A full group does not stop the reading; the next digit line opens group 2 as usual.
    EXPECT_EQ(config::keyRemapGroups[2].count, 1);
}

// Uses no fixture, since the names are filled in by code and not read from a file. Codes without a
// name, such as 100 and 255, give "?". Two codes may share a name, as 68 and 113 do with F10, so a
// name does not lead back to one code.
TEST(KeyNames, Table) {
    struct NameCase {
        int index;
        const char* name;
    };
    const NameCase cases[] = {
        {0, "?"},        {1, "CTRL+A"},    {26, "CTRL+Z"},   {8, "BckSpac"},
        {9, "TAB"},      {13, "Enter"},    {27, "Esc"},      {32, "Space"},
        {30, "ALT+A"},   {31, "ALT+S"},    {44, "ALT+Y"},    {50, "ALT+M"},
        {72, "Up"},      {80, "Down"},     {75, "<-"},       {77, "->"},
        {73, "PageUp"},  {81, "PageDwn"},  {82, "Insert"},   {83, "Delete"},
        {71, "Home"},    {79, "End"},      {47, "/"},        {42, "*"},
        {43, "+"},       {45, "-"},        {59, "F1"},       {65, "F7"},
        {68, "F10"},     {113, "F10"},     {133, "F11"},     {134, "F12"},
        {120, "ALT+1"},  {128, "ALT+9"},   {129, "ALT+0"},   {100, "?"},
        {255, "?"},
    };
    config::fillKeyNames();
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_STREQ(config::keyNames[c.index], c.name);
    }
}

}  // namespace
