// The polygon panel's switch buttons (each flips one bit of the current polygon), the
// texture rotation, and the two scope buttons that steer what the view tools and the
// panel's edits reach.
#include "config/messages.h"
#include "panels/polygon_actions.h"
#include "panels/polygon_panel_ids.h"
#include "panels/polygon_panel_support.h"
#include "platform/input.h"
#include "ui/widgets.h"
#include "view/interaction.h"
#include "session/view_session.h"

namespace panels {
namespace {

using content::Polygon;

// Unsigned, because the mirror switches need bit 31, which a signed 1 could not be shifted to
// cleanly.
constexpr uint32_t bit(int n) { return 1u << n; }
constexpr uint32_t TILED_BYTE = 0x00FF0000u;
constexpr uint32_t TRANSPARENT_BYTE = 0xFF000000u;
constexpr int ROTATION_SHIFT = 8;
// Bits 8 to 15 of `shading`, between the shading level in the low byte and the tiled byte.
constexpr uint32_t ROTATION_BYTE = 0xFFu << ROTATION_SHIFT;
constexpr uint32_t ROTATIONS = 4;
constexpr int GROUP_SCOPE_MESSAGE = 465;  // 466 while group editing is on

// A switch: the bit it flips in a field, the bits its caption reflects, and its two
// captions (messages, or texts of its own), off first.
struct Switch {
    int id;
    // A pointer to member, so one table and one action can serve switches kept in different fields
    // of the polygon.
    int32_t Polygon::*field;
    uint32_t flipped;
    // Wider than `flipped` for the tiled and transparent switches: a press changes the lowest bit
    // of the byte, but any set bit in it reads as on.
    uint32_t shown;
    int offMessage, onMessage;
    const char* offText;
    const char* onText;
    // Lowest render mode in which the change is visible; NO_REDRAW for bits that do not affect the
    // picture.
    int32_t redrawFrom;
};

// Fills the message columns of a switch with texts of its own. It never reaches the message
// lookup, because showSwitch tests offText first.
constexpr int TEXT = -1;

// Each id must belong to a control of the panel, and the message pairs match those the controls
// are sized by. The draw flag buttons follow the panel's order, so their bits run 6, 3, 1, 2, 0,
// 4.
constexpr Switch SWITCHES[] = {
    {MIRROR_U_BUTTON, &Polygon::texU, bit(31), bit(31), TEXT, TEXT, "p", "q", view::RENDER_TEXTURED},
    {MIRROR_V_BUTTON, &Polygon::texV, bit(31), bit(31), TEXT, TEXT, "p", "b", view::RENDER_TEXTURED},
    {TILED_BUTTON, &Polygon::shading, bit(16), TILED_BYTE, 455, 456, nullptr, nullptr, view::RENDER_TEXTURED},
    {TRANSPARENT_BUTTON, &Polygon::shading, bit(24), TRANSPARENT_BYTE, 467, 468, nullptr, nullptr,
     view::RENDER_TRANSPARENT},
    {DRAWABLE_BUTTON, &Polygon::drawFlags, bit(7), bit(7), 453, 454, nullptr, nullptr, view::RENDER_WIRE},
    {FIRST_DRAW_FLAG_BUTTON, &Polygon::drawFlags, bit(6), bit(6), 443, 444, nullptr, nullptr, NO_REDRAW},
    {FIRST_DRAW_FLAG_BUTTON + 1, &Polygon::drawFlags, bit(3), bit(3), 445, 446, nullptr, nullptr, NO_REDRAW},
    {FIRST_DRAW_FLAG_BUTTON + 2, &Polygon::drawFlags, bit(1), bit(1), 447, 448, nullptr, nullptr, NO_REDRAW},
    {FIRST_DRAW_FLAG_BUTTON + 3, &Polygon::drawFlags, bit(2), bit(2), 449, 450, nullptr, nullptr, NO_REDRAW},
    {FIRST_DRAW_FLAG_BUTTON + 4, &Polygon::drawFlags, bit(0), bit(0), 451, 452, nullptr, nullptr, NO_REDRAW},
    {FIRST_DRAW_FLAG_BUTTON + 5, &Polygon::drawFlags, bit(4), bit(4), 469, 470, nullptr, nullptr, NO_REDRAW},
    {FIRST_ATTRIBUTE_BUTTON, &Polygon::attributes, bit(0), bit(0), 457, 458, nullptr, nullptr, NO_REDRAW},
    {FIRST_ATTRIBUTE_BUTTON + 1, &Polygon::attributes, bit(1), bit(1), 459, 460, nullptr, nullptr, NO_REDRAW},
    {FIRST_ATTRIBUTE_BUTTON + 2, &Polygon::attributes, bit(2), bit(2), 461, 462, nullptr, nullptr, NO_REDRAW},
    {FIRST_ATTRIBUTE_BUTTON + 3, &Polygon::attributes, bit(3), bit(3), 463, 464, nullptr, nullptr, NO_REDRAW},
};

// Converted to unsigned so that masks and flips treat bit 31 like any other bit.
uint32_t bitsOf(const Polygon& p, const Switch& s) { return static_cast<uint32_t>(p.*(s.field)); }

void showSwitch(const Switch& s, const Polygon& p) {
    bool on = (bitsOf(p, s) & s.shown) != 0;
    const char* caption = s.offText ? (on ? s.onText : s.offText)
                                    : config::msgText(on ? s.onMessage : s.offMessage);
    ui::setWidgetCaption(s.id, caption, 0);
}

// Null for an id outside the table, including the -1 of currentWidgetId, so callers must test the
// result.
const Switch* switchOf(int id) {
    for (const Switch& s : SWITCHES)
        if (s.id == id) return &s;
    return nullptr;
}

uint32_t rotationOf(const Polygon& p) {
    return (static_cast<uint32_t>(p.shading) & ROTATION_BYTE) >> ROTATION_SHIFT;
}

void showGroupScope() {
    ui::setWidgetCaption(GROUP_SCOPE_BUTTON, config::msgText(GROUP_SCOPE_MESSAGE + (view::session.wholeGroup ? 1 : 0)), 0);
}

}  // namespace

// Shared by every button in SWITCHES. It changes the current polygon alone, even while group
// editing is on.
void toggleSwitch() {
    int32_t current = currentPolygon();
    const Switch* s = switchOf(currentWidgetId());
    if (current == NO_POLYGON || s == nullptr) return;
    Polygon& p = content::store.polygons[current];
    // The exclusive or leaves the field's other bits as they were: draw flags 138 (bits 7, 3 and
    // 1) become 10 when the drawable switch flips bit 7, and 138 again on the next press.
    p.*(s->field) = static_cast<int32_t>(bitsOf(p, *s) ^ s->flipped);
    showSwitch(*s, p);
    markViewsFrom(s->redrawFrom);
}

// Advances the rotation by one step and wraps from 3 to 0. Shading 0x00010305 becomes 0x00010005,
// with the level and the tiled byte untouched.
void rotateTexture() {
    int32_t current = currentPolygon();
    if (current == NO_POLYGON) return;
    Polygon& p = content::store.polygons[current];
    uint32_t turned = (rotationOf(p) + 1) % ROTATIONS;
    // The old rotation has to be cleared before the new one is put in, or the bits of both would
    // mix.
    uint32_t shading = static_cast<uint32_t>(p.shading) & ~ROTATION_BYTE;
    p.shading = static_cast<int32_t>(shading | (turned << ROTATION_SHIFT));
    ui::setWidgetCaption(ROTATION_BUTTON, "", static_cast<int>(turned));
    markViewsFrom(view::RENDER_TEXTURED);
}

// Steps through A, B, C, D and P (the whole polygon), then back to A. With Shift held, a press on
// any single corner jumps straight to P; from P, Shift makes no difference.
void cycleCornerSelection() {
    if (currentPolygon() == NO_POLYGON) return;
    view::ViewSession& v = view::session;
    if (v.wholePolygon) {
        v.wholePolygon = false;
        v.currentVertex = 0;
    } else {
        // CORNERS is one past the last corner and stands for the whole polygon until the next two
        // lines sort it out.
        v.currentVertex = platform::shiftDown() ? CORNERS : v.currentVertex + 1;
        if (v.currentVertex >= CORNERS) v.wholePolygon = true;
        // Brings 4 back to 0, so currentVertex remains a valid corner index even while the whole
        // polygon is selected. The mask works because CORNERS is a power of two.
        v.currentVertex &= CORNERS - 1;
    }
    showCornerScope();
    // The values an active tool shows depend on which corners it reaches, so they are refreshed
    // with the selection.
    if (v.toolState != view::TOOL_NONE) view::showToolValues();
}

// Changes only the reach of later edits, through inEditScope; no polygon is altered, so no view is
// marked.
void toggleGroupScope() {
    if (currentPolygon() == NO_POLYGON) return;
    view::session.wholeGroup = !view::session.wholeGroup;
    showGroupScope();
}

void showCornerScope() {
    const view::ViewSession& v = view::session;
    // Corner 0 shows as A and corner 2 as C. The mask keeps the letter within A to D whatever
    // currentVertex holds.
    char caption[2] = {static_cast<char>(v.wholePolygon ? 'P' : 'A' + (v.currentVertex & (CORNERS - 1))), '\0'};
    ui::setWidgetCaption(CORNER_SCOPE_BUTTON, caption, 0);
}

// Part of each panel refresh. The switches and the rotation come from `p`, while the two scope
// captions come from the session and are the same for any polygon.
void showSwitchCaptions(const Polygon& p) {
    for (const Switch& s : SWITCHES) showSwitch(s, p);
    // Reduced to 0..3 as rotateTexture does, so a stored rotation byte of 6 shows as 2.
    ui::setWidgetCaption(ROTATION_BUTTON, "", static_cast<int>(rotationOf(p) % ROTATIONS));
    showCornerScope();
    showGroupScope();
}

}  // namespace panels
