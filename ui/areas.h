// Free areas of a screen: up to 16 rectangles that share one callback, told of hover,
// click, leave and draw.
#pragma once
#include <cstdint>

namespace ui {

constexpr int MAX_AREAS = 16;

constexpr int AREA_HOVER = 0;
constexpr int AREA_CLICK = 1;
constexpr int AREA_LEAVE = 2;
constexpr int AREA_DRAW = 3;

struct Area {
    int32_t inUse;
    int32_t left, top, right, bottom;  // inclusive
    int32_t hovered;
    int32_t closesScreen;  // a click empties the widget and area tables first
    int32_t needsDraw;
    int32_t suspended;     // 1 while a message box has taken the area out of use
};

using AreaCallback = void (*)(int index, int event);

struct AreaTable {
    Area areas[MAX_AREAS];
    int32_t areaCount;  // filled from 0
    AreaCallback areaCallback;
};

extern AreaTable areaTable;

// No areas, no callback.
void resetAreas();
// Appends an area x .. x + width, y .. y + height; 0 when no callback is set or the
// table is full.
int addArea(int x, int y, int width, int height, int closesScreen);

}  // namespace ui
