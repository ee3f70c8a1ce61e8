// Placing a corner of the current polygon with a click in a view: the click, in eighths
// of a world unit (whole units when zoomed out), is turned back through the clicked
// view's camera (roll, pitch, then yaw: the view transform undone) and added to its
// position, so the corner lands under the mouse.
#include "content/content_store.h"
#include "ui/event_step.h"
#include "ui/widgets.h"
#include "view/camera_points.h"
#include "view/interaction.h"
#include "view/interaction_support.h"
#include "session/view_session.h"

namespace view {
namespace {

constexpr int32_t CORNERS = 4;
constexpr int32_t DONE = -1;

void showPlacedCorner() {
    char caption[2] = {static_cast<char>('A' + session.placeVertexIndex), '\0'};
    ui::setWidgetCaption(PLACED_CORNER_LABEL, caption, 0);
}

}  // namespace

void placeVertexAtClick() {
    int32_t corner = session.placeVertexIndex;
    int32_t polygon = currentListElement();
    if (session.currentMode == 4 && corner >= 0 && corner < CORNERS && polygon >= 0 &&
        polygon < content::POLYGON_CAPACITY) {
        Vector4 o = pointAtViewClick(ui::viewClick);
        content::Polygon& p = content::store.polygons[polygon];
        p.vertices[corner].x = o.x;
        p.vertices[corner].y = o.y;
        p.vertices[corner].z = o.z;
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
