// Opening and closing the region picker: what each variant shows at opening, the panel
// reduced to the region's fields and an OK button, and the screen given back on closing.
#include "view/region_picker.h"

#include "config/messages.h"
#include "content/content_store.h"
#include "platform/input.h"
#include "ui/drawing.h"
#include "ui/event_step.h"
#include "ui/key_codes.h"
#include "ui/widgets.h"
#include "view/interaction_support.h"
#include "view/region_picker_support.h"
#include "session/view_session.h"

namespace view {

PickerState pickerState = {PICKER_CLOSED, -1, 0, 0, 0, 0, 0, 1, 1, -1, 0, 0, nullptr};

namespace {

constexpr int MODE_SPRITES = 2, MODE_PARTICLES = 3, MODE_POLYGONS = 4;
constexpr int32_t OFFSET_MASK = 0xFF;
// Polygon scales 0..3 map 1/8 .. 1/64 of the texture onto the polygon, 4..6 a half to the
// whole texture; the picker magnifies that part to the view.
constexpr int32_t SMALL_SCALE_LIMIT = 4, SMALL_SCALE_ZOOM = 3, LARGE_SCALE_ZOOM = 6;

constexpr int OK_CAPTION = 1, OK_HINT = 513;
constexpr int OK_BUTTON_GAP = 8;
constexpr int MOUSE_ON = 1;
constexpr int KEPT_FIELDS_MAX = 2;

// What a variant shows at opening; element -1 = it cannot open.
struct Opening {
    int32_t element = -1;
    int32_t texture = -1;
    int32_t zoom = 0;
    int32_t selU = 0, selV = 0, selWidth = 1, selHeight = 1;
};

int32_t limited(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

int32_t polygonZoom(int32_t textureScale) {
    int32_t scale = limited(textureScale, 0, MAX_PICKER_ZOOM);
    return scale < SMALL_SCALE_LIMIT ? scale + SMALL_SCALE_ZOOM : LARGE_SCALE_ZOOM - scale;
}

bool liveIndex(int32_t i, int32_t count, int capacity) { return i >= 0 && i < count && i < capacity; }

Opening polygonOpening() {
    Opening o;
    int32_t e = currentListElement();
    const content::ContentStore& s = content::store;
    if (session.currentMode != MODE_POLYGONS || !liveIndex(e, s.polygonCount, content::MAX_POLYGONS)) return o;
    const content::Polygon& p = s.polygons[e];
    const content::Texture* t = pickerImage(p.textureIndex);
    if (p.textureIndex == content::FREE_TEXTURE_INDEX || !t) return o;
    o = {e, p.textureIndex, polygonZoom(p.textureScale), p.texU & OFFSET_MASK, p.texV & OFFSET_MASK, 0, 0};
    o.selWidth = t->width >> o.zoom;
    o.selHeight = t->height >> o.zoom;
    return o;
}

Opening spriteOpening() {
    Opening o;
    int32_t e = currentListElement();
    const content::ContentStore& s = content::store;
    if (session.currentMode != MODE_SPRITES || !liveIndex(e, s.spriteCount, content::MAX_SPRITES)) return o;
    const content::Sprite& sp = s.sprites[e];
    if (sp.textureIndex == content::FREE_TEXTURE_INDEX || sp.wholeTexture != 0 || !pickerImage(sp.textureIndex))
        return o;
    return {e, sp.textureIndex, limited(sp.scale, 0, MAX_PICKER_ZOOM), sp.rectU, sp.rectV, sp.rectWidth,
            sp.rectHeight};
}

Opening stripOpening() {
    Opening o;
    int32_t e = session.listedParticleSystem;
    const content::ContentStore& s = content::store;
    if (session.currentMode != MODE_PARTICLES || itemListEmpty() ||
        !liveIndex(e, s.particleSystemCount, content::MAX_PARTICLE_SYSTEMS))
        return o;
    const content::ParticleSystem& p = s.particleSystems[e];
    if (p.textureIndex == content::FREE_TEXTURE_INDEX || !pickerImage(p.textureIndex)) return o;
    return {e, p.textureIndex, limited(p.scale, 0, MAX_PICKER_ZOOM), p.stripU, p.stripU, p.stripWidth, p.stripWidth};
}

Opening openingOf(int32_t variant) {
    if (itemListEmpty()) return {};
    if (variant == PICK_POLYGON_OFFSETS) return polygonOpening();
    if (variant == PICK_SPRITE_RECTANGLE) return spriteOpening();
    if (variant == PICK_PARTICLE_STRIP) return stripOpening();
    return {};
}

// The fields of the variant that stay usable while the picker is open.
int keptFields(int32_t variant, int ids[KEPT_FIELDS_MAX]) {
    if (variant == PICK_POLYGON_OFFSETS) {
        ids[0] = POLYGON_U_FIELD;
        ids[1] = POLYGON_V_FIELD;
        return 2;
    }
    if (variant == PICK_SPRITE_RECTANGLE) {
        ids[0] = SPRITE_U_FIELD;
        ids[1] = SPRITE_V_FIELD;
        return 2;
    }
    ids[0] = STRIP_U_FIELD;
    return 1;
}

// Gives the suspended widgets of the kept fields back by one suspension level.
void resumeKeptFields(int32_t variant) {
    int ids[KEPT_FIELDS_MAX];
    int n = keptFields(variant, ids);
    for (int slot = 0; slot < ui::registry.savedCount && slot < ui::MAX_WIDGETS; ++slot) {
        ui::Widget& w = ui::registry.widgets[slot];
        bool kept = false;
        for (int k = 0; k < n; ++k) kept = kept || w.id == ids[k];
        if (!kept || !ui::widgetSuspended(w)) continue;
        if (--w.suspendDepth == 0) w.inUse = 1;
        w.needsRedraw = 1;
    }
}

void clearPanelArea() {
    ui::clearRect(3, 351, 622, 443, ui::COLOUR_PANEL);
    ui::clearRect(150, 444, 622, 466, ui::COLOUR_PANEL);
}

void clearPanelForPicker() {
    clearPanelArea();
    ui::clearRect(ui::STATUS_LEFT, ui::STATUS_TOP, ui::STATUS_RIGHT, ui::STATUS_BOTTOM, ui::COLOUR_BLACK);
}

// Closing: the widgets, the right view and the click handler as they were.
void giveScreenBack(ui::Action clickHandler) {
    hideTexelCoordinates();
    ui::resumeWidgets();
    showPickedSize();
    session.viewEnabled[VIEW_COUNT - 1] = true;
    session.viewDirty[VIEW_COUNT - 1] = true;
    // The press that closed the picker must not land in the view as a click.
    ui::stepHooks.viewClickHandler = nullptr;
    while (platform::mouseButtons() != 0) ui::modalStep();
    ui::stepHooks.viewClickHandler = clickHandler;
    pickerState.variant = PICKER_CLOSED;
    // The OK button and the labels leave no traces between the panel's own controls.
    clearPanelArea();
    ui::markAllWidgetsForRedraw();
}

}  // namespace

// Open while its OK button is there: a screen rebuilt under the picker closes it.
bool regionPickerOpen() {
    if (pickerState.variant == PICKER_CLOSED) return false;
    if (ui::findWidgetById(PICKER_OK_BUTTON) >= 0) return true;
    pickerState.variant = PICKER_CLOSED;
    return false;
}

void openRegionPicker(int32_t variant) {
    if (regionPickerOpen()) return;
    Opening o = openingOf(variant);
    if (o.element < 0) return;
    clearRightView();
    PickerState& p = pickerState;
    p.variant = variant;
    p.element = o.element;
    p.zoom = o.zoom;
    p.scrollU = p.scrollV = 0;
    p.selU = o.selU;
    p.selV = o.selV;
    p.selWidth = o.selWidth;
    p.selHeight = o.selHeight;
    p.texture = o.texture;
    drawPickerTexture();
    drawPickerSelection();
    ui::suspendWidgets();
    p.savedClickHandler = ui::stepHooks.viewClickHandler;
    ui::stepHooks.viewClickHandler = pickerClick;
    showTexelCoordinates();
    if (!ui::addAutoButton(-OK_BUTTON_GAP, 0, config::msgText(OK_CAPTION), closeRegionPicker, ui::KEY_ENTER,
                           PICKER_OK_BUTTON, OK_HINT, 0, MOUSE_ON)) {
        giveScreenBack(p.savedClickHandler);  // without its OK button the picker could not be left
        return;
    }
    session.viewEnabled[VIEW_COUNT - 1] = false;
    clearPanelForPicker();
    resumeKeptFields(variant);
}

void closeRegionPicker() {
    if (!regionPickerOpen()) return;
    giveScreenBack(pickerState.savedClickHandler);
}

}  // namespace view
