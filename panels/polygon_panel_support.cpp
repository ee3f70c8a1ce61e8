// The current polygon, the reach of an edit, view marking and list rebuilding shared by
// the polygon panel's actions.
#include "panels/polygon_panel_support.h"

#include "content/element_delete.h"
#include "ui/item_list.h"
#include "ui/message_box.h"
#include "ui/widgets.h"
#include "session/view_session.h"

namespace panels {
namespace {

constexpr int ERROR_TITLE = 150;
constexpr int CORNERS_COINCIDE_MESSAGE = 952;
constexpr int ERROR_X = 190, ERROR_Y = 206, ERROR_WIDTH = 400, ERROR_HEIGHT = 90;

// Adds marks and never clears one: a view that is already dirty stays dirty even while it is
// disabled.
void markEnabledViews() {
    view::ViewSession& v = view::session;
    for (int i = 0; i < view::VIEW_COUNT; i++) v.viewDirty[i] = v.viewDirty[i] || v.viewEnabled[i];
}

}  // namespace

// Returns an index into the store, not a list row. With listTop 20 and listCursor 5 it reads row
// 25 and returns that row's element.
int32_t currentPolygon() {
    const ui::ItemList& l = ui::itemList;
    int32_t row = l.listTop + l.listCursor;
    if (l.listItemCount <= 0 || row < 0 || row >= l.listItemCount || row >= ui::MAX_LIST_ITEMS)
        return NO_POLYGON;
    int32_t p = l.listItems[row].element;
    // The list can lag behind the store, so an element past the current polygon count is treated
    // as no polygon.
    bool listed = p >= 0 && p < content::store.polygonCount && p < content::MAX_POLYGONS;
    return listed ? p : NO_POLYGON;
}

// `current` must be a real polygon index: once i differs from it, it is used to index the store.
// Callers rule out NO_POLYGON first.
bool inEditScope(int32_t i, int32_t current) {
    if (i == current) return true;
    const content::Polygon* polygons = content::store.polygons;
    int32_t group = polygons[current].group;
    return view::session.wholeGroup && group != 0 && polygons[i].group == group &&
           polygons[i].textureIndex != content::FREE_TEXTURE_INDEX;
}

// Passing NO_REDRAW (99) marks nothing, which lets callers pass it for edits that do not show in
// the views.
void markViewsFrom(int32_t from) {
    if (view::session.renderMode >= from) markEnabledViews();
}

void markViewsWithin(int32_t from, int32_t to) {
    int32_t mode = view::session.renderMode;
    if (mode >= from && mode <= to) markEnabledViews();
}

// Building comes first because sorting and drawing work on the new rows. Without a builder the
// existing rows are sorted and drawn again.
void rebuildPolygonList() {
    ui::Action builder = ui::modeListHooks[content::MODE_POLYGONS].listBuilder;
    if (builder) builder();
    if (ui::itemList.listSorted) ui::sortList();
    ui::drawList();
}

// Copies by value, so later edits of the polygon leave the saved set intact. Take it before the
// first change.
CornerSet cornersOf(const content::Polygon& p) {
    CornerSet c;
    for (int k = 0; k < CORNERS; k++) {
        c.vertices[k] = p.vertices[k];
        c.vertexLinks[k] = p.vertexLinks[k];
    }
    return c;
}

// Call it after the edit is written. It compares all six corner pairs, and a pair counts only when
// x, y and z are all equal. On a hit the links go back with the corners, so both match `before`
// again.
bool refuseCoincidingCorners(content::Polygon& p, const CornerSet& before) {
    bool coincide = false;
    for (int i = 0; i < CORNERS; i++)
        for (int j = i + 1; j < CORNERS; j++)
            coincide = coincide || (p.vertices[i].x == p.vertices[j].x && p.vertices[i].y == p.vertices[j].y &&
                                    p.vertices[i].z == p.vertices[j].z);
    if (!coincide) return false;
    for (int k = 0; k < CORNERS; k++) {
        p.vertices[k] = before.vertices[k];
        p.vertexLinks[k] = before.vertexLinks[k];
    }
    showPanelError(CORNERS_COINCIDE_MESSAGE);
    return true;
}

void showPanelError(int textMessage) {
    ui::messageBox(ERROR_X, ERROR_Y, ERROR_WIDTH, ERROR_HEIGHT, ERROR_TITLE, textMessage, ui::BUTTON_OK);
}

// The registry keeps a slot number, which is translated to the widget's id here. With no valid
// slot the result is -1, which matches no switch.
int currentWidgetId() {
    int slot = ui::registry.currentWidget;
    if (slot < 0 || slot >= ui::MAX_WIDGETS) return -1;
    return ui::registry.widgets[slot].id;
}

}  // namespace panels
