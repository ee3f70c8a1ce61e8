// Installs the hooks that join the view interaction, the element clipboard, the script
// editor, the mode screens, the element panels and the lightmap bake to the main screen
// and the window.
#include "shell/editor_hooks.h"

#include "content/element_delete.h"
#include "content/lightmap.h"
#include "panels/particle_panel.h"
#include "panels/polygon_panel.h"
#include "panels/sprite_panel.h"
#include "platform/canvas.h"
#include "script/script_editor.h"
#include "screens/camera_screen.h"
#include "screens/definition_screen.h"
#include "screens/object_screen.h"
#include "screens/skeleton_controls.h"
#include "screens/sound_screen.h"
#include "screens/texture_screen.h"
#include "shell/content_history.h"
#include "shell/element_clipboard.h"
#include "shell/main_screen.h"
#include "shell/mode_hooks.h"
#include "shell/recovery.h"
#include "ui/drawing.h"
#include "ui/item_picker.h"
#include "ui/key_codes.h"
#include "ui/add_from_file.h"
#include "ui/keyboard.h"
#include "view/interaction.h"
#include "view/renderer.h"
#include "session/view_session.h"

namespace shell {

namespace {

// A progress mark of the bake, shown at once: the bake runs inside the save command
// and no main-loop turn presents the frame until it ends.
void drawLightmapMark(int x, int y, int colour) {
    // The mark's position is in canvas coordinates, so the viewport is opened to the whole canvas
    // first; a smaller one left by earlier drawing could shift or clip the pixel.
    platform::setViewport(0, 0, platform::CANVAS_WIDTH - 1, platform::CANVAS_HEIGHT - 1, false);
    platform::putPixel(x, y, colour);
    platform::present();
    // The frame also stays marked for the main loop, which takes over again after the bake.
    view::session.frameDirty = true;
}

// The same y is passed for top and bottom, so the cleared area is a single row. It is presented at
// once for the same reason as the mark.
void clearLightmapRow(int fromX, int toX, int y, int colour) {
    ui::clearRect(fromX, y, toX, y, colour);
    platform::present();
}

bool lightmapEscPressed() {
    // The key is compared only when pollKey reports one, so the starting 0 is not taken for a key
    // press. Each call looks at one key, and a key other than Esc gives false.
    ui::KeyCode key = 0;
    return ui::pollKey(&key) && key == ui::KEY_ESC;
}

// A rebuilt main screen resets the view tools' and the script editor's state.
void resetScreenState() {
    view::resetToolScreenState();
    script::resetScriptEditorState();
}

void installViewInteraction() {
    // The members are filled by position, so the order must follow the struct: pick, wheel, tool
    // bar, list buttons, the three tools, tool values and last the screen reset.
    viewModeHooks = {view::pickElement,     view::moveByWheel,
                     view::buildToolBar,    view::buildListButtons,
                     {view::selectMoveTool, view::selectRotateTool, view::selectScaleTool},
                     view::showToolValues,  resetScreenState};
    view::interactionHooks.buildElementButtons = buildElementButtons;
    view::installViewStepHooks();
    view::interactionHooks.copyElement = copyElement;
    view::interactionHooks.pasteElement = pasteElement;
}

void installScriptEditor() {
    // An entry of modeScreens holds the builder, the refresh and the action that adds something
    // new, in that order; nullptr marks a step the mode does not have, here the refresh.
    modeScreens[content::MODE_SCRIPT] = {script::buildScriptEditorScreen, nullptr, script::insertTypedLine};
    scriptListing = script::listScriptEditorRows;
    ui::showWholeScriptHook = script::showWholeScript;
}

void installModeScreens() {
    using namespace content;
    // The table is indexed by mode number, so the order of these assignments does not matter, but
    // each mode needs its own entry.
    modeScreens[MODE_SPRITES] = {panels::buildSpritePanel, panels::refreshSpritePanel, panels::addSpriteAtCamera};
    modeScreens[MODE_PARTICLES] = {panels::buildParticlePanel, panels::refreshParticlePanel,
                                   panels::addParticleAtCamera};
    modeScreens[MODE_TEXTURES] = {screens::buildTextureScreen, screens::showMagnifiedTexture, ui::addTextureFromFile};
    modeScreens[MODE_SOUNDS] = {screens::buildSoundScreen, nullptr, ui::addSoundFromFile};
    // The definition and object modes share one add action: both create an object at the camera.
    modeScreens[MODE_DEFINITION] = {screens::buildDefinitionScreen, screens::refreshDefinitionScreen,
                                    screens::createObjectAtCamera};
    modeScreens[MODE_OBJECTS] = {screens::buildObjectScreen, screens::refreshObjectScreen,
                                 screens::createObjectAtCamera};
    // A bone picked in a view is passed to the skeleton controls of the object screen.
    view::interactionHooks.bonePicked = screens::skeletonBonePicked;
}

void installElementPanels() {
    modeScreens[content::MODE_POLYGONS] = {panels::buildPolygonPanel, panels::refreshPolygonPanel,
                                           panels::addPolygonAtCamera};
    // When the renderer corrects texture offsets, the polygon panel is told so that it can show
    // the corrected values.
    view::rendererHooks.texOffsetsCorrected = panels::showCorrectedOffsets;
}

}  // namespace

// startHeadlessEditor calls this after startUp and before newCommand, so the first screen is built
// with the tables filled.
void installEditorHooks() {
    installViewInteraction();
    installScriptEditor();
    installModeScreens();
    modeScreens[content::MODE_CAMERAS] = {screens::buildCameraScreen, screens::showCameraTarget, nullptr};
    installElementPanels();
    // Filled by position as well: the progress mark, the row clearing and the Esc test.
    content::lightmapHooks = {drawLightmapMark, clearLightmapRow, lightmapEscPressed};
    // The history follows the mode tables, because restoring a state enters the current mode again
    // and rebuilds its screen.
    startContentHistory();
    installRecoveryOnSignal();
}

}  // namespace shell
