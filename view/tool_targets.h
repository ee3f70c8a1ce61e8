// Internal to the view interaction: the current element the tools act on (from the item
// list's current row and the mode), the points a move, a rotation or a scaling changes
// with their pivot, and the arithmetic that changes them.
#pragma once
#include <cstdint>

#include "content/content_store.h"
#include "view/geometry.h"

namespace view {

enum ElementKind {
    ELEMENT_NONE,
    ELEMENT_BONE_POINT,
    ELEMENT_OBJECT,
    ELEMENT_SPRITE,
    ELEMENT_PARTICLE,
    ELEMENT_PARTICLE_SYSTEM,
    ELEMENT_POLYGON,
    ELEMENT_CAMERA,
};

struct ToolElement {
    ElementKind kind;
    int32_t index;     // object record, sprite, particle system, polygon or camera
    int32_t particle;  // the particle of system index
    int32_t* point;    // the selected bone point's x, y, z
};

// In an object file the object and polygon modes' tools act on the selected bone point
// while renderMode is below a limit: the wireframe for rotating by click and applying
// values, the flat fill for everything else.
constexpr int32_t BONES_BELOW_FLAT = 2;
constexpr int32_t BONES_BELOW_WIRE = 1;

// The element of the current row; ELEMENT_NONE for an empty list, an item of 0 in the
// object modes, a missing bone point or a record that is not live.
ToolElement currentElement(int32_t boneRenderLimit);
// The selected bone point's x, y, z, or none.
int32_t* selectedBonePoint();

// A point a tool changes, with the corner link that is cleared when it is a polygon
// corner.
struct TargetPoint {
    int32_t* xyz;
    uint32_t* link;
};

constexpr int MAX_TARGET_POINTS = 4 * content::POLYGON_CAPACITY + 1;

struct TargetSet {
    int count;
    TargetPoint points[MAX_TARGET_POINTS];
    int32_t pivot[3];
};

// Fills the one shared target set with what moving the element changes, or what
// rotating and scaling it change together with their pivot.
const TargetSet& moveTargetsOf(const ToolElement& e);
const TargetSet& turnTargetsOf(const ToolElement& e);

void moveTargets(const TargetSet& set, const Vector4& d);
// About the pivot: d = (p - c) x 65536 turned by (a, b, g), p = c + d / 65536.
void rotateTargets(const TargetSet& set, int32_t a, int32_t b, int32_t g);
// About the pivot: p = c + (p - c) x f / 100 per coordinate.
void scaleTargets(const TargetSet& set, const int32_t percent[3]);

// The element's position as the move tool shows it; false when it has none.
bool elementPosition(const ToolElement& e, int32_t out[3]);

}  // namespace view
