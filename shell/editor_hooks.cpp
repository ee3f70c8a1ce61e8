// Installs the hooks that join the view interaction, the element panels and the lightmap
// bake to the main screen and the window.
#include "shell/editor_hooks.h"

#include "content/element_delete.h"
#include "content/lightmap.h"
#include "panels/polygon_panel.h"
#include "platform/canvas.h"
#include "shell/main_screen.h"
#include "shell/mode_hooks.h"
#include "ui/drawing.h"
#include "ui/key_codes.h"
#include "ui/keyboard.h"
#include "view/interaction.h"
#include "view/renderer.h"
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

void installViewInteraction() {
    viewModeHooks = {view::pickElement,     view::moveByWheel,
                     view::buildToolBar,    view::buildListButtons,
                     {view::selectMoveTool, view::selectRotateTool, view::selectScaleTool},
                     view::showToolValues,  view::resetToolScreenState};
    view::interactionHooks.buildElementButtons = buildElementButtons;
    view::installViewStepHooks();
}

void installElementPanels() {
    modeScreens[content::MODE_POLYGONS] = {panels::buildPolygonPanel, panels::refreshPolygonPanel,
                                           panels::addPolygonAtCamera};
    view::rendererHooks.texOffsetsCorrected = panels::showCorrectedOffsets;
}

}  // namespace

void installEditorHooks() {
    installViewInteraction();
    installElementPanels();
    content::lightmapHooks = {drawLightmapMark, clearLightmapRow, lightmapEscPressed};
}

}  // namespace shell
