// The sketch's plan: mapping plan points into the world box, the entry table with its
// list rows, the settings new entries start from, and turning the plan into polygons.
#include <cstring>

#include "content/content_store.h"
#include "content/slots.h"
#include "screens/sketch_state.h"
#include "ui/names.h"
#include "view/geometry.h"
#include "session/view_session.h"

namespace screens {

// Holds the one sketch state that the dialog's files share and carries its entries into the
// content store. The entry table and the list rows run in parallel, so appending and removing
// update both counts together. New entries copy the stored defaults, so these have to be filled
// before the first entry is made. Conversion walks the entries in table order and hands one
// running template from polygon to polygon, while texture, offsets, scale, rotation and group are
// written afresh for each.
SketchState sketch;

namespace {

constexpr int32_t WORLD_TOP = 255;  // world height of level 0
constexpr int32_t DEFAULT_HEIGHT = 256;
constexpr int32_t OFFSET_BITS = 0xFF;
constexpr uint32_t MIRROR_BIT = 0x80000000u;
constexpr int ROTATION_SHIFT = 8;
constexpr int32_t ROTATION_BITS = 3;
constexpr int TILE_SHIFT = 16;
constexpr int32_t TILE_BYTE = 0xFF;
constexpr int32_t BYTE_BITS = 0xFF;
constexpr uint32_t KEPT_SHADING_BITS = 0xFF0000FFu;  // level and transparency
constexpr int32_t GROUP_COUNTER_RANGE = 128;
constexpr int32_t FIRST_SKETCH_GROUP = 255;  // groups count down from here
constexpr int32_t KEEP_TEXTURE = -1;
constexpr char QUAD_ROW_MARK = 127;

// The polygon record the defaults of a plain template give: white lines, fill colour 1,
// solid fill, shading level 64, drawable, owned by the current object.
constexpr int32_t PLAIN_COLOURS = 255 | (1 << 16);
constexpr int32_t PLAIN_FILL_STYLE = 1;
constexpr int32_t PLAIN_LEVEL = 64;
constexpr int32_t PLAIN_DRAW_FLAGS = 138;

// The index is tested against both the count and the table size before the record is read. A freed
// record can still lie below the count, so its texture index decides last.
bool livePolygon(int32_t i) {
    const content::ContentStore& s = content::store;
    return i >= 0 && i < s.polygonCount && i < content::MAX_POLYGONS &&
           s.polygons[i].textureIndex != content::FREE_TEXTURE_INDEX;
}

content::Polygon plainTemplate(int32_t group) {
    content::Polygon p{};
    p.textureIndex = content::DEFAULT_TEXTURE;
    p.colours = PLAIN_COLOURS;
    p.fillStyle = PLAIN_FILL_STYLE;
    p.shading = PLAIN_LEVEL;
    p.drawFlags = PLAIN_DRAW_FLAGS;
    p.ownerObject = view::session.currentObject;
    p.group = group;
    p.script = content::NO_SCRIPT;
    return p;
}

// World y falls as a point rises, so the height is subtracted: level 100 with height 256 gives y
// 155 for the base and -101 for the raised point.
view::Vector4 worldPoint(const SketchPoint& p, bool raised) {
    return {worldX(p.x), WORLD_TOP - p.level - (raised ? p.height : 0), worldZ(p.z), 0};
}

void applyTexture(content::Polygon& p, const SketchTexture& t, int32_t group) {
    p.textureIndex = t.texture;
    // The offset takes the low byte and the mirror flag the top bit, so a mirrored offset of 4
    // becomes 0x80000004 and a mirrored 0 stays distinct from a plain 0.
    p.texU = static_cast<int32_t>(static_cast<uint32_t>(t.u & OFFSET_BITS) | (t.mirrorU ? MIRROR_BIT : 0u));
    p.texV = static_cast<int32_t>(static_cast<uint32_t>(t.v & OFFSET_BITS) | (t.mirrorV ? MIRROR_BIT : 0u));
    // Rotation and tiling inherited from the template are cleared before the new ones are merged
    // in. Level 64 with rotation 2 and clamp 0 gives 0x10240.
    uint32_t shading = static_cast<uint32_t>(p.shading) & KEPT_SHADING_BITS;
    shading |= static_cast<uint32_t>(t.rotation & BYTE_BITS) << ROTATION_SHIFT;
    if (t.clamp == 0) shading |= 1u << TILE_SHIFT;
    p.shading = static_cast<int32_t>(shading);
    p.textureScale = t.scale;
    p.group = group;
}

// The polygons are made from the template of the previous one.
struct Conversion {
    // Begins as the polygon current at opening or the plain record, then becomes a copy of each
    // polygon successfully made.
    content::Polygon templatePolygon;
    int32_t group;
};

// SKIPPED is no failure: the callers stop only on NO_ROOM.
enum MakeResult { MADE, SKIPPED, NO_ROOM };

// One polygon in a free record; corners that coincide make none.
MakeResult makePolygon(Conversion& c, const SketchTexture& t, const view::Vector4 (&corners)[4]) {
    int32_t slot = content::findFreePolygon();
    if (slot < 0) return NO_ROOM;
    content::Polygon& p = content::store.polygons[slot];
    p = c.templatePolygon;
    // The links copied with the template are not this polygon's own, so they are zeroed before the
    // corners are set.
    for (uint32_t& link : p.vertexLinks) link = 0;
    applyTexture(p, t, c.group);
    if (view::setPolygonCorners(slot, KEEP_TEXTURE, corners[0], corners[1], corners[2], corners[3])) {
        c.templatePolygon = p;
        return MADE;
    }
    // The half-filled record is given back as free, and the template stays that of the last
    // polygon made.
    p = content::Polygon{};
    p.textureIndex = content::FREE_TEXTURE_INDEX;
    return SKIPPED;
}

// False when no record was free for one of the entry's polygons.
bool convertEntry(Conversion& c, const SketchEntry& e) {
    const SketchPoint* q = e.points;
    if (e.kind == SKETCH_WALL) {
        // The corners run along the raised edge from point 0 to 1 and back along the base, so they
        // form a ring and not a crossed shape.
        const view::Vector4 corners[4] = {worldPoint(q[0], true), worldPoint(q[1], true), worldPoint(q[1], false),
                                          worldPoint(q[0], false)};
        return makePolygon(c, e.sets[0], corners) != NO_ROOM;
    }
    const view::Vector4 floor[4] = {worldPoint(q[0], false), worldPoint(q[1], false), worldPoint(q[2], false),
                                    worldPoint(q[3], false)};
    // When only the second polygon finds no record, the first one stays in the store.
    if (makePolygon(c, e.sets[0], floor) == NO_ROOM) return false;
    // The order 1, 0, 3, 2 goes round the opposite way to the first polygon, which makes the
    // raised copy face back.
    const view::Vector4 raised[4] = {worldPoint(q[1], true), worldPoint(q[0], true), worldPoint(q[3], true),
                                     worldPoint(q[2], true)};
    return makePolygon(c, e.sets[1], raised) != NO_ROOM;
}

}  // namespace

// --- plan and world ----------------------------------------------------------------------
int32_t clampInt(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }
int32_t worldX(int32_t planX) { return planX - PLAN_HALF; }
// Plan z runs against world z: 0 maps to 511 and 1023 to -512. planZ has the same form because the
// mapping is its own inverse.
int32_t worldZ(int32_t planZ) { return PLAN_MAX - PLAN_HALF - planZ; }
int32_t planX(int32_t worldX) { return worldX + PLAN_HALF; }
int32_t planZ(int32_t worldZ) { return PLAN_MAX - PLAN_HALF - worldZ; }

// --- entries -------------------------------------------------------------------------------
int32_t selectedIndex() {
    int row = ui::currentRow();
    return row >= 0 && row < sketch.entryCount ? row : -1;
}

// The pointer leads into the table itself, so after removeEntry it may show the entry that moved
// into that place.
SketchEntry* selectedEntry() {
    int32_t i = selectedIndex();
    return i < 0 ? nullptr : &sketch.entries[i];
}

int pointCount(const SketchEntry& e) { return e.kind == SKETCH_WALL ? WALL_POINTS : SKETCH_CORNERS; }

SketchEntry freshEntry(int32_t kind) {
    SketchEntry e{};
    e.kind = kind;
    for (int k = 0; k < SKETCH_CORNERS; ++k) e.points[k].height = sketch.defaultHeights[k];
    e.sets[0] = sketch.defaults[0];
    e.sets[1] = sketch.defaults[kind == SKETCH_WALL ? 0 : 1];
    return e;
}

bool appendEntry(const SketchEntry& e) {
    if (sketch.entryCount >= MAX_SKETCH_ENTRIES) return false;
    int32_t n = sketch.entryCount++;
    sketch.entries[n] = e;
    ui::ListItem& row = ui::itemList.listItems[n];
    memset(&row, 0, sizeof row);
    // The row refers to its entry by table index, which sketchRowText uses to find it.
    row.element = n;
    ui::itemList.listItemCount = sketch.entryCount;
    return true;
}

void removeEntry(int index) {
    if (index < 0 || index >= sketch.entryCount) return;
    // Later entries move down one place while the rows stay put, since row k was given element k.
    // Removing entry 1 of 3 leaves rows 0 and 1 valid, and only the count drops.
    for (int k = index; k + 1 < sketch.entryCount; ++k) sketch.entries[k] = sketch.entries[k + 1];
    --sketch.entryCount;
    ui::itemList.listItemCount = sketch.entryCount;
}

void fillDefaults(int32_t polygon) {
    // These values stand when the polygon isn't live: no offset or mirroring, clamped, scale and
    // rotation 0.
    SketchTexture t{content::DEFAULT_TEXTURE, 0, 0, false, false, 1, 0, 0};
    if (livePolygon(polygon)) {
        const content::Polygon& p = content::store.polygons[polygon];
        t.texture = p.textureIndex;
        t.u = p.texU & OFFSET_BITS;
        t.v = p.texV & OFFSET_BITS;
        t.mirrorU = (static_cast<uint32_t>(p.texU) & MIRROR_BIT) != 0;
        t.mirrorV = (static_cast<uint32_t>(p.texV) & MIRROR_BIT) != 0;
        t.scale = p.textureScale;
        // Reverses the packing of applyTexture. The mask also drops sign bits that the shift may
        // bring in, and 0x10240 gives back rotation 2 and clamp 0.
        t.rotation = (p.shading >> ROTATION_SHIFT) & ROTATION_BITS;
        t.clamp = ((p.shading >> TILE_SHIFT) & TILE_BYTE) == 0 ? 1 : 0;
    }
    sketch.defaults[0] = sketch.defaults[1] = t;
    for (int32_t& h : sketch.defaultHeights) h = DEFAULT_HEIGHT;
}

bool convertPlan() {
    content::ContentStore& s = content::store;
    int32_t& counter = view::session.importGroupCounter;
    // The second addition and remainder bring a negative counter into 0..127 too: -3 becomes 125.
    // The groups therefore run from 255 down to 128.
    counter = ((counter % GROUP_COUNTER_RANGE) + GROUP_COUNTER_RANGE) % GROUP_COUNTER_RANGE;
    int32_t group = FIRST_SKETCH_GROUP - counter;
    Conversion c{livePolygon(sketch.templatePolygon) ? s.polygons[sketch.templatePolygon] : plainTemplate(group),
                 group};
    // With the count already at its limit nothing is converted and the result is false, even for
    // an empty plan.
    bool complete = s.polygonCount < content::MAX_POLYGONS;
    for (int k = 0; complete && k < sketch.entryCount; ++k) {
        // A store that fills up exactly with the last entry still counts as complete; with entries
        // left over it doesn't.
        if (!convertEntry(c, sketch.entries[k])) complete = false;
        else if (s.polygonCount >= content::MAX_POLYGONS && k + 1 < sketch.entryCount) complete = false;
    }
    // The counter moves on after a partial conversion as well, because polygons already made keep
    // this group.
    counter = (counter + 1) % GROUP_COUNTER_RANGE;
    return complete;
}

ui::Text sketchRowText(const ui::ListItem& row) {
    ui::Text text = ui::makeText("");
    // A row whose element lies outside the table gives an empty text.
    if (row.element < 0 || row.element >= sketch.entryCount) return text;
    const SketchEntry& e = sketch.entries[row.element];
    const char quadMark[] = {QUAD_ROW_MARK, ' ', '\0'};
    // Each append is bounded by the size of the text buffer. A quad shows its mark and both
    // texture names, a wall the dashes and the name from set 0.
    ui::appendTextCut(e.kind == SKETCH_QUAD ? quadMark : "-- ", text.chars, sizeof text.chars);
    ui::appendTextCut(ui::textureName(e.sets[0].texture).chars, text.chars, sizeof text.chars);
    if (e.kind != SKETCH_QUAD) return text;
    ui::appendTextCut(" ", text.chars, sizeof text.chars);
    ui::appendTextCut(ui::textureName(e.sets[1].texture).chars, text.chars, sizeof text.chars);
    return text;
}

}  // namespace screens
