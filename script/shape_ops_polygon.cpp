// The polygon instructions of the shape language and the transfer between the
// registers and the polygon records: loading, storing with the transform, and taking
// new records.
#include "content/content_store.h"
#include "script/shape_machine.h"
#include "script/shape_machine_state.h"
#include "session/view_session.h"

namespace script {

namespace {

// The registers are the working copy of one polygon: loading fills them from a record, the program
// changes them, and storing writes them to the record that machine.currentPolygon names. A free
// record becomes live only through a store, which first gives it a template's settings or
// defaults. CREATE stores and may then move on to a free record with the registers unchanged, so a
// series of similar polygons needs only the differences set. Selecting an existing polygon, in
// contrast, reloads the registers.
constexpr int CORNERS = 4;
constexpr int32_t NEW_POLYGON_TEXTURE = content::DEFAULT_TEXTURE;
constexpr int32_t NEW_POLYGON_DRAW_FLAGS = 138;
constexpr int32_t NEW_POLYGON_SHADING = 64;
constexpr int32_t NEW_POLYGON_FILL_STYLE = 1;
constexpr int32_t NEW_POLYGON_COLOURS = 0x100FF;
constexpr uint32_t MIRROR_BIT = 0x80000000u;
// U keeps multiples of 4 up to 252 besides the mirror bit, V the full 0..255: a U of 0x107 is
// stored as 4.
constexpr uint32_t TEX_U_BITS = MIRROR_BIT | 0xFCu;
constexpr uint32_t TEX_V_BITS = MIRROR_BIT | 0xFFu;
constexpr uint32_t LEVEL_BITS = 0xFFu;
constexpr uint32_t ROTATION_BITS = 0xFF00u;
constexpr int ROTATION_SHIFT = 8;
constexpr int32_t ROTATION_MASK = 3;
constexpr int32_t MAX_TEXTURE_SCALE = 6;
constexpr uint32_t CREATE_NEW_BITS = 0xFFu;
constexpr uint32_t CREATE_RAW_BITS = 0xFF00u;

content::ContentStore& store() { return content::store; }

bool liveIndex(int32_t p) {
    return p >= 0 && p < content::MAX_POLYGONS &&
           store().polygons[p].textureIndex != content::FREE_TEXTURE_INDEX;
}

int32_t clampTo(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Turns by the opposite angle, 90 as 270. Angle 0 returns early, since 360 - 0 would leave the
// range 0..359.
view::Vector4 turnAbout(const view::Vector4& v, int axis, int32_t angle) {
    int32_t a = wrapDegrees360(angle);
    if (a == 0) return v;
    int32_t back = 360 - a;
    return view::rotateVector(v, axis == 0 ? back : 0, axis == 1 ? back : 0, axis == 2 ? back : 0);
}

// Fills a free target before its first store: a copy of the run's template without
// its corner links, or the defaults of a new polygon.
void prepareFreeTarget(content::Polygon& target) {
    int32_t t = machine.templatePolygon;
    // A free target can't be its own template, because liveIndex refuses free records.
    if (store().polygonCount > 0 && liveIndex(t)) {
        target = store().polygons[t];
        // The copied links belong to the template's corners, so the new polygon starts without
        // any.
        for (uint32_t& link : target.vertexLinks) link = 0;
        return;
    }
    target.textureIndex = NEW_POLYGON_TEXTURE;
    target.ownerObject = view::session.currentObject;
    target.drawFlags = NEW_POLYGON_DRAW_FLAGS;
    target.shading = NEW_POLYGON_SHADING;
    target.fillStyle = NEW_POLYGON_FILL_STYLE;
    target.colours = NEW_POLYGON_COLOURS;
    target.script = content::NO_SCRIPT;
    for (uint32_t& link : target.vertexLinks) link = 0;
}

bool sameCorner(const view::Vector4& a, const view::Vector4& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The stored corners: from the registers, transformed when asked, kept in the world.
// False when two of them coincide.
bool cornersToStore(bool transform, view::Vector4 out[CORNERS]) {
    const int32_t* r = machine.registers;
    for (int k = 0; k < CORNERS; k++) {
        view::Vector4 v{r[REG_AX + 3 * k], r[REG_AX + 3 * k + 1], r[REG_AX + 3 * k + 2], 0};
        if (transform) v = transformCorner(v);
        // Clamped before the comparison, because two different corners outside the world can land
        // on the same point of its border.
        out[k] = {content::clampWorldX(v.x), content::clampWorldY(v.y), content::clampWorldZ(v.z), 0};
    }
    for (int i = 0; i < CORNERS; i++)
        for (int j = i + 1; j < CORNERS; j++)
            if (sameCorner(out[i], out[j])) return false;
    return true;
}

void writeTextureRegisters(content::Polygon& p) {
    const int32_t* r = machine.registers;
    p.texU = static_cast<int32_t>(static_cast<uint32_t>(r[REG_OX]) & TEX_U_BITS);
    p.texV = static_cast<int32_t>(static_cast<uint32_t>(r[REG_OY]) & TEX_V_BITS);
    p.textureScale = clampTo(r[REG_NAS], 0, MAX_TEXTURE_SCALE);
    // Only the low 16 bits are replaced, the rest of shading survives. Rotation is taken modulo 4
    // and placed in the second byte, so a ROT of 6 gives 0x0200, with the clamped level below it.
    uint32_t shading = static_cast<uint32_t>(p.shading) & ~(ROTATION_BITS | LEVEL_BITS);
    shading |= static_cast<uint32_t>(r[REG_ROT] & ROTATION_MASK) << ROTATION_SHIFT;
    shading |= static_cast<uint32_t>(clampTo(r[REG_TRS], 0, content::SHADING_LEVEL_MAX));
    p.shading = static_cast<int32_t>(shading);
}

// Takes the first free record as the current polygon; false when the run must end.
bool takeFreePolygon() {
    int32_t f = view::findFreePolygon();
    if (f < 0) return false;
    machine.currentPolygon = f;
    return store().polygonCount < content::MAX_POLYGONS;
}

void makeCurrent(int32_t p) {
    loadPolygonRegisters(p);
    machine.currentPolygon = p;
}

// Selects the lowest-numbered live polygon below the current one. With operand cell 0 any group
// matches, with another cell only the group of the current polygon. Without a match the current
// polygon stays, and its number is written either way.
void lastOp(int32_t a) {
    int32_t current = machine.currentPolygon;
    int32_t group = liveIndex(current) ? store().polygons[current].group : 0;
    int32_t below = current < content::MAX_POLYGONS ? current : content::MAX_POLYGONS;
    for (int32_t i = 0; i < below; i++) {
        if (!liveIndex(i) || (a != 0 && store().polygons[i].group != group)) continue;
        makeCurrent(i);
        break;
    }
    cell(a) = machine.currentPolygon;
}

int32_t textureWidthOfCurrent() {
    int32_t p = machine.currentPolygon;
    if (p < 0 || p >= content::POLYGON_CAPACITY) return 0;
    int32_t t = store().polygons[p].textureIndex;
    if (t < 0 || t >= content::TEXTURE_CAPACITY) return 0;
    int32_t width = store().textures[t].width;
    // The sign tells the two texture ranges apart: a width from index LOADABLE_TEXTURES on comes
    // back negative. 0 means that there is no texture to measure.
    return t < content::LOADABLE_TEXTURES ? width : -width;
}

// Two uses: a cell holding -1 asks for the group of the current polygon, returned in b; a number
// from 0 up searches for group b from that polygon on, itself included. To continue a search the
// program must add 1 first. No match leaves the cell as it was, and only content without polygons
// gives -1.
void findOp(int32_t a, int32_t b) {
    const content::ContentStore& s = store();
    if (s.polygonCount == 0) {
        cell(a) = -1;
        return;
    }
    int32_t from = cell(a);
    if (from == -1) {
        int32_t p = machine.currentPolygon;
        cell(b) = p >= 0 && p < content::POLYGON_CAPACITY ? s.polygons[p].group : 0;
        return;
    }
    if (from < 0 || from >= s.polygonCount) return;
    for (int32_t i = from; i < s.polygonCount; i++) {
        if (liveIndex(i) && s.polygons[i].group == cell(b)) {
            cell(a) = i;
            return;
        }
    }
}

}  // namespace

void loadPolygonRegisters(int32_t polygon) {
    int32_t* r = machine.registers;
    if (store().polygonCount == 0 || !liveIndex(polygon)) {
        for (int i = REG_AX; i <= REG_TRS; i++)
            if (i != REG_CNT) r[i] = 0;
        r[REG_TRS] = content::SHADING_LEVEL_MAX;
        return;
    }
    const content::Polygon& p = store().polygons[polygon];
    for (int k = 0; k < CORNERS; k++) {
        r[REG_AX + 3 * k] = p.vertices[k].x;
        r[REG_AX + 3 * k + 1] = p.vertices[k].y;
        r[REG_AX + 3 * k + 2] = p.vertices[k].z;
    }
    r[REG_OX] = p.texU;
    r[REG_OY] = p.texV;
    r[REG_ROT] = static_cast<int32_t>((static_cast<uint32_t>(p.shading) & ROTATION_BITS) >> ROTATION_SHIFT);
    r[REG_NAS] = p.textureScale;
    r[REG_TRS] = static_cast<int32_t>(static_cast<uint32_t>(p.shading) & LEVEL_BITS);
}

// Turns about axis 2, then 1, then 0, all about the origin, and moves last. The order matters:
// moving first would swing the corner around the origin, and turns about different axes can't be
// swapped.
view::Vector4 transformCorner(const view::Vector4& v) {
    const int32_t* r = machine.registers;
    view::Vector4 t = turnAbout(v, 2, r[REG_RX + 2]);
    t = turnAbout(t, 1, r[REG_RX + 1]);
    t = turnAbout(t, 0, r[REG_RX]);
    return {wrapAdd(t.x, r[REG_PX]), wrapAdd(t.y, r[REG_PX + 1]), wrapAdd(t.z, r[REG_PX + 2]), v.w};
}

void storePolygonRegisters(bool transform) {
    content::ContentStore& s = store();
    // With no polygons at all the store goes to record 0, whatever the current polygon is.
    int32_t target = s.polygonCount == 0 ? 0 : machine.currentPolygon;
    if (target < 0 || target >= content::MAX_POLYGONS) return;
    view::Vector4 corners[CORNERS];
    // Tested before the record is touched, so a refused quad leaves a free record free.
    if (!cornersToStore(transform, corners)) return;
    content::Polygon& p = s.polygons[target];
    // Has to come before the other writes: it may overwrite the whole record, and
    // writeTextureRegisters keeps the upper shading bits that it sets.
    if (p.textureIndex == content::FREE_TEXTURE_INDEX) prepareFreeTarget(p);
    p.group = view::session.nextShapeGroup;
    for (int k = 0; k < CORNERS; k++) {
        p.vertices[k].x = corners[k].x;
        p.vertices[k].y = corners[k].y;
        p.vertices[k].z = corners[k].z;
    }
    writeTextureRegisters(p);
    view::session.viewDirty[0] = view::session.viewDirty[1] = true;
    machine.redraw = true;
    // Raised last, since prepareFreeTarget uses the old count to see whether a template can exist.
    if (target >= s.polygonCount) s.polygonCount = target + 1;
}

bool runPolygonOp(int32_t op, int32_t a, int32_t b) {
    switch (op) {
    case OP_CREATE: {
        // The low byte asks for a new record afterwards, the second byte for a store without the
        // transform: 1 stores transformed and moves on, 0x100 stores as is and stays. The polygon
        // number then replaces this mode in the cell.
        uint32_t m = static_cast<uint32_t>(cell(a));
        storePolygonRegisters((m & CREATE_RAW_BITS) == 0);
        if ((m & CREATE_NEW_BITS) != 0 && !takeFreePolygon()) {
            endRun();
            return true;
        }
        cell(a) = machine.currentPolygon;
        return true;
    }
    case OP_NEW:
        // Moves to a free record without storing the registers first, unlike CREATE.
        if (!takeFreePolygon()) {
            endRun();
            return true;
        }
        cell(a) = machine.currentPolygon;
        return true;
    case OP_LAST:
        lastOp(a);
        return true;
    case OP_POLY:
        // A number that is not live keeps the current polygon, and the cell then shows which one
        // that is.
        if (liveIndex(cell(a))) makeCurrent(cell(a));
        cell(a) = machine.currentPolygon;
        return true;
    case OP_GETEX:
        cell(a) = textureWidthOfCurrent();
        return true;
    case OP_FIND:
        findOp(a, b);
        return true;
    default:
        return false;
    }
}

}  // namespace script
