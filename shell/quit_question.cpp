// Whether the content holds anything worth a question, and the question asked when the
// user closes the window.
#include <cstdlib>

#include "content/content_store.h"
#include "platform/input.h"
#include "shell/file_commands.h"
#include "shell/recovery.h"
#include "ui/message_box.h"

namespace shell {
namespace {

constexpr int QUIT_X = 290, QUIT_Y = 216, QUIT_WIDTH = 200, QUIT_HEIGHT = 80;
constexpr int QUIT_TITLE = 152, QUIT_TEXT = 188;

}  // namespace

bool contentPresent() {
    const content::ContentStore& s = content::store;
    int64_t sum = int64_t{s.objectCount} - (s.isSpaceFile ? 0 : 1) + s.polygonCount +
                  s.particleSystemCount + s.spriteCount + s.textureCount + s.soundCount +
                  s.scriptLength + (!s.isSpaceFile && s.bonesPresent ? 1 : 0);
    return sum > 0;
}

namespace {

// The designer chose to end: the recovery file is not needed any more.
[[noreturn]] void quitCleanly() {
    removeRecoveryFile();
    std::exit(EXIT_QUIT);
}

}  // namespace

void quitQuestion() {
    if (!contentPresent()) quitCleanly();
    int answer = ui::messageBox(QUIT_X, QUIT_Y, QUIT_WIDTH, QUIT_HEIGHT, QUIT_TITLE, QUIT_TEXT,
                                ui::BUTTON_YES | ui::BUTTON_NO);
    if (answer == ui::BUTTON_YES) quitCleanly();
    platform::clearCloseRequest();
}

}  // namespace shell
