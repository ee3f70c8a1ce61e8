// The whole start-up on the headless backend, and the shutdown that undoes it.
#include <string>

#include <gtest/gtest.h>

#include "content/content_store.h"
#include "gfxutil/gfxutil.h"
#include "platform/canvas.h"
#include "platform/window.h"
#include "shell/buffers.h"
#include "shell/directories.h"
#include "shell/instruction_defs.h"
#include "shell/key_config.h"
#include "shell/macros_config.h"
#include "shell/messages.h"
#include "shell/palette.h"
#include "shell/settings.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "shell_fixtures.h"

namespace {

void startHeadless(std::vector<const char*> parameters) {
    std::vector<char*> argv{const_cast<char*>("vkeditor")};
    for (const char* p : parameters) argv.push_back(const_cast<char*>(p));
    shell::startUp(static_cast<int>(argv.size()), argv.data(), platform::Backend::Headless);
}

TEST(StartUp, ReadsEveryFileInOrderAndShutdownReleasesEverything) {
    shell_test::TempProgramDir dir;
    dir.write("editor.msg", "12,Load\n");
    dir.write("EDKLAV.CFG", "4\nH=12;15104\nH=13;15104\n");  // letter case of Windows
    dir.write("direct.cfg", "ART\nSND\n\nOBJ\nSPC\n");
    dir.write("edmakra.cfg", "~a\n");
    dir.write("edinstr.cfg", "NOP 0 0\nMOVE 3 12 W D\n");
    int32_t before = gfx::allocatedBytes;
    startHeadless({"4D"});

    EXPECT_TRUE(platform::windowOpen());
    for (int i = 0; i < 256; i++) ASSERT_EQ(platform::paletteEntry(i), shell::paletteRgb[i]) << i;
    EXPECT_EQ(shell::paletteRgb[255], 0xFCFCFFu);
    EXPECT_EQ(shell::shadeTable[1][255], 182);
    EXPECT_TRUE(shell::logEnabled);
    EXPECT_EQ(shell::lineOversampling, 4);
    EXPECT_STREQ(shell::msgText(12), "Load");
    EXPECT_STREQ(shell::msgText(13), "???");
    ASSERT_EQ(shell::keyRemapGroups[4].count, 1);  // messages were read before the keys
    EXPECT_STREQ(shell::graphicsDir, "ART");
    EXPECT_STREQ(shell::spaceDir, "SPC");
    EXPECT_STREQ(shell::keyNames[59], "F1");
    EXPECT_STREQ(shell::macros[0], "~a");
    EXPECT_EQ(shell::instructionDefCount, 2);
    EXPECT_EQ(content::store.textures[131].width, 128);
    EXPECT_EQ(content::store.textures[0].hasImage, 0);
    ASSERT_NE(shell::frameBuffer, nullptr);
    ASSERT_NE(shell::pasteTextBuffer, nullptr);
    EXPECT_EQ(shell::viewRowTable[317], shell::frameBuffer + 56);
    EXPECT_GT(gfx::allocatedBytes, before);

    shell::shutdown();
    EXPECT_FALSE(platform::windowOpen());
    EXPECT_EQ(gfx::allocatedBytes, before);
    EXPECT_EQ(shell::frameBuffer, nullptr);
    EXPECT_EQ(shell::itemClipboard, nullptr);
    EXPECT_EQ(shell::pasteTextBuffer, nullptr);
    EXPECT_EQ(content::store.textures[128].pixels, nullptr);
    shell::shutdown();  // a second run does nothing
    EXPECT_EQ(gfx::allocatedBytes, before);
}

TEST(StartUp, WithoutFilesEverythingHasItsDefault) {
    shell_test::TempProgramDir dir;
    startHeadless({});
    EXPECT_FALSE(shell::logEnabled);
    EXPECT_EQ(shell::lineOversampling, 1);
    EXPECT_STREQ(shell::msgText(0), "???");
    for (const shell::KeyRemapGroup& g : shell::keyRemapGroups) EXPECT_EQ(g.count, 0);
    EXPECT_STREQ(shell::graphicsDir, "GRAFIKA");
    EXPECT_STREQ(shell::soundDir, "ZVUKY");
    EXPECT_STREQ(shell::objectDir, "OBJEKTY");
    EXPECT_STREQ(shell::spaceDir, "PROSTORY");
    for (int k = 0; k < shell::MACRO_COUNT; k++) EXPECT_STREQ(shell::macros[k], "");
    EXPECT_EQ(shell::instructionDefCount, 0);
    EXPECT_EQ(content::store.textures[128].hasImage, 1);
    shell::shutdown();
}

}  // namespace
