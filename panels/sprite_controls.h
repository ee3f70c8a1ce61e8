// Internal to the sprite panel: the control ids, the kinds of sprite a control acts on,
// the current sprite and the actions of the controls.
#pragma once
#include <cstdint>

#include "content/content_store.h"
#include "panels/sprite_particle_fields.h"

namespace panels {

constexpr int SPRITE_TEXTURE_BUTTON = 150;
constexpr int SPRITE_SCALE_FIELD = 151;
constexpr int SPRITE_LEVEL_FIELD = 152;        // param24
constexpr int SPRITE_FIRST_COLOUR_FIELD = 153;  // param28, three fields
constexpr int SPRITE_PARAM40_FIELD = 156;
constexpr int SPRITE_WHOLE_BUTTON = 157;
constexpr int SPRITE_PARAM44_BUTTON = 158;
constexpr int SPRITE_FIRST_OFFSET_FIELD = 159;  // param48, three fields
constexpr int SPRITE_PERSPECTIVE_BUTTON = 162;
constexpr int SPRITE_WHOLE_MODE_BUTTON = 163;   // param88 of a whole-texture sprite
constexpr int SPRITE_SCRIPT_BUTTON = 164;
constexpr int SPRITE_PICKER_BUTTON = 165;
constexpr int SPRITE_FIRST_RECT_FIELD = 166;    // rectU, rectV, rectWidth, rectHeight
constexpr int SPRITE_RECT_MODE_BUTTON = 170;    // param88 of a rectangle sprite

constexpr int WHOLE_CAPTION = 618;      // + wholeTexture
constexpr int PARAM44_CAPTION = 620;    // + param44
constexpr int PERSPECTIVE_CAPTION = 555;  // + perspective
constexpr int MODE_CAPTION = 628;       // + param88
constexpr int32_t WHOLE_MODE_ON = 2;    // the only other param88 of a whole-texture sprite
constexpr int32_t LAST_RECT_MODE = 2;

// Which sprites a control acts on.
enum class SpriteKind { Both, Whole, Rectangle };

// A number field: the record field it edits, its limits, and whether a change redraws
// the views. The offsets keep a lone "-" while a negative number is typed.
struct SpriteField {
    int id;
    SpriteKind kind;
    int32_t& (*field)(content::Sprite&);
    Limit limit;
    bool redrawsViews;
    bool signedOffset;
};
constexpr int SPRITE_FIELD_COUNT = 13;
extern const SpriteField SPRITE_FIELDS[SPRITE_FIELD_COUNT];

// The sprite of the item list's current row when it is a live sprite, else none.
content::Sprite* currentSprite();
int32_t currentSpriteIndex();
bool kindMatches(const content::Sprite& s, SpriteKind kind);

// Control actions.
void spriteFieldTyped();
void pickSpriteTexture();
void switchWholeTexture();
void switchParam44();
void switchPerspective();
void switchWholeMode();
void cycleRectMode();
void linkSpriteScript();
void pickSpriteRectangle();

}  // namespace panels
