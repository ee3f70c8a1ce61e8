// What the sprite and particle panels share: reading a typed number field and limiting
// it, showing numbers and switch captions, the current row of the item list, the texture
// pick and the redraw of the views that show sprites.
#pragma once
#include <cstdint>

#include "ui/widgets.h"

namespace panels {

constexpr int TEXTURE_LABEL = 200;
constexpr const char* LABEL_TEMPLATE = "-OS*PTZWC";  // widths of labels and switches
constexpr const char* NUMBER_TEMPLATE = "-1024";     // widths of number fields
constexpr const char* NO_SWITCH = "---";             // a switch of the other kind or none
constexpr const char* NO_TEXTURE = "???";
constexpr int32_t NO_NUMBER = -1;                    // a number field with nothing to show
constexpr int MOUSE_ON = 1;
constexpr ui::KeyCode KEY_CTRL_O = 15;
constexpr ui::KeyCode KEY_CTRL_F = 6;

// A typed value is limited to lo..hi; one below lo becomes below.
struct Limit {
    int32_t lo, hi, below;
};
int32_t applyLimit(int32_t value, const Limit& limit);

// The number of the field being typed into (the current widget) and whether its text
// is not empty; text is a copy of the caption.
struct TypedField {
    int id;
    int32_t number;
    bool hasText;
    bool loneMinus;  // the text is just "-"
};
TypedField readCurrentField();

// The current row's element, or -1 for an empty list or a cursor outside it.
int32_t currentRowElement();
bool listEmpty();

// Both views are marked for redrawing (as far as they are enabled) while sprites and
// particles are drawn: a render mode above none with sprites shown.
void markSpriteViews();

void showNumber(int id, int32_t value);
// Caption message base + value for a value 0..count - 1, else the value as a number.
void showSwitch(int id, int base, int32_t value, int count);
void showTextureName(int32_t texture);

// A copied record's texture and scale as the set-ups accept them: a texture a sprite or
// particle system may show (else the default texture) and a scale 0..6 (else 0).
int32_t copyableTexture(int32_t texture);
int32_t copyableScale(int32_t scale);

// Opens the item picker on the textures; picked runs with the picked texture index.
void pickTexture(ui::Action picked);
// Rebuilds and draws the item list, whose rows show the texture names.
void showNewTextureInList();
// The texture index the item picker gave, or -1 when it is not a texture a sprite or
// particle system may show.
int32_t pickedTexture();

}  // namespace panels
