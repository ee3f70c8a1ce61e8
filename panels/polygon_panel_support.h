// Internal to the polygon panel: the current polygon, the reach of an edit (the polygon
// alone or its whole group), marking the views by render mode, rebuilding the item list
// and the panel's error box.
#pragma once
#include <cstdint>

#include "content/content_store.h"

namespace panels {

constexpr int32_t NO_POLYGON = -1;
constexpr int32_t CORNERS = 4;
constexpr int32_t NO_REDRAW = 99;  // a render mode no view reaches

// The polygon of the item list's current row; NO_POLYGON while the list is empty or the
// row names no polygon record.
int32_t currentPolygon();

// True when an edit of polygon `current` also reaches polygon i: i itself, or, while
// group editing is on and the current group is not 0, every live polygon of that group.
bool inEditScope(int32_t i, int32_t current);

// Marks the enabled views dirty when the render mode is `from` or above, or lies in
// from..to.
void markViewsFrom(int32_t from);
void markViewsWithin(int32_t from, int32_t to);

// Rebuilds the item list with the polygon mode's builder, sorts it when the list sorts,
// and draws it (which shows the current row in the panel again).
void rebuildPolygonList();

// The corners and links of a polygon, kept while a dialog edits them.
struct CornerSet {
    content::Vertex vertices[CORNERS];
    uint32_t vertexLinks[CORNERS];
};
CornerSet cornersOf(const content::Polygon& p);
// Puts the corners back when two of them now coincide (a file with such a polygon does
// not load again) and says so; true when they were put back.
bool refuseCoincidingCorners(content::Polygon& p, const CornerSet& before);

// A one-line error message in a box with an OK button.
void showPanelError(int textMessage);

// The id of the widget whose action runs.
int currentWidgetId();

}  // namespace panels
