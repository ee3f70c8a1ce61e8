// The texture mode's screen: the magnifier with its zoom buttons and label, and the
// background texture of the left view.
#include "screens/texture_screen.h"

#include "config/messages.h"
#include "content/content_store.h"
#include "content/element_delete.h"
#include "platform/input.h"
#include "ui/drawing.h"
#include "ui/item_list.h"
#include "ui/widgets.h"
#include "view/region_picker.h"
#include "view/renderer.h"
#include "session/view_session.h"

namespace screens {
namespace {

// Builds the texture mode's controls and carries out their actions on the shared view::session.
// textureZoom is 0 while the magnifier is off and 1..4 while it is on, and the magnifier trades
// places with the right view: zoomTo disables that view and draws the texture, toggleZoom gives it
// back. The background switch keeps its choice in texturePreview and marks the left view for
// redrawing. Both take their texture from the list row that is current when they run.
constexpr int TEXTURE_KEY_GROUP = 8;
constexpr int ZOOM_OFF_CAPTION = 425, ZOOM_ON_CAPTION = 426, ZOOM_HINT = 519;
constexpr int FIRST_ZOOM_CAPTION = 520, FIRST_ZOOM_HINT = 525;
constexpr int BACKGROUND_OFF_CAPTION = 637, BACKGROUND_ON_CAPTION = 638, BACKGROUND_HINT = 639;
constexpr const char* ZOOM_LABEL_TEMPLATE = "W";
constexpr ui::KeyCode ZOOM_KEYS[LAST_TEXTURE_ZOOM] = {'Q', 'W', 'E', 'R'};
constexpr int32_t PREVIEW_OFF = -1;
constexpr int32_t PREVIEW_SCALED = 65536;  // the background is stretched over the view
constexpr int MOUSE_ON = 1;
constexpr int RIGHT_VIEW = view::VIEW_COUNT - 1;

// Zoom 1..4 shows as 1, 2, 4 or 8, so zoom 3 passes 1 << 2 = 4; any other value empties the label.
void showZoomLabel() {
    int32_t zoom = view::session.textureZoom;
    if (zoom > 0 && zoom <= LAST_TEXTURE_ZOOM) ui::setWidgetCaption(ZOOM_LABEL, "", 1 << (zoom - 1));
    else ui::setWidgetCaption(ZOOM_LABEL, ui::EMPTY_CAPTION, 0);
}

// Turns the magnifier on at a zoom of 1..4 in place of the right view.
void zoomTo(int32_t zoom) {
    view::ViewSession& v = view::session;
    // Set before the label and the drawing, because both read the zoom from the session.
    v.textureZoom = zoom;
    v.viewEnabled[RIGHT_VIEW] = false;
    ui::setWidgetCaption(TEXTURE_ZOOM_BUTTON, config::msgText(ZOOM_ON_CAPTION), 0);
    showZoomLabel();
    showMagnifiedTexture();
}

void toggleZoom() {
    view::ViewSession& v = view::session;
    if (v.textureZoom == 0) {
        zoomTo(1);
        return;
    }
    v.textureZoom = 0;
    v.viewEnabled[RIGHT_VIEW] = true;
    // The magnified texture was drawn over this rectangle, so the view has to be drawn anew.
    v.viewDirty[RIGHT_VIEW] = true;
    ui::setWidgetCaption(TEXTURE_ZOOM_BUTTON, config::msgText(ZOOM_OFF_CAPTION), 0);
    showZoomLabel();
}

void zoomButton() {
    int slot = ui::registry.currentWidget;
    if (slot < 0 || slot >= ui::MAX_WIDGETS) return;
    // One action serves all four buttons and tells them apart by widget id: 153 gives 153 - 151 +
    // 1 = zoom 3.
    int32_t zoom = ui::registry.widgets[slot].id - FIRST_ZOOM_BUTTON + 1;
    if (zoom >= 1 && zoom <= LAST_TEXTURE_ZOOM) zoomTo(zoom);
}

// Gives -1 when no listed row is current; toggleBackground then does not switch on.
int32_t currentTexture() {
    int row = ui::currentRow();
    if (row < 0 || row >= ui::itemList.listItemCount || row >= ui::MAX_LIST_ITEMS) return -1;
    return ui::itemList.listItems[row].element;
}

const char* backgroundCaption() {
    return config::msgText(view::session.texturePreview == PREVIEW_OFF ? BACKGROUND_OFF_CAPTION
                                                                      : BACKGROUND_ON_CAPTION);
}

// One number holds both texture and style: texture 12 is stored as 12, or with Shift as 65548. A
// press while a background shows turns it off whichever row is current, so changing to another
// texture takes two presses.
void toggleBackground() {
    view::ViewSession& v = view::session;
    int32_t before = v.texturePreview;
    int32_t texture = currentTexture();
    if (before == PREVIEW_OFF && texture >= 0 && texture < content::TEXTURE_CAPACITY)
        v.texturePreview = texture + (platform::shiftDown() ? PREVIEW_SCALED : 0);
    else
        v.texturePreview = PREVIEW_OFF;
    if (v.texturePreview == before) return;
    ui::setWidgetCaption(BACKGROUND_BUTTON, backgroundCaption(), 0);
    v.viewDirty[0] = v.viewEnabled[0];
}

// The caption of the two a switch shows that needs the wider button, so that neither is cut.
const char* widerCaption(int first, int second) {
    const char* a = config::msgText(first);
    const char* b = config::msgText(second);
    return ui::captionWidth(a) >= ui::captionWidth(b) ? a : b;
}

}  // namespace

void buildTextureScreen() {
    const view::ViewSession& v = view::session;
    // Created with the wider caption to fix the width; the caption for the actual state follows,
    // as the zoom may already be on when the screen is built.
    ui::addAutoButton(5, 353, widerCaption(ZOOM_OFF_CAPTION, ZOOM_ON_CAPTION), toggleZoom, ' ', TEXTURE_ZOOM_BUTTON,
                      ZOOM_HINT, 0, MOUSE_ON);
    ui::setWidgetCaption(TEXTURE_ZOOM_BUTTON, config::msgText(v.textureZoom == 0 ? ZOOM_OFF_CAPTION : ZOOM_ON_CAPTION),
                         0);
    for (int k = 0; k < LAST_TEXTURE_ZOOM; k++)
        ui::addAutoButton(k == 0 ? -12 : -8, 0, config::msgText(FIRST_ZOOM_CAPTION + k), zoomButton, ZOOM_KEYS[k],
                          FIRST_ZOOM_BUTTON + k, FIRST_ZOOM_HINT + k, 0, MOUSE_ON);
    ui::addAutoLabel(-10, 0, ZOOM_LABEL_TEMPLATE, ZOOM_LABEL);
    showZoomLabel();
    ui::addAutoButton(5, -4, widerCaption(BACKGROUND_OFF_CAPTION, BACKGROUND_ON_CAPTION), toggleBackground, 'T',
                      BACKGROUND_BUTTON, BACKGROUND_HINT, 0, MOUSE_ON);
    ui::setWidgetCaption(BACKGROUND_BUTTON, backgroundCaption(), 0);
    ui::applyKeyGroup(TEXTURE_KEY_GROUP);
}

void showMagnifiedTexture() {
    const view::ViewSession& v = view::session;
    if (v.textureZoom <= 0 || v.textureZoom > LAST_TEXTURE_ZOOM || v.currentMode != content::MODE_TEXTURES) return;
    const view::ViewRect& r = view::VIEW_RECTS[RIGHT_VIEW];
    ui::clearRect(r.x1, r.y1, r.x2, r.y2, ui::COLOUR_BLACK);
    view::PickerState& p = view::pickerState;
    // The picker's zoom counts from 0, so 1..4 becomes 0..3.
    p.zoom = v.textureZoom - 1;
    p.scrollU = p.scrollV = 0;
    p.texture = currentTexture();
    view::drawPickerTexture();
}

}  // namespace screens
