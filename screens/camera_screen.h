// The camera mode's screen: the renderer's display settings and the operations on the
// camera of the highlighted row of the two-row camera list (angle presets, resets,
// steps, quarter-turn orbits about a target, looking at the target, choosing it).
#pragma once
#include "ui/text.h"
#include "session/view_session.h"

namespace screens {

// Widget ids of the screen's labels.
constexpr int SPRITES_SIGN_LABEL = 210;
constexpr int PROJECTION_LABEL = 211;
constexpr int CAMERA_TARGET_LABEL = 212;
constexpr int RENDER_MODE_LABEL = 213;

// Creates the controls below the views and applies their key group.
void buildCameraScreen();
// Shows the target of the highlighted row's camera in its label; nothing while the item
// picker has the list.
void showCameraTarget();
// The kind letter, ":" and the index padded to 5 characters ("P:300  "); a kind outside
// the known ones shows as "?".
ui::Text cameraTargetText(const view::ViewCamera& camera);

}  // namespace screens
