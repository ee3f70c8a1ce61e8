// The shape buttons' action: the chooser, the dialog's fields with the point in front
// of the active view's camera and the shape's own parameters, and the run.
#include "script/shape_chooser.h"

#include "content/content_store.h"
#include "script/shape_dialogs.h"
#include "script/shape_machine.h"
#include "script/shape_tables.h"
#include "session/view_session.h"
#include "view/camera_points.h"
#include "view/geometry.h"

namespace script {

namespace {

// Takes a bank number through to a finished shape run. chooseAndRunShape works in a fixed order:
// the chooser yields a shape number, fillShapeFields rebuilds the shared shapeFields list, the
// dialog edits that list in place, and runShapeProgram reads it. Giving up in either panel ends
// the action before the program starts.
constexpr int32_t MAX_FIELD_MESSAGE = 1023;
constexpr int32_t SHAPE_DISTANCE = 64;  // the shape's origin lies this far in front of the camera
constexpr int CAMERA_X_MESSAGE = 840, CAMERA_Z_MESSAGE = 841, CAMERA_Y_MESSAGE = 842;
constexpr int PITCH_MESSAGE = 843, YAW_MESSAGE = 844, ROLL_MESSAGE = 845;
constexpr int32_t ANGLE_MAX = 359;

// A refused field leaves no gap, so later fields move up one place, which matters to code that
// reads them by position.
void addField(int32_t message, int32_t minimum, int32_t maximum, int32_t value) {
    if (shapeFieldCount >= MAX_SHAPE_FIELDS || message < 0 || message > MAX_FIELD_MESSAGE) return;
    // An inverted range collapses onto its maximum: 10 to 5 becomes 5 to 5, and the value 5.
    if (minimum > maximum) minimum = maximum;
    value = value < minimum ? minimum : (value > maximum ? maximum : value);
    shapeFields[shapeFieldCount++] = {message, minimum, maximum, value};
}

// An angle outside the range starts at 0 and is not wrapped: 360 and -90 both give 0.
int32_t angleField(int32_t angle) { return angle >= 0 && angle <= ANGLE_MAX ? angle : 0; }

void fillShapeFields(int32_t bank, int32_t n) {
    const view::ViewCamera& camera = view::session.cameras[view::session.selectedCamera == 1 ? 1 : 0];
    view::Vector4 origin = view::pointInFrontOfCamera(camera, SHAPE_DISTANCE);
    shapeFieldCount = 0;
    // The order x, z, y and then the three angles is a contract with takeFields, which picks these
    // fields by index.
    addField(CAMERA_X_MESSAGE, content::WORLD_MIN_X, content::WORLD_MAX_X, origin.x);
    addField(CAMERA_Z_MESSAGE, content::WORLD_MIN_Z, content::WORLD_MAX_Z, origin.z);
    addField(CAMERA_Y_MESSAGE, content::WORLD_MIN_Y, content::WORLD_MAX_Y, origin.y);
    addField(PITCH_MESSAGE, 0, ANGLE_MAX, angleField(camera.pitch));
    addField(YAW_MESSAGE, 0, ANGLE_MAX, angleField(camera.yaw));
    addField(ROLL_MESSAGE, 0, ANGLE_MAX, angleField(camera.roll));
    const ShapeParamDef* defs = shapeParamDefs + shapeIndex(bank, n) * SHAPE_PARAMS_PER_SHAPE;
    for (int k = 0; k < SHAPE_PARAMS_PER_SHAPE && defs[k].message != -1; k++)
        addField(defs[k].message, defs[k].minimum, defs[k].maximum, defs[k].defaultValue);
}

}  // namespace

void chooseAndRunShape(int32_t bank) {
    if (bank != SHAPE_BANK_POLYGONS && bank != SHAPE_BANK_OTHERS) return;
    int32_t count = namedShapeCount(bank);
    if (count == 0) return;
    int32_t n = chooseShape(bank, count);
    if (n < 0) return;
    fillShapeFields(bank, n);
    if (!editShapeFields(bank, n)) return;
    runShapeProgram(shapeIndex(bank, n));
    view::session.viewDirty[0] = view::session.viewDirty[1] = true;
}

}  // namespace script
