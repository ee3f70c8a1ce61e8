// The Delete button of the item list: the question, freeing the current row's record,
// the mode's follow-up, and the rebuilt list with the cursor kept inside it.
#include "content/content_store.h"
#include "content/element_delete.h"
#include "platform/input.h"
#include "shell/delete_followups.h"
#include "shell/mode_lists.h"
#include "ui/item_list.h"
#include "ui/message_box.h"
#include "session/view_session.h"

namespace shell {

DeletionFollowUp deletionFollowUp = nullptr;

namespace {

constexpr int FIRST_DELETE_QUESTION = 160;  // + mode
constexpr int PARTICLE_DELETE_QUESTION = 168;
constexpr int QUESTION_TITLE = 152;
constexpr int QUESTION_X = 190, QUESTION_Y = 216, QUESTION_WIDTH = 400, QUESTION_HEIGHT = 80;

bool confirmed(int mode) {
    if (platform::shiftDown()) return true;
    bool particle = mode == content::MODE_PARTICLES && view::session.particleSubSelect;
    int text = particle ? PARTICLE_DELETE_QUESTION : FIRST_DELETE_QUESTION + mode;
    return ui::messageBox(QUESTION_X, QUESTION_Y, QUESTION_WIDTH, QUESTION_HEIGHT, QUESTION_TITLE,
                          text, ui::BUTTON_YES | ui::BUTTON_NO) != ui::BUTTON_NO;
}

// Rebuilds the rows and brings the cursor back inside the shortened list.
void rebuildAfterDelete() {
    ui::ItemList& l = ui::itemList;
    for (int id = INFO_LABEL_3; id <= INFO_LABEL_1; id++) ui::setWidgetCaption(id, " ", 0);
    if (l.listBuilder) l.listBuilder();
    if (l.listSorted) ui::sortList();
    while (l.listTop > 0 && ui::currentRow() > l.listItemCount - 1) l.listTop--;
    while (l.listCursor > 0 && ui::currentRow() > l.listItemCount - 1) l.listCursor--;
    ui::drawList();
    showRowCounter();
}

}  // namespace

DeletionFollowUp followUpOfMode(int mode) {
    switch (mode) {
        case content::MODE_DEFINITION:
        case content::MODE_OBJECTS: return objectDeleted;
        case content::MODE_SPRITES: return spriteDeleted;
        case content::MODE_PARTICLES: return particleDeleted;
        case content::MODE_POLYGONS: return polygonDeleted;
        case content::MODE_TEXTURES: return textureDeleted;
        case content::MODE_SOUNDS: return soundDeleted;
        default: return nullptr;
    }
}

void deleteListedElement() {
    ui::ItemList& l = ui::itemList;
    view::ViewSession& v = view::session;
    int mode = v.currentMode;
    if (l.listItemCount <= 0) return;
    if (mode == content::MODE_OBJECTS && !content::store.isSpaceFile) return;
    int row = ui::currentRow();
    if (row < 0 || row >= l.listItemCount) return;
    if (!confirmed(mode)) return;
    int32_t element = l.listItems[row].element;
    content::DeleteResult result = content::deleteListedElement(mode, element);
    // A row that freed nothing (the space's own row, a built-in texture) has no
    // references to cut.
    if (result.deleted && deletionFollowUp) deletionFollowUp(element, result.liveCount);
    rebuildAfterDelete();
    bool elementMode = mode >= content::MODE_SPRITES && mode <= content::MODE_POLYGONS;
    if (elementMode && v.renderMode > 0)
        for (bool& dirty : v.viewDirty) dirty = true;
}

}  // namespace shell
