// Insert in the particle mode, and the switch between the system list and the particle
// sub-list with the list position each of them returns to.
#include "content/content_store.h"
#include "content/element_delete.h"
#include "panels/particle_controls.h"
#include "panels/particle_panel.h"
#include "ui/item_list.h"
#include "ui/message_box.h"
#include "view/camera_points.h"
#include "view/geometry.h"
#include "session/view_session.h"

namespace panels {
namespace {

using content::ParticleSystem;

constexpr int BOX_X = 290, BOX_Y = 206, BOX_WIDTH = 200, BOX_HEIGHT = 100;
constexpr int ERROR_TITLE = 150, NO_SYSTEM_TEXT = 372, NO_PARTICLE_TEXT = 374;
constexpr int32_t NO_SCRIPT_ARGUMENT = -2;  // the set-up's "no script"
constexpr int32_t FIRST_STRIP_WIDTH = 255;  // fitted by the set-up to the texture
constexpr int32_t FIRST_COLOUR = 64;

void reportFull(int text) { ui::messageBox(BOX_X, BOX_Y, BOX_WIDTH, BOX_HEIGHT, ERROR_TITLE, text, ui::BUTTON_OK); }

// The difference of two coordinates, saturated to 32 bits.
int32_t offsetOf(int32_t a, int32_t b) {
    // Widened before subtracting, since the difference of two 32-bit values may not fit:
    // 2000000000 minus -2000000000 is 4000000000, which is returned as 2147483647.
    int64_t d = int64_t{a} - b;
    return d > INT32_MAX ? INT32_MAX : (d < INT32_MIN ? INT32_MIN : static_cast<int32_t>(d));
}

void addParticle(int32_t system, int32_t slot, const view::Vector4& p) {
    ParticleSystem& s = content::store.particleSystems[system];
    // Particles are kept relative to the origin of their system, so the world position p is
    // converted here.
    s.particles[slot] = {offsetOf(p.x, s.origin[0]), offsetOf(p.y, s.origin[1]), offsetOf(p.z, s.origin[2]), 1};
    // Filling a gap leaves the count alone: with a count of 5, slot 2 keeps it at 5, while slot 5
    // raises it to 6.
    if (slot >= s.particleCount) s.particleCount = slot + 1;
}

int32_t setUpFirstSystem(int32_t slot, const view::Vector4& p) {
    return view::setUpParticleSystem(slot, content::DEFAULT_TEXTURE, 0, 0, p.x, p.y, p.z, FIRST_STRIP_WIDTH,
                                     FIRST_COLOUR, FIRST_COLOUR, FIRST_COLOUR, NO_SCRIPT_ARGUMENT, 0);
}

int32_t setUpCopy(int32_t slot, const ParticleSystem& source, const view::Vector4& p) {
    int32_t texture = copyableTexture(source.textureIndex);
    int32_t scale = copyableScale(source.scale);
    // The stored "no script" value and the one the set-up takes are different constants, so it is
    // translated here.
    int32_t script = source.script == content::NO_SCRIPT ? NO_SCRIPT_ARGUMENT : source.script;
    int32_t count = view::setUpParticleSystem(slot, texture, scale, source.stripU, p.x, p.y, p.z, source.stripWidth,
                                              source.param36[0], source.param36[1], source.param36[2], script,
                                              source.param52);
    // The source's own script value is written over whatever the set-up stored, but only after a
    // successful set-up, which a count of 0 or more shows.
    if (count >= 0) content::store.particleSystems[slot].script = source.script;
    return count;
}

// A new system has no particles, so that its first particle takes index 0.
void clearParticles(int32_t slot) {
    ParticleSystem& s = content::store.particleSystems[slot];
    s.particleCount = 0;
    // The whole array is cleared, not just the part below a count, so no live flag is left behind
    // in a higher slot.
    for (content::Particle& q : s.particles) q.alive = 0;
}

int32_t addSystem(const view::Vector4& p) {
    int32_t slot = view::findFreeParticleSystem();
    if (slot < 0) {
        reportFull(NO_SYSTEM_TEXT);
        return -1;
    }
    // The selected row is read before the list is rebuilt, while it still names the system to
    // copy.
    int32_t source = currentRowElement();
    const content::ContentStore& s = content::store;
    // The range tests come first because they guard the array read in the last one. Without a live
    // system under the cursor, the new one gets the default texture and colours instead.
    bool copy = s.particleSystemCount > 0 && source >= 0 && source < s.particleSystemCount &&
                source < content::MAX_PARTICLE_SYSTEMS &&
                s.particleSystems[source].textureIndex != content::FREE_TEXTURE_INDEX;
    int32_t count = copy ? setUpCopy(slot, s.particleSystems[source], p) : setUpFirstSystem(slot, p);
    if (count < 0) return -1;
    clearParticles(slot);
    return slot;
}

// A list position from the session, used only when its row exists in the rebuilt list.
void takeListPosition(const view::ListPosition& position) {
    // Added in 64 bits so that large saved values cannot overflow. A top of 10 and a cursor of 3
    // mean row 13, which needs at least 14 items; if any test fails, both values go back to 0.
    int64_t row = int64_t{position.listTop} + position.listCursor;
    bool usable = position.listTop >= 0 && position.listCursor >= 0 && row < ui::itemList.listItemCount &&
                  position.listCursor < ui::itemList.listRowsVisible;
    ui::itemList.listTop = usable ? position.listTop : 0;
    ui::itemList.listCursor = usable ? position.listCursor : 0;
}

void rebuildAndDraw(const view::ListPosition& position) {
    // The list is rebuilt before the position is taken, because takeListPosition checks it against
    // the new item count.
    if (ui::itemList.listBuilder) ui::itemList.listBuilder();
    takeListPosition(position);
    ui::drawList();
}

}  // namespace

void setParticleSubSelect(bool on) {
    view::ViewSession& v = view::session;
    // Copied at once, since the rebuild below overwrites the list's top and cursor.
    const view::ListPosition here = {ui::itemList.listTop, ui::itemList.listCursor};
    if (on) {
        if (v.particleSubSelect || listEmpty()) return;
        v.modeListPositions[content::MODE_PARTICLES] = here;
        // Must be read while the list still shows systems; after the rebuild the rows are
        // particles.
        v.listedParticleSystem = currentRowElement();
        // A saved particle position is used only for the system it was saved with: leaving system
        // 3 at some row and entering 3 again returns there, while entering system 4 starts at the
        // top.
        bool same = v.particleListPosition.system == v.listedParticleSystem;
        v.particleSubSelect = true;
        rebuildAndDraw(same ? v.particleListPosition.position : view::ListPosition{0, 0});
        return;
    }
    if (!v.particleSubSelect) return;
    v.particleListPosition = {v.listedParticleSystem, here};
    v.particleSubSelect = false;
    rebuildAndDraw(v.modeListPositions[content::MODE_PARTICLES]);
}

void addParticleAtCamera() {
    view::ViewSession& v = view::session;
    view::Vector4 p = view::pointInFrontOfCamera(view::selectedViewCamera());
    int32_t element;
    if (v.particleSubSelect) {
        int32_t system = listedSystemIndex();
        // Having no listed system ends in the same message as having no free particle, and the
        // content is left unchanged.
        element = system < 0 ? -1 : view::findFreeParticle(system);
        if (element < 0) {
            reportFull(NO_PARTICLE_TEXT);
            return;
        }
        addParticle(system, element, p);
    } else {
        element = addSystem(p);
        if (element < 0) return;
    }
    // The new element gets its row from this rebuild, so the list can move to it only afterwards.
    // The element is a particle index in the sub-list and a system index otherwise.
    if (ui::itemList.listBuilder) ui::itemList.listBuilder();
    ui::moveListToElement(element);
    markSpriteViews();
}

}  // namespace panels
