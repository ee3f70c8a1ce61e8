// Insert in the sprite mode: a new sprite in front of the selected camera, the default
// whole-texture sprite when the table is empty, otherwise a copy of the current sprite.
#include "content/content_store.h"
#include "panels/sprite_controls.h"
#include "panels/sprite_panel.h"
#include "ui/drawing.h"
#include "ui/item_list.h"
#include "ui/message_box.h"
#include "view/camera_points.h"
#include "view/geometry.h"

namespace panels {
namespace {

using content::Sprite;

constexpr int BOX_X = 290, BOX_Y = 206, BOX_WIDTH = 200, BOX_HEIGHT = 100;
constexpr int ERROR_TITLE = 150, TABLE_FULL_TEXT = 373;
constexpr int32_t KEEP = -1;

// The first sprite: texture 128, scale 0, colours 64, level 64, offsets 0, param40 1,
// param44 1, whole texture, perspective.
int32_t setUpFirstSprite(int32_t slot, const view::Vector4& p) {
    return view::setUpSprite(slot, content::DEFAULT_TEXTURE, 0, 64, 64, 64, 64, p.x, p.y, p.z, 0, 0, 0, 1, 1,
                             1, 1);
}

// A copy of the source at p. The set-up places it and takes the texture and kind; the
// look is then copied field by field, since the set-up's masks would turn a width of
// 256 into 0 and an offset of -3 into 509.
int32_t setUpCopy(int32_t slot, const Sprite& source, const view::Vector4& p) {
    bool whole = source.wholeTexture != 0;
    int32_t texture = copyableTexture(source.textureIndex);
    int32_t scale = copyableScale(source.scale);
    int32_t count = view::setUpSprite(slot, texture, scale, KEEP, KEEP, KEEP, KEEP, p.x, p.y, p.z, KEEP, KEEP,
                                      KEEP, KEEP, source.param44, whole ? 1 : 0, source.perspective);
    if (count < 0) return count;
    Sprite& s = content::store.sprites[slot];
    for (int i = 0; i < 3; i++) s.param28[i] = source.param28[i];
    s.param40 = source.param40;
    if (whole) {
        s.param24 = source.param24;
        for (int i = 0; i < 3; i++) s.param48[i] = source.param48[i];
        s.param88 = 0;
        return count;
    }
    s.rectU = source.rectU;
    s.rectV = source.rectV;
    s.rectWidth = source.rectWidth;
    s.rectHeight = source.rectHeight;
    s.param88 = source.param88 & 1;  // a mode of 1 stays 1, the whole-texture mode 2 becomes 0
    s.script = source.script;
    return count;
}

}  // namespace

void addSpriteAtCamera() {
    int32_t slot = view::findFreeSprite();
    if (slot < 0) {
        ui::messageBox(BOX_X, BOX_Y, BOX_WIDTH, BOX_HEIGHT, ERROR_TITLE, TABLE_FULL_TEXT, ui::BUTTON_OK);
        return;
    }
    view::Vector4 p = view::pointInFrontOfCamera(view::selectedViewCamera());
    const Sprite* source = currentSprite();
    int32_t count = source ? setUpCopy(slot, *source, p) : setUpFirstSprite(slot, p);
    if (count < 0) return;
    if (ui::itemList.listBuilder) ui::itemList.listBuilder();
    if (ui::itemList.listSorted) ui::sortList();
    ui::moveListToElement(slot);
    markSpriteViews();
}

}  // namespace panels
