// The new object of modes 0 and 1: the first free record, 64 units in front of the
// selected camera.
#include <cstdio>

#include "content/content_store.h"
#include "content/slots.h"
#include "screens/object_screen.h"
#include "session/view_session.h"
#include "ui/item_list.h"
#include "ui/message_box.h"
#include "view/camera_points.h"

namespace screens {
namespace {

// Turns the first free object record into a new object and then brings the list and the views up
// to date. The slot is found first, so a full store changes nothing and only shows the message.
// The record is filled before the count is raised and the list is rebuilt, sorted and moved.
constexpr int BOX_X = 290, BOX_Y = 206, BOX_WIDTH = 200, BOX_HEIGHT = 100, BOX_TITLE = 150;
constexpr int32_t OBJECT_FILE_PARAM = 16777472;  // both halves 256

void fillNewObject(int32_t slot, const view::Vector4& at) {
    content::ContentStore& s = content::store;
    content::ObjectRecord& o = s.objects[slot];
    o.inUse = 1;
    char name[16];
    snprintf(name, sizeof name, "OBJ%d", slot);
    // The name carries the record number, so slot 3 becomes OBJ3.
    content::setName(o.name, name);
    o.origin[0] = at.x;
    o.origin[1] = at.y;
    o.origin[2] = at.z;
    o.param28 = 0;
    o.polygonCount = 0;
    o.param = s.isSpaceFile ? content::NEW_OBJECT_PARAM : OBJECT_FILE_PARAM;
    o.type = content::NEW_OBJECT_TYPE;
    o.script = content::NO_SCRIPT;
    o.param48 = 0;
    o.soundIndex = content::NO_SOUND;
    o.value = 0;  // not what a deleted record held
    o.param60 = -1;
}

}  // namespace

void createObjectAtCamera() {
    content::ContentStore& s = content::store;
    if (!s.isSpaceFile) return;
    int32_t slot = content::findFreeObject();
    if (slot < 0) {
        ui::messageBox(BOX_X, BOX_Y, BOX_WIDTH, BOX_HEIGHT, BOX_TITLE, NO_FREE_OBJECT_MESSAGE, ui::BUTTON_OK);
        return;
    }
    view::ViewSession& v = view::session;
    // Any selection other than 1 counts as camera 0, which keeps the index within the two cameras.
    int camera = v.selectedCamera == 1 ? 1 : 0;
    fillNewObject(slot, view::clampedToWorld(view::pointInFrontOfCamera(v.cameras[camera])));
    content::raiseCount(s.objectCount, slot);
    // Builder and sorting are optional, and the row can only be looked up after both.
    if (ui::itemList.listBuilder) ui::itemList.listBuilder();
    if (ui::itemList.listSorted) ui::sortList();
    ui::moveListToElement(slot);
    for (bool& dirty : v.viewDirty) dirty = true;
}

}  // namespace screens
