// The sprite panel's layout and refresh: which control shows what for a whole-texture
// sprite, a rectangle sprite or an empty list.
#include "panels/sprite_panel.h"

#include "config/messages.h"
#include "content/content_store.h"
#include "panels/sprite_controls.h"
#include "ui/item_picker.h"
#include "ui/widgets.h"

namespace panels {
namespace {

// Builds the sprite panel from a layout table and fills its controls from the current sprite.
// buildSpritePanel creates the widgets in table order, and refreshSpritePanel then replaces the
// template texts with values. Both the refresh and the control actions find the sprite through
// currentSprite, which checks the list row's element against the content store on each call, so no
// selection is kept here. Controls that don't suit the sprite's kind stay in place and show a
// placeholder.
constexpr int SPRITE_KEY_GROUP = 5;
constexpr int TEXTURE_CAPTION = 434, PICKER_CAPTION = 435, SCRIPT_CAPTION = 631;
constexpr int FIRST_ROW_X = 5, FIRST_ROW_Y = 353, NEXT_ROW = -4;
constexpr const char* NO_OFFSET = "--";

enum class Control { Button, Field, Label };

struct Placement {
    int id;
    Control control;
    int x, y;
    int caption;           // message number, or -1 for the template
    const char* sizeText;  // the template that fixes the width
    int hint;
    ui::KeyCode hotkey;
    ui::Action action;
};

// Each entry needs a message number or a size text, since place falls back on the size text when
// the caption is -1. The control ids must match those in SPRITE_FIELDS and in the refresh, which
// address the widgets by id.
const Placement LAYOUT[] = {
    {SPRITE_TEXTURE_BUTTON, Control::Button, FIRST_ROW_X, FIRST_ROW_Y, TEXTURE_CAPTION, nullptr, 610, 'T', pickSpriteTexture},
    {TEXTURE_LABEL, Control::Label, -8, 0, -1, LABEL_TEMPLATE, ui::NO_HINT, 0, nullptr},
    {SPRITE_SCALE_FIELD, Control::Field, -12, 0, -1, NUMBER_TEMPLATE, 611, 0, spriteFieldTyped},
    {SPRITE_FIRST_COLOUR_FIELD, Control::Field, -16, 0, -1, NUMBER_TEMPLATE, 613, 0, spriteFieldTyped},
    {SPRITE_FIRST_COLOUR_FIELD + 1, Control::Field, -8, 0, -1, NUMBER_TEMPLATE, 614, 0, spriteFieldTyped},
    {SPRITE_FIRST_COLOUR_FIELD + 2, Control::Field, -8, 0, -1, NUMBER_TEMPLATE, 615, 0, spriteFieldTyped},
    {SPRITE_PARAM40_FIELD, Control::Field, -12, 0, -1, NUMBER_TEMPLATE, 616, 0, spriteFieldTyped},
    {SPRITE_WHOLE_BUTTON, Control::Button, -16, 0, -1, LABEL_TEMPLATE, 617, 'G', switchWholeTexture},
    {SPRITE_PARAM44_BUTTON, Control::Button, FIRST_ROW_X, NEXT_ROW, -1, LABEL_TEMPLATE, 622, 'L', switchParam44},
    {SPRITE_FIRST_OFFSET_FIELD, Control::Field, -8, 0, -1, NUMBER_TEMPLATE, 623, 0, spriteFieldTyped},
    {SPRITE_FIRST_OFFSET_FIELD + 1, Control::Field, -8, 0, -1, NUMBER_TEMPLATE, 624, 0, spriteFieldTyped},
    {SPRITE_FIRST_OFFSET_FIELD + 2, Control::Field, -8, 0, -1, NUMBER_TEMPLATE, 625, 0, spriteFieldTyped},
    {SPRITE_PERSPECTIVE_BUTTON, Control::Button, -16, 0, -1, NUMBER_TEMPLATE, 626, 'V', switchPerspective},
    {SPRITE_WHOLE_MODE_BUTTON, Control::Button, -16, 0, -1, LABEL_TEMPLATE, 627, 'P', switchWholeMode},
    {SPRITE_LEVEL_FIELD, Control::Field, -8, 0, -1, NUMBER_TEMPLATE, 612, 0, spriteFieldTyped},
    {SPRITE_PICKER_BUTTON, Control::Button, FIRST_ROW_X, NEXT_ROW, PICKER_CAPTION, nullptr, 476, KEY_CTRL_O, pickSpriteRectangle},
    {SPRITE_FIRST_RECT_FIELD, Control::Field, -8, 0, -1, NUMBER_TEMPLATE, 477, 0, spriteFieldTyped},
    {SPRITE_FIRST_RECT_FIELD + 1, Control::Field, -8, 0, -1, NUMBER_TEMPLATE, 478, 0, spriteFieldTyped},
    {SPRITE_FIRST_RECT_FIELD + 2, Control::Field, -12, 0, -1, NUMBER_TEMPLATE, 633, 0, spriteFieldTyped},
    {SPRITE_FIRST_RECT_FIELD + 3, Control::Field, -8, 0, -1, NUMBER_TEMPLATE, 634, 0, spriteFieldTyped},
    {SPRITE_RECT_MODE_BUTTON, Control::Button, -16, 0, -1, LABEL_TEMPLATE, 635, 'I', cycleRectMode},
    {SPRITE_SCRIPT_BUTTON, Control::Button, -16, 0, SCRIPT_CAPTION, nullptr, 632, '-', linkSpriteScript},
};

void place(const Placement& p) {
    // A template serves as the first caption, so the widget is made wide enough for the values
    // shown in it later.
    const char* caption = p.caption >= 0 ? config::msgText(p.caption) : p.sizeText;
    if (p.control == Control::Button)
        ui::addAutoButton(p.x, p.y, caption, p.action, p.hotkey, p.id, p.hint, 0, MOUSE_ON);
    else if (p.control == Control::Field)
        ui::addAutoField(p.x, p.y, caption, p.action, p.id, p.hint, 1);
    else
        ui::addAutoLabel(p.x, p.y, caption, p.id);
}

// The index must lie within both the count and the table's capacity before the record is read; a
// slot within them can still be free, which its texture index tells.
bool liveSprite(int32_t index) {
    const content::ContentStore& s = content::store;
    return index >= 0 && index < s.spriteCount && index < content::MAX_SPRITES &&
           s.sprites[index].textureIndex != content::FREE_TEXTURE_INDEX;
}

void showFields(content::Sprite* s) {
    for (const SpriteField& f : SPRITE_FIELDS) {
        bool shown = s && kindMatches(*s, f.kind);
        // The accessor is called only for a matching sprite, so s is never null here.
        if (shown) showNumber(f.id, f.field(*s));
        else if (f.signedOffset) ui::setWidgetCaption(f.id, NO_OFFSET, NO_NUMBER);
        else showNumber(f.id, NO_NUMBER);
    }
}

void showSwitchOrNone(int id, bool shown, int base, int32_t value, int count) {
    if (shown) showSwitch(id, base, value, count);
    else ui::setWidgetCaption(id, NO_SWITCH, 0);
}

}  // namespace

int32_t currentSpriteIndex() {
    int32_t e = currentRowElement();
    return liveSprite(e) ? e : -1;
}

content::Sprite* currentSprite() {
    int32_t e = currentSpriteIndex();
    return e < 0 ? nullptr : &content::store.sprites[e];
}

// Any non-zero wholeTexture counts as whole, so a sprite is always exactly one of the two kinds.
bool kindMatches(const content::Sprite& s, SpriteKind kind) {
    if (kind == SpriteKind::Both) return true;
    return (s.wholeTexture != 0) == (kind == SpriteKind::Whole);
}

void buildSpritePanel() {
    for (const Placement& p : LAYOUT) place(p);
    // With the picker open the new controls keep their template texts until a later refresh.
    if (!ui::pickerOpen) refreshSpritePanel();
    ui::applyKeyGroup(SPRITE_KEY_GROUP);
}

void refreshSpritePanel() {
    // While the picker has the list, its rows are not the sprites', and their elements would be
    // misread as sprite indices.
    if (ui::pickerOpen) return;
    content::Sprite* s = currentSprite();
    bool whole = s && s->wholeTexture != 0;
    bool rect = s && !whole;
    if (s) showTextureName(s->textureIndex);
    else ui::setWidgetCaption(TEXTURE_LABEL, NO_TEXTURE, 0);
    showFields(s);
    // The flag is reduced to 0 or 1, so any non-zero wholeTexture shows message 619.
    showSwitchOrNone(SPRITE_WHOLE_BUTTON, s, WHOLE_CAPTION, whole ? 1 : 0, 2);
    // The value is worked out before showSwitchOrNone looks at shown, so the conditional is what
    // keeps a null s from being read.
    showSwitchOrNone(SPRITE_PARAM44_BUTTON, whole, PARAM44_CAPTION, whole ? s->param44 : 0, 2);
    showSwitchOrNone(SPRITE_PERSPECTIVE_BUTTON, whole, PERSPECTIVE_CAPTION, whole ? s->perspective : 0, 2);
    // A whole-texture sprite knows only modes 0 and 2; a 1 left from its time as a rectangle is
    // shown as 0, and the record is not changed.
    int32_t wholeMode = whole && s->param88 == WHOLE_MODE_ON ? WHOLE_MODE_ON : 0;
    // The count is 3 although only two modes occur, because showSwitch gives a caption only to
    // values below the count and the mode here can be 2.
    showSwitchOrNone(SPRITE_WHOLE_MODE_BUTTON, whole, MODE_CAPTION, wholeMode, LAST_RECT_MODE + 1);
    showSwitchOrNone(SPRITE_RECT_MODE_BUTTON, rect, MODE_CAPTION, rect ? s->param88 : 0, LAST_RECT_MODE + 1);
    // Lit only for a rectangle sprite with a linked script; rect is false without a sprite, so s
    // is not read then.
    ui::setWidgetHighlight(SPRITE_SCRIPT_BUTTON, rect && s->script != content::NO_SCRIPT);
}

}  // namespace panels
