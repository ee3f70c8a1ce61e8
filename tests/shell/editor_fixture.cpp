// The started editor of the main screen tests and the driver of dialog loops.
#include "editor_fixture.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/content_store.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/window.h"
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
#include "view/view_state.h"

namespace shell_test {
namespace {

constexpr int FIRST_DIALOG_ID = 250, LAST_DIALOG_ID = 253;

std::deque<std::function<void()>> pending;

bool dialogShown() {
    for (int id = FIRST_DIALOG_ID; id <= LAST_DIALOG_ID; id++)
        if (ui::findWidgetById(id) >= 0) return true;
    return false;
}

void driverTick() {
    if (pending.empty() || !dialogShown()) return;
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

bool dialogActionsDone() { return pending.empty(); }

void EditorTest::SetUp() {
    pending.clear();
    dir.write("editor.msg", readFile(sourceDir() + "/data/editor.msg"));
    for (const char* folder : {"PROSTORY", "OBJEKTY", "GRAFIKA/ANIM", "ZVUKY"})
        std::filesystem::create_directories(dir.path + folder);
    platform::resetInput();
    view::resetSession();
    shell::resetModeHooks();
    char program[] = "vkeditor";
    char* argv[] = {program};
    shell::startUp(1, argv, platform::Backend::Headless);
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

}  // namespace shell_test
