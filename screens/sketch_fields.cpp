// The sketch's controls: the table of its buttons and fields, showing the selected
// entry in the fields, and the actions that edit it (points, heights, textures,
// offsets, scales, rotations, clamping, equal levels and heights, deleting).
//
// Sections: [table helpers] [showing] [reading typed numbers] [point fields]
//           [texture fields] [texture set fields] [buttons] [the table]
#include <cctype>
#include <cstdio>
#include <cstring>

#include "config/int_text.h"
#include "config/messages.h"
#include "content/content_store.h"
#include "platform/input.h"
#include "screens/sketch_state.h"
#include "ui/item_list.h"
#include "ui/key_codes.h"
#include "ui/names.h"
#include "ui/panel.h"
#include "ui/widgets.h"

namespace screens {

// Defined with the dialog: the actions of its confirm and cancel buttons.
void confirmSketch();
void cancelSketch();

namespace {

// --- [table helpers] ---------------------------------------------------------------------
constexpr int FIRST_FIELD = 258;
constexpr int TEXTURE_A_FIELD = 258;  // texture B is the next field
constexpr int FIRST_POINT_FIELD = 260;
constexpr int FIRST_OFFSET_FIELD = 276, FIRST_SCALE_FIELD = 280, FIRST_ROTATION_FIELD = 282;
constexpr int CLAMP_A_BUTTON = 284, CLAMP_B_BUTTON = 285;
constexpr int FIELDS_PER_POINT = 4;  // x, z, level, height
constexpr int AXIS_X = 0, AXIS_Z = 1, AXIS_LEVEL = 2;
constexpr int CLAMP_CAPTION = 456;  // minus the flag: 455 clamped, 456 tiled
constexpr const char* EMPTY_FIELD = "-";
constexpr int32_t MAX_OFFSET = 255, MAX_SCALE = 6, MAX_ROTATION = 3;
constexpr int32_t OFFSET_STEP = 4;
constexpr int32_t SUFFIX_SMALL_STEP = 1, SUFFIX_LARGE_STEP = 16;
constexpr int FIRST_BUILTIN = content::FIRST_BUILTIN_TEXTURE, LAST_NAMED_BUILTIN = 130;

int currentId() {
    int slot = ui::registry.currentWidget;
    return slot < 0 || slot >= ui::MAX_WIDGETS ? -1 : ui::registry.widgets[slot].id;
}

bool typed() {
    int slot = ui::registry.currentWidget;
    return slot >= 0 && slot < ui::MAX_WIDGETS && ui::registry.widgets[slot].typedInvocation != 0;
}

ui::Text currentCaption() {
    int slot = ui::registry.currentWidget;
    if (slot < 0 || slot >= ui::MAX_WIDGETS) return ui::makeText("");
    return ui::makeText(ui::registry.widgets[slot].caption);
}

void showNumber(int id, int32_t value) { ui::setWidgetCaption(id, "", value); }

// --- [showing] ---------------------------------------------------------------------------
void showOffset(int id, int32_t value, bool mirrored) {
    char text[16];
    snprintf(text, sizeof text, "%s%d", mirrored ? "-" : "", value);
    ui::setWidgetCaption(id, text, value);
}

void showPoint(int k, const SketchPoint& p) {
    int id = FIRST_POINT_FIELD + FIELDS_PER_POINT * k;
    showNumber(id, worldX(p.x));
    showNumber(id + 1, worldZ(p.z));
    showNumber(id + 2, p.level);
    showNumber(id + 3, p.height);
}

void showTextureSet(int set, const SketchTexture& t) {
    ui::setWidgetCaption(TEXTURE_A_FIELD + set, ui::textureName(t.texture).chars, 0);
    showOffset(FIRST_OFFSET_FIELD + 2 * set, t.u, t.mirrorU);
    showOffset(FIRST_OFFSET_FIELD + 2 * set + 1, t.v, t.mirrorV);
    showNumber(FIRST_SCALE_FIELD + set, t.scale);
    showNumber(FIRST_ROTATION_FIELD + set, t.rotation);
    ui::setWidgetCaption(CLAMP_A_BUTTON + set, config::msgText(CLAMP_CAPTION - t.clamp), 0);
}

// --- [reading typed numbers] --------------------------------------------------------------
// A typed number; a final "+", "-", "*" or "/" steps the rest by +1, -1, +16 or -16 (an
// empty rest or one that is no number reads as 0).
struct TypedNumber {
    int32_t value;
    bool stepped;    // a step suffix was typed
    bool bareText;   // nothing but a step suffix, or nothing at all
};

TypedNumber readTyped(const char* text) {
    int length = static_cast<int>(strlen(text));
    int32_t delta = 0;
    char last = length > 0 ? text[length - 1] : '\0';
    if (last == '+') delta = SUFFIX_SMALL_STEP;
    if (last == '-') delta = -SUFFIX_SMALL_STEP;
    if (last == '*') delta = SUFFIX_LARGE_STEP;
    if (last == '/') delta = -SUFFIX_LARGE_STEP;
    if (delta != 0) --length;
    int32_t value = 0;
    if (!config::parseIntText(text, length, &value)) value = 0;
    return {value + delta, delta != 0, length == 0};
}

// Shows the stored value in the field when it was limited, stepped or typed in another
// form ("05"); a field holding only a sign or nothing keeps it, so a number can be typed
// afresh.
void showStored(const TypedNumber& typed, int32_t stored) {
    char canonical[16];
    snprintf(canonical, sizeof canonical, "%d", stored);
    bool show = stored != typed.value || (!typed.bareText && (typed.stepped || strcmp(currentCaption().chars, canonical) != 0));
    if (show) ui::setWidgetCaption(ui::CURRENT_WIDGET, "", stored);
}

// The current field's entry when the typed text may change it; otherwise the field shows
// "-" (an empty plan, or a field of quads on a wall) and nothing happens.
SketchEntry* editedEntry(bool quadOnly) {
    SketchEntry* e = selectedEntry();
    if (e == nullptr || (quadOnly && e->kind == SKETCH_WALL)) {
        ui::setWidgetCaption(ui::CURRENT_WIDGET, EMPTY_FIELD, 0);
        return nullptr;
    }
    return e;
}

// --- [point fields] ------------------------------------------------------------------------
void fitHeight(SketchPoint& p) { p.height = clampInt(p.height, -p.level, LEVEL_MAX - p.level); }

void editPoint() {
    if (!typed()) return;
    int offset = currentId() - FIRST_POINT_FIELD;
    int k = offset / FIELDS_PER_POINT, axis = offset % FIELDS_PER_POINT;
    SketchEntry* e = editedEntry(k >= WALL_POINTS);
    if (e == nullptr) return;
    SketchPoint& p = e->points[k];
    TypedNumber typedNumber = readTyped(currentCaption().chars);
    int32_t v = typedNumber.value;
    if (axis == AXIS_X) {
        v = clampInt(v, worldX(0), worldX(PLAN_MAX));
        p.x = planX(v);
    } else if (axis == AXIS_Z) {
        v = clampInt(v, worldZ(PLAN_MAX), worldZ(0));
        p.z = planZ(v);
    } else if (axis == AXIS_LEVEL) {
        v = clampInt(clampInt(v, 0, LEVEL_MAX), -p.height, LEVEL_MAX - p.height);
        p.level = v;
    } else {
        v = clampInt(clampInt(v, -HEIGHT_LIMIT, HEIGHT_LIMIT), -p.level, LEVEL_MAX - p.level);
        p.height = v;
    }
    showStored(typedNumber, v);
    drawSketchCanvas();
}

// --- [texture fields] ------------------------------------------------------------------------
// The textures a name may name, in the order they are searched.
int nextNamedTexture(int after) {
    int i = after + 1;
    if (i < content::store.textureCount && i < content::LOADABLE_TEXTURES) return i;
    if (i < FIRST_BUILTIN) i = FIRST_BUILTIN;
    return i <= LAST_NAMED_BUILTIN ? i : -1;
}

bool nameStartsWith(int texture, const char* text, bool whole) {
    ui::Text name = ui::textureName(texture);
    if (strcmp(name.chars, "???") == 0) return false;
    size_t n = strlen(text);
    return whole ? strcmp(name.chars, text) == 0 : strncmp(name.chars, text, n) == 0;
}

int findTexture(const char* text, bool whole) {
    for (int t = nextNamedTexture(-1); t >= 0; t = nextNamedTexture(t))
        if (nameStartsWith(t, text, whole)) return t;
    return -1;
}

void typeTexture(int set) {
    SketchEntry* e = editedEntry(set == 1);
    if (e == nullptr) return;
    ui::Text text = currentCaption();
    size_t length = strlen(text.chars);
    for (size_t i = 0; i < length; ++i) text.chars[i] = static_cast<char>(toupper(static_cast<unsigned char>(text.chars[i])));
    bool complete = length > 0 && text.chars[length - 1] == ui::KEY_TAB;
    if (complete) text.chars[--length] = '\0';
    int found = findTexture(text.chars, !complete);
    if (found >= 0) {
        e->sets[set].texture = found;
        ui::setWidgetCaption(ui::CURRENT_WIDGET, ui::textureName(found).chars, 0);
        ui::drawList();
        return;
    }
    if (findTexture(text.chars, false) < 0 && length > 0) text.chars[--length] = '\0';
    ui::setWidgetCaption(ui::CURRENT_WIDGET, length > 0 ? text.chars : ui::EMPTY_CAPTION, 0);
}

// A click copies the texture into the following entries of the same kind; with Shift into
// every following entry (the other kind's first set for field A, walls skipped for B).
void copyTextureOnwards(int set) {
    int32_t from = selectedIndex();
    if (from < 0 || (set == 1 && sketch.entries[from].kind == SKETCH_WALL)) return;
    const SketchEntry& source = sketch.entries[from];
    bool all = platform::shiftDown();
    for (int k = from + 1; k < sketch.entryCount; ++k) {
        SketchEntry& e = sketch.entries[k];
        if (e.kind != source.kind && !all) break;
        if (e.kind == SKETCH_WALL && set == 1) continue;
        e.sets[e.kind == source.kind ? set : 0].texture = source.sets[set].texture;
    }
    ui::drawList();
}

void textureField() {
    int set = currentId() - TEXTURE_A_FIELD;
    if (typed()) typeTexture(set);
    else copyTextureOnwards(set);
}

// --- [texture set fields] --------------------------------------------------------------------
void offsetField() {
    if (!typed()) return;
    int offset = currentId() - FIRST_OFFSET_FIELD;
    int set = offset / 2;
    SketchEntry* e = editedEntry(set == 1);
    if (e == nullptr) return;
    TypedNumber typedNumber = readTyped(currentCaption().chars);
    int32_t v = clampInt(typedNumber.value, 0, MAX_OFFSET);
    SketchTexture& t = e->sets[set];
    if (offset % 2 == 0) {
        v -= v % OFFSET_STEP;
        t.u = v;
        t.mirrorU = false;
    } else {
        t.v = v;
        t.mirrorV = false;
    }
    showStored(typedNumber, v);
}

void setField(int first, int32_t maximum, int32_t SketchTexture::*field) {
    int set = currentId() - first;
    SketchEntry* e = editedEntry(set == 1);
    if (e == nullptr) return;
    TypedNumber typedNumber = readTyped(currentCaption().chars);
    int32_t v = clampInt(typedNumber.value, 0, maximum);
    e->sets[set].*field = v;
    showStored(typedNumber, v);
}

void scaleField() {
    if (typed()) setField(FIRST_SCALE_FIELD, MAX_SCALE, &SketchTexture::scale);
}

// Clicked on a wall, the rotation field of set A reverses the wall instead.
void rotationField() {
    if (typed()) {
        setField(FIRST_ROTATION_FIELD, MAX_ROTATION, &SketchTexture::rotation);
        return;
    }
    SketchEntry* e = selectedEntry();
    if (e == nullptr || e->kind != SKETCH_WALL || currentId() != FIRST_ROTATION_FIELD) return;
    SketchPoint first = e->points[0];
    e->points[0] = e->points[1];
    e->points[1] = first;
    showSketchEntry();
}

// --- [buttons] ---------------------------------------------------------------------------------
void clampButton() {
    int set = currentId() - CLAMP_A_BUTTON;
    SketchEntry* e = selectedEntry();
    if (e == nullptr || (set == 1 && e->kind == SKETCH_WALL)) return;
    SketchTexture& t = e->sets[set];
    t.clamp = t.clamp ? 0 : 1;
    ui::setWidgetCaption(ui::CURRENT_WIDGET, config::msgText(CLAMP_CAPTION - t.clamp), 0);
}

// Every other point takes the level (or height) of the first; heights are fitted so the
// points stay inside the world.
void equalise(bool levels) {
    SketchEntry* e = selectedEntry();
    if (e == nullptr) return;
    for (int k = 1; k < pointCount(*e); ++k) {
        SketchPoint& p = e->points[k];
        if (levels) p.level = e->points[0].level;
        else p.height = e->points[0].height;
        fitHeight(p);
    }
    showSketchEntry();
}
void equalLevels() { equalise(true); }
void equalHeights() { equalise(false); }

void deleteEntry() {
    int32_t i = selectedIndex();
    if (i < 0) return;
    removeEntry(i);
    ui::ItemList& l = ui::itemList;
    if (i >= sketch.entryCount) {
        if (l.listCursor > 0) --l.listCursor;
        else if (l.listTop > 0) --l.listTop;
    }
    ui::drawList();
}

// --- [the table] -------------------------------------------------------------------------------
constexpr int BUTTON = 0, FIELD = 1;
constexpr int AT_LEFT = -1000, AT_LIST_LEFT = -2000;  // x: the panel's left edge, the list's
constexpr int AT_TOP = -1000, AT_BOTTOM = -2000;      // y: the panel's top, its bottom row
constexpr const char* NAME_WIDTH = "-OS*PTZWC";
// Wide enough for every number the fields show ("-512"); a wider text would push the
// fourth field of a row over the canvas.
constexpr const char* NUMBER_WIDTH = "-512";
// The list's buttons stand closer than the fields, so that the last one ends inside the panel.
constexpr int LIST_BUTTON_GAP = -4;
constexpr int BOTTOM_ROW_RAISE = 20;
constexpr int LIST_WIDTH = 128;

struct Control {
    int id, kind;
    int x, y;         // layout cursor moves, or one of the panel's places
    int caption;      // a message for buttons; fields are sized by width
    const char* width;
    int hint;
    ui::KeyCode hotkey;
    ui::Action action;
};

const Control CONTROLS[] = {
    {256, BUTTON, AT_LEFT, AT_TOP, 660, nullptr, 661, 'L', sketchWallTool},
    {257, BUTTON, -12, 0, 662, nullptr, 663, 'O', sketchQuadTool},
    {258, FIELD, AT_LEFT, -4, 0, NAME_WIDTH, 664, 0, textureField},
    {259, FIELD, -4, 0, 0, NAME_WIDTH, 665, 0, textureField},
    {260, FIELD, AT_LEFT, -4, 0, NUMBER_WIDTH, 666, 0, editPoint},
    {261, FIELD, -4, 0, 0, NUMBER_WIDTH, 667, 0, editPoint},
    {262, FIELD, -4, 0, 0, NUMBER_WIDTH, 668, 0, editPoint},
    {263, FIELD, -6, 0, 0, NUMBER_WIDTH, 669, 0, editPoint},
    {264, FIELD, AT_LEFT, -4, 0, NUMBER_WIDTH, 670, 0, editPoint},
    {265, FIELD, -4, 0, 0, NUMBER_WIDTH, 671, 0, editPoint},
    {266, FIELD, -4, 0, 0, NUMBER_WIDTH, 672, 0, editPoint},
    {267, FIELD, -6, 0, 0, NUMBER_WIDTH, 673, 0, editPoint},
    {268, FIELD, AT_LEFT, -4, 0, NUMBER_WIDTH, 674, 0, editPoint},
    {269, FIELD, -4, 0, 0, NUMBER_WIDTH, 675, 0, editPoint},
    {270, FIELD, -4, 0, 0, NUMBER_WIDTH, 676, 0, editPoint},
    {271, FIELD, -6, 0, 0, NUMBER_WIDTH, 677, 0, editPoint},
    {272, FIELD, AT_LEFT, -4, 0, NUMBER_WIDTH, 678, 0, editPoint},
    {273, FIELD, -4, 0, 0, NUMBER_WIDTH, 679, 0, editPoint},
    {274, FIELD, -4, 0, 0, NUMBER_WIDTH, 680, 0, editPoint},
    {275, FIELD, -6, 0, 0, NUMBER_WIDTH, 681, 0, editPoint},
    {276, FIELD, AT_LEFT, -4, 0, NUMBER_WIDTH, 682, 0, offsetField},
    {277, FIELD, -6, 0, 0, NUMBER_WIDTH, 683, 0, offsetField},
    {287, BUTTON, -4, 0, 688, nullptr, 689, 'Y', equalLevels},
    {288, BUTTON, -4, 0, 690, nullptr, 691, 'V', equalHeights},
    {278, FIELD, AT_LEFT, -4, 0, NUMBER_WIDTH, 684, 0, offsetField},
    {279, FIELD, -6, 0, 0, NUMBER_WIDTH, 685, 0, offsetField},
    {280, FIELD, -6, 0, 0, NUMBER_WIDTH, 693, 0, scaleField},
    {281, FIELD, -6, 0, 0, NUMBER_WIDTH, 694, 0, scaleField},
    {284, BUTTON, AT_LEFT, -4, 455, nullptr, 686, 'M', clampButton},
    {282, FIELD, -6, 0, 0, NUMBER_WIDTH, 695, 0, rotationField},
    {285, BUTTON, AT_LEFT, -4, 455, nullptr, 687, 'N', clampButton},
    {283, FIELD, -6, 0, 0, NUMBER_WIDTH, 696, 0, rotationField},
    {250, BUTTON, AT_LEFT, AT_BOTTOM, 1, nullptr, 657, ui::KEY_ENTER, confirmSketch},
    {251, BUTTON, -8, 0, 8, nullptr, 658, ui::KEY_ESC, cancelSketch},
    {241, BUTTON, AT_LIST_LEFT, AT_BOTTOM, 20, nullptr, 21, ui::KEY_UP, ui::cursorUp},
    {240, BUTTON, LIST_BUTTON_GAP, 0, 18, nullptr, 19, ui::KEY_DOWN, ui::cursorDown},
    {243, BUTTON, LIST_BUTTON_GAP, 0, 24, nullptr, 25, ui::KEY_PAGE_UP, ui::pageUp},
    {242, BUTTON, LIST_BUTTON_GAP, 0, 22, nullptr, 23, ui::KEY_PAGE_DOWN, ui::pageDown},
    {286, BUTTON, LIST_BUTTON_GAP, 0, 40, nullptr, 692, ui::KEY_DELETE, deleteEntry},
};

int placeX(int x) {
    if (x == AT_LEFT) return ui::panelInner.left;
    if (x == AT_LIST_LEFT) return ui::panelInner.right - LIST_WIDTH;
    return x;
}

int placeY(int y) {
    if (y == AT_BOTTOM) return ui::panelInner.bottom - BOTTOM_ROW_RAISE;
    if (y == AT_TOP) return ui::panelInner.top;
    return y;
}

}  // namespace

void buildSketchControls() {
    for (const Control& c : CONTROLS) {
        int x = placeX(c.x), y = placeY(c.y);
        if (c.kind == FIELD) {
            ui::addAutoField(x, y, c.width, c.action, c.id, c.hint, 1);
            ui::setWidgetCaption(c.id, EMPTY_FIELD, 0);
        } else {
            ui::addAutoButton(x, y, config::msgText(c.caption), c.action, c.hotkey, c.id, c.hint, 0, 1);
        }
    }
}

void showSketchEntry() {
    for (int id = FIRST_FIELD; id <= CLAMP_B_BUTTON; ++id) ui::setWidgetCaption(id, EMPTY_FIELD, 0);
    const SketchEntry* e = selectedEntry();
    if (e != nullptr) {
        for (int k = 0; k < pointCount(*e); ++k) showPoint(k, e->points[k]);
        showTextureSet(0, e->sets[0]);
        if (e->kind == SKETCH_QUAD) showTextureSet(1, e->sets[1]);
    }
    drawSketchCanvas();
}

void moveListToLastEntry() {
    ui::ItemList& l = ui::itemList;
    int32_t n = sketch.entryCount;
    if (n > l.listRowsVisible) {
        l.listTop = n - l.listRowsVisible;
        l.listCursor = l.listRowsVisible - 1;
    } else {
        l.listTop = 0;
        l.listCursor = n > 0 ? n - 1 : 0;
    }
    ui::drawList();
}

}  // namespace screens
