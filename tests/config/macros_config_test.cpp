// edmakra.cfg: which lines become macros, and at most four of them.
#include <string>

#include <gtest/gtest.h>

#include "config/macros_config.h"
#include "config_fixtures.h"

namespace {

TEST(Macros, LineRules) {
    config_test::TempProgramDir dir;
    dir.write("edmakra.cfg",
              "; comment\n"
              "\n"
              "~a~b~c\n"   // 6 characters: the first macro
              "~a~\n"      // odd length: skipped, the next line takes its place
              " ;\n"       // a leading blank keeps it from being a comment
              "^;\r\n"
              "|s\n"
              "~z\n");      // a fifth macro is not read
    config::clearMacros();
    config::readMacroFile(dir.file("edmakra.cfg").c_str());
    EXPECT_STREQ(config::macros[0], "~a~b~c");
    EXPECT_STREQ(config::macros[1], " ;");
    EXPECT_STREQ(config::macros[2], "^;");
    EXPECT_STREQ(config::macros[3], "|s");
}

TEST(Macros, MissingFileLeavesThemEmptyAndLongLinesAreCut) {
    config_test::TempProgramDir dir;
    config::clearMacros();
    config::readMacroFile(dir.file("edmakra.cfg").c_str());
    for (int k = 0; k < config::MACRO_COUNT; k++) EXPECT_STREQ(config::macros[k], "");
    // A 300-character line is cut to 255 characters, an odd length: skipped.
    dir.write("edmakra.cfg", std::string(300, 'a') + "\n" + std::string(254, 'b') + "\n");
    config::readMacroFile(dir.file("edmakra.cfg").c_str());
    EXPECT_EQ(std::string(config::macros[0]), std::string(254, 'b'));
}

}  // namespace
