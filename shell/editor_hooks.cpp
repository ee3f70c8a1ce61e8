// Installs the hooks that join the view interaction, the script editor and the lightmap
// bake to the window.
#include "shell/editor_hooks.h"

#include "content/element_delete.h"
#include "content/lightmap.h"
#include "platform/canvas.h"
#include "script/script_editor.h"
#include "shell/content_history.h"
#include "shell/main_screen.h"
#include "shell/recovery.h"
#include "shell/mode_hooks.h"
#include "ui/drawing.h"
#include "ui/item_picker.h"
#include "ui/key_codes.h"
#include "ui/keyboard.h"
#include "view/interaction.h"
#include "session/view_session.h"

namespace shell {

namespace {

// A progress mark of the bake, shown at once: the bake runs inside the save command
// and no main-loop turn presents the frame until it ends.
void drawLightmapMark(int x, int y, int colour) {
    platform::setViewport(0, 0, platform::CANVAS_WIDTH - 1, platform::CANVAS_HEIGHT - 1, false);
    platform::putPixel(x, y, colour);
    platform::present();
    view::session.frameDirty = true;
}

void clearLightmapRow(int fromX, int toX, int y, int colour) {
    ui::clearRect(fromX, y, toX, y, colour);
    platform::present();
}

bool lightmapEscPressed() {
    ui::KeyCode key = 0;
    return ui::pollKey(&key) && key == ui::KEY_ESC;
}

// A rebuilt main screen resets the view tools' and the script editor's state.
void resetScreenState() {
    view::resetToolScreenState();
    script::resetScriptEditorState();
}

void installViewInteraction() {
    viewModeHooks = {view::pickElement,     view::moveByWheel,
                     view::buildToolBar,    view::buildListButtons,
                     {view::selectMoveTool, view::selectRotateTool, view::selectScaleTool},
                     view::showToolValues,  resetScreenState};
    view::interactionHooks.buildElementButtons = buildElementButtons;
    view::installViewStepHooks();
}

void installScriptEditor() {
    modeScreens[content::MODE_SCRIPT] = {script::buildScriptEditorScreen, nullptr, script::insertTypedLine};
    scriptListing = script::listScriptEditorRows;
    ui::showWholeScriptHook = script::showWholeScript;
}

}  // namespace

void installEditorHooks() {
    installViewInteraction();
    installScriptEditor();
    content::lightmapHooks = {drawLightmapMark, clearLightmapRow, lightmapEscPressed};
    startContentHistory();
    installRecoveryOnSignal();
}

}  // namespace shell
