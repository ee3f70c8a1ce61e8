// direct.cfg line rules and the paths built inside the working directories.
#include <string>

#include <gtest/gtest.h>

#include "config/directories.h"
#include "config_fixtures.h"

namespace {

// Checks how the directory file fills the four working directories and how names are joined to
// them. The table test resets the defaults and reads one small file per row; the other two call
// the path builder directly on a temporary program folder. The directories are global, so each row
// has to start from the defaults again.
struct DirectoryCase {
    const char* name;
    const char* file;  // nullptr: no file
    const char* graphics;
    const char* sound;
    const char* object;
    const char* space;
};

TEST(Directories, FileRules) {
    const DirectoryCase cases[] = {
        {"missing file", nullptr, "GRAFIKA", "ZVUKY", "OBJEKTY", "PROSTORY"},
        {"two lines", "G2\nS2\n", "G2", "S2", "OBJEKTY", "PROSTORY"},
        {"five lines", "G\nS\nunused\nO\nP\n", "G", "S", "O", "P"},
        {"no final line end", "G\nS\nx\nO\nP", "G", "S", "O", "P"},
        {"more lines ignored", "G\nS\nx\nO\nP\nQ\n", "G", "S", "O", "P"},
        {"final backslashes", "ABC\\\\\nD\\E\\\nx\nO/\nP\n", "ABC", "D\\E", "O", "P"},
        {"only a backslash", "\\\nS\n", "GRAFIKA", "S", "OBJEKTY", "PROSTORY"},
        {"empty lines", "\n\nx\n\n\n", "GRAFIKA", "ZVUKY", "OBJEKTY", "PROSTORY"},
        {"blanks kept", " my art \nS\n", " my art ", "S", "OBJEKTY", "PROSTORY"},
    };
    for (const DirectoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each row keeps the file of the row before from showing up in the
        // "missing file" case.
        config_test::TempProgramDir dir;
        if (c.file != nullptr) dir.write("direct.cfg", c.file);
        config::setDefaultDirectories();
        config::readDirectoryFile(dir.file("direct.cfg").c_str());
        EXPECT_STREQ(config::graphicsDir, c.graphics);
        EXPECT_STREQ(config::soundDir, c.sound);
        EXPECT_STREQ(config::objectDir, c.object);
        EXPECT_STREQ(config::spaceDir, c.space);
    }
}

TEST(Directories, WorkPathJoinsAndFindsTheLetterCaseOnDisk) {
    config_test::TempProgramDir dir;
    // Only lower-case names exist on disk, so the upper-case requests below show which parts are
    // matched to the disk.
    dir.write("grafika/anim/fire1.pcx", "x");
    char path[config::WORK_PATH_CAPACITY];
    // The folder is found as "grafika", but NEW.PCX does not exist and keeps the case it was asked
    // for.
    ASSERT_TRUE(config::workPath("GRAFIKA", "NEW.PCX", path));
    EXPECT_EQ(std::string(path), dir.path + "grafika/NEW.PCX");
    ASSERT_TRUE(config::workPath("GRAFIKA", "ANIM\\FIRE1.PCX", path));
    EXPECT_EQ(std::string(path), dir.path + "grafika/anim/fire1.pcx");
    // Nothing on disk matches here, so both parts stay as given and the call still succeeds.
    ASSERT_TRUE(config::workPath("ZVUKY", "a.wav", path));
    EXPECT_EQ(std::string(path), dir.path + "ZVUKY/a.wav");
}

TEST(Directories, WorkPathRefusesNamesThatLeaveTheDirectory) {
    config_test::TempProgramDir dir;
    const char* refused[] = {"", "..", "..\\X.PCX", "../X.PCX", "A/../../B", "A\\..",
                             "/etc/passwd", "\\X.PCX", "C:X.PCX"};
    char path[config::WORK_PATH_CAPACITY];
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(config::workPath("GRAFIKA", name, path));
        // A refusal also empties the output, so the path of an earlier call cannot be used by
        // mistake.
        EXPECT_STREQ(path, "");
    }
    EXPECT_TRUE(config::workPath("GRAFIKA", "..X.PCX", path));  // only a whole ".." step
    // A name of 1100 characters is refused too, not cut to fit.
    EXPECT_FALSE(config::workPath("GRAFIKA", std::string(1100, 'A').c_str(), path));
}

}  // namespace
