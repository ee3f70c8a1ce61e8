// The actions of the sprite panel's controls: the number fields, the switches, the
// texture pick, the rectangle picker and the script link.
#include "content/content_store.h"
#include "panels/sprite_controls.h"
#include "panels/sprite_panel.h"
#include "script/script_link.h"
#include "ui/widgets.h"
#include "view/region_picker.h"

namespace panels {
namespace {

using content::Sprite;

// Turns the use of a panel control into a change of the current sprite's record. Typed numbers and
// switches go through onCurrentSprite, which looks the sprite up afresh on each call and does
// nothing when there is none or it is of the other kind. A typed number finds its row in
// SPRITE_FIELDS by widget id, is limited, stored through the row's accessor and shown again. A
// switch works out its next value from the stored one, stores it and shows its caption. The
// texture pick ends later, in a callback from the item picker.
constexpr Limit SCALE_LIMIT = {0, 6, 0};
constexpr Limit BYTE_LIMIT = {0, 255, 0};
constexpr Limit PARAM40_LIMIT = {0, 7, 0};
// Offsets may be negative, so a number below the range stops at -8, and -1 is an ordinary value
// here.
constexpr Limit OFFSET_LIMIT = {-8, 8, -8};
constexpr Limit LEVEL_LIMIT = {0, 64, 0};
constexpr Limit WIDTH_LIMIT = {0, 256, 4};   // a negative width gives the narrowest drawn
constexpr Limit HEIGHT_LIMIT = {0, 256, 1};

constexpr SpriteKind BOTH = SpriteKind::Both, WHOLE = SpriteKind::Whole, RECT = SpriteKind::Rectangle;

// Runs change on the current sprite when there is one of the control's kind.
template <class Change>
void onCurrentSprite(SpriteKind kind, Change change) {
    Sprite* s = currentSprite();
    if (s && kindMatches(*s, kind)) change(*s);
}

// A linear search; an id without a row, such as the -1 that readCurrentField gives when there is
// no current widget, yields nullptr.
const SpriteField* fieldOf(int id) {
    for (const SpriteField& f : SPRITE_FIELDS)
        if (f.id == id) return &f;
    return nullptr;
}

}  // namespace

// The columns follow SpriteField: id, kind, accessor, limit, redrawsViews, signedOffset.
// SPRITE_FIELD_COUNT must equal the number of rows: a larger count would leave zeroed entries of
// kind Both with a null accessor, which showFields would call for any live sprite.
const SpriteField SPRITE_FIELDS[SPRITE_FIELD_COUNT] = {
    {SPRITE_SCALE_FIELD, BOTH, [](Sprite& s) -> int32_t& { return s.scale; }, SCALE_LIMIT, true, false},
    {SPRITE_FIRST_COLOUR_FIELD, BOTH, [](Sprite& s) -> int32_t& { return s.param28[0]; }, BYTE_LIMIT, false, false},
    {SPRITE_FIRST_COLOUR_FIELD + 1, BOTH, [](Sprite& s) -> int32_t& { return s.param28[1]; }, BYTE_LIMIT, false, false},
    {SPRITE_FIRST_COLOUR_FIELD + 2, BOTH, [](Sprite& s) -> int32_t& { return s.param28[2]; }, BYTE_LIMIT, false, false},
    {SPRITE_PARAM40_FIELD, BOTH, [](Sprite& s) -> int32_t& { return s.param40; }, PARAM40_LIMIT, false, false},
    {SPRITE_FIRST_OFFSET_FIELD, WHOLE, [](Sprite& s) -> int32_t& { return s.param48[0]; }, OFFSET_LIMIT, false, true},
    {SPRITE_FIRST_OFFSET_FIELD + 1, WHOLE, [](Sprite& s) -> int32_t& { return s.param48[1]; }, OFFSET_LIMIT, false, true},
    {SPRITE_FIRST_OFFSET_FIELD + 2, WHOLE, [](Sprite& s) -> int32_t& { return s.param48[2]; }, OFFSET_LIMIT, false, true},
    {SPRITE_LEVEL_FIELD, WHOLE, [](Sprite& s) -> int32_t& { return s.param24; }, LEVEL_LIMIT, false, false},
    {SPRITE_FIRST_RECT_FIELD, RECT, [](Sprite& s) -> int32_t& { return s.rectU; }, BYTE_LIMIT, true, false},
    {SPRITE_FIRST_RECT_FIELD + 1, RECT, [](Sprite& s) -> int32_t& { return s.rectV; }, BYTE_LIMIT, true, false},
    {SPRITE_FIRST_RECT_FIELD + 2, RECT, [](Sprite& s) -> int32_t& { return s.rectWidth; }, WIDTH_LIMIT, true, false},
    {SPRITE_FIRST_RECT_FIELD + 3, RECT, [](Sprite& s) -> int32_t& { return s.rectHeight; }, HEIGHT_LIMIT, true, false},
};

void spriteFieldTyped() {
    TypedField typed = readCurrentField();
    const SpriteField* f = fieldOf(typed.id);
    if (!f) return;
    onCurrentSprite(f->kind, [&](Sprite& s) {
        // A lone "-" stores -1 and stays as typed, so that the digits can follow; in the other
        // fields it is handled as the number that was read.
        bool minus = f->signedOffset && typed.loneMinus;
        int32_t& value = f->field(s);
        // For example, a width of 300 is stored as 256 and one of -5 as 4, while 2 stays 2.
        value = minus ? -1 : applyLimit(typed.number, f->limit);
        // An emptied field still stores its limited number, but its caption is left alone so that
        // typing can go on, and the views are not marked.
        if (!typed.hasText) return;
        if (minus) ui::setWidgetCaption(typed.id, "-", value);
        else showNumber(typed.id, value);
        if (f->redrawsViews) markSpriteViews();
    });
}

void pickSpriteTexture() {
    if (listEmpty()) return;
    // The callback runs once the picker has a result, so it looks up the sprite and checks the
    // texture itself; nothing is carried over from the moment of the click.
    pickTexture([] {
        int32_t texture = pickedTexture();
        Sprite* s = currentSprite();
        if (!s || texture < 0) return;
        // Stored before the list is rebuilt, because the rows show the texture names.
        s->textureIndex = texture;
        showTextureName(texture);
        showNewTextureInList();
        markSpriteViews();
    });
}

// A whole-texture sprite has no script: the script fix-ups of the compaction pass over
// whole-texture sprites, so a link kept here would dangle after the next save.
void switchWholeTexture() {
    onCurrentSprite(BOTH, [](Sprite& s) {
        s.wholeTexture = s.wholeTexture != 0 ? 0 : 1;
        if (s.wholeTexture) s.script = content::NO_SCRIPT;
        showSwitch(SPRITE_WHOLE_BUTTON, WHOLE_CAPTION, s.wholeTexture, 2);
        markSpriteViews();
        // The new kind changes which controls have a value, so the whole panel is shown again and
        // not just this switch.
        refreshSpritePanel();
    });
}

void switchParam44() {
    onCurrentSprite(WHOLE, [](Sprite& s) {
        s.param44 = s.param44 == 0 ? 1 : 0;
        showSwitch(SPRITE_PARAM44_BUTTON, PARAM44_CAPTION, s.param44, 2);
    });
}

void switchPerspective() {
    onCurrentSprite(WHOLE, [](Sprite& s) {
        s.perspective = s.perspective == 0 ? 1 : 0;
        showSwitch(SPRITE_PERSPECTIVE_BUTTON, PERSPECTIVE_CAPTION, s.perspective, 2);
        markSpriteViews();
    });
}

void switchWholeMode() {
    onCurrentSprite(WHOLE, [](Sprite& s) {
        // Toggles between 0 and 2; any other non-zero value goes to 0 first.
        s.param88 = s.param88 == 0 ? WHOLE_MODE_ON : 0;
        showSwitch(SPRITE_WHOLE_MODE_BUTTON, MODE_CAPTION, s.param88, LAST_RECT_MODE + 1);
    });
}

void cycleRectMode() {
    onCurrentSprite(RECT, [](Sprite& s) {
        // Steps 0, 1, 2 and back to 0; a value outside that range also restarts at 0.
        s.param88 = s.param88 >= 0 && s.param88 < LAST_RECT_MODE ? s.param88 + 1 : 0;
        showSwitch(SPRITE_RECT_MODE_BUTTON, MODE_CAPTION, s.param88, LAST_RECT_MODE + 1);
    });
}

void linkSpriteScript() {
    // The kind check also ensures that there is a live sprite, so the index passed on is not -1.
    onCurrentSprite(RECT, [](Sprite&) { script::scriptLinkAction(script::LINK_SPRITE, currentSpriteIndex()); });
}

void pickSpriteRectangle() { view::openRegionPicker(view::PICK_SPRITE_RECTANGLE); }

}  // namespace panels
