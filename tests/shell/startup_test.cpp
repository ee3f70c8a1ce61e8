// The whole start-up on the headless backend, and the shutdown that undoes it.
#include <string>

#include <gtest/gtest.h>

#include "content/content_store.h"
#include "gfxutil/gfxutil.h"
#include "platform/canvas.h"
#include "platform/window.h"
#include "config/buffers.h"
#include "config/directories.h"
#include "config/instruction_defs.h"
#include "config/key_config.h"
#include "config/macros_config.h"
#include "config/messages.h"
#include "config/palette.h"
#include "config/settings.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "tests/config/config_fixtures.h"

namespace {

// Runs the editor's start-up with a given command line on the headless backend, then compares the
// global configuration, content and platform state with what the files and parameters should give.
// The configuration files are found through the TempProgramDir, which therefore has to exist
// before the start. The argument list begins with a program name, as a real argv does, and its
// strings are literals with const cast away, so start-up must not write to them. A test ends with
// a shutdown, so that no window or buffers remain for the next one.
void startHeadless(std::vector<const char*> parameters) {
    std::vector<char*> argv{const_cast<char*>("vkeditor")};
    for (const char* p : parameters) argv.push_back(const_cast<char*>(p));
    shell::startUp(static_cast<int>(argv.size()), argv.data(), platform::Backend::Headless);
}

TEST(StartUp, ReadsEveryFileInOrderAndShutdownReleasesEverything) {
    config_test::TempProgramDir dir;
    dir.write("editor.msg", "12,Load\n");
    dir.write("EDKLAV.CFG", "4\nH=12;15104\nH=13;15104\n");  // letter case of Windows
    // The empty third line still takes a place: the four names around it must end in their own
    // directories, with SPC as the space directory.
    dir.write("direct.cfg", "ART\nSND\n\nOBJ\nSPC\n");
    dir.write("edmakra.cfg", "~a\n");
    dir.write("edinstr.cfg", "NOP 0 0\nMOVE 3 12 W D\n");
    // The shutdown is measured against this starting value, not against zero, so memory already
    // counted before the test does not matter.
    int32_t before = gfx::allocatedBytes;
    // The parameter turns the log on and sets the oversampling to 4; without it the other test
    // expects no log and 1.
    startHeadless({"4D"});

    EXPECT_TRUE(platform::windowOpen());
    for (int i = 0; i < 256; i++) ASSERT_EQ(platform::paletteEntry(i), config::paletteRgb[i]) << i;
    EXPECT_EQ(config::paletteRgb[255], 0xFCFCFFu);
    EXPECT_EQ(config::shadeTable[1][255], 182);
    EXPECT_TRUE(config::logEnabled);
    EXPECT_EQ(config::lineOversampling, 4);
    EXPECT_STREQ(config::msgText(12), "Load");
    EXPECT_STREQ(config::msgText(13), "???");
    // Two lines name group 4, but just the one for message 12 gives an entry, since message 13 has
    // no text.
    ASSERT_EQ(config::keyRemapGroups[4].count, 1);  // messages were read before the keys
    EXPECT_STREQ(config::graphicsDir, "ART");
    EXPECT_STREQ(config::spaceDir, "SPC");
    EXPECT_STREQ(config::keyNames[59], "F1");
    EXPECT_STREQ(config::macros[0], "~a");
    EXPECT_EQ(config::instructionDefCount, 2);
    EXPECT_EQ(content::store.textures[131].width, 128);
    EXPECT_EQ(content::store.textures[0].hasImage, 0);
    ASSERT_NE(config::frameBuffer, nullptr);
    ASSERT_NE(config::pasteTextBuffer, nullptr);
    EXPECT_EQ(config::viewRowTable[317], config::frameBuffer + 56);
    EXPECT_GT(gfx::allocatedBytes, before);

    shell::shutdown();
    EXPECT_FALSE(platform::windowOpen());
    EXPECT_EQ(gfx::allocatedBytes, before);
    EXPECT_EQ(config::frameBuffer, nullptr);
    EXPECT_EQ(config::itemClipboard, nullptr);
    EXPECT_EQ(config::pasteTextBuffer, nullptr);
    EXPECT_EQ(content::store.textures[128].pixels, nullptr);
    shell::shutdown();  // a second run does nothing
    EXPECT_EQ(gfx::allocatedBytes, before);
}

TEST(StartUp, WithoutFilesEverythingHasItsDefault) {
    // Nothing is written into it: the directory stays empty, so start-up finds no configuration
    // files.
    config_test::TempProgramDir dir;
    startHeadless({});
    EXPECT_FALSE(config::logEnabled);
    EXPECT_EQ(config::lineOversampling, 1);
    EXPECT_STREQ(config::msgText(0), "???");
    for (const config::KeyRemapGroup& g : config::keyRemapGroups) EXPECT_EQ(g.count, 0);
    EXPECT_STREQ(config::graphicsDir, "GRAFIKA");
    EXPECT_STREQ(config::soundDir, "ZVUKY");
    EXPECT_STREQ(config::objectDir, "OBJEKTY");
    EXPECT_STREQ(config::spaceDir, "PROSTORY");
    for (int k = 0; k < config::MACRO_COUNT; k++) EXPECT_STREQ(config::macros[k], "");
    EXPECT_EQ(config::instructionDefCount, 0);
    EXPECT_EQ(content::store.textures[128].hasImage, 1);
    shell::shutdown();
}

}  // namespace
