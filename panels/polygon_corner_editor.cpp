// The corner editor: a panel with the x, y and z of the current polygon's four corners
// as number fields and a button per corner that unlinks it from the corner it follows.
#include <cstring>

#include "config/messages.h"
#include "panels/polygon_actions.h"
#include "panels/polygon_panel_ids.h"
#include "panels/polygon_panel_support.h"
#include "ui/event_step.h"
#include "ui/key_codes.h"
#include "ui/panel.h"
#include "ui/widgets.h"
#include "session/view_session.h"

namespace panels {
namespace {

// Edits corner coordinates in a modal panel, writing each accepted entry straight into the polygon
// instead of collecting them until the end. editCornerCoordinates() copies the corners, sets the
// shared editor state, builds the widgets and pumps UI steps until the close button raises a flag.
// The callbacks find their corner and axis from the widget id. On closing, changed coordinates are
// checked against the copy and the views are marked for redrawing.
constexpr int PANEL_X = 230, PANEL_Y = 330, PANEL_WIDTH = 190, PANEL_HEIGHT = 156;
constexpr int TITLE_MESSAGE = 530;
constexpr int CLOSE_CAPTION = 1, CLOSE_HINT = 531;
constexpr int FIRST_CORNER_HINT = 532;  // 532 + 3 x corner + axis
constexpr int FIRST_UNLINK_HINT = 544;  // 544 + corner
constexpr int AXES = 3;
constexpr int COLUMN_PITCH = 50, ROW_PITCH = 24;
constexpr int CORNER_BUTTON_INSET = 20;  // from the right and bottom of the panel
constexpr const char* FIELD_TEMPLATE = "-1024x";
constexpr const char* LINKED = "X";
constexpr const char* UNLINKED = "-";

struct AxisLimits {
    int32_t low, high;
};
// Indexed by axis in the order x, y, z, which must match coordinate().
constexpr AxisLimits AXIS_LIMITS[AXES] = {{content::WORLD_MIN_X, content::WORLD_MAX_X},
                                          {content::WORLD_MIN_Y, content::WORLD_MAX_Y},
                                          {content::WORLD_MIN_Z, content::WORLD_MAX_Z}};

// The polygon index is fixed when the panel opens, so the callbacks keep editing that record. Only
// typed coordinates set changed; unlinking does not.
struct EditorState {
    int32_t polygon;
    bool closed;
    bool changed;
};

EditorState editor;

// Returns a reference, so the same helper serves for reading a field's first value and for storing
// a typed one.
int32_t& coordinate(content::Vertex& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

void showLink(int corner) {
    bool linked = content::store.polygons[editor.polygon].vertexLinks[corner] != 0;
    ui::setWidgetCaption(FIRST_UNLINK_BUTTON + corner, linked ? LINKED : UNLINKED, 0);
}

void coordinateTyped() {
    int index = currentWidgetId() - FIRST_CORNER_FIELD;
    if (index < 0 || index >= CORNERS * AXES) return;
    // Reverses the numbering used in addCornerWidgets(): index 7 is corner 2, axis 1, the y of the
    // third corner.
    int corner = index / AXES;
    int axis = index % AXES;
    ui::Widget& w = ui::registry.widgets[ui::registry.currentWidget];
    // An invocation that was not typed starts the field from EMPTY_CAPTION instead of continuing
    // the old text.
    if (!w.typedInvocation) ui::setWidgetCaption(ui::CURRENT_WIDGET, ui::EMPTY_CAPTION, 0);
    ui::Text caption;
    int32_t number = 0;
    ui::getWidgetCaption(ui::CURRENT_WIDGET, &caption, &number);
    const AxisLimits& limits = AXIS_LIMITS[axis];
    int32_t value = number < limits.low ? limits.low : number > limits.high ? limits.high : number;
    // A lone minus is the start of a negative number: -1 is stored for now, but the caption stays
    // "-" so that digits can follow.
    if (strcmp(caption.chars, "-") == 0) {
        value = -1;
        ui::setWidgetCaption(ui::CURRENT_WIDGET, "-", value);
    } else if (caption.chars[0] == '\0') {
        value = 0;
        ui::setWidgetCaption(ui::CURRENT_WIDGET, ui::EMPTY_CAPTION, value);
    } else {
        // Shows the limited value, so an entry beyond the world bounds is replaced in the field by
        // the nearest bound.
        ui::setWidgetCaption(ui::CURRENT_WIDGET, "", value);
    }
    content::Polygon& p = content::store.polygons[editor.polygon];
    coordinate(p.vertices[corner], axis) = value;
    // Typing any coordinate also ends the corner's link, and the button caption is updated to
    // match.
    p.vertexLinks[corner] = 0;
    showLink(corner);
    editor.changed = true;
}

// Clears the link but moves nothing, so editor.changed stays as it is and this alone causes no
// corner check or redraw on closing.
void unlinkCorner() {
    int corner = currentWidgetId() - FIRST_UNLINK_BUTTON;
    if (corner < 0 || corner >= CORNERS) return;
    content::store.polygons[editor.polygon].vertexLinks[corner] = 0;
    showLink(corner);
}

void closeEditor() { editor.closed = true; }

void addCornerWidgets() {
    const ui::PanelInner& in = ui::panelInner;
    content::Polygon& p = content::store.polygons[editor.polygon];
    for (int corner = 0; corner < CORNERS; corner++) {
        for (int axis = 0; axis < AXES; axis++) {
            int n = corner * AXES + axis;
            ui::addAutoField(in.left + COLUMN_PITCH * axis, in.top + ROW_PITCH * corner, FIELD_TEMPLATE,
                             coordinateTyped, FIRST_CORNER_FIELD + n, FIRST_CORNER_HINT + n, 1);
            // Relies on the field just added being the current widget, so it must directly follow
            // addAutoField().
            ui::setWidgetCaption(ui::CURRENT_WIDGET, "", coordinate(p.vertices[corner], axis));
        }
        // Keys '1' to '4' unlink corners 0 to 3. The LINKED caption is provisional; showLink()
        // sets the real one.
        ui::addAutoButton(in.right - CORNER_BUTTON_INSET, in.top + ROW_PITCH * corner, LINKED, unlinkCorner,
                          '1' + corner, FIRST_UNLINK_BUTTON + corner, FIRST_UNLINK_HINT + corner, 0, 1);
        showLink(corner);
    }
    ui::addAutoButton(in.right - CORNER_BUTTON_INSET, in.bottom - CORNER_BUTTON_INSET,
                      config::msgText(CLOSE_CAPTION), closeEditor, ui::KEY_ESC, CORNER_EDITOR_CLOSE, CLOSE_HINT, 0, 1);
}

}  // namespace

void editCornerCoordinates() {
    int32_t current = currentPolygon();
    if (current == NO_POLYGON) return;
    if (!ui::openPanel(PANEL_X, PANEL_Y, PANEL_WIDTH, PANEL_HEIGHT, TITLE_MESSAGE)) return;
    // Must precede addCornerWidgets(), which reads editor.polygon, and also clears the flags left
    // by the last use.
    editor = {current, false, false};
    content::Polygon& p = content::store.polygons[current];
    // Taken before any widget exists, because the callbacks overwrite the polygon's corners
    // directly.
    CornerSet before = cornersOf(p);
    addCornerWidgets();
    while (!editor.closed) ui::modalStep();
    for (int id = FIRST_DIALOG_ID; id <= LAST_DIALOG_ID; id += 10) ui::removeWidgetRange(id);
    ui::closePanel();
    // Checked once at the end, so corners may coincide for a while as their coordinates are typed
    // one by one.
    if (editor.changed) refuseCoincidingCorners(p, before);
    if (editor.changed) markViewsFrom(view::RENDER_WIRE);
}

}  // namespace panels
