// The recovery file: an editor killed after edits leaves it behind and the next start
// restores every edit; the offer's answers, a file older than the last save, a damaged
// file, and the write before a termination signal ends the editor.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "config/autosave_config.h"
#include "content/container.h"
#include "content/content_store.h"
#include "editor_fixture.h"
#include "gfxutil/gfxutil.h"
#include "platform/input.h"
#include "platform/process_end.h"
#include "shell/file_commands.h"
#include "shell/recovery.h"
#include "ui/item_list.h"
#include "ui/undo_commands.h"
#include "ui/undo_history.h"

namespace {

using config_test::EditorTest;
using content::store;

constexpr char YES = 'A', NO = 'N';
constexpr int AUTOSAVE_TURNS = 600;  // turns of 10 ms: well over the one-second interval

std::string recoveryFile(bool space) {
    char path[2048];
    shell::recoveryPath(space, path, sizeof path);
    return path;
}

bool exists(const std::string& path) { return std::filesystem::exists(path); }

// The corners of the live polygons in table order, as bytes.
std::string liveCorners() {
    std::string bytes;
    for (int i = 0; i < store.polygonCount; i++) {
        const content::Polygon& p = store.polygons[i];
        if (p.textureIndex == content::FREE_TEXTURE_INDEX) continue;
        bytes.append(reinterpret_cast<const char*>(p.vertices), sizeof p.vertices);
    }
    return bytes;
}

void answer(std::vector<ui::KeyCode> keys) {
    std::vector<std::function<void()>> actions;
    for (ui::KeyCode key : keys) actions.push_back([key] { platform::injectKey(key); });
    config_test::queueDialogActions(actions);
}

// Edits through the event step: four polygons, the first deleted, the third moved.
void makeEdits(EditorTest& t) {
    EditorTest::addPolygons(4);
    t.press('4');
    ui::itemList.listTop = 0;
    ui::itemList.listCursor = 0;
    answer({YES});
    t.press(ui::KEY_DELETE);
    store.polygons[2].vertices[0].x = 77;
    t.turns(1);
}

// The child: edits, waits for the autosave, tells the parent what it holds, and waits
// to be killed.
[[noreturn]] void runChild(EditorTest& t, int toParent) {
    config::autosaveSeconds = 1;
    makeEdits(t);
    shell::removeRecoveryFile();  // an autosave during slow edits may hold only some of them
    for (int i = 0; i < AUTOSAVE_TURNS && !exists(recoveryFile(false)); i++) t.turns(1);
    std::string corners = exists(recoveryFile(false)) ? liveCorners() : std::string();
    uint32_t size = static_cast<uint32_t>(corners.size());
    (void)!write(toParent, &size, sizeof size);
    (void)!write(toParent, corners.data(), size);
    for (;;) pause();
}

TEST_F(EditorTest, AKilledEditorsEditsAreOfferedAndRestoredAtTheNextStart) {
    snprintf(shell::currentFileName, sizeof shell::currentFileName, "%s", "HANGAR");
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) runChild(*this, channel[1]);
    uint32_t size = 0;
    ASSERT_EQ(read(channel[0], &size, sizeof size), static_cast<ssize_t>(sizeof size));
    std::string expected(size, '\0');
    ASSERT_EQ(read(channel[0], expected.data(), size), static_cast<ssize_t>(size));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    ASSERT_GT(size, 0u) << "the child wrote no recovery file";

    startNew(false);
    answer({YES});
    shell::offerRecovery();
    EXPECT_TRUE(config_test::dialogActionsDone());
    EXPECT_EQ(liveCorners(), expected);
    EXPECT_EQ(store.polygons[1].vertices[0].x, 77);  // the third polygon, moved up by the deletion
    EXPECT_STREQ(shell::currentFileName, "HANGAR");
    EXPECT_TRUE(ui::unsavedChanges());
    EXPECT_EQ(ui::undoHistory.count, 0);
}

TEST_F(EditorTest, TheOfferIsAnsweredOrSkippedAfterALaterSave) {
    struct Case {
        const char* name;
        bool savedLater;
        std::vector<ui::KeyCode> answers;
        bool restored;
    } cases[] = {{"yes restores", false, {YES}, true},
                 {"no keeps the file aside", false, {NO}, false},
                 {"a later save asks nothing", true, {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startNew(false);
        snprintf(shell::currentFileName, sizeof shell::currentFileName, "%s", "DOCK");
        addPolygons(2);
        ASSERT_TRUE(shell::writeRecoveryFile());
        if (c.savedLater) {
            std::filesystem::last_write_time(recoveryFile(false), std::filesystem::file_time_type::clock::now() -
                                                                      std::chrono::hours(1));
            ASSERT_TRUE(content::saveContainer("DOCK"));
        }
        startNew(false);
        answer(c.answers);
        shell::offerRecovery();
        EXPECT_TRUE(config_test::dialogActionsDone());
        EXPECT_EQ(config_test::unexpectedDialogs(), 0);
        EXPECT_EQ(store.polygonCount, c.restored ? 2 : 0);
        EXPECT_EQ(exists(recoveryFile(false) + ".old"), !c.restored);
        EXPECT_EQ(exists(recoveryFile(false)), c.restored);
        shell::removeRecoveryFile();
        std::filesystem::remove(recoveryFile(false) + ".old");
    }
}

TEST_F(EditorTest, ADamagedRecoveryFileIsRefusedAndTheEditorStartsAnew) {
    addPolygons(3);
    ASSERT_TRUE(shell::writeRecoveryFile());
    std::filesystem::resize_file(recoveryFile(false), std::filesystem::file_size(recoveryFile(false)) / 2);
    startNew(false);
    answer({YES, ui::KEY_ENTER});  // restore, then the OK of the message
    shell::offerRecovery();
    EXPECT_TRUE(config_test::dialogActionsDone());
    EXPECT_EQ(config_test::unexpectedDialogs(), 0);
    EXPECT_EQ(store.polygonCount, 0);
    EXPECT_FALSE(ui::unsavedChanges());
    EXPECT_TRUE(exists(recoveryFile(false) + ".old"));
}

TEST_F(EditorTest, ATerminationSignalWritesTheRecoveryFileOnlyWithUnsavedChanges) {
    ASSERT_NE(platform::beforeSignalledEnd, nullptr);
    platform::beforeSignalledEnd();
    EXPECT_FALSE(exists(recoveryFile(false)));
    addPolygons(2);
    turns(1);
    platform::beforeSignalledEnd();
    EXPECT_TRUE(exists(recoveryFile(false)));
    EXPECT_EQ(store.polygonCount, 2);  // the content itself stays as it was

    // Undone back to the saved state, the work is given up: the file goes.
    press(ui::KEY_ALT_BACKSPACE);
    EXPECT_FALSE(ui::unsavedChanges());
    EXPECT_FALSE(exists(recoveryFile(false)));
}

TEST_F(EditorTest, AutosaveWritesAfterTheIntervalOnlyWhatChanged) {
    constexpr uint32_t SECOND = 1000;
    const uint32_t start = 5000;
    config::autosaveSeconds = 120;
    shell::autosaveTick(start + 500 * SECOND);
    EXPECT_FALSE(exists(recoveryFile(false)));  // nothing unsaved
    addPolygons(1);
    ui::recordUndoStep("edit");  // a step without a turn, whose clock would start the interval
    struct Tick {
        uint32_t at;
        bool written;
    } ticks[] = {{start, false}, {start + 119 * SECOND, false}, {start + 120 * SECOND, true}};
    for (const Tick& t : ticks) {
        SCOPED_TRACE(t.at);
        shell::autosaveTick(t.at);
        EXPECT_EQ(exists(recoveryFile(false)), t.written);
    }
    std::filesystem::remove(recoveryFile(false));
    shell::autosaveTick(start + 240 * SECOND);
    EXPECT_FALSE(exists(recoveryFile(false)));  // no change since the last write
    addPolygons(2);
    ui::recordUndoStep("edit");
    shell::autosaveTick(start + 360 * SECOND);
    EXPECT_TRUE(exists(recoveryFile(false)));
}

TEST_F(EditorTest, ACleanQuitRemovesTheRecoveryFile) {
    ASSERT_TRUE(shell::writeRecoveryFile());
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        shell::quitQuestion();  // no content: ends at once
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), shell::EXIT_QUIT);
    EXPECT_FALSE(exists(recoveryFile(false)));
}

}  // namespace
