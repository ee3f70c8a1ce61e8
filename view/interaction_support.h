// Internal to the view interaction: the small steps every view tool shares (the current
// row, marking views dirty, the list-changed hook, the pause, angle wrapping and the
// inverse camera turns) and the orbit of a camera around its target.
#pragma once
#include <cstdint>

#include "view/geometry.h"
#include "session/view_session.h"

namespace view {

constexpr int32_t FIXED_ONE = 65536;  // 16.16 scale of points turned about a pivot

// --- the item list -----------------------------------------------------------------------
bool itemListEmpty();
int32_t currentListRow();       // listTop + listCursor
int32_t currentListElement();   // the current row's element, -1 when there is none
void runListChanged();

// --- views ---------------------------------------------------------------------------------
void markBothViews();
void markView(int view);
void toolPause(int milliseconds);
// Before a drag step in the textured modes or with sprites shown, whose redraws fall
// behind the mouse: drops the queued mouse events so the step uses the latest position.
void dropQueuedMouseEventsWhenHeavy();

// --- angles and turns ------------------------------------------------------------------------
// The angle taken modulo 360 and made non-negative.
int32_t wrapDegrees(int32_t angle);
Vector4 xTurn(const Vector4& v, int32_t angle);
Vector4 yTurn(const Vector4& v, int32_t angle);
Vector4 zTurn(const Vector4& v, int32_t angle);
// Turns by 360 minus a camera angle, skipped when that angle is 0.
Vector4 xTurnBack(const Vector4& v, int32_t cameraAngle);
Vector4 yTurnBack(const Vector4& v, int32_t cameraAngle);
Vector4 zTurnBack(const Vector4& v, int32_t cameraAngle);
// A camera-space direction into the world: back through pitch, then through yaw.
Vector4 pitchYawBack(const Vector4& v, const ViewCamera& camera);
// The same in the other order: back through yaw, then through pitch.
Vector4 yawPitchBack(const Vector4& v, const ViewCamera& camera);

// --- tool values ---------------------------------------------------------------------------
// Sets toolValues as a freshly selected tool starts: the current element's position,
// the pending angles (the camera's in the camera mode) or the percentages 100.
void fillToolValues();

// --- cameras -------------------------------------------------------------------------------
void addToCameraPosition(ViewCamera& camera, const Vector4& d);
// Copies the camera of a view into that view's backup (the orbit's reference pose).
void backUpCamera(int view);
// The camera of the highlighted row in the camera mode: 0 left, 1 right.
int highlightedCamera();
// The target point of the camera's orbit; false when it has none or it is not live.
bool cameraTargetPoint(const ViewCamera& camera, int32_t point[3]);
// Places the camera of a view on its orbit around its target: from the backup pose,
// turned by the angles the camera gained since the backup. Without a live target the
// camera keeps the backup position and its new angles.
void orbitCamera(int view);

}  // namespace view
