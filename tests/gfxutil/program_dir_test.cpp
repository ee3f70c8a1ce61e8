// Program directory: cut after the last separator, and found from the running program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "gfxutil/gfxutil.h"

namespace {

// Checks the three ways to set the global gfx::programDir: from a program path, from the running
// process and from a given directory. Each test sets the value before reading it, so their order
// does not matter.
TEST(ProgramDir, CutAfterLastSeparator) {
    struct Row {
        const char* path;
        const char* expected;
    };
    const Row rows[] = {
        {"/opt/velkor/vkeditor", "/opt/velkor/"},
        {"/vkeditor", "/"},
        {"vkeditor", ""},
        {"/opt/velkor/", "/opt/velkor/"},
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        gfx::setProgramDirFromPath(row.path);
        EXPECT_STREQ(gfx::programDir, row.expected);
    }
}

TEST(ProgramDir, FoundFromRunningProgramEndsWithSeparator) {
    gfx::findProgramDir();
    std::string dir = gfx::programDir;
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), gfx::PATH_SEPARATOR);
    EXPECT_EQ(dir.front(), '/');
    // The directory must hold this test's own executable, so renaming the test program means
    // changing the name here.
    EXPECT_EQ(access((dir + "gfxutil_program_dir_test").c_str(), X_OK), 0);
}

TEST(ProgramDir, SetAsGivenAndCutToCapacity) {
    gfx::setProgramDir("/tmp/x/");
    EXPECT_STREQ(gfx::programDir, "/tmp/x/");
    std::string longDir(gfx::PROGRAM_DIR_CAPACITY + 10, 'a');
    gfx::setProgramDir(longDir.c_str());
    // One place of the capacity is kept for the terminating NUL.
    EXPECT_EQ(std::string(gfx::programDir).size(), size_t{gfx::PROGRAM_DIR_CAPACITY - 1});
}

}  // namespace
