// Helpers shared by the sprite and particle panels.
#include "panels/sprite_particle_fields.h"

#include <cstring>

#include "config/messages.h"
#include "content/content_store.h"
#include "content/slots.h"
#include "ui/item_list.h"
#include "ui/item_picker.h"
#include "ui/names.h"
#include "session/view_session.h"

namespace panels {

// Holds the steps between widgets, item list and records that the panels share. Input runs from
// the current widget through readCurrentField to this limiter, and values go back out as numbers
// or message captions. List rows and picked textures are checked before use, with -1 for nothing
// usable, so callers must test for it. With the limits {0, 256, 4}, -3 becomes 4, 300 becomes 256
// and 2 is kept.
int32_t applyLimit(int32_t value, const Limit& limit) {
    if (value < limit.lo) return limit.below;
    return value > limit.hi ? limit.hi : value;
}

TypedField readCurrentField() {
    TypedField f{-1, 0, false, false};
    int slot = ui::registry.currentWidget;
    // Without a valid current widget the id stays -1, which matches no field.
    if (slot < 0 || slot >= ui::MAX_WIDGETS) return f;
    f.id = ui::registry.widgets[slot].id;
    ui::Text text;
    ui::getWidgetCaption(ui::CURRENT_WIDGET, &text, &f.number);
    f.hasText = text.chars[0] != 0;
    f.loneMinus = std::strcmp(text.chars, "-") == 0;
    return f;
}

int32_t currentRowElement() {
    int row = ui::currentRow();
    if (row < 0 || row >= ui::itemList.listItemCount || row >= ui::MAX_LIST_ITEMS) return -1;
    return ui::itemList.listItems[row].element;
}

bool listEmpty() { return ui::itemList.listItemCount <= 0; }

void markSpriteViews() {
    view::ViewSession& v = view::session;
    if (v.renderMode < view::RENDER_WIRE || !v.spritesShown) return;
    // The enabled flags are copied, so a disabled view ends up unmarked.
    for (int i = 0; i < view::VIEW_COUNT; i++) v.viewDirty[i] = v.viewEnabled[i];
}

void showNumber(int id, int32_t value) { ui::setWidgetCaption(id, "", value); }

void showSwitch(int id, int base, int32_t value, int count) {
    // With base 628 and count 3, a value of 2 shows message 630, while 7 shows as the number 7.
    if (value >= 0 && value < count) ui::setWidgetCaption(id, config::msgText(base + value), 0);
    else showNumber(id, value);
}

void showTextureName(int32_t texture) {
    ui::setWidgetCaption(TEXTURE_LABEL, ui::textureName(texture).chars, 0);
}

void showNewTextureInList() {
    if (!ui::itemList.listBuilder) return;
    // The builder runs first, then the sort, so that what is drawn has the new names in order.
    ui::itemList.listBuilder();
    if (ui::itemList.listSorted) ui::sortList();
    ui::drawList();
}

void pickTexture(ui::Action picked) {
    ui::pickerKind = ui::PICK_TEXTURE;
    // Kind and callback must be set before the picker opens.
    ui::pickerCallback = picked;
    ui::openItemPicker();
}

namespace {

// Must agree with the upper limit of the sprite panel's scale field.
constexpr int32_t MAX_SCALE = 6;

bool recordTexture(int32_t t) { return content::isUsableTexture(t) || content::isBuiltinTexture(t); }

}  // namespace

int32_t pickedTexture() {
    int32_t t = ui::pickedItem.element;
    return recordTexture(t) ? t : -1;
}

int32_t copyableTexture(int32_t texture) { return recordTexture(texture) ? texture : content::DEFAULT_TEXTURE; }

// Out of range gives 0, not the nearest limit: a scale of 7 is copied as 0, whereas a typed 7
// becomes 6.
int32_t copyableScale(int32_t scale) { return scale >= 0 && scale <= MAX_SCALE ? scale : 0; }

}  // namespace panels
