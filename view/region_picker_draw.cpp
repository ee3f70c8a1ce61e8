// Drawing of the region picker into the right view: the magnified texture, the region
// outline, and the labels of the texel under the mouse.
#include "config/buffers.h"
#include "content/content_store.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "ui/drawing.h"
#include "ui/event_step.h"
#include "ui/widgets.h"
#include "view/region_picker.h"
#include "view/region_picker_support.h"
#include "view/render_lists.h"
#include "view/renderer.h"
#include "session/view_session.h"

namespace view {
namespace {

constexpr int32_t VISIBLE_PIXELS = FRAME_LAST;  // 317: the texel counts are cut by it
constexpr int OUTLINE_COLOUR = 255;
constexpr int32_t TEXEL_MASK = 0xFF;

constexpr const char* TEXEL_LABEL_SIZE = "-1024";
constexpr int TEXEL_LABEL_X = 327, TEXEL_LABEL_Y = 353, TEXEL_LABEL_GAP = 8;
constexpr int TEXEL_AREA_X2 = 407, TEXEL_AREA_Y2 = 373;
constexpr int FIRST_TEXEL_ID = 120;

const ViewRect& rightView() { return VIEW_RECTS[VIEW_COUNT - 1]; }

int32_t limited(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// An outline coordinate kept near the view, so that a region far off draws only clipped
// edges and the drawing never sees a value beyond int.
int outlineCoordinate(int64_t v) {
    // A region at zoom 6 whose left edge is 200 texels right of the scroll starts at pixel 12800;
    // it is held at 636, still outside the 318-pixel view, so the edge stays unseen.
    constexpr int64_t FAR = 2 * FRAME_SIZE;
    return int(v < -FAR ? -FAR : (v > FAR ? FAR : v));
}

// The texel count shown from a scroll position: at least one, at most what fits.
int32_t visibleTexels(int32_t extent, int32_t scroll, int32_t zoom) {
    // A 256-texel extent at zoom 3 with scroll 0 gives n = 256 and fit = 317 >> 3 = 39, so 39
    // texels are shown; at zoom 6 the fit is 4, hence the result never falls below 1.
    int32_t n = extent - scroll;
    if (n < 1) n = 1;
    int32_t fit = VISIBLE_PIXELS >> zoom;
    return n > fit ? fit : n;
}

// The loops stop at the right and bottom frame edges only, so x0 and y0 must not be negative.
void plotBlock(int32_t x0, int32_t y0, int32_t size, int colour) {
    for (int32_t y = y0; y < y0 + size && y < FRAME_SIZE; ++y)
        for (int32_t x = x0; x < x0 + size && x < FRAME_SIZE; ++x) plotFramePixel(x, y, colour);
}

void showTexelUnderMouse() {
    const PickerState& p = pickerState;
    const ViewRect& r = rightView();
    int x = platform::mouseX(), y = platform::mouseY();
    // Outside the drawn texture the labels keep their last texel. Inside it, 20 pixels from the
    // left edge at zoom 3 with scrollU 40 shows (20 >> 3) + 40 = 42.
    if (x < r.x1 || y < r.y1 || x >= p.drawnWidth + r.x1 || y >= p.drawnHeight + r.y1) return;
    ui::setWidgetCaption(TEXEL_U_LABEL, "", (((x - r.x1) >> p.zoom) + p.scrollU) & TEXEL_MASK);
    ui::setWidgetCaption(TEXEL_V_LABEL, "", (((y - r.y1) >> p.zoom) + p.scrollV) & TEXEL_MASK);
}

}  // namespace

// The pointer refers to the entry in the store, not to a copy. A non-null result promises pixels
// and a width and height of at least 1, which the limits of the form width - 1 elsewhere depend
// on.
const content::Texture* pickerImage(int32_t texture) {
    if (texture < 0 || texture >= content::TEXTURE_CAPACITY) return nullptr;
    const content::Texture& t = content::store.textures[texture];
    if (!t.hasImage || !t.pixels || t.width <= 0 || t.height <= 0) return nullptr;
    return &t;
}

void clearRightView() {
    const ViewRect& r = rightView();
    // The viewport confines the clear to the right view and must be widened again afterwards,
    // because later drawing uses window coordinates.
    platform::setViewport(r.x1, r.y1, r.x2, r.y2, false);
    platform::setBackgroundColour(ui::COLOUR_BLACK);
    platform::clearViewport();
    platform::setViewport(0, 0, platform::CANVAS_WIDTH - 1, platform::CANVAS_HEIGHT - 1, false);
    session.frameDirty = true;
}

void drawPickerTexture() {
    PickerState& p = pickerState;
    const content::Texture* t = pickerImage(p.texture);
    if (!t || !frameBufferReady()) return;
    // The zoom is limited before it is used as a shift count here and in visibleTexels.
    p.zoom = limited(p.zoom, 0, MAX_PICKER_ZOOM);
    // The scroll stops at the last texel, so at least one texel row and column is shown.
    p.scrollU = limited(p.scrollU, 0, t->width - 1);
    p.scrollV = limited(p.scrollV, 0, t->height - 1);
    int32_t cols = visibleTexels(t->width, p.scrollU, p.zoom);
    int32_t rows = visibleTexels(t->height, p.scrollV, p.zoom);
    int32_t block = 1 << p.zoom;
    const ViewRect& r = rightView();
    // The current view is loaded first because the blocks may cover only part of it; the rest is
    // put back unchanged. A scroll that shrinks the drawn area therefore needs clearRightView
    // beforehand, as scrollBy does.
    platform::getImage(r.x1, r.y1, r.x2, r.y2, config::frameBuffer);
    for (int32_t row = 0; row < rows; ++row) {
        const uint8_t* line = t->pixels + (p.scrollV + row) * t->width + p.scrollU;
        for (int32_t col = 0; col < cols; ++col) plotBlock(col * block, row * block, block, line[col]);
    }
    // These sizes bound the clicks, the texel labels and the outline. With 39 columns at zoom 3
    // the drawn width is 312 pixels.
    p.drawnWidth = cols * block;
    p.drawnHeight = rows * block;
    platform::putImage(r.x1, r.y1, config::frameBuffer);
    session.frameDirty = true;
}

// To erase an outline, the call must see the same region, scroll, zoom and drawn size as the call
// that drew it. moveRegionTo therefore calls it before and after changing the region.
void drawPickerSelection() {
    PickerState& p = pickerState;
    if (p.selWidth < 1) p.selWidth = 1;
    if (p.selHeight < 1) p.selHeight = 1;
    if (!pickerImage(p.texture)) return;
    int32_t block = 1 << p.zoom;
    int64_t x0 = block * (int64_t{p.selU} - p.scrollU), y0 = block * (int64_t{p.selV} - p.scrollV);
    int64_t w = int64_t{block} * p.selWidth, h = int64_t{block} * p.selHeight;
    // A region small enough for the view is cut at the texture's drawn edge: x0 = 296 and w = 32
    // with 312 pixels drawn leave w = 16. Larger regions are left to the viewport's clipping.
    if (w <= VISIBLE_PIXELS && x0 + w > p.drawnWidth) w = p.drawnWidth - x0;
    if (h <= VISIBLE_PIXELS && y0 + h > p.drawnHeight) h = p.drawnHeight - y0;
    const ViewRect& r = rightView();
    platform::setViewport(r.x1, r.y1, r.x2, r.y2, true);
    platform::setColour(OUTLINE_COLOUR);
    platform::setWriteMode(platform::WRITE_XOR);
    platform::rectangle(outlineCoordinate(x0), outlineCoordinate(y0), outlineCoordinate(x0 + w),
                        outlineCoordinate(y0 + h));
    platform::setWriteMode(platform::WRITE_COPY);
    platform::setViewport(0, 0, platform::CANVAS_WIDTH - 1, platform::CANVAS_HEIGHT - 1, false);
    session.frameDirty = true;
}

void showTexelCoordinates() {
    ui::addAutoLabel(TEXEL_LABEL_X, TEXEL_LABEL_Y, TEXEL_LABEL_SIZE, TEXEL_U_LABEL);
    ui::addAutoLabel(-TEXEL_LABEL_GAP, 0, TEXEL_LABEL_SIZE, TEXEL_V_LABEL);
    // Empty until the mouse is over the texture.
    ui::setWidgetCaption(TEXEL_U_LABEL, ui::EMPTY_CAPTION, 0);
    ui::setWidgetCaption(TEXEL_V_LABEL, ui::EMPTY_CAPTION, 0);
    // The hook is installed last, when both labels exist for it to fill.
    ui::stepHooks.stepHook = showTexelUnderMouse;
}

void hideTexelCoordinates() {
    ui::removeWidgetRange(FIRST_TEXEL_ID);
    ui::clearRect(TEXEL_LABEL_X, TEXEL_LABEL_Y, TEXEL_AREA_X2, TEXEL_AREA_Y2, ui::COLOUR_PANEL);
    session.frameDirty = true;
    // giveScreenBack still runs modal steps after this call, so the hook must not go on addressing
    // the removed labels.
    ui::stepHooks.stepHook = nullptr;
}

}  // namespace view
