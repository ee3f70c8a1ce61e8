// The particle panel's layout and refresh.
#include "panels/particle_panel.h"

#include "config/messages.h"
#include "content/content_store.h"
#include "panels/particle_controls.h"
#include "ui/item_picker.h"
#include "ui/widgets.h"
#include "session/view_session.h"

namespace panels {
namespace {

// Creates the particle controls and fills them from whatever listedSystem() returns.
// buildParticlePanel() adds the widgets before it refreshes, because the refresh finds them by id,
// and applies the key group last. The refresh only reads the system; edits arrive through the
// callbacks given to the widgets, and the number fields all share particleFieldTyped.
constexpr int PARTICLE_KEY_GROUP = 6;
constexpr int TEXTURE_CAPTION = 434, PICKER_CAPTION = 435, SCRIPT_CAPTION = 631;
constexpr int FIRST_ROW_X = 5, FIRST_ROW_Y = 353, NEXT_ROW = -4;

void addButton(int x, int y, const char* caption, ui::Action action, ui::KeyCode key, int id, int hint) {
    ui::addAutoButton(x, y, caption, action, key, id, hint, 0, MOUSE_ON);
}

void addField(int x, int id, int hint) { ui::addAutoField(x, 0, NUMBER_TEMPLATE, particleFieldTyped, id, hint, 1); }

}  // namespace

void buildParticlePanel() {
    addButton(FIRST_ROW_X, FIRST_ROW_Y, LABEL_TEMPLATE, switchParticleList, 'V', PARTICLE_LIST_BUTTON, 642);
    addButton(-16, 0, config::msgText(TEXTURE_CAPTION), pickParticleTexture, 'T', PARTICLE_TEXTURE_BUTTON, 643);
    ui::addAutoLabel(-8, 0, LABEL_TEMPLATE, TEXTURE_LABEL);
    addField(-12, PARTICLE_SCALE_FIELD, 611);
    addButton(-16, 0, LABEL_TEMPLATE, switchParam52, 'P', PARTICLE_PARAM52_BUTTON, 644);
    // The three colour fields take consecutive ids, so the two ids after
    // PARTICLE_FIRST_COLOUR_FIELD must stay reserved for them.
    addField(-12, PARTICLE_FIRST_COLOUR_FIELD, 613);
    addField(-8, PARTICLE_FIRST_COLOUR_FIELD + 1, 614);
    addField(-8, PARTICLE_FIRST_COLOUR_FIELD + 2, 615);
    // Ctrl+F, the key of the polygon panel's picker: Ctrl+O is the rotate tool's in this mode.
    addButton(FIRST_ROW_X, NEXT_ROW, config::msgText(PICKER_CAPTION), pickParticleStrip, KEY_CTRL_F,
              PARTICLE_PICKER_BUTTON, 476);
    addField(-8, PARTICLE_STRIP_U_FIELD, 648);
    addField(-12, PARTICLE_STRIP_WIDTH_FIELD, 647);
    addButton(-32, 0, config::msgText(SCRIPT_CAPTION), linkParticleScript, '-', PARTICLE_SCRIPT_BUTTON, 651);
    // Controls created with LABEL_TEMPLATE get their real captions from this first refresh.
    if (!ui::pickerOpen) refreshParticlePanel();
    ui::applyKeyGroup(PARTICLE_KEY_GROUP);
}

void refreshParticlePanel() {
    if (ui::pickerOpen) return;
    // Depends on the session alone, so it is set before the system is looked up.
    showSwitch(PARTICLE_LIST_BUTTON, LIST_CAPTION, view::session.particleSubSelect ? 1 : 0, 2);
    // May be null: texture, numbers and switch then show their placeholders instead of keeping an
    // earlier system's values.
    content::ParticleSystem* p = listedSystem();
    if (p) showTextureName(p->textureIndex);
    else ui::setWidgetCaption(TEXTURE_LABEL, NO_TEXTURE, 0);
    for (const ParticleField& f : PARTICLE_FIELDS) showNumber(f.id, p ? f.field(*p) : NO_NUMBER);
    if (p) showSwitch(PARTICLE_PARAM52_BUTTON, PARAM52_CAPTION, p->param52, 2);
    else ui::setWidgetCaption(PARTICLE_PARAM52_BUTTON, NO_SWITCH, 0);
    // Testing p first clears the highlight when no system is listed.
    ui::setWidgetHighlight(PARTICLE_SCRIPT_BUTTON, p && p->script != content::NO_SCRIPT);
}

}  // namespace panels
