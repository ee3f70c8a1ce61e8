// The polygon mode's Insert: a 2 x 2 square 64 units in front of the selected view's
// camera, with the panel's defaults for the first polygon of a content and the look of
// the current polygon for every later one.
#include <algorithm>
#include <cstdint>

#include "content/element_delete.h"
#include "content/slots.h"
#include "panels/polygon_panel.h"
#include "panels/polygon_panel_support.h"
#include "ui/item_list.h"
#include "ui/message_box.h"
#include "view/camera_transform.h"
#include "view/geometry.h"
#include "session/view_session.h"

namespace panels {
namespace {

constexpr int32_t INSERT_DISTANCE = 64;
constexpr int32_t HALF_SIDE = 1;
constexpr int32_t NEW_POLYGON_TEXTURE = content::DEFAULT_TEXTURE;
constexpr int NO_SLOT_TITLE = 150, NO_SLOT_TEXT = 371;
constexpr int NO_SLOT_X = 290, NO_SLOT_Y = 206, NO_SLOT_WIDTH = 200, NO_SLOT_HEIGHT = 100;
constexpr int OUTSIDE_WORLD_TEXT = 950;

// The defaults of a content's first polygon.
constexpr int32_t KEEP = -1;
constexpr int32_t DEFAULT_LINE_COLOUR = 255;
constexpr int32_t DEFAULT_FILL_COLOUR = 1;
constexpr int32_t DEFAULT_FILL_STYLE = 1;
constexpr int32_t DEFAULT_DRAW_FLAGS = 138;
constexpr int32_t NOT_TILED = 1, TILED = 0;
constexpr uint32_t TRANSPARENT_FLAG = 0x80000000u;

constexpr uint32_t LINE_COLOUR_WORD = 0xFFFF;
constexpr int FILL_COLOUR_SHIFT = 16;
constexpr uint32_t BYTE = 0xFF;
constexpr int ROTATION_SHIFT = 8, TILED_SHIFT = 16, TRANSPARENT_SHIFT = 24;

void giveDefaults(int32_t slot) {
    view::setPolygonAttributes(slot, KEEP, DEFAULT_LINE_COLOUR, DEFAULT_FILL_COLOUR, DEFAULT_FILL_STYLE, 0,
                               content::SHADING_LEVEL_MAX, 0, 0, 0, NOT_TILED, DEFAULT_DRAW_FLAGS,
                               view::session.currentObject, 0);
}

// The look of polygon `from`, with the current object as owner.
void copyLook(int32_t slot, const content::Polygon& from) {
    uint32_t colours = static_cast<uint32_t>(from.colours);
    uint32_t shading = static_cast<uint32_t>(from.shading);
    uint32_t transparent = ((shading >> TRANSPARENT_SHIFT) & BYTE) != 0 ? TRANSPARENT_FLAG : 0;
    int32_t levelAndTransparent = static_cast<int32_t>((shading & BYTE) | transparent);
    bool tiled = ((shading >> TILED_SHIFT) & BYTE) != 0;
    view::setPolygonAttributes(slot, from.textureIndex, static_cast<int32_t>(colours & LINE_COLOUR_WORD),
                               static_cast<int32_t>(colours >> FILL_COLOUR_SHIFT), from.fillStyle,
                               from.textureScale, levelAndTransparent,
                               static_cast<int32_t>((shading >> ROTATION_SHIFT) & BYTE), from.texU, from.texV,
                               tiled ? TILED : NOT_TILED, from.drawFlags, view::session.currentObject, from.group);
    content::Polygon& made = content::store.polygons[slot];
    made.script = from.script;
    made.attributes = from.attributes;
}

// v + d, kept in 32 bits: a camera may stand anywhere, the world box clamps afterwards.
int32_t offsetBy(int32_t v, int32_t d) {
    int64_t sum = static_cast<int64_t>(v) + d;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Writes the square around c into the free slot, which starts from a clean record (a
// deleted polygon leaves its links and attributes behind). False, with the slot as it
// was, when the world box squeezed the corners together.
bool placeSquare(int32_t slot, const view::Vector4& c) {
    content::Polygon& record = content::store.polygons[slot];
    content::Polygon before = record;
    record = content::Polygon{};
    record.textureIndex = content::FREE_TEXTURE_INDEX;
    int32_t left = offsetBy(c.x, -HALF_SIDE), right = offsetBy(c.x, HALF_SIDE);
    int32_t top = offsetBy(c.y, -HALF_SIDE), bottom = offsetBy(c.y, HALF_SIDE);
    view::Vector4 corners[CORNERS] = {{left, top, c.z, 0}, {right, top, c.z, 0},
                                      {right, bottom, c.z, 0}, {left, bottom, c.z, 0}};
    if (view::setPolygonCorners(slot, NEW_POLYGON_TEXTURE, corners[0], corners[1], corners[2], corners[3]))
        return true;
    record = before;
    return false;
}

}  // namespace

void addPolygonAtCamera() {
    int32_t slot = content::findFreePolygon();
    if (slot < 0) {
        ui::messageBox(NO_SLOT_X, NO_SLOT_Y, NO_SLOT_WIDTH, NO_SLOT_HEIGHT, NO_SLOT_TITLE, NO_SLOT_TEXT,
                       ui::BUTTON_OK);
        return;
    }
    view::ViewSession& v = view::session;
    const view::ViewCamera& camera = v.cameras[v.selectedCamera == 1 ? 1 : 0];
    int32_t current = currentPolygon();
    if (!placeSquare(slot, view::pointInFrontOfCamera(camera, INSERT_DISTANCE))) {
        showPanelError(OUTSIDE_WORLD_TEXT);
        return;
    }
    if (content::store.polygonCount == 1 || current == NO_POLYGON) giveDefaults(slot);
    else copyLook(slot, content::store.polygons[current]);
    ui::Action builder = ui::modeListHooks[content::MODE_POLYGONS].listBuilder;
    if (builder) builder();
    ui::moveListToElement(slot);
    markViewsFrom(view::RENDER_WIRE);
    if (v.currentObject > 0 && v.currentObject <= content::MAX_OBJECTS)
        content::store.objects[v.currentObject - 1].polygonCount++;
}

}  // namespace panels
