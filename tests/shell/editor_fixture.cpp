// The started editor of the main screen tests and the driver of dialog loops.
#include "editor_fixture.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/content_store.h"
#include "gfxutil/gfxutil.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/window.h"
#include "shell/editor_hooks.h"
#include "shell/file_commands.h"
#include "shell/main_loop.h"
#include "shell/mode_hooks.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "ui/areas.h"
#include "ui/drawing.h"
#include "ui/event_step.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "view/renderer.h"
#include "session/view_session.h"

namespace config_test {
namespace {

constexpr int FIRST_DIALOG_ID = 250, LAST_DIALOG_ID = 253;

// Steps a dialog may stay up without a queued action before it counts as unexpected:
// the dialog of the last action needs a step or two to close.
constexpr int IDLE_STEPS_ALLOWED = 10;

std::deque<std::function<void()>> pending;
int unexpected = 0;
int idleSteps = 0;
// Steps skipped after an action, so that the next one is not taken by the dialog that
// is just closing (a key read while the next dialog opens would be dropped by it).
int cooldown = 0;

bool dialogShown() {
    for (int id = FIRST_DIALOG_ID; id <= LAST_DIALOG_ID; id++)
        if (ui::findWidgetById(id) >= 0) return true;
    return false;
}

// A dialog no action was queued for is answered No (a message box) or Esc (a panel),
// so that a test that does not expect it fails instead of hanging.
void answerUnexpected() {
    unexpected++;
    platform::injectKey(ui::panelOpen() ? ui::KEY_ESC : 'N');
}

void driverTick() {
    if (!dialogShown()) {
        idleSteps = 0;
        return;
    }
    if (pending.empty()) {
        if (++idleSteps > IDLE_STEPS_ALLOWED) {
            idleSteps = 0;
            answerUnexpected();
        }
        return;
    }
    idleSteps = 0;
    if (cooldown > 0) {
        cooldown--;
        return;
    }
    cooldown = 1;
    std::function<void()> next = pending.front();
    pending.pop_front();
    next();
}

void driverArea(int, int event) {
    if (event == ui::AREA_HOVER) driverTick();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

void queueDialogActions(std::vector<std::function<void()>> actions) {
    for (auto& a : actions) pending.push_back(a);
    armDialogDriver();
}

void armDialogDriver() {
    ui::stepHooks.stepHook = driverTick;
    ui::areaTable.areaCallback = driverArea;
    if (ui::areaTable.areaCount == 0) ui::addArea(0, 0, ui::WINDOW_WIDTH - 1, 511, 0);
}

std::string caption(int id) {
    ui::Text text;
    int32_t number = 0;
    ui::getWidgetCaption(id, &text, &number);
    return text.chars;
}

bool dialogActionsDone() { return pending.empty(); }

int unexpectedDialogs() { return unexpected; }

void writeWav(const TempProgramDir& dir, const std::string& name, int bits, int rate, int frames) {
    int bytes = frames * bits / 8;
    std::string wav;
    auto add32 = [&](uint32_t v) { for (int i = 0; i < 4; i++) wav += char((v >> (8 * i)) & 0xFF); };
    auto add16 = [&](uint32_t v) { for (int i = 0; i < 2; i++) wav += char((v >> (8 * i)) & 0xFF); };
    wav += "RIFF";
    add32(36 + bytes);
    wav += "WAVEfmt ";
    add32(16);
    add16(1);  // PCM
    add16(1);  // mono
    add32(rate);
    add32(rate * bits / 8);
    add16(bits / 8);
    add16(bits);
    wav += "data";
    add32(bytes);
    wav += std::string(bytes, char(bits == 8 ? 0x80 : 0));
    dir.write("ZVUKY/" + name, wav);
}

void EditorTest::SetUp() {
    pending.clear();
    unexpected = 0;
    idleSteps = 0;
    cooldown = 0;
    dir.write("editor.msg", readFile(sourceDir() + "/data/editor.msg"));
    for (const char* folder : {"PROSTORY", "OBJEKTY", "GRAFIKA/ANIM", "ZVUKY"})
        std::filesystem::create_directories(dir.path + folder);
    platform::resetInput();
    view::resetSession();
    shell::resetModeHooks();
    char program[] = "vkeditor";
    char* argv[] = {program};
    gfx::fillSineTables();
    shell::startUp(1, argv, platform::Backend::Headless);
    shell::installEditorHooks();
    shell::skipNewQuestion = true;
    shell::keepContent = false;
    shell::newCommand();
    turns(1);
}

void EditorTest::TearDown() {
    pending.clear();
    ui::resetPanel();
    shell::shutdown();
    platform::resetInput();
}

void EditorTest::startNew(bool spaceFile) {
    content::store.isSpaceFile = spaceFile;
    shell::skipNewQuestion = true;
    shell::newCommand();
    turns(1);
}

void EditorTest::turns(int n) {
    for (int i = 0; i < n; i++) shell::mainLoopTurn();
}

void EditorTest::press(ui::KeyCode key) {
    // Drawing a dirty view swallows waiting keys: draw first, then type.
    view::refreshViews();
    platform::injectKey(key);
    turns(1);
}

void EditorTest::moveMouse(int x, int y) {
    platform::injectMouse(platform::MouseEventKind::Move, x, y, 0);
    turns(1);
}

void EditorTest::click(int x, int y) {
    platform::injectMouse(platform::MouseEventKind::Move, x, y, 0);
    platform::injectMouse(platform::MouseEventKind::ButtonDown, x, y, platform::MOUSE_LEFT);
    turns(1);
    platform::injectMouse(platform::MouseEventKind::ButtonUp, x, y, 0);
    turns(1);
}

int EditorTest::pixel(int x, int y) {
    return platform::canvasPixels()[y * platform::CANVAS_WIDTH + x];
}

int EditorTest::countColour(int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) n += pixel(x, y) == colour ? 1 : 0;
    return n;
}

void EditorTest::addPolygons(int n, int group, int owner) {
    content::ContentStore& s = content::store;
    for (int i = 0; i < n; i++) {
        content::Polygon& p = s.polygons[i];
        p = content::Polygon{};
        p.textureIndex = content::DEFAULT_TEXTURE;
        p.group = group;
        p.ownerObject = owner;
        p.script = content::NO_SCRIPT;
        for (int k = 0; k < 4; k++) p.vertices[k] = {i, k, 0, 0};
    }
    if (n > s.polygonCount) s.polygonCount = n;
}

}  // namespace config_test
