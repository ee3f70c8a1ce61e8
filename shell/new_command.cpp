// The new content command: the question before a present content is replaced, the
// kind panel, the state of a new content, and the rebuilt main screen. A load runs it
// too, with both one-shot flags set, to rebuild the screen around the loaded content.
#include <cstdio>

#include "content/content_store.h"
#include "shell/content_history.h"
#include "ui/undo_history.h"
#include "shell/clipboard_state.h"
#include "shell/file_commands.h"
#include "shell/finding_text.h"
#include "shell/main_screen.h"
#include "config/messages.h"
#include "ui/event_step.h"
#include "ui/item_list.h"
#include "ui/item_picker.h"
#include "ui/message_box.h"
#include "ui/panel.h"
#include "session/view_session.h"

namespace shell {

char currentFileName[FILE_NAME_MAX_LENGTH + 1];
// Starts as true so that the first run asks nothing. Each completed newCommand clears it, so a
// caller that wants to skip the questions has to set it every time.
bool skipNewQuestion = true;
// Tells newCommand to rebuild the screen around the content in memory. It is cleared at the end of
// a completed run, so it does not carry over to the next command.
bool keepContent = false;

namespace {

constexpr int NEW_NAME_MESSAGE = 117;
constexpr int OBJECT_NAME_MESSAGE = 70;
constexpr int REPLACE_TITLE = 14, REPLACE_TEXT = 15;
constexpr int REPLACE_X = 265, REPLACE_Y = 206, REPLACE_WIDTH = 250, REPLACE_HEIGHT = 100;

constexpr int KIND_PANEL_X = 290, KIND_PANEL_Y = 226, KIND_PANEL_WIDTH = 200, KIND_PANEL_HEIGHT = 60;
constexpr int KIND_TITLE = 125;
constexpr int OBJECT_KIND_BUTTON = 250, SPACE_KIND_BUTTON = 251;
constexpr int KIND_BUTTON_Y = 256, KIND_BUTTON_WIDTH = 75, KIND_BUTTON_HEIGHT = 20;
constexpr int OBJECT_KIND_X = 310, SPACE_KIND_X = 395;
constexpr int OBJECT_KIND_CAPTION = 126, SPACE_KIND_CAPTION = 127;
constexpr int OBJECT_KIND_HINT = 128, SPACE_KIND_HINT = 129;

constexpr int SPACE_START_MODE = 0, OBJECT_START_MODE = 4;

bool kindChosen = false;

// Both kind buttons share this action and are told apart by the pressed widget's id. Anything
// other than the space button, including a slot out of range, gives an object file.
void chooseKindOfPressedButton() {
    int slot = ui::registry.currentWidget;
    bool space = slot >= 0 && slot < ui::MAX_WIDGETS && ui::registry.widgets[slot].id == SPACE_KIND_BUTTON;
    content::store.isSpaceFile = space;
    kindChosen = true;
}

// Lets the user choose between an object file and a space file; an object file when
// the panel cannot be opened.
void chooseKind() {
    content::store.isSpaceFile = false;
    if (!ui::openPanel(KIND_PANEL_X, KIND_PANEL_Y, KIND_PANEL_WIDTH, KIND_PANEL_HEIGHT, KIND_TITLE))
        return;
    ui::addWidget(OBJECT_KIND_X, KIND_BUTTON_Y, KIND_BUTTON_WIDTH, KIND_BUTTON_HEIGHT,
                  config::msgText(OBJECT_KIND_CAPTION), 0, chooseKindOfPressedButton, 'O',
                  OBJECT_KIND_BUTTON, 0, 0, OBJECT_KIND_HINT, 0, 0, 1);
    ui::addWidget(SPACE_KIND_X, KIND_BUTTON_Y, KIND_BUTTON_WIDTH, KIND_BUTTON_HEIGHT,
                  config::msgText(SPACE_KIND_CAPTION), 0, chooseKindOfPressedButton, 'M',
                  SPACE_KIND_BUTTON, 0, 0, SPACE_KIND_HINT, 0, 0, 1);
    // A true left from an earlier panel would end the loop before the user could choose.
    kindChosen = false;
    while (!kindChosen) ui::modalStep();
    ui::removeWidget(ui::findWidgetById(OBJECT_KIND_BUTTON));
    ui::removeWidget(ui::findWidgetById(SPACE_KIND_BUTTON));
    ui::closePanel();
    ui::itemList.listItemCount = 0;
}

void resetCamera(view::ViewCamera& c) { c = view::ViewCamera{}; }

// The editor state of a new content.
void resetEditorState() {
    view::ViewSession& v = view::session;
    v.toolState = view::TOOL_NONE;
    v.toolBeforeCameraMode = view::TOOL_NONE;
    v.gridSpacing = view::GRID_OFF;
    v.showAllObjects = true;
    v.particleSubSelect = false;
    v.listedParticleSystem = -1;
    // For an object file newCommand replaces this 0 with 1 afterwards, so the two steps must keep
    // their order.
    v.currentObject = 0;
    v.wholePolygon = true;
    v.wholeGroup = false;
    v.currentVertex = 0;
    v.viewsLive = true;
    v.texturePreview = -1;
    for (int i = 0; i < view::VIEW_COUNT; i++) {
        resetCamera(v.cameras[i]);
        resetCamera(v.storedCameras[i]);
        resetCamera(v.cameraBackup[i]);
    }
    for (view::ListPosition& p : v.modeListPositions) p = {0, 0};
    // System -1 means that no sub-list is remembered, so the particle mode opens with the list of
    // systems.
    v.particleListPosition = {-1, {0, 0}};
    v.currentAnimation = 0;
    v.animationFrame = 0;
    v.selectedBone = 0;
    v.nextShapeGroup = view::FIRST_SHAPE_GROUP;
    v.importGroupCounter = 0;
    v.orthoZoomOut = false;
}

void replaceContent() {
    // The kind must already be in the store, set by chooseKind or left from before. It selects the
    // start mode, 0 for a space file and 4 for an object file, and is passed on to newContent.
    bool space = content::store.isSpaceFile;
    snprintf(currentFileName, sizeof currentFileName, "%s", config::msgText(NEW_NAME_MESSAGE));
    view::session.currentMode = space ? SPACE_START_MODE : OBJECT_START_MODE;
    resetEditorState();
    content::newContent(space, config::msgText(OBJECT_NAME_MESSAGE));
    // The findings describe the load of the content just replaced and would point at elements that
    // no longer exist.
    clearFindings();
}

// The view settings a new content starts with.
void resetViewSettings() {
    view::ViewSession& v = view::session;
    v.textureZoom = 0;
    v.renderMode = view::RENDER_WIRE;
    v.spritesShown = true;
    v.perspectiveWire = true;
    v.walkMode = false;
}

}  // namespace

void newCommand() {
    ui::stepHooks.closeHandler = quitQuestion;
    // The kind is asked only after the replace question, since chooseKind overwrites isSpaceFile;
    // answering No must leave the present content's kind untouched.
    if (!skipNewQuestion) {
        if (contentPresent() &&
            ui::messageBox(REPLACE_X, REPLACE_Y, REPLACE_WIDTH, REPLACE_HEIGHT, REPLACE_TITLE,
                           REPLACE_TEXT, ui::BUTTON_YES | ui::BUTTON_NO) == ui::BUTTON_NO)
            return;
        chooseKind();
    }
    resetMainScreenState();
    // Copied because keepContent is cleared before the last test of it below.
    bool keep = keepContent;
    if (!keep) replaceContent();
    view::ViewSession& v = view::session;
    // Applies to loaded object files as well: such a file has exactly one object, which is made
    // current and shown. It must follow replaceContent, whose reset sets the current object to 0.
    if (!content::store.isSpaceFile) {
        content::store.objectCount = 1;
        v.currentObject = 1;
        v.showAllObjects = true;
    }
    ui::input.middleDrag = false;
    ui::input.ctrlDrag = false;
    // Emptied for a load too, so nothing copied from the former content can be pasted into this
    // one.
    clipboardKind = CLIPBOARD_EMPTY;
    drawMainFrame();
    skipNewQuestion = false;
    createFixedWidgets();
    // A load keeps the present zoom, render mode and other view settings. They are set before the
    // mode is entered, so its screen is built with the new values.
    if (!keep) resetViewSettings();
    enterCurrentMode();
    keepContent = false;
    ui::pickerOpen = false;
    // Requested for new content only; after a load with keepContent set, the undo history is not
    // reset from here.
    if (!keep) ui::requestUndoReset();
    showUnsavedState();
}

}  // namespace shell
