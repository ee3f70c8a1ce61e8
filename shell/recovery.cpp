// Autosave to the recovery file, the offer at start-up, and the last write before a
// termination signal ends the editor.
#include "shell/recovery.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "config/autosave_config.h"
#include "config/directories.h"
#include "content/container.h"
#include "content/content_store.h"
#include "gfxutil/gfxutil.h"
#include "platform/durable_write.h"
#include "platform/files.h"
#include "platform/process_end.h"
#include "shell/content_history.h"
#include "shell/file_commands.h"
#include "ui/message_box.h"
#include "ui/undo_history.h"

namespace shell {

namespace {

// Keeps a copy of unsaved content on disk and brings it back after an end that was not clean. The
// main loop's tick and the termination hook both end in the same write, which stores the content's
// name first, then a snapshot of the content. At start-up the newer recovery file is found, its
// name is read, its time is compared with the saved file, and the user's answer decides between
// loading it and setting it aside. The interval start, the change count and the written flag are
// shared by tick, write and removal, so a change to one of the three must keep the others in step.
constexpr int PATH_CAPACITY = gfx::PROGRAM_DIR_CAPACITY + 64;
constexpr int MS_PER_SECOND = 1000;
constexpr int BOX_X = 240, BOX_Y = 206, BOX_WIDTH = 300, BOX_HEIGHT = 100;

// Start of the interval that ends in the next autosave; 0 = no unsaved change waits.
uint32_t intervalStart = 0;
// The history's change count when the recovery file was last written.
uint32_t changesWritten = 0;
// Until a write has succeeded, changesWritten says nothing. Without this flag a change count that
// happens to equal it, such as 0 and 0, would suppress the first autosave.
bool writtenOnce = false;

bool joinPath(char* out, int capacity, const char* a, const char* b, const char* c) {
    // snprintf returns the length the whole text needs, without the terminator. With capacity 10,
    // a path of 10 characters is cut to 9 and returns 10, so written < capacity turns it down.
    int written = snprintf(out, static_cast<size_t>(capacity), "%s%s%s%s", gfx::programDir, a, b, c);
    return written > 0 && written < capacity;
}

bool modifiedTime(const char* path, std::filesystem::file_time_type* time) {
    // With an error_code the call does not throw; a file that does not exist simply gives false,
    // which callers take as "not there".
    std::error_code error;
    *time = std::filesystem::last_write_time(path, error);
    return !error;
}

// The newer of the two recovery files, or none.
bool findRecoveryFile(char* out, int capacity) {
    char space[PATH_CAPACITY], object[PATH_CAPACITY];
    std::filesystem::file_time_type spaceTime, objectTime;
    bool haveSpace = recoveryPath(true, space, PATH_CAPACITY) && modifiedTime(space, &spaceTime);
    bool haveObject = recoveryPath(false, object, PATH_CAPACITY) && modifiedTime(object, &objectTime);
    if (!haveSpace && !haveObject) return false;
    // A time is compared only when both files were found, since otherwise one of them was never
    // filled in. Equal times go to the space file.
    bool takeSpace = haveSpace && (!haveObject || spaceTime >= objectTime);
    snprintf(out, static_cast<size_t>(capacity), "%s", takeSpace ? space : object);
    return true;
}

// The content's name kept beside the recovery file; the name of new content when none.
void readRecoveredName(char* name, int capacity) {
    char path[PATH_CAPACITY];
    uint8_t* bytes = nullptr;
    int64_t size = 0;
    name[0] = '\0';
    if (!recoveryNamePath(path, PATH_CAPACITY) || !platform::readWholeFile(path, &bytes, &size)) return;
    // Longer names are cut so that the terminator still fits: with capacity 9, a file of 20 bytes
    // gives 8 characters.
    int length = size < capacity - 1 ? static_cast<int>(size) : capacity - 1;
    memcpy(name, bytes, static_cast<size_t>(length));
    name[length] = '\0';
    // Ends the name at the first line break or path separator, because it is later put into a file
    // name: "maze/a" becomes "maze".
    name[strcspn(name, "\r\n/\\")] = '\0';
    platform::freeFileData(bytes);
}

// True when the saved file of the recovered content was written after the recovery file.
bool savedSinceRecovery(const char* recovery, const char* name, bool spaceFile) {
    // Content without a name has no saved file to compare with, so the user is asked.
    if (name[0] == '\0') return false;
    char fileName[FILE_NAME_MAX_LENGTH + 8];
    snprintf(fileName, sizeof fileName, "%s.%s", name, spaceFile ? content::SPACE_EXTENSION : content::OBJECT_EXTENSION);
    char saved[config::WORK_PATH_CAPACITY];
    std::filesystem::file_time_type savedTime, recoveryTime;
    // The comparison is strict, and a missing saved file or a failed path gives false. In doubt
    // the recovery is therefore offered rather than dropped.
    return config::workPath(spaceFile ? config::spaceDir : config::objectDir, fileName, saved) &&
           modifiedTime(saved, &savedTime) && modifiedTime(recovery, &recoveryTime) && savedTime > recoveryTime;
}

// Renaming takes the file out of the sight of findRecoveryFile, so it is not offered at the next
// start, while its content stays on disk. The name file has no use without it and is erased.
void setAside(const char* path) {
    char aside[PATH_CAPACITY];
    if (snprintf(aside, sizeof aside, "%s%s", path, SET_ASIDE_SUFFIX) < PATH_CAPACITY) platform::renameFile(path, aside);
    char namePath[PATH_CAPACITY];
    if (recoveryNamePath(namePath, PATH_CAPACITY)) platform::eraseFile(namePath);
}

bool askRestore() {
    return ui::messageBox(BOX_X, BOX_Y, BOX_WIDTH, BOX_HEIGHT, RECOVERY_TITLE_MESSAGE, RECOVERY_QUESTION_MESSAGE,
                          ui::BUTTON_YES | ui::BUTTON_NO) == ui::BUTTON_YES;
}

void restoreFrom(const char* path, const char* name) {
    // A file that fails to load leaves here before the name, the history or the two flags below
    // are touched.
    if (!content::loadContainerFile(path)) {
        setAside(path);
        ui::messageBox(BOX_X, BOX_Y, BOX_WIDTH, BOX_HEIGHT, RECOVERY_TITLE_MESSAGE, RECOVERY_DAMAGED_MESSAGE,
                       ui::BUTTON_OK);
        return;
    }
    if (name[0] != '\0') snprintf(currentFileName, sizeof currentFileName, "%s", name);
    ui::requestUndoReset();
    // Both flags have to be set before newCommand runs, and the unsaved mark comes after it, so
    // that the restored content ends up marked as unsaved.
    skipNewQuestion = true;
    keepContent = true;
    newCommand();
    ui::markContentUnsaved();
    showUnsavedState();
}

void writeBeforeSignalledEnd() {
    if (ui::unsavedChanges()) writeRecoveryFile();
}

}  // namespace

bool recoveryPath(bool spaceFile, char* out, int capacity) {
    return joinPath(out, capacity, RECOVERY_NAME, ".", spaceFile ? content::SPACE_EXTENSION : content::OBJECT_EXTENSION);
}

bool recoveryNamePath(char* out, int capacity) {
    return joinPath(out, capacity, RECOVERY_NAME, RECOVERY_NAME_SUFFIX, "");
}

bool writeFileAtomically(const char* path, const uint8_t* bytes, int64_t size) {
    return platform::writeFileDurably(path, bytes, size);
}

bool writeRecoveryFile() {
    char path[PATH_CAPACITY], other[PATH_CAPACITY], namePath[PATH_CAPACITY];
    bool space = content::store.isSpaceFile;
    // The three paths are built before the snapshot is taken, so this early return has no buffer
    // to give back.
    if (!recoveryPath(space, path, PATH_CAPACITY) || !recoveryPath(!space, other, PATH_CAPACITY) ||
        !recoveryNamePath(namePath, PATH_CAPACITY))
        return false;
    uint8_t* bytes = nullptr;
    int64_t size = 0;
    if (!content::containerSnapshot(&bytes, &size)) return false;
    const uint8_t* name = reinterpret_cast<const uint8_t*>(currentFileName);
    // If writing the name fails, the content is not written either, and the earlier recovery
    // content stays as it was.
    bool written = writeFileAtomically(namePath, name, static_cast<int64_t>(strlen(currentFileName))) &&
                   writeFileAtomically(path, bytes, size);
    // The snapshot belongs to this function once taken and is given back whether or not the writes
    // succeeded.
    gfx::countedRelease(bytes);
    // The other kind's file goes only after the new one is on disk. A failed write thus leaves the
    // older copy, and a successful one leaves no stale file for findRecoveryFile to choose from.
    if (written) platform::eraseFile(other);
    if (written) {
        changesWritten = ui::undoHistory.changes;
        writtenOnce = true;
    }
    return written;
}

void removeRecoveryFile() {
    char path[PATH_CAPACITY];
    for (bool space : {true, false}) {
        if (recoveryPath(space, path, PATH_CAPACITY)) platform::eraseFile(path);
    }
    if (recoveryNamePath(path, PATH_CAPACITY)) platform::eraseFile(path);
    // Clearing both values makes the next unsaved change start a full interval and be written
    // without regard to the old change count.
    intervalStart = 0;
    writtenOnce = false;
}

void autosaveTick(uint32_t nowMs) {
    // Zero or negative seconds switch autosave off. Resetting the start here means that time spent
    // without unsaved changes does not count towards the next interval.
    if (config::autosaveSeconds <= 0 || !ui::unsavedChanges()) {
        intervalStart = 0;
        return;
    }
    // 0 marks "no interval under way", so a start at tick 0 is taken as tick 1.
    if (intervalStart == 0) intervalStart = nowMs == 0 ? 1 : nowMs;
    // The unsigned difference stays right when the millisecond counter wraps: a start of
    // 0xFFFFFF00 and a time of 0x100 give 0x200, or 512 ms.
    if (nowMs - intervalStart < static_cast<uint32_t>(config::autosaveSeconds) * MS_PER_SECOND) return;
    bool changedSince = !writtenOnce || ui::undoHistory.changes != changesWritten;
    if (changedSince) writeRecoveryFile();
    // The interval restarts even when nothing was written or the write failed, so a failing disk
    // is tried once per interval and not on every turn of the loop.
    intervalStart = nowMs == 0 ? 1 : nowMs;
}

void offerRecovery() {
    char path[PATH_CAPACITY];
    if (!findRecoveryFile(path, PATH_CAPACITY)) return;
    char name[FILE_NAME_MAX_LENGTH + 1];
    readRecoveredName(name, sizeof name);
    // recoveryPath puts the extension last, so the end of the path tells the kind, and the
    // subtraction cannot go before the start of the text.
    bool space = strcmp(path + strlen(path) - strlen(content::SPACE_EXTENSION), content::SPACE_EXTENSION) == 0;
    // The time check comes first, so no question appears for content that was saved later than its
    // recovery file.
    if (savedSinceRecovery(path, name, space) || !askRestore()) {
        setAside(path);
        return;
    }
    restoreFrom(path, name);
}

// shutdown() sets this hook back to nullptr before it releases anything, so the write cannot run
// on content that is being taken down.
void installRecoveryOnSignal() { platform::beforeSignalledEnd = writeBeforeSignalledEnd; }

}  // namespace shell
