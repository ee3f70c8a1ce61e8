// vkeditor.log: the line format, appending, and a folder that cannot hold the file.
#include <gtest/gtest.h>

#include "gfxutil/gfxutil.h"
#include "shell/log.h"
#include "shell_fixtures.h"

namespace {

TEST(Log, AppendsTextAndFourNumbers) {
    shell_test::TempProgramDir dir;
    dir.write("vkeditor.log", "old\n");
    shell::appendLog("abc", 1, -2, 3, 2147483647, false);
    // The last argument true leaves the line open, so the next call continues it: its empty text
    // adds nothing and its numbers follow, each after a space, before the newline.
    shell::appendLog("x", 0, 0, 0, 0, true);
    shell::appendLog("", 5, 6, 7, 8, false);
    EXPECT_EQ(dir.read("vkeditor.log"), "old\nabc 1 -2 3 2147483647\nx 0 0 0 0 5 6 7 8\n");
}

TEST(Log, CreatesTheFileAndGivesUpQuietly) {
    shell_test::TempProgramDir dir;
    shell::appendLog("first", 1, 2, 3, 4, false);
    EXPECT_EQ(dir.read("vkeditor.log"), "first 1 2 3 4\n");
    // The folder does not exist, so the text has nowhere to go and the call must simply return.
    gfx::setProgramDir((dir.path + "missing/folder/").c_str());
    shell::appendLog("lost", 1, 2, 3, 4, false);
    EXPECT_EQ(dir.read("missing/folder/vkeditor.log"), "");
}

}  // namespace
