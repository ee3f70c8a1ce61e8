// Internal to the camera screen: the actions of its camera operations, each acting on
// the camera of the highlighted row, and the steps that finish a camera change.
#pragma once
#include "session/view_session.h"

namespace screens {

// The view (0 left, 1 right) whose camera the highlighted row stands for.
int highlightedView();
view::ViewCamera& highlightedCameraRecord();

void presetAngles();   // 190..195
void resetPosition();  // 200
void resetAngles();    // 201
void stepCameraAlongAxis();  // 170..175
void orbitCamera();    // 180..185
void lookAtTarget();   // 196
void clearTarget();    // 160
void pickTarget();     // 161..164
void pickCameraTarget();

}  // namespace screens
