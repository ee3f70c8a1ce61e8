// edmakra.cfg: which lines become macros, and at most four of them.
#include <string>

#include <gtest/gtest.h>

#include "shell/macros_config.h"
#include "shell_fixtures.h"

namespace {

TEST(Macros, LineRules) {
    shell_test::TempProgramDir dir;
    dir.write("edmakra.cfg",
              "; comment\n"
              "\n"
              "~a~b~c\n"   // 6 characters: the first macro
              "~a~\n"      // odd length: skipped, the next line takes its place
              " ;\n"       // a leading blank keeps it from being a comment
              "^;\r\n"
              "|s\n"
              "~z\n");      // a fifth macro is not read
    shell::clearMacros();
    shell::readMacroFile(dir.file("edmakra.cfg").c_str());
    EXPECT_STREQ(shell::macros[0], "~a~b~c");
    EXPECT_STREQ(shell::macros[1], " ;");
    EXPECT_STREQ(shell::macros[2], "^;");
    EXPECT_STREQ(shell::macros[3], "|s");
}

TEST(Macros, MissingFileLeavesThemEmptyAndLongLinesAreCut) {
    shell_test::TempProgramDir dir;
    shell::clearMacros();
    shell::readMacroFile(dir.file("edmakra.cfg").c_str());
    for (int k = 0; k < shell::MACRO_COUNT; k++) EXPECT_STREQ(shell::macros[k], "");
    // A 300-character line is cut to 255 characters, an odd length: skipped.
    dir.write("edmakra.cfg", std::string(300, 'a') + "\n" + std::string(254, 'b') + "\n");
    shell::readMacroFile(dir.file("edmakra.cfg").c_str());
    EXPECT_EQ(std::string(shell::macros[0]), std::string(254, 'b'));
}

}  // namespace
