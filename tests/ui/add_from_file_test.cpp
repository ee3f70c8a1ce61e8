// The Insert actions of the texture and sound modes: a chosen file is loaded into the
// first free slot; a file that cannot be loaded leaves the content as it was.
#include <filesystem>
#include <fstream>
#include <string>

#include "../content/content_fixture.h"
#include "content/content_store.h"
#include "config/directories.h"
#include "platform/input.h"
#include "ui/add_from_file.h"
#include "ui/event_step.h"
#include "ui/item_list.h"
#include "ui/key_codes.h"
#include "ui/panel.h"
#include "ui_fixture.h"

using namespace ui;

namespace {

content_test::Rgb grey(int, int) { return {72, 72, 85}; }

// Presses OK in the message box that follows a refused file: the box keeps the step hook.
bool okAfterFileDialog = false;
void pressOkOnce() {
    if (!okAfterFileDialog || ui::panelOpen()) return;
    okAfterFileDialog = false;
    platform::injectKey(KEY_ENTER);
}

class AddFromFileTest : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        setMessages({{1, "OK"}, {8, "Cancel"}, {150, "Error"}, {157, "Texture"}, {158, "Sound"},
                     {175, "No sound"}, {176, "No texture"}});
        config::setDefaultDirectories();
    }
    void write(const std::string& relative, const content_test::Bytes& bytes) {
        std::filesystem::create_directories(std::filesystem::path(tempDir + relative).parent_path());
        content_test::writeFile(tempDir + relative, bytes);
    }
};

TEST_F(AddFromFileTest, ChosenTextureAndAnimationFrameLoad) {
    write("GRAFIKA/WALL.pcx", content_test::makePcx(16, 16, grey));
    write("GRAFIKA/ANIM/FIRE1.pcx", content_test::makePcx(8, 8, grey));
    feedKeysFromArea({KEY_ENTER});  // rows sorted: FIRE1 (ANIM) before WALL
    addTextureFromFile();
    ASSERT_EQ(content::store.textureCount, 1);
    EXPECT_EQ(content::store.textures[0].width, 8);
    EXPECT_EQ(content::store.textures[0].animated, 1);
    feedKeysFromArea({KEY_DOWN, KEY_ENTER});
    addTextureFromFile();
    ASSERT_EQ(content::store.textureCount, 2);
    EXPECT_EQ(content::store.textures[1].width, 16);
}

TEST_F(AddFromFileTest, SoundLoadsAndBadFilesChangeNothing) {
    write("ZVUKY/BEEP.wav", content_test::makeWav(1, 8, 11025, 100));
    write("ZVUKY/STEREO.wav", content_test::makeWav(2, 16, 11025, 100));
    feedKeysFromArea({KEY_ENTER});
    addSoundFromFile();
    EXPECT_EQ(content::store.soundCount, 1);
    feedKeysFromArea({KEY_DOWN, KEY_ENTER});  // the stereo file is refused
    okAfterFileDialog = true;
    ui::stepHooks.stepHook = pressOkOnce;
    addSoundFromFile();
    EXPECT_EQ(content::store.soundCount, 1);
    EXPECT_FALSE(okAfterFileDialog);
    ui::stepHooks.stepHook = nullptr;
    feedKeysFromArea({KEY_ESC});
    addSoundFromFile();
    EXPECT_EQ(content::store.soundCount, 1);
}

}  // namespace
