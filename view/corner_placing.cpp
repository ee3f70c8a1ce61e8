// Placing a corner of the current polygon with a click in a view: the click, in eighths
// of a world unit (whole units when zoomed out), is turned back through the clicked
// view's camera (roll, pitch, then yaw: the view transform undone) and added to its
// position, so the corner lands under the mouse.
#include "content/content_store.h"
#include "ui/event_step.h"
#include "ui/widgets.h"
#include "view/camera_transform.h"
#include "view/interaction.h"
#include "view/interaction_support.h"
#include "view/turn_math.h"
#include "session/view_session.h"

namespace view {
namespace {

constexpr int32_t CLICK_ROUNDING = 4;  // half of the eighths a click is counted in
constexpr int32_t CORNERS = 4;
constexpr int32_t DONE = -1;

// A click coordinate rounded away from the centre to world units.
int32_t clickOffset(int32_t c) {
    int32_t s = c > 0 ? 1 : -1;
    int32_t rounded = c + CLICK_ROUNDING * s;
    return session.orthoZoomOut ? rounded : rounded / CAMERA_UNITS_PER_WORLD_UNIT;
}

void showPlacedCorner() {
    char caption[2] = {static_cast<char>('A' + session.placeVertexIndex), '\0'};
    ui::setWidgetCaption(PLACED_CORNER_LABEL, caption, 0);
}

}  // namespace

void placeVertexAtClick() {
    const ui::ViewClick& click = ui::viewClick;
    const ViewCamera& cam = session.cameras[click.leftView ? 0 : 1];
    int32_t corner = session.placeVertexIndex;
    int32_t polygon = currentListElement();
    if (session.currentMode == 4 && corner >= 0 && corner < CORNERS && polygon >= 0 &&
        polygon < content::POLYGON_CAPACITY) {
        Vector4 o{clickOffset(click.centreX), clickOffset(click.centreY), 0, 0};
        o = zTurnBack(o, cam.roll);
        o = pitchYawBack(o, cam);
        content::Polygon& p = content::store.polygons[polygon];
        p.vertices[corner].x = wrapAdd(o.x, cam.x);
        p.vertices[corner].y = wrapAdd(o.y, cam.y);
        p.vertices[corner].z = wrapAdd(o.z, cam.z);
        p.vertexLinks[corner] = 0;
        markBothViews();
    }
    if (session.wholePolygon && corner >= 0 && corner < CORNERS - 1) {
        session.placeVertexIndex = corner + 1;
        showPlacedCorner();
    } else {
        session.placeVertexIndex = DONE;
    }
    toolPause(CLICK_PAUSE_MS);
}

}  // namespace view
