// The polygon panel's actions on the current polygon and its group that open no dialog
// of their own: texture, owner, copies to the group, welding and links, and the buttons
// that hand over to the script, shape, sketch and texture region tools.
#include "content/compaction.h"
#include "content/slots.h"
#include "panels/polygon_actions.h"
#include "panels/polygon_panel_ids.h"
#include "panels/polygon_panel_support.h"
#include "screens/sketch_dialog.h"
#include "script/script_link.h"
#include "script/shape_chooser.h"
#include "ui/item_list.h"
#include "ui/item_picker.h"
#include "ui/names.h"
#include "ui/widgets.h"
#include "view/region_picker.h"
#include "session/view_session.h"

namespace panels {
namespace {

constexpr uint32_t DRAWABLE_BIT = 1u << 7;
constexpr int MIN_ROWS_TO_COPY = 2;

int32_t polygonTableEnd() {
    int32_t n = content::store.polygonCount;
    return n < content::MAX_POLYGONS ? n : content::MAX_POLYGONS;
}

void texturePicked() {
    int32_t current = currentPolygon();
    int32_t texture = ui::pickedItem.element;
    if (current == NO_POLYGON || !content::isUsablePolygonTexture(texture)) return;
    for (int32_t i = 0; i < polygonTableEnd(); i++)
        if (inEditScope(i, current)) content::store.polygons[i].textureIndex = texture;
    ui::setWidgetCaption(TEXTURE_LABEL, ui::textureName(texture).chars, 0);
    markViewsFrom(view::RENDER_TEXTURED);
    rebuildPolygonList();
}

// Copies part of the current polygon to every record of its group (0 included), free
// ones too, while the list shows at least two polygons.
template <typename Copy>
void copyToGroup(Copy copy) {
    int32_t current = currentPolygon();
    if (current == NO_POLYGON || ui::itemList.listItemCount < MIN_ROWS_TO_COPY) return;
    content::Polygon* polygons = content::store.polygons;
    const content::Polygon& from = polygons[current];
    for (int32_t i = 0; i < polygonTableEnd(); i++)
        if (i != current && polygons[i].group == from.group) copy(from, polygons[i]);
    markViewsFrom(view::RENDER_WIRE);
}

}  // namespace

void pickTexture() {
    if (currentPolygon() == NO_POLYGON) return;
    ui::pickerKind = ui::PICK_TEXTURE;
    ui::pickerCallback = texturePicked;
    ui::openItemPicker();
}

void assignToCurrentObject() {
    int32_t current = currentPolygon();
    if (current == NO_POLYGON) return;
    content::store.polygons[current].ownerObject = view::session.currentObject;
    rebuildPolygonList();
}

void copyColoursToGroup() {
    copyToGroup([](const content::Polygon& from, content::Polygon& to) {
        to.colours = from.colours;
        to.fillStyle = from.fillStyle;
    });
}

void copyDrawableToGroup() {
    copyToGroup([](const content::Polygon& from, content::Polygon& to) {
        uint32_t kept = static_cast<uint32_t>(to.drawFlags) & ~DRAWABLE_BIT;
        to.drawFlags = static_cast<int32_t>(kept | (static_cast<uint32_t>(from.drawFlags) & DRAWABLE_BIT));
    });
}

void weldCorners() {
    if (currentPolygon() == NO_POLYGON) return;
    content::weldVertices();
}

void applyCornerLinks() {
    if (currentPolygon() == NO_POLYGON) return;
    content::applyVertexLinks();
}

void linkScript() {
    int32_t current = currentPolygon();
    if (current == NO_POLYGON) return;
    script::scriptLinkAction(script::LINK_POLYGON, current);
    ui::setWidgetHighlight(SCRIPT_BUTTON, content::store.polygons[current].script != content::NO_SCRIPT);
}

// Shapes, sketches and imports make polygons of their own, so they also serve a content
// that has none yet.
void runShapeBank2() { script::chooseAndRunShape(script::SHAPE_BANK_POLYGONS); }
void runShapeBank3() { script::chooseAndRunShape(script::SHAPE_BANK_OTHERS); }
void drawSketch() { screens::openSketchDialog(); }

void pickOffsetRegion() {
    if (currentPolygon() == NO_POLYGON) return;
    view::openRegionPicker(view::PICK_POLYGON_OFFSETS);
}

}  // namespace panels
