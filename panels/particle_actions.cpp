// The actions of the particle panel's controls: the list switch, the number fields, the
// texture pick, the param52 switch, the strip picker and the script link.
#include "content/content_store.h"
#include "panels/particle_controls.h"
#include "panels/particle_panel.h"
#include "script/script_link.h"
#include "ui/item_list.h"
#include "ui/widgets.h"
#include "view/region_picker.h"
#include "session/view_session.h"

namespace panels {
namespace {

using content::ParticleSystem;

constexpr Limit SCALE_LIMIT = {0, 6, 0};
constexpr Limit BYTE_LIMIT = {0, 255, 0};
constexpr Limit WIDTH_LIMIT = {0, 256, 4};  // a negative width gives the narrowest strip

// Returns null for an id without a table entry; particleFieldTyped relies on that to ignore other
// widgets.
const ParticleField* fieldOf(int id) {
    for (const ParticleField& f : PARTICLE_FIELDS)
        if (f.id == id) return &f;
    return nullptr;
}

bool liveSystem(int32_t i) {
    // Both bounds are tested before the record is read, because the index can come from a loaded
    // file or a list row. A slot below the count may still be free, which its texture index shows.
    const content::ContentStore& s = content::store;
    return i >= 0 && i < s.particleSystemCount && i < content::MAX_PARTICLE_SYSTEMS &&
           s.particleSystems[i].textureIndex != content::FREE_TEXTURE_INDEX;
}

}  // namespace

// Each entry returns a reference, so particleFieldTyped can store into any field through the same
// code. The number of entries must match PARTICLE_FIELD_COUNT: a missing one would leave a null
// function pointer.
const ParticleField PARTICLE_FIELDS[PARTICLE_FIELD_COUNT] = {
    {PARTICLE_SCALE_FIELD, [](ParticleSystem& p) -> int32_t& { return p.scale; }, SCALE_LIMIT, true},
    {PARTICLE_FIRST_COLOUR_FIELD, [](ParticleSystem& p) -> int32_t& { return p.param36[0]; }, BYTE_LIMIT, false},
    {PARTICLE_FIRST_COLOUR_FIELD + 1, [](ParticleSystem& p) -> int32_t& { return p.param36[1]; }, BYTE_LIMIT, false},
    {PARTICLE_FIRST_COLOUR_FIELD + 2, [](ParticleSystem& p) -> int32_t& { return p.param36[2]; }, BYTE_LIMIT, false},
    {PARTICLE_STRIP_U_FIELD, [](ParticleSystem& p) -> int32_t& { return p.stripU; }, BYTE_LIMIT, true},
    {PARTICLE_STRIP_WIDTH_FIELD, [](ParticleSystem& p) -> int32_t& { return p.stripWidth; }, WIDTH_LIMIT, true},
};

int32_t listedSystemIndex() {
    int32_t i = view::session.listedParticleSystem;
    return liveSystem(i) ? i : -1;
}

ParticleSystem* listedSystem() {
    int32_t i = listedSystemIndex();
    return i < 0 || listEmpty() ? nullptr : &content::store.particleSystems[i];
}

void switchParticleList() {
    view::ViewSession& v = view::session;
    setParticleSubSelect(!v.particleSubSelect);
    // The caption follows the session flag read after the call, because setParticleSubSelect
    // leaves the flag as it was when the list is empty.
    showSwitch(PARTICLE_LIST_BUTTON, LIST_CAPTION, v.particleSubSelect ? 1 : 0, 2);
    if (ui::showToolValuesHook) ui::showToolValuesHook();
}

void pickParticleTexture() {
    if (listEmpty()) return;
    pickTexture([] {
        int32_t texture = pickedTexture();
        // The system is looked up when the pick is delivered, not when it starts, so a system that
        // is gone by then is left alone.
        ParticleSystem* p = listedSystem();
        if (!p || texture < 0) return;
        p->textureIndex = texture;
        showTextureName(texture);
        showNewTextureInList();
        markSpriteViews();
    });
}

void particleFieldTyped() {
    TypedField typed = readCurrentField();
    const ParticleField* f = fieldOf(typed.id);
    ParticleSystem* p = listedSystem();
    if (!f || !p) return;
    int32_t& value = f->field(*p);
    // The limited number is stored even when the field holds no text. Only the rewriting of the
    // field is skipped then, so an emptied field stays empty while a new number is typed.
    value = applyLimit(typed.number, f->limit);
    if (!typed.hasText) return;
    showNumber(typed.id, value);
    if (f->redrawsViews) markSpriteViews();
}

void switchParam52() {
    ParticleSystem* p = listedSystem();
    if (!p) return;
    // Any value other than 0 counts as on: a 5 becomes 0 at the first press and 1 at the second.
    p->param52 = p->param52 == 0 ? 1 : 0;
    showSwitch(PARTICLE_PARAM52_BUTTON, PARAM52_CAPTION, p->param52, 2);
}

void pickParticleStrip() { view::openRegionPicker(view::PICK_PARTICLE_STRIP); }

void linkParticleScript() {
    // In the particle sub-list a row stands for a particle, so its number must not be taken for a
    // system index.
    if (listEmpty() || view::session.particleSubSelect) return;
    int32_t system = currentRowElement();
    if (liveSystem(system)) script::scriptLinkAction(script::LINK_PARTICLE_SYSTEM, system);
}

}  // namespace panels
