// The polygon panel's number fields: each limits the typed number to its range, writes
// it into its bits of the current polygon (or of its group) and shows what it stored.
#include <cstring>

#include "panels/polygon_actions.h"
#include "panels/polygon_panel.h"
#include "panels/polygon_panel_ids.h"
#include "panels/polygon_panel_support.h"
#include "ui/item_list.h"
#include "ui/widgets.h"
#include "session/view_session.h"

namespace panels {
namespace {

using content::Polygon;

constexpr uint32_t WHOLE_WORD = 0xFFFFFFFFu;
constexpr uint32_t U_STEP_MASK = 0xFC;  // U offsets are stored in steps of 4

// What a field changes after the write, beyond the views.
enum class After { Nothing, ListChanged, RebuildList };

struct NumberField {
    int id;
    int32_t Polygon::*field;
    int shift;
    uint32_t mask;        // the field's bits, before the shift
    uint32_t storedBits;  // the bits of the limited number that are stored
    int32_t low, high;
    bool forGroup;
    After after;
    int32_t redrawFrom;
};

constexpr NumberField FIELDS[] = {
    {U_OFFSET_FIELD, &Polygon::texU, 0, 0xFF, U_STEP_MASK, 0, 255, false, After::Nothing, view::RENDER_TEXTURED},
    {V_OFFSET_FIELD, &Polygon::texV, 0, 0xFF, 0xFF, 0, 255, false, After::Nothing, view::RENDER_TEXTURED},
    {TEXTURE_SCALE_FIELD, &Polygon::textureScale, 0, WHOLE_WORD, WHOLE_WORD, 0, 6, true, After::ListChanged,
     view::RENDER_TEXTURED},
    {SHADING_FIELD, &Polygon::shading, 0, 0xFF, 0xFF, 0, content::SHADING_LEVEL_MAX, true, After::Nothing,
     view::RENDER_TEXTURED},
    {GROUP_FIELD, &Polygon::group, 0, WHOLE_WORD, WHOLE_WORD, 0, 9999, false, After::RebuildList, NO_REDRAW},
    {ATTRIBUTE_BYTE_FIELD, &Polygon::attributes, 8, 0xFF, 0xFF, 0, 255, false, After::Nothing, NO_REDRAW},
    {ATTRIBUTE_WORD_FIELD, &Polygon::attributes, 16, 0xFFFF, 0xFFFF, 0, 65535, false, After::Nothing, NO_REDRAW},
};

const NumberField* fieldOf(int id) {
    for (const NumberField& f : FIELDS)
        if (f.id == id) return &f;
    return nullptr;
}

int32_t valueOf(const Polygon& p, const NumberField& f) {
    return static_cast<int32_t>((static_cast<uint32_t>(p.*(f.field)) >> f.shift) & f.mask);
}

void store(Polygon& p, const NumberField& f, int32_t value) {
    uint32_t word = static_cast<uint32_t>(p.*(f.field)) & ~(f.mask << f.shift);
    uint32_t stored = static_cast<uint32_t>(value) & f.storedBits & f.mask;
    p.*(f.field) = static_cast<int32_t>(word | (stored << f.shift));
}

int32_t limited(int32_t n, const NumberField& f) { return n < f.low ? f.low : n > f.high ? f.high : n; }

void storeInScope(const NumberField& f, int32_t current, int32_t value) {
    content::ContentStore& s = content::store;
    if (!f.forGroup) {
        store(s.polygons[current], f, value);
        return;
    }
    for (int32_t i = 0; i < s.polygonCount && i < content::MAX_POLYGONS; i++)
        if (inEditScope(i, current)) store(s.polygons[i], f, value);
}

}  // namespace

void numberFieldAction() {
    int32_t current = currentPolygon();
    const NumberField* f = fieldOf(currentWidgetId());
    if (current == NO_POLYGON || f == nullptr) return;
    ui::Text caption;
    int32_t number = 0;
    if (!ui::getWidgetCaption(ui::CURRENT_WIDGET, &caption, &number)) return;
    // A lone minus starts a negative number: it stays in the field while the number in
    // force is kept.
    if (strcmp(caption.chars, "-") == 0) return;
    int32_t value = limited(number, *f);
    storeInScope(*f, current, value);
    shownPolygon = current;
    if (caption.chars[0] == '\0') return;
    ui::setWidgetCaption(ui::CURRENT_WIDGET, "", value);
    if (f->after == After::ListChanged && ui::itemList.listChanged) ui::itemList.listChanged();
    if (f->after == After::RebuildList) rebuildPolygonList();
    markViewsFrom(f->redrawFrom);
}

void showNumberFields(const Polygon& p) {
    for (const NumberField& f : FIELDS) ui::setWidgetCaption(f.id, "", valueOf(p, f));
}

}  // namespace panels
