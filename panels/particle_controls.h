// Internal to the particle panel: the control ids, the listed system and the actions of
// the controls.
#pragma once
#include <cstdint>

#include "content/content_store.h"
#include "panels/sprite_particle_fields.h"

namespace panels {

constexpr int PARTICLE_LIST_BUTTON = 150;
constexpr int PARTICLE_TEXTURE_BUTTON = 151;
constexpr int PARTICLE_SCALE_FIELD = 152;
constexpr int PARTICLE_PARAM52_BUTTON = 153;
constexpr int PARTICLE_FIRST_COLOUR_FIELD = 154;  // param36, three fields
constexpr int PARTICLE_PICKER_BUTTON = 157;
constexpr int PARTICLE_STRIP_U_FIELD = 158;
constexpr int PARTICLE_STRIP_WIDTH_FIELD = 159;
constexpr int PARTICLE_SCRIPT_BUTTON = 160;

constexpr int LIST_CAPTION = 640;     // + particleSubSelect
constexpr int PARAM52_CAPTION = 645;  // + param52

// A number field of the listed system.
struct ParticleField {
    int id;
    int32_t& (*field)(content::ParticleSystem&);
    Limit limit;
    bool redrawsViews;
};
constexpr int PARTICLE_FIELD_COUNT = 6;
extern const ParticleField PARTICLE_FIELDS[PARTICLE_FIELD_COUNT];

// listedParticleSystem when it names a live system below the count, else -1: a value
// from a loaded file that names none counts as no system.
int32_t listedSystemIndex();
// The listed system while the item list is not empty, else none.
content::ParticleSystem* listedSystem();

// Control actions.
void switchParticleList();
void pickParticleTexture();
void particleFieldTyped();
void switchParam52();
void pickParticleStrip();
void linkParticleScript();

}  // namespace panels
