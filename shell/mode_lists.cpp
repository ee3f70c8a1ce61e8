// The list builders and row formatters of the nine editing modes, and the table that
// hands them to the item list and the item picker.
#include "shell/mode_lists.h"

#include <cstdio>

#include "content/content_store.h"
#include "platform/audio.h"
#include "config/messages.h"
#include "shell/mode_hooks.h"
#include "ui/drawing.h"
#include "ui/names.h"
#include "session/view_session.h"

namespace shell {
namespace {

// Room for a name text and the numbers around it; appendListItem cuts the row.
constexpr int ROW_TEXT_BYTES = ui::TEXT_MAX_LENGTH + 64;
constexpr int MS_PER_SECOND = 1000;
constexpr int BITS_PER_BYTE = 8;
// The same text for each particle; particleRowText shows the particle's number instead.
constexpr const char* PARTICLE_ROW_TEXT = "#";
constexpr int LEFT_CAMERA_ROW = 0;  // the element of each camera row is its view
constexpr int RIGHT_CAMERA_ROW = 1;

content::ContentStore& store() { return content::store; }

// Starts a rebuild by builder: the list holds no rows and sorts or not.
void startList(ui::Action builder, bool sorted) {
    ui::itemList.listBuilder = builder;
    // Setting the count to zero drops the old rows; their contents stay until new rows overwrite
    // them.
    ui::itemList.listItemCount = 0;
    ui::itemList.listSorted = sorted;
}

// Returns null when the list takes no more rows, so callers test the result before they fill the
// info fields. The mark tells that the table slot just before this element is free, which makes
// gaps in the numbering visible.
ui::ListItem* addRow(const char* text, int element, bool followsFree) {
    ui::ListItem* row = ui::appendListItem(text, element);
    if (row) row->marked = followsFree ? 1 : 0;
    return row;
}

// A free slot is known by its texture index alone. The caller has to keep i inside the table.
bool livePolygon(int i) { return store().polygons[i].textureIndex != content::FREE_TEXTURE_INDEX; }

// Owner 0 is the space itself and owner i + 1 is object i. One call walks all polygons, so
// buildObjectList does that once for each row it counts.
int32_t livePolygonsOwnedBy(int32_t owner) {
    int32_t n = 0;
    for (int i = 0; i < store().polygonCount; i++)
        if (livePolygon(i) && store().polygons[i].ownerObject == owner) n++;
    return n;
}

// Keeps loops inside the fixed tables when a stored count is larger than the table: 300 with a
// capacity of 256 gives 256. A negative count passes through and makes the loops run zero times.
int tableCount(int32_t count, int capacity) { return count < capacity ? count : capacity; }

}  // namespace

// --- objects (modes 0 and 1) ------------------------------------------------------------

void buildObjectList() {
    startList(buildObjectList, false);
    content::ContentStore& s = store();
    if (s.isSpaceFile) {
        // Row element 0 is the space, so the objects after it are numbered from 1, which matches
        // the owner numbers of the polygons.
        if (ui::ListItem* row = addRow(config::msgText(SPACE_ROW_MESSAGE), 0, false))
            row->info2 = livePolygonsOwnedBy(0);
    }
    int count = tableCount(s.objectCount, content::MAX_OBJECTS);
    for (int i = 0; i < count; i++) {
        content::ObjectRecord& o = s.objects[i];
        if (o.inUse == 0) continue;
        // Building the list also writes the fresh count back into the object record, so the stored
        // number is corrected by each rebuild.
        o.polygonCount = livePolygonsOwnedBy(i + 1);
        char name[content::NAME_LENGTH + 1];
        content::nameText(o.name, name);
        bool followsFree = i > 0 && s.objects[i - 1].inUse == 0;
        if (ui::ListItem* row = addRow(name, i + 1, followsFree)) row->info2 = o.polygonCount;
    }
}

// Shows the polygon count that buildObjectList left in info2.
ui::Text objectRowText(const ui::ListItem& row) {
    ui::Text t;
    snprintf(t.chars, sizeof t.chars, "%s %d", row.text, row.info2);
    return t;
}

// Shows the element index after the name. Textures and sounds are sorted lists, so the row's place
// does not tell the index.
ui::Text namedRowText(const ui::ListItem& row) {
    ui::Text t;
    snprintf(t.chars, sizeof t.chars, "%s %d", row.text, row.element);
    return t;
}

// --- sprites (mode 2) -------------------------------------------------------------------

void buildSpriteList() {
    startList(buildSpriteList, false);
    content::ContentStore& s = store();
    int count = tableCount(s.spriteCount, content::MAX_SPRITES);
    char text[ROW_TEXT_BYTES];
    for (int i = 0; i < count; i++) {
        const content::Sprite& r = s.sprites[i];
        if (r.textureIndex == content::FREE_TEXTURE_INDEX) continue;
        snprintf(text, sizeof text, "%d %s", i, ui::textureName(r.textureIndex).chars);
        // With slots 4 and 6 in use and 5 free, the row of sprite 6 is marked. Slot 0 has nothing
        // before it and is never marked.
        addRow(text, i, i > 0 && s.sprites[i - 1].textureIndex == content::FREE_TEXTURE_INDEX);
    }
}

// --- particle systems and particles (mode 3) --------------------------------------------

namespace {

void listParticlesOf(int32_t system) {
    content::ContentStore& s = store();
    // The system number comes from the view session and may be out of date for the present
    // content; a bad one leaves the list empty.
    if (system < 0 || system >= tableCount(s.particleSystemCount, content::MAX_PARTICLE_SYSTEMS))
        return;
    const content::ParticleSystem& p = s.particleSystems[system];
    int count = tableCount(p.particleCount, content::MAX_PARTICLES);
    for (int i = 0; i < count; i++) {
        if (p.particles[i].alive == 0) continue;
        addRow(PARTICLE_ROW_TEXT, i, i > 0 && p.particles[i - 1].alive == 0);
    }
}

void listParticleSystems() {
    content::ContentStore& s = store();
    int count = tableCount(s.particleSystemCount, content::MAX_PARTICLE_SYSTEMS);
    char text[ROW_TEXT_BYTES];
    for (int i = 0; i < count; i++) {
        const content::ParticleSystem& p = s.particleSystems[i];
        if (p.textureIndex == content::FREE_TEXTURE_INDEX) continue;
        snprintf(text, sizeof text, "%d %d %s", i, p.particleCount,
                 ui::textureName(p.textureIndex).chars);
        bool followsFree =
            i > 0 && s.particleSystems[i - 1].textureIndex == content::FREE_TEXTURE_INDEX;
        // The count is also kept as a number in info2, so that readers need not take it from the
        // text.
        if (ui::ListItem* row = addRow(text, i, followsFree)) row->info2 = p.particleCount;
    }
}

}  // namespace

void buildParticleList() {
    startList(buildParticleList, false);
    // One mode serves two lists. The element of a row is a particle index in the first case and a
    // system index in the second, so users of the rows must look at the same flag.
    if (view::session.particleSubSelect) listParticlesOf(view::session.listedParticleSystem);
    else listParticleSystems();
}

ui::Text particleRowText(const ui::ListItem& row) {
    if (!view::session.particleSubSelect) return ui::makeText(row.text);
    ui::Text t;
    snprintf(t.chars, sizeof t.chars, "%d", row.element);
    return t;
}

// --- polygons (mode 4) ------------------------------------------------------------------

void buildPolygonList() {
    startList(buildPolygonList, false);
    content::ContentStore& s = store();
    const view::ViewSession& v = view::session;
    int count = tableCount(s.polygonCount, content::POLYGON_CAPACITY);
    char text[ROW_TEXT_BYTES];
    for (int i = 0; i < count; i++) {
        const content::Polygon& p = s.polygons[i];
        if (!livePolygon(i)) continue;
        // Unless all objects are shown, polygons of other owners are left out.
        if (!v.showAllObjects && p.ownerObject != v.currentObject) continue;
        snprintf(text, sizeof text, "%d %d %d %s", i, p.ownerObject, p.group,
                 ui::textureName(p.textureIndex).chars);
        // The mark looks at the slot before in the table, not at the row before. A live polygon
        // hidden by the owner filter therefore causes no mark.
        ui::ListItem* row = addRow(text, i, i > 0 && !livePolygon(i - 1));
        // No row means the list takes no more, so going through the remaining polygons would be
        // wasted.
        if (row == nullptr) break;
        row->info2 = p.ownerObject;
        row->info1 = p.group;
    }
}

// --- textures (mode 5) ------------------------------------------------------------------

namespace {

// Leaves the animation flag and the size in the info fields; a row that could not be added is
// passed over.
void addTextureRow(int index, bool followsFree) {
    const content::Texture& t = store().textures[index];
    ui::ListItem* row = addRow(ui::textureName(index).chars, index, followsFree);
    if (row == nullptr) return;
    row->info0 = t.animated;
    row->info1 = t.width;
    row->info2 = t.height;
}

}  // namespace

void buildTextureList() {
    startList(buildTextureList, true);
    content::ContentStore& s = store();
    // The built-in textures lie in the upper part of the table and do not count in textureCount,
    // so they need a loop of their own. Their rows are never marked.
    for (int i = content::FIRST_BUILTIN_TEXTURE; i < content::TEXTURE_CAPACITY; i++)
        if (s.textures[i].hasImage) addTextureRow(i, false);
    int count = tableCount(s.textureCount, content::LOADABLE_TEXTURES);
    for (int i = 0; i < count; i++)
        if (s.textures[i].hasImage) addTextureRow(i, i > 0 && s.textures[i - 1].hasImage == 0);
}

// --- sounds (mode 6) --------------------------------------------------------------------

int32_t soundLengthMs(uint32_t lengthBytes, int bits, int frequency) {
    // A depth of 0 counts as 8 bits, giving 1 byte; 16 bits give 2.
    int64_t bytesPerSample = (bits == 0 ? BITS_PER_BYTE : bits) / BITS_PER_BYTE;
    int64_t divisor = bytesPerSample * frequency;
    // A frequency of 0, or a depth below 8 bits other than 0, would otherwise lead to a division
    // by zero.
    if (divisor <= 0) return 0;
    // Half the divisor is added to round to the nearest millisecond: 100 bytes of 8 bits at 8000
    // Hz give (100000 + 4000) / 8000 = 13 for 12.5. The product is 64 bits wide because 1000 times
    // the length passes 32 bits from about 4.3 million bytes on.
    int64_t ms = (int64_t{MS_PER_SECOND} * lengthBytes + divisor / 2) / divisor;
    // The length shares info2 with other bits, so it is cut to the bits of its mask; a longer one
    // wraps round.
    return static_cast<int32_t>(ms & SOUND_LENGTH_MASK);
}

void buildSoundList() {
    startList(buildSoundList, true);
    content::ContentStore& s = store();
    int count = tableCount(s.soundCount, content::MAX_SOUNDS);
    for (int i = 0; i < count; i++) {
        const content::SoundEntry& e = s.sounds[i];
        if (e.sampleHandle == 0) continue;
        ui::ListItem* row = addRow(ui::soundName(i).chars, i, i > 0 && s.sounds[i - 1].sampleHandle == 0);
        if (row == nullptr) break;
        platform::SampleInfo info{};
        // Replaces just the length bits of info2 and keeps the rest. If the sample cannot be
        // queried, the row stays without a length.
        if (platform::sampleInfo(e.sampleHandle, &info))
            row->info2 = (row->info2 & ~SOUND_LENGTH_MASK) |
                         soundLengthMs(info.length, info.bits, info.frequency);
    }
}

// --- script code (mode 7) ---------------------------------------------------------------

void buildScriptList() {
    startList(buildScriptList, false);
    // The list has been emptied already, so without a listing hook the mode shows no rows.
    if (scriptListing) scriptListing();
}

int scriptRowColour(const ui::ListItem& row) { return row.info2; }

// --- view cameras (mode 8) --------------------------------------------------------------

void buildCameraList() {
    startList(buildCameraList, false);
    addRow(config::msgText(LEFT_CAMERA_MESSAGE), LEFT_CAMERA_ROW, false);
    addRow(config::msgText(RIGHT_CAMERA_MESSAGE), RIGHT_CAMERA_ROW, false);
}

// --- the table ----------------------------------------------------------------------------

void installModeLists() {
    // The index is the mode number, not the tab position. An entry holds the list builder, the row
    // text, the row colour and the action for a changed list. Modes 0 and 1 share one set because
    // both work on the object list.
    ui::ModeListHooks* h = ui::modeListHooks;
    h[0] = {buildObjectList, objectRowText, nullptr, objectListChanged};
    h[1] = {buildObjectList, objectRowText, nullptr, objectListChanged};
    h[2] = {buildSpriteList, nullptr, nullptr, spriteListChanged};
    h[3] = {buildParticleList, particleRowText, nullptr, particleListChanged};
    h[4] = {buildPolygonList, nullptr, nullptr, polygonListChanged};
    h[5] = {buildTextureList, namedRowText, nullptr, textureListChanged};
    h[6] = {buildSoundList, namedRowText, nullptr, soundListChanged};
    h[7] = {buildScriptList, nullptr, scriptRowColour, scriptListChanged};
    h[8] = {buildCameraList, nullptr, nullptr, cameraListChanged};
}

}  // namespace shell
