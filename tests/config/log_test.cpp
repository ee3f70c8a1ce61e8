// vkeditor.log: the line format, appending, and a folder that cannot hold the file.
#include <gtest/gtest.h>

#include "gfxutil/gfxutil.h"
#include "config/log.h"
#include "config_fixtures.h"

namespace {

TEST(Log, AppendsTextAndFourNumbers) {
    // The two appends that end a line and the one that leaves it open share one file, so the order
    // of the calls is part of the expected text.
    config_test::TempProgramDir dir;
    dir.write("vkeditor.log", "old\n");
    config::appendLog("abc", 1, -2, 3, 2147483647, false);
    // The true flag leaves the line open, so the next call, with empty text, continues it as " 5 6
    // 7 8".
    config::appendLog("x", 0, 0, 0, 0, true);
    config::appendLog("", 5, 6, 7, 8, false);
    EXPECT_EQ(dir.read("vkeditor.log"), "old\nabc 1 -2 3 2147483647\nx 0 0 0 0 5 6 7 8\n");
}

TEST(Log, CreatesTheFileAndGivesUpQuietly) {
    config_test::TempProgramDir dir;
    config::appendLog("first", 1, 2, 3, 4, false);
    EXPECT_EQ(dir.read("vkeditor.log"), "first 1 2 3 4\n");
    gfx::setProgramDir((dir.path + "missing/folder/").c_str());
    config::appendLog("lost", 1, 2, 3, 4, false);
    EXPECT_EQ(dir.read("missing/folder/vkeditor.log"), "");
}

}  // namespace
