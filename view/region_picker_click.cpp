// Clicks in the region picker: a Shift+click scrolls the magnified texture, a plain click
// on the drawn texture moves the region there and stores it into the element, fitted to
// the texture.
#include "content/content_store.h"
#include "platform/input.h"
#include "ui/event_step.h"
#include "ui/widgets.h"
#include "view/interaction.h"
#include "view/interaction_support.h"
#include "view/region_picker.h"
#include "view/region_picker_support.h"
#include "session/view_session.h"

namespace view {
namespace {

constexpr int32_t TEXEL_MASK = 0xFF;
constexpr uint32_t FLAG_BITS = 0xFF000000u;  // mirror and other flags of an offset word
constexpr int32_t MIN_RECT_WIDTH = 4;        // the renderer draws at least 4 texels wide

int32_t limited(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
int32_t roundDown4(int32_t v) { return v & ~3; }

int32_t withFlagsOf(int32_t word, int32_t offset) {
    return static_cast<int32_t>((static_cast<uint32_t>(word) & FLAG_BITS) | static_cast<uint32_t>(offset));
}

void markLeftViewIf(bool condition) {
    if (condition && session.viewEnabled[0]) session.viewDirty[0] = true;
}

bool spritesDrawn() { return session.renderMode >= RENDER_WIRE && session.spritesShown; }

// A span of the texture that must fit: a size above the extent is cut to it, and the
// start is limited so that start + size stays inside.
void fitSpan(int32_t& start, int32_t& size, int32_t minSize, int32_t extent) {
    if (size > extent) size = extent;
    int32_t last = extent - limited(size, minSize, extent);
    start = limited(start, 0, last);
}

void pickPolygonOffsets(int32_t u, int32_t v, const content::Texture& t) {
    content::Polygon& p = content::store.polygons[pickerState.element];
    p.texU = withFlagsOf(p.texU, u > t.width - 1 ? t.width - 1 : u);
    p.texV = withFlagsOf(p.texV, v > t.height - 1 ? t.height - 1 : v);
    p.texU = roundDown4(p.texU);
    pickerState.selU = p.texU & TEXEL_MASK;
    pickerState.selV = p.texV & TEXEL_MASK;
    ui::setWidgetCaption(POLYGON_U_FIELD, "", p.texU & TEXEL_MASK);
    ui::setWidgetCaption(POLYGON_V_FIELD, "", p.texV & TEXEL_MASK);
    markLeftViewIf(session.renderMode >= RENDER_TEXTURED);
}

void pickSpriteRectangle(int32_t u, int32_t v, const content::Texture& t) {
    content::Sprite& s = content::store.sprites[pickerState.element];
    fitSpan(u, s.rectWidth, MIN_RECT_WIDTH, t.width);
    fitSpan(v, s.rectHeight, 1, t.height);
    s.rectU = roundDown4(u);
    s.rectV = v;
    PickerState& p = pickerState;
    p.selU = s.rectU;
    p.selV = s.rectV;
    p.selWidth = s.rectWidth;
    p.selHeight = s.rectHeight;
    ui::setWidgetCaption(SPRITE_U_FIELD, "", s.rectU);
    ui::setWidgetCaption(SPRITE_V_FIELD, "", s.rectV);
    markLeftViewIf(spritesDrawn());
}

// The strip is the square (stripU, stripU) of side stripWidth: the click's v is not used.
void pickParticleStrip(int32_t u, const content::Texture& t) {
    content::ParticleSystem& s = content::store.particleSystems[pickerState.element];
    int32_t extent = t.width < t.height ? t.width : t.height;
    fitSpan(u, s.stripWidth, MIN_RECT_WIDTH, extent);
    s.stripU = roundDown4(u);
    PickerState& p = pickerState;
    p.selU = p.selV = s.stripU;
    p.selWidth = p.selHeight = s.stripWidth;
    ui::setWidgetCaption(STRIP_U_FIELD, "", s.stripU);
    markLeftViewIf(spritesDrawn());
}

// The element the picker was opened for, if it is still live with the picked texture.
bool elementStillShown() {
    const content::ContentStore& s = content::store;
    int32_t e = pickerState.element, texture = pickerState.texture;
    switch (pickerState.variant) {
    case PICK_POLYGON_OFFSETS:
        return e >= 0 && e < s.polygonCount && e < content::MAX_POLYGONS && s.polygons[e].textureIndex == texture;
    case PICK_SPRITE_RECTANGLE:
        return e >= 0 && e < s.spriteCount && e < content::MAX_SPRITES && s.sprites[e].textureIndex == texture;
    case PICK_PARTICLE_STRIP:
        return e >= 0 && e < s.particleSystemCount && e < content::MAX_PARTICLE_SYSTEMS &&
               s.particleSystems[e].textureIndex == texture;
    default:
        return false;
    }
}

void scrollBy(int32_t du, int32_t dv, const content::Texture& t) {
    PickerState& p = pickerState;
    clearRightView();
    p.scrollU = limited(static_cast<int32_t>(limited(p.scrollU, 0, t.width - 1) + du), 0, t.width - 1);
    p.scrollV = limited(static_cast<int32_t>(limited(p.scrollV, 0, t.height - 1) + dv), 0, t.height - 1);
    drawPickerTexture();
    drawPickerSelection();
}

void moveRegionTo(int32_t localX, int32_t localY, const content::Texture& t) {
    PickerState& p = pickerState;
    drawPickerSelection();
    int32_t u = ((localX >> p.zoom) + p.scrollU) & TEXEL_MASK;
    int32_t v = ((localY >> p.zoom) + p.scrollV) & TEXEL_MASK;
    if (p.variant == PICK_POLYGON_OFFSETS) pickPolygonOffsets(u, v, t);
    else if (p.variant == PICK_SPRITE_RECTANGLE) pickSpriteRectangle(u, v, t);
    else pickParticleStrip(u, t);
    drawPickerSelection();
}

}  // namespace

// The size fields are suspended while the picker is open, and a suspended field whose
// caption changes is drawn over the cleared panel: they show the size once they are back.
void showPickedSize() {
    if (!elementStillShown()) return;
    if (pickerState.variant == PICK_SPRITE_RECTANGLE) {
        const content::Sprite& s = content::store.sprites[pickerState.element];
        ui::setWidgetCaption(SPRITE_WIDTH_FIELD, "", s.rectWidth);
        ui::setWidgetCaption(SPRITE_HEIGHT_FIELD, "", s.rectHeight);
    } else if (pickerState.variant == PICK_PARTICLE_STRIP) {
        ui::setWidgetCaption(STRIP_WIDTH_FIELD, "", content::store.particleSystems[pickerState.element].stripWidth);
    }
}

void pickerClick() {
    const ui::ViewClick& c = ui::viewClick;
    if (c.leftView) return;
    const content::Texture* t = pickerImage(pickerState.texture);
    if (t && elementStillShown()) {
        const PickerState& p = pickerState;
        if (platform::shiftDown()) scrollBy(c.centreX, c.centreY, *t);
        // A click beside the drawn texture names no texel of it and is ignored.
        else if (c.localX >= 0 && c.localY >= 0 && c.localX < p.drawnWidth && c.localY < p.drawnHeight)
            moveRegionTo(c.localX, c.localY, *t);
    }
    toolPause(CLICK_PAUSE_MS);
}

}  // namespace view
