// editor.msg: which lines set which slot, cutting, replacement and the defaults.
#include <string>

#include <gtest/gtest.h>

#include "config/messages.h"
#include "config_fixtures.h"

namespace {

struct MessageCase {
    const char* line;
    int slot;          // the slot to look at
    const char* text;  // its text after the line was read
};

TEST(Messages, LineRules) {
    const std::string longText(200, 'a');
    // 65537 is 0x10001, so its low 16 bits name slot 1. By the same cut -1 becomes 65535, which is
    // beyond slot 1023, and that last slot stays untouched.
    const MessageCase cases[] = {
        {"5,Hello, world", 5, "Hello, world"},
        {"6,  spaced", 6, "  spaced"},
        {" 7,x", 7, "x"},
        {"\t8,tab", 8, "tab"},
        {"$10,hex", 16, "hex"},
        {"1023,last", 1023, "last"},
        {"65537,wrapped", 1, "wrapped"},  // only the low 16 bits of the number count
        {"5,", 5, "???"},
        {",text", 0, "???"},
        {"1024,x", 1024 - 1, "???"},
        {"-1,x", 1023, "???"},
        {"abc,x", 0, "???"},
        {"7 ,x", 7, "???"},
        {";9,comment", 9, "???"},
        {"9 no comma", 9, "???"},
        {"", 0, "???"},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(std::string("line \"") + c.line + "\"");
        config_test::TempProgramDir dir;
        // The slots are reset for each case, otherwise a text set by an earlier line could satisfy
        // a later one.
        config::resetMessages();
        config::readMessageFile(dir.write("editor.msg", std::string(c.line) + "\r\n").c_str());
        EXPECT_STREQ(config::msgText(c.slot), c.text);
    }
}

TEST(Messages, CutsLongTextsAndLaterLinesReplace) {
    config_test::TempProgramDir dir;
    config::resetMessages();
    const std::string text200(200, 'b');
    // The line is 300 characters long with its "3," prefix, so it tests an overlong line as well
    // as an overlong text. Slot 5, set after it, shows that the rest of the cut line does not
    // spoil the lines that follow.
    const std::string line300 = "3," + std::string(298, 'c');
    dir.write("editor.msg", "2," + text200 + "\n" + line300 + "\n5,first\n5,second\n");
    config::readMessageFile(dir.file("editor.msg").c_str());
    EXPECT_EQ(std::string(config::msgText(2)), text200.substr(0, config::MESSAGE_MAX_LENGTH));
    EXPECT_EQ(std::string(config::msgText(3)), std::string(config::MESSAGE_MAX_LENGTH, 'c'));
    EXPECT_STREQ(config::msgText(5), "second");
    EXPECT_STREQ(config::msgText(4), "???");
}

TEST(Messages, MissingFileAndOutOfRangeNumbersGiveTheMissingText) {
    config_test::TempProgramDir dir;
    config::resetMessages();
    config::readMessageFile(dir.file("editor.msg").c_str());
    for (int n : {0, 500, 1023, -1, 1024, 99999}) {
        SCOPED_TRACE(n);
        EXPECT_STREQ(config::msgText(n), config::MISSING_MESSAGE);
    }
}

}  // namespace
