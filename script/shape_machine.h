// Running a shape program: the dialog's fields that a run reads, the interpreter, and
// the transfer between the registers and the polygon records.
#pragma once
#include <cstdint>

#include "view/geometry.h"

namespace script {

constexpr int MAX_SHAPE_FIELDS = 20;
constexpr int FIXED_SHAPE_FIELDS = 6;  // camera x, z, y, pitch, yaw, roll

// One number of the parameter dialog.
struct ShapeField {
    int32_t message;  // label; the hint is message + 20
    int32_t minimum;
    int32_t maximum;
    int32_t value;
};

// The fields of the shape being run: the position and angles first, then the shape's
// own parameters.
extern ShapeField shapeFields[MAX_SHAPE_FIELDS];
extern int32_t shapeFieldCount;

// Runs the program of shape start index 0..39 with the values of shapeFields.
void runShapeProgram(int32_t shape);

// Puts polygon p's corners and texture settings into the registers (defaults for a free
// record or content without polygons).
void loadPolygonRegisters(int32_t polygon);
// Stores the registers into the run's current polygon (corners turned and moved when
// transform is set). A quad whose corners coincide after clamping is not stored.
void storePolygonRegisters(bool transform);
// A corner turned by the rotation registers and moved by the position registers.
view::Vector4 transformCorner(const view::Vector4& v);

}  // namespace script
