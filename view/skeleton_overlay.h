// The bone overlay of object files: the list of skeleton points of the rest pose or of
// the current animation frame, and its drawing over a view.
#pragma once
#include <cstdint>

#include "view/geometry.h"

namespace view {

constexpr int MAX_SKELETON_POINTS = 32;
constexpr int32_t POINT_HIDDEN = -1;       // flag word of a point that is not drawn
constexpr uint32_t POINT_SELECTED = 1u << 0;
constexpr uint32_t POINT_ROOT = 1u << 1;
constexpr uint32_t POINT_LEFT_SIDE = 1u << 2;
constexpr uint32_t POINT_RIGHT_SIDE = 1u << 3;
constexpr int POINT_PARENT_SHIFT = 16;     // bits 16..23: parent's index in the list
constexpr int POINT_LABEL_SHIFT = 24;      // bits 24..31: label number
constexpr uint32_t NO_PARENT = 0xFF;

struct SkeletonPoint {
    Vector4 position;  // world position; camera space and then screen after drawing
    int32_t flags;
};

// Fills points from the bones and the current animation frame; returns the count.
int buildSkeletonPoints(SkeletonPoint* points);
// Draws the points over the view rectangle with the current camera.
void drawSkeleton(int32_t x1, int32_t y1, int32_t x2, int32_t y2, SkeletonPoint* points,
                  int count, bool perspective);

}  // namespace view
