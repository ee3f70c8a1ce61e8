// The area table and its creation; the event step serves the areas.
#include "ui/areas.h"

#include <cstring>

namespace ui {

AreaTable areaTable;

void resetAreas() { memset(&areaTable, 0, sizeof areaTable); }

int addArea(int x, int y, int width, int height, int closesScreen) {
    if (areaTable.areaCallback == nullptr || areaTable.areaCount >= MAX_AREAS) return 0;
    Area& a = areaTable.areas[areaTable.areaCount++];
    memset(&a, 0, sizeof a);
    a.inUse = 1;
    a.left = x;
    a.top = y;
    a.right = x + width;
    a.bottom = y + height;
    a.closesScreen = closesScreen;
    a.needsDraw = 1;
    return 1;
}

}  // namespace ui
