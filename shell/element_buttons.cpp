// The element buttons beside the item list: Insert, Delete and Refresh of the current
// mode, and in the texture and sound modes the texture browser or the sound preview.
#include "content/content_store.h"
#include "content/element_delete.h"
#include "content/sounds.h"
#include "shell/delete_followups.h"
#include "shell/main_screen.h"
#include "config/messages.h"
#include "ui/drawing.h"
#include "ui/item_list.h"
#include "ui/texture_browser.h"
#include "ui/widgets.h"
#include "session/view_session.h"

namespace shell {
namespace {

// Rebuilds the element buttons for the session's current mode, taking captions, keys and hints
// from the mode number and the kind of content loaded. A rebuild first removes the old widgets and
// wipes their area, then adds what the mode allows, so it has to run again when the mode, the
// particle sub-list or the file kind changes. The button actions look at the item list when they
// are pressed, not when they are built.
constexpr int BUTTON_HEIGHT = 20;
constexpr int BUTTON_ROW_Y = 351, SECOND_ROW_Y = 375;
constexpr int INSERT_X = 652, INSERT_WIDTH = 45;
constexpr int DELETE_X = 699, DELETE_WIDTH = 40;
constexpr int REFRESH_X = 741, REFRESH_WIDTH = 35;
constexpr int WIDE_X = 652, WIDE_WIDTH = 124;

constexpr int INSERT_MESSAGE = 26, LOAD_MESSAGE = 27, DELETE_MESSAGE = 40, REFRESH_MESSAGE = 50;
constexpr int FIRST_INSERT_HINT = 30, FIRST_DELETE_HINT = 41, FIRST_REFRESH_HINT = 51;
constexpr int PARTICLE_HINT_OFFSET = 5;  // the particle sub-list's hints follow the modes'
constexpr int BROWSE_MESSAGE = 66, BROWSE_HINT = 68;
constexpr int PLAY_MESSAGE = 65, PLAY_HINT = 67;

// The action is looked up at the press, so the button follows whatever the list holds then; with
// none set the press does nothing.
void runAddElement() {
    if (ui::itemList.addElementAction) ui::itemList.addElementAction();
}

void playListedSound() {
    int row = ui::currentRow();
    // An empty list or a cursor outside it plays nothing; without this test the row would index
    // past the listed items.
    if (row < 0 || row >= ui::itemList.listItemCount) return;
    content::playSound(ui::itemList.listItems[row].element);
}

void addButton(int id, int x, int y, int width, int caption, ui::Action action, ui::KeyCode key,
               int hint) {
    ui::addWidget(x, y, width, BUTTON_HEIGHT, config::msgText(caption), 0, action, key, id, 0, 0, hint, 0,
                  0, 1);
}

}  // namespace

void buildElementButtons() {
    ui::removeWidgetRange(INSERT_BUTTON);
    // The area spans both button rows: x 652 to 776 is the width of the wide button (652 + 124),
    // and the second row ends at 375 + 20 = 395, inside 401.
    ui::clearRect(652, 351, 776, 401, ui::COLOUR_PANEL);
    redrawHistoryButtons();
    const view::ViewSession& v = view::session;
    int mode = v.currentMode;
    bool space = content::store.isSpaceFile;
    bool loads = mode == content::MODE_TEXTURES || mode == content::MODE_SOUNDS;
    // Hint numbers are a base plus the mode: mode 2 takes insert hint 32 and delete hint 43. The
    // particle sub-list adds 5 to these two, while Refresh below uses the bare mode.
    int hintOffset = mode + (mode == content::MODE_PARTICLES && v.particleSubSelect ? PARTICLE_HINT_OFFSET : 0);
    // An object file's object list and a space file's definition list get neither Insert nor
    // Delete; Refresh is added in every case.
    bool listEditable = !(mode == content::MODE_OBJECTS && !space) &&
                        !(mode == content::MODE_DEFINITION && space);
    if (listEditable) {
        // Script mode takes Enter for inserting. The texture and sound modes keep the Insert key
        // here because their wide button below uses Enter.
        addButton(INSERT_BUTTON, INSERT_X, BUTTON_ROW_Y, INSERT_WIDTH,
                  loads ? LOAD_MESSAGE : INSERT_MESSAGE, runAddElement,
                  mode == content::MODE_SCRIPT ? ui::KEY_ENTER : ui::KEY_INSERT,
                  FIRST_INSERT_HINT + hintOffset);
        addButton(DELETE_BUTTON, DELETE_X, BUTTON_ROW_Y, DELETE_WIDTH, DELETE_MESSAGE,
                  deleteListedElement, ui::KEY_DELETE, FIRST_DELETE_HINT + hintOffset);
    }
    addButton(REFRESH_BUTTON, REFRESH_X, BUTTON_ROW_Y, REFRESH_WIDTH, REFRESH_MESSAGE, ui::refreshList,
              ui::KEY_ALT_C, FIRST_REFRESH_HINT + mode);
    if (mode == content::MODE_TEXTURES)
        addButton(BROWSE_OR_PLAY_BUTTON, WIDE_X, SECOND_ROW_Y, WIDE_WIDTH, BROWSE_MESSAGE,
                  ui::openTextureBrowser, ui::KEY_ENTER, BROWSE_HINT);
    if (mode == content::MODE_SOUNDS)
        addButton(BROWSE_OR_PLAY_BUTTON, WIDE_X, SECOND_ROW_Y, WIDE_WIDTH, PLAY_MESSAGE,
                  playListedSound, ui::KEY_ENTER, PLAY_HINT);
}

}  // namespace shell
