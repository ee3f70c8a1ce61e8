// Copying and pasting elements through the element clipboard.
//
// Sections: [copy] [placing] [paste by kind] [paste]
#include "shell/element_clipboard.h"

#include <cstdio>
#include <cstring>

#include "config/buffers.h"
#include "content/content_store.h"
#include "content/element_delete.h"
#include "content/script_references.h"
#include "content/slots.h"
#include "shell/clipboard_state.h"
#include "ui/event_step.h"
#include "ui/item_list.h"
#include "ui/widgets.h"
#include "view/camera_transform.h"
#include "view/geometry.h"
#include "view/interaction.h"
#include "session/view_session.h"

namespace shell {
namespace {

using content::MODE_OBJECTS;
using content::MODE_PARTICLES;
using content::MODE_POLYGONS;
using content::MODE_SCRIPT;
using content::MODE_SPRITES;

// Copies the element under the list cursor into one shared record buffer and makes new elements
// from it. A copy checks that the element is live, stores its raw bytes and notes the mode in
// clipboardKind; a paste goes ahead only in that same mode, because the bytes carry no type of
// their own. The paste picks a placement from the pressed button, lets the function for the mode
// fill a free slot or insert script words, and then rebuilds the list around the result. Each
// paste function returns the element to show, or NOTHING_PASTED.
constexpr int PASTE_LEFT_BUTTON = view::FIRST_LIST_BUTTON;       // in front of the left camera
constexpr int PASTE_RIGHT_BUTTON = view::FIRST_LIST_BUTTON + 2;  // in front of the right camera
constexpr int32_t KEEP_TEXTURE = -1;
constexpr int CORNERS = 4;
constexpr int NOTHING_PASTED = -1;

content::ContentStore& store() { return content::store; }

// Null while there is no clipboard buffer. copyElement and pasteElement test this first, and the
// other helpers here dereference the buffer without a test of their own.
uint8_t* clipboardRecord() { return config::itemClipboard ? config::itemClipboard->record : nullptr; }

// Returns a view of the buffer, not a copy. The caller must know that a record of this type was
// stored, which the clipboardKind test in pasteElement ensures.
template <typename Record>
Record& clipboardAs() {
    static_assert(sizeof(Record) <= config::CLIPBOARD_RECORD_BYTES);
    return *reinterpret_cast<Record*>(config::itemClipboard->record);
}

uint16_t* clipboardWords() { return reinterpret_cast<uint16_t*>(config::itemClipboard->record); }

bool objectMode(int mode) { return mode == content::MODE_DEFINITION || mode == MODE_OBJECTS; }

// --- [copy] ------------------------------------------------------------------------------

// Copies the instruction that starts at word e when it lies wholly inside the code.
bool copyInstruction(int32_t e) {
    const content::ContentStore& s = store();
    // The bounds are tested before the code is read, since the instruction length comes from the
    // word at e.
    if (e < 0 || e >= s.scriptLength || s.scriptLength > content::SCRIPT_CAPACITY) return false;
    int length = content::scriptInstructionLength(s.scriptCode[e]);
    // With a code length of 10 and e = 8, a three-word instruction is refused because only two
    // words remain.
    if (length > s.scriptLength - e) return false;
    // The length is not stored; pasteInstruction works it out again from the first word.
    memcpy(clipboardWords(), &s.scriptCode[e], static_cast<size_t>(length) * sizeof(uint16_t));
    return true;
}

// Returns true in all cases so that it can end the chains of tests in copyOf; it is reached only
// when the tests before it have passed.
bool copyRecord(const void* record, size_t bytes) {
    memcpy(clipboardRecord(), record, bytes);
    return true;
}

// Copies the element e of the mode into the clipboard; false when it names nothing live.
bool copyOf(int mode, int32_t e) {
    const content::ContentStore& s = store();
    if (objectMode(mode)) {
        // Object rows count from 1: element 1 is slot 0, and element 0 becomes -1 and is refused.
        int32_t i = e - 1;
        return i >= 0 && i < content::MAX_OBJECTS && s.objects[i].inUse && copyRecord(&s.objects[i], sizeof s.objects[i]);
    }
    switch (mode) {
        case MODE_SPRITES:
            return e >= 0 && e < s.spriteCount && e < content::MAX_SPRITES &&
                   s.sprites[e].textureIndex != content::FREE_TEXTURE_INDEX && copyRecord(&s.sprites[e], sizeof s.sprites[e]);
        case MODE_PARTICLES:
            return e >= 0 && e < s.particleSystemCount && e < content::MAX_PARTICLE_SYSTEMS &&
                   s.particleSystems[e].textureIndex != content::FREE_TEXTURE_INDEX &&
                   copyRecord(&s.particleSystems[e], sizeof s.particleSystems[e]);
        case MODE_POLYGONS:
            if (e < 0 || e >= s.polygonCount || e >= content::MAX_POLYGONS ||
                s.polygons[e].textureIndex == content::FREE_TEXTURE_INDEX)
                return false;
            copyRecord(&s.polygons[e], sizeof s.polygons[e]);
            // A whole-group paste uses this index to tell which of its copies belongs to the
            // polygon that was copied, and shows that one.
            config::itemClipboard->clipboardPolygonIndex = e;
            return true;
        case MODE_SCRIPT:
            return copyInstruction(e);
        default:
            return false;
    }
}

// --- [placing] ---------------------------------------------------------------------------

bool insideWorld(const view::Vector4& p) {
    // The limits themselves count as inside.
    return p.x >= content::WORLD_MIN_X && p.x <= content::WORLD_MAX_X && p.y >= content::WORLD_MIN_Y &&
           p.y <= content::WORLD_MAX_Y && p.z >= content::WORLD_MIN_Z && p.z <= content::WORLD_MAX_Z;
}

// Where a paste puts its element: at a point in front of a camera, or where it was copied.
struct Placement {
    bool atPoint;
    view::Vector4 point;
};

void placeAt(int32_t* position, const Placement& where) {
    // Without a point the position copied with the record stays, so the duplicate lies exactly on
    // the original place.
    if (!where.atPoint) return;
    position[0] = where.point.x;
    position[1] = where.point.y;
    position[2] = where.point.z;
}

// Gives -1 when no valid widget is current, which matches neither camera button, so such a paste
// is made in place.
int pressedId() {
    int slot = ui::registry.currentWidget;
    return slot < 0 || slot >= ui::MAX_WIDGETS ? -1 : ui::registry.widgets[slot].id;
}

// --- [paste by kind] ---------------------------------------------------------------------

bool nameTaken(const char* name, int32_t except) {
    const content::ContentStore& s = store();
    char text[content::NAME_LENGTH + 1];
    for (int i = 0; i < s.objectCount && i < content::MAX_OBJECTS; ++i) {
        // The slot being named is skipped, so that the name it brought along from the clipboard
        // cannot count as a clash.
        if (i == except || !s.objects[i].inUse) continue;
        content::nameText(s.objects[i].name, text);
        if (strcmp(text, name) == 0) return true;
    }
    return false;
}

// "OBJ" and the object's number, or the next free number when another object has it.
void giveOwnName(int32_t slot) {
    char name[content::NAME_LENGTH + 8];
    // Slot 4 tries OBJ5 first, then OBJ6 and so on. The loop ends because only a limited number of
    // objects can hold a name.
    for (int n = slot + 1;; ++n) {
        snprintf(name, sizeof name, "OBJ%d", n);
        if (!nameTaken(name, slot)) break;
    }
    content::setName(store().objects[slot].name, name);
}

// An object file holds its one object only, so objects are pasted in space files.
int pasteObject(const Placement& where) {
    content::ContentStore& s = store();
    int32_t slot = content::findFreeObject();
    if (!s.isSpaceFile || slot < 0) return NOTHING_PASTED;
    s.objects[slot] = clipboardAs<content::ObjectRecord>();
    s.objects[slot].inUse = 1;
    placeAt(s.objects[slot].origin, where);
    // Naming has to follow the record copy, which would otherwise overwrite the new name with that
    // of the original.
    giveOwnName(slot);
    content::raiseCount(s.objectCount, slot);
    return slot;
}

int pasteSprite(const Placement& where) {
    content::ContentStore& s = store();
    int32_t slot = content::findFreeSprite();
    if (slot < 0) return NOTHING_PASTED;
    // The copied texture index is also what marks the slot as used; copyOf refuses sprites with
    // the free index, so the new slot counts as live at once.
    s.sprites[slot] = clipboardAs<content::Sprite>();
    placeAt(s.sprites[slot].position, where);
    content::raiseCount(s.spriteCount, slot);
    return slot;
}

int pasteParticleSystem(const Placement& where) {
    content::ContentStore& s = store();
    int32_t slot = content::findFreeParticleSystem();
    if (slot < 0) return NOTHING_PASTED;
    s.particleSystems[slot] = clipboardAs<content::ParticleSystem>();
    // Only the origin moves; the rest of the system stays as it was copied.
    placeAt(s.particleSystems[slot].origin, where);
    content::raiseCount(s.particleSystemCount, slot);
    return slot;
}

// Makes a copy of the polygon record in a free slot, moved by d, without the corner links
// of the original; corners are kept inside the world. -1 when no slot is free or the
// moved corners coincide.
int32_t copyPolygon(const content::Polygon& original, const view::Vector4& d) {
    int32_t slot = content::findFreePolygon();
    if (slot < 0) return NOTHING_PASTED;
    content::Polygon& p = store().polygons[slot];
    p = original;
    for (uint32_t& link : p.vertexLinks) link = 0;
    view::Vector4 c[CORNERS];
    for (int k = 0; k < CORNERS; ++k) {
        const content::Vertex& v = original.vertices[k];
        // The shift applies to the three coordinates; the vertex's extra value travels unchanged
        // as the fourth component.
        c[k] = {v.x + d.x, v.y + d.y, v.z + d.z, v.extra};
    }
    if (view::setPolygonCorners(slot, KEEP_TEXTURE, c[0], c[1], c[2], c[3])) return slot;
    // The slot already holds the copied record with a live texture index, so a failed copy must be
    // emptied and marked free again, or a stray polygon would remain.
    p = content::Polygon{};
    p.textureIndex = content::FREE_TEXTURE_INDEX;
    return NOTHING_PASTED;
}

// The polygons of group g that exist now, in index order.
int groupMembers(int32_t g, int32_t* members) {
    const content::ContentStore& s = store();
    // The caller's array needs room for MAX_POLYGONS entries, as one group may hold them all.
    int n = 0;
    for (int i = 0; i < s.polygonCount && i < content::MAX_POLYGONS; ++i)
        if (s.polygons[i].textureIndex != content::FREE_TEXTURE_INDEX && s.polygons[i].group == g) members[n++] = i;
    return n;
}

int pastePolygons(const Placement& where) {
    const content::Polygon& clip = clipboardAs<content::Polygon>();
    const content::Vertex& first = clip.vertices[0];
    view::Vector4 d{0, 0, 0, 0};
    // The first corner lands on the point and the others keep their distance from it: a first
    // corner at x 100 and a point at x 164 move the polygon by 64.
    if (where.atPoint) d = {where.point.x - first.x, where.point.y - first.y, where.point.z - first.z, 0};
    // Group 0 stands for no group, so such a polygon is pasted alone even when whole groups are
    // selected. This path uses the clipboard's record; the group path below copies the members as
    // they are in the store now.
    if (!view::session.wholeGroup || clip.group == 0) return copyPolygon(clip, d);
    static int32_t members[content::MAX_POLYGONS];
    // The members are listed before the first copy is made, because the copies take over the group
    // number and would otherwise be found as members themselves.
    int n = groupMembers(clip.group, members);
    int shown = NOTHING_PASTED;
    for (int k = 0; k < n; ++k) {
        // A full store ends the paste and keeps the copies made so far, whereas a member that
        // cannot be placed is only skipped.
        if (content::findFreePolygon() < 0) break;
        int32_t slot = copyPolygon(store().polygons[members[k]], d);
        if (slot < 0) continue;
        // Element 0 is a fallback to show when something was pasted but the polygon originally
        // copied was not among it, for example because it has been deleted since.
        if (shown == NOTHING_PASTED) shown = 0;
        if (members[k] == config::itemClipboard->clipboardPolygonIndex) shown = slot;
    }
    return shown;
}

// The instruction goes in before the current row's instruction, when the code has room.
int pasteInstruction() {
    content::ContentStore& s = store();
    int row = ui::currentRow();
    // Without a valid row the instruction goes to the start of the code, at word 0.
    int32_t p = ui::itemList.listItemCount > 0 && row >= 0 && row < ui::itemList.listItemCount
                    ? ui::itemList.listItems[row].element
                    : 0;
    int length = content::scriptInstructionLength(clipboardWords()[0]);
    // The inserted words must end below the capacity. insertScriptWords can still refuse, and then
    // nothing counts as pasted.
    if (p < 0 || p + length >= content::SCRIPT_CAPACITY) return NOTHING_PASTED;
    return content::insertScriptWords(s, p, clipboardWords(), length) ? p : NOTHING_PASTED;
}

int pasteByMode(int mode, const Placement& where) {
    if (objectMode(mode)) return pasteObject(where);
    switch (mode) {
        case MODE_SPRITES: return pasteSprite(where);
        case MODE_PARTICLES: return pasteParticleSystem(where);
        case MODE_POLYGONS: return pastePolygons(where);
        case MODE_SCRIPT: return pasteInstruction();
        default: return NOTHING_PASTED;
    }
}

void showPasted(int element) {
    ui::ItemList& l = ui::itemList;
    // The order matters: the list must contain the new element and be in its final order before
    // the cursor can be moved to it.
    if (l.listBuilder) l.listBuilder();
    if (l.listSorted) ui::sortList();
    ui::moveListToElement(element);
    view::ViewSession& v = view::session;
    // Enabled views are marked for redrawing and the marks of disabled ones are cleared; with
    // rendering off the marks stay untouched.
    if (v.renderMode > view::RENDER_NONE)
        for (int i = 0; i < view::VIEW_COUNT; ++i) v.viewDirty[i] = v.viewEnabled[i];
}

}  // namespace

void copyElement() {
    const view::ViewSession& v = view::session;
    int mode = v.currentMode;
    int row = ui::currentRow();
    if (clipboardRecord() == nullptr || ui::itemList.listItemCount <= 0) return;
    if (row < 0 || row >= ui::itemList.listItemCount) return;
    // The sub-list's rows are particles, so row element 3 would be mistaken for particle system 3.
    if (mode == MODE_PARTICLES && v.particleSubSelect) return;
    if (objectMode(mode) && row == 0) return;
    // A refused copy leaves both the buffer and its kind alone, so the previous clipboard content
    // can still be pasted.
    if (copyOf(mode, ui::itemList.listItems[row].element)) clipboardKind = mode;
}

void pasteElement() {
    const view::ViewSession& v = view::session;
    int mode = v.currentMode;
    if (clipboardRecord() == nullptr || clipboardKind != mode) return;
    if (mode == MODE_PARTICLES && v.particleSubSelect) return;
    int id = pressedId();
    Placement where{false, {0, 0, 0, 0}};
    // The test relies on the numeric order of the mode constants: a mode above MODE_POLYGONS
    // pastes in place even from a camera button.
    if ((id == PASTE_LEFT_BUTTON || id == PASTE_RIGHT_BUTTON) && mode <= MODE_POLYGONS) {
        const view::ViewCamera& camera = v.cameras[id == PASTE_LEFT_BUTTON ? ui::VIEW_LEFT : ui::VIEW_RIGHT];
        where = {true, view::pointInFrontOfCamera(camera, PASTE_DISTANCE)};
        // A point outside the world cancels the whole paste instead of being moved to the border.
        if (!insideWorld(where.point)) return;
    }
    int shown = pasteByMode(mode, where);
    if (shown != NOTHING_PASTED) showPasted(shown);
}

}  // namespace shell
