// After an undo or redo the screens show the restored content; the title tells whether
// the content has changes that no file holds yet.
#include "shell/content_history.h"

#include <cstdio>

#include "content/content_store.h"
#include "platform/window.h"
#include "session/view_session.h"
#include "shell/file_commands.h"
#include "shell/main_screen.h"
#include "shell/recovery.h"
#include "shell/startup.h"
#include "ui/undo_history.h"

namespace shell {

namespace {

constexpr int TITLE_CAPACITY = 512;
constexpr const char* UNSAVED_MARK = " *";

bool objectLive(int32_t number) {
    return number >= 1 && number <= content::MAX_OBJECTS && content::store.objects[number - 1].inUse;
}

bool particleSystemLive(int32_t index) {
    const content::ContentStore& s = content::store;
    return index >= 0 && index < s.particleSystemCount &&
           s.particleSystems[index].textureIndex != content::FREE_TEXTURE_INDEX;
}

void moveSelectionsOntoLiveElements() {
    view::ViewSession& v = view::session;
    if (content::store.isSpaceFile && v.currentObject != 0 && !objectLive(v.currentObject)) v.currentObject = 0;
    if (v.listedParticleSystem >= 0 && !particleSystemLive(v.listedParticleSystem)) {
        v.listedParticleSystem = -1;
        v.particleSubSelect = false;
    }
    if (!content::store.bonesPresent) v.selectedBone = 0;
}

}  // namespace

void showRestoredContent() {
    moveSelectionsOntoLiveElements();
    enterCurrentMode();
    for (bool& dirty : view::session.viewDirty) dirty = true;
    showUnsavedState();
}

void showUnsavedState() {
    char title[TITLE_CAPACITY];
    snprintf(title, sizeof title, "%s - %s%s", WINDOW_TITLE, currentFileName,
             ui::unsavedChanges() ? UNSAVED_MARK : "");
    platform::setWindowTitle(title);
}

namespace {

// Without unsaved changes (saved, undone back to the saved state, replaced by new or
// loaded content) a recovery file would only offer work the designer gave up.
void unsavedStateChanged() {
    showUnsavedState();
    if (!ui::unsavedChanges()) removeRecoveryFile();
}

}  // namespace

void startContentHistory() {
    ui::undoRestoredHook = showRestoredContent;
    ui::unsavedChangedHook = unsavedStateChanged;
    ui::startUndoHistory();
}

}  // namespace shell
