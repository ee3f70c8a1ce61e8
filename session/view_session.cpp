// The editor-wide view and selection session and its reset to the state of new content.
#include "session/view_session.h"

#include <cstring>

namespace view {

// Holds the one session and restores its defaults. The reset clears everything and then sets the
// fields whose default is not zero, so a new field needs a line there only in that case.
ViewSession session;

void resetSession() {
    // Clearing by bytes requires ViewSession to remain plain data.
    std::memset(&session, 0, sizeof session);
    session.selectedCamera = 0;

    session.renderMode = RENDER_WIRE;
    session.perspectiveWire = true;
    session.gridSpacing = GRID_OFF;
    session.spritesShown = true;
    session.texturePreview = -1;

    for (int v = 0; v < VIEW_COUNT; ++v) {
        session.viewEnabled[v] = true;
        session.viewDirty[v] = true;
    }
    session.viewsLive = true;

    session.currentMode = 4;
    session.showAllObjects = true;
    session.wholePolygon = true;
    session.toolState = TOOL_NONE;
    session.toolBeforeCameraMode = TOOL_NONE;
    session.placeVertexIndex = -1;

    // Zero would be a valid selection, so none has to be written as -1.
    session.selectedPolygon = -1;
    session.selectedSprite = -1;
    session.selectedParticleSystem = -1;
    session.selectedParticle = -1;
    session.listedParticleSystem = -1;

    session.particleListPosition.system = -1;
    session.nextShapeGroup = FIRST_SHAPE_GROUP;
}

}  // namespace view
