// The toolkit test fixture.
#include "ui_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "content/content_store.h"
#include "gfxutil/gfxutil.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/window.h"
#include "config/key_config.h"
#include "config/macros_config.h"
#include "config/messages.h"
#include "ui/areas.h"
#include "ui/event_step.h"
#include "ui/item_list.h"
#include "ui/item_picker.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "session/view_session.h"

namespace ui_test {

namespace {

// Test input is held in pendingKeys and handed to the platform from inside a running loop, either
// by the step hook or by the draw event of a small area. SetUp opens a headless window, points the
// program directory at a fresh temporary folder and resets the global tables, so that tests do not
// see each other's state; TearDown closes the window and deletes the folder. The remaining helpers
// write messages, read canvas pixels and step the event loop.
std::vector<int> pendingKeys;
void (*extraStepHook)() = nullptr;

void injectPendingKeys() {
    for (int key : pendingKeys) platform::injectKey(key);
    // The hook runs at every step; clearing the list makes each key arrive once.
    pendingKeys.clear();
}

void keyFeedingStepHook() {
    injectPendingKeys();
    if (extraStepHook) extraStepHook();
}

void keyFeedingArea(int, int event) {
    if (event == ui::AREA_DRAW) injectPendingKeys();
}

}  // namespace

void UiTest::feedKeysFromStepHook(std::initializer_list<int> keys, void (*extra)()) {
    pendingKeys.assign(keys);
    extraStepHook = extra;
    ui::stepHooks.stepHook = keyFeedingStepHook;
}

void UiTest::feedKeysFromArea(std::initializer_list<int> keys) {
    pendingKeys.assign(keys);
    ui::areaTable.areaCallback = keyFeedingArea;
    ui::addArea(0, 0, 1, 1, 0);
}

void UiTest::SetUp() {
    ASSERT_TRUE(platform::openWindow("t", platform::Backend::Headless)) << platform::lastPlatformError();
    platform::resetInput();
    char pattern[] = "/tmp/ui_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // The slash matters because file names are appended directly to the program directory, as
    // setMessages does.
    tempDir = std::string(pattern) + "/";
    gfx::setProgramDir(tempDir.c_str());
    config::resetMessages();
    config::clearKeyRemapGroups();
    config::fillKeyNames();
    config::clearMacros();
    view::resetSession();
    content::clearTextureTable();
    content::clearSoundTable();
    content::store.textureCount = 0;
    content::store.soundCount = 0;
    ui::resetWidgets();
    ui::resetAreas();
    ui::resetEventStep();
    ui::resetItemList();
    ui::resetPanel();
    ui::resetItemPicker();
    // Hooks are plain globals, so one left by an earlier test would still be called here.
    for (auto& hooks : ui::modeListHooks) hooks = ui::ModeListHooks{};
    ui::showToolValuesHook = nullptr;
    ui::showWholeScriptHook = nullptr;
    ui::stepHooks.closeHandler = [] {};
}

void UiTest::TearDown() {
    platform::resetInput();
    platform::closeWindow();
    std::filesystem::remove_all(tempDir);
}

void UiTest::setMessages(std::initializer_list<std::pair<int, const char*>> messages) {
    std::string path = std::string(gfx::programDir) + "test.msg";
    std::ofstream out(path, std::ios::binary);
    // Each line is the number, a comma, the text and CR LF. The stream is binary so that the line
    // ending is written exactly like this.
    for (const auto& [n, text] : messages) out << n << "," << text << "\r\n";
    // Closing flushes the text to disk before readMessageFile opens the same path.
    out.close();
    config::resetMessages();
    config::readMessageFile(path.c_str());
}

// Pixels are stored row by row. There is no bounds check, so callers must stay inside the canvas.
int UiTest::pixel(int x, int y) { return platform::canvasPixels()[y * platform::CANVAS_WIDTH + x]; }

int UiTest::countColourIn(int colour, int x1, int y1, int x2, int y2) {
    int count = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) count += pixel(x, y) == colour;
    return count;
}

void UiTest::mouseAt(int x, int y, int buttons) {
    platform::injectMouse(platform::MouseEventKind::Move, x, y, buttons);
}

void UiTest::steps(int n) {
    for (int i = 0; i < n; i++) ui::eventStep();
}

std::string listTexts() {
    std::string texts;
    for (int i = 0; i < ui::itemList.listItemCount; i++) {
        if (i > 0) texts += ",";
        texts += ui::itemList.listItems[i].text;
    }
    return texts;
}

}  // namespace ui_test
