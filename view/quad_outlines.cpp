// The quad routines that draw with the platform's primitives: the wireframe (three
// projections, red/blue anaglyph), the flat filled quad and the selection outline.
#include "content/content_store.h"
#include "platform/canvas.h"
#include "config/palette.h"
#include "view/camera_transform.h"
#include "view/rasterisers.h"
#include "session/view_session.h"

namespace view {

namespace {

// Draws one quad at a time through the platform canvas, as lines or a flat fill. The polygon index
// selects colours and flags from the content store, while the VisibleQuad supplies the corners.
// Each public routine returns before touching the canvas when there is nothing to draw; otherwise
// it narrows the viewport, sets colours and styles, projects the corners and restores the full
// viewport. Colour, line style, write mode and viewport are canvas state that outlives a call, so
// the order of these steps matters.
constexpr int32_t DRAWABLE_FLAG = 0x80;
constexpr int32_t DEPTH_PER_SHADE_LEVEL = 512;
constexpr int32_t LEFT_EYE_COLOUR = 96;
constexpr int32_t RIGHT_EYE_COLOUR = 2;
constexpr int32_t CORNER_COLOURS[3] = {224, 16, 3};  // corners 0, 1 and 2
constexpr int CORNER_RADIUS = 2;
constexpr int OUTLINE_POINTS = 5;  // closed: the fifth point repeats the first

// Returns null for an index out of range or a slot marked free, so callers must test the result.
// The pointer refers into the store and is not owned.
const content::Polygon* listedPolygon(int32_t polygon) {
    if (polygon < 0 || polygon >= content::store.polygonCount) return nullptr;
    const content::Polygon& p = content::store.polygons[polygon];
    return p.textureIndex == content::FREE_TEXTURE_INDEX ? nullptr : &p;
}

const content::Polygon* drawablePolygon(int32_t polygon) {
    const content::Polygon* p = listedPolygon(polygon);
    return (p && (p->drawFlags & DRAWABLE_FLAG)) ? p : nullptr;
}

int32_t lineColour(const content::Polygon& p) { return p.colours & 0xFF; }
int32_t fillColour(const content::Polygon& p) { return (p.colours >> 16) & 0xFF; }

// Darkening level of a quad by the depth of its first corner.
int32_t shadeLevel(const VisibleQuad& q) {
    // Truncating division puts depths 0 to 511 at level 0 and 1300 at level 2. The clamp then
    // keeps the level within 0..SHADE_LEVELS - 1, as callers index shadeTable with it.
    int32_t d = q.vertices[0].z / DEPTH_PER_SHADE_LEVEL;
    if (d < 0) d = 0;
    return d > config::SHADE_LEVELS - 1 ? config::SHADE_LEVELS - 1 : d;
}

// Takes the sign of the cross product of the first two edges in x and y, before projection.
// Corners (0,0), (10,0), (10,10) give 100, a front face; the reverse winding gives a negative
// value. Zero counts as front. The products are 64-bit because 32-bit ones could overflow.
bool cameraBackFacing(const VisibleQuad& q) {
    const Vector4 &p0 = q.vertices[0], &p1 = q.vertices[1], &p2 = q.vertices[2];
    int64_t v = (int64_t{p1.x} - p0.x) * (int64_t{p2.y} - p1.y) -
                (int64_t{p1.y} - p0.y) * (int64_t{p2.x} - p1.x);
    return v < 0;
}

ScreenPoint project(const Vector4& p, int32_t w, int32_t h, QuadProjection projection) {
    if (projection == QuadProjection::Perspective) return projectPerspective(p, w, h);
    return projectOrthographic(p, w, h, projection == QuadProjection::OrthographicZoomed);
}

void closedOutline(const VisibleQuad& q, int32_t w, int32_t h, QuadProjection projection) {
    platform::Point pts[OUTLINE_POINTS];
    for (int k = 0; k < 4; ++k) {
        ScreenPoint s = project(q.vertices[k], w, h, projection);
        pts[k] = {s.x, s.y};
    }
    pts[4] = pts[0];
    platform::polyline(pts, OUTLINE_POINTS);
}

// One eye of the anaglyph: the perspective projection with x moved by offset.
void eyeOutline(const VisibleQuad& q, int32_t w, int32_t h, int32_t offset) {
    platform::Point pts[OUTLINE_POINTS];
    for (int k = 0; k < 4; ++k) {
        const Vector4& v = q.vertices[k];
        // The offset is applied in camera space, before the division by depth, so it is not a
        // fixed number of pixels.
        int32_t x = static_cast<int32_t>(static_cast<int64_t>(v.x) + offset);
        pts[k] = {perspectiveCoordinate(x, v.z) + w / 2, perspectiveCoordinate(v.y, v.z) + h / 2};
    }
    pts[4] = pts[0];
    platform::polyline(pts, OUTLINE_POINTS);
}

void drawAnaglyph(const VisibleQuad& q, int32_t w, int32_t h) {
    platform::setColour(LEFT_EYE_COLOUR);
    eyeOutline(q, w, h, -session.eyeOffset);
    // With OR, pixels where the second outline crosses the first keep both colours (96 | 2 = 98)
    // instead of losing the first.
    platform::setWriteMode(platform::WRITE_OR);
    platform::setColour(RIGHT_EYE_COLOUR);
    eyeOutline(q, w, h, session.eyeOffset);
    platform::setWriteMode(platform::WRITE_COPY);
}

// Projection receives only w and h, never x1 or y1, so points are relative to this viewport and it
// must be set before drawing.
void enterView(int32_t x1, int32_t y1, int32_t w, int32_t h) {
    platform::setViewport(x1, y1, x1 + w, y1 + h, true);
}

void leaveView() {
    platform::setViewport(0, 0, platform::CANVAS_WIDTH - 1, platform::CANVAS_HEIGHT - 1, false);
    session.frameDirty = true;
}

}  // namespace

void drawQuadWire(int32_t polygon, int32_t x1, int32_t y1, int32_t w, int32_t h,
                  const VisibleQuad& quad, QuadProjection projection) {
    const content::Polygon* p = drawablePolygon(polygon);
    if (!p) return;
    int style = 0, thickness = 1;
    // Saved because back faces switch to dotted lines; the caller's style is put back before
    // leaving.
    platform::getLineStyle(&style, &thickness);
    bool back = cameraBackFacing(quad);
    enterView(x1, y1, w, h);
    if (projection == QuadProjection::Perspective && session.anaglyphOn) {
        // In anaglyph a back face is left out altogether, whereas the other modes draw it dotted.
        if (!back) drawAnaglyph(quad, w, h);
    } else {
        int32_t colour = lineColour(*p);
        if (projection == QuadProjection::Perspective) colour = config::shadeTable[shadeLevel(quad)][colour];
        platform::setColour(colour);
        if (back) platform::setLineStyle(platform::LINE_DOTTED, thickness);
        closedOutline(quad, w, h, projection);
    }
    platform::setLineStyle(style, thickness);
    leaveView();
}

void drawQuadFlat(int32_t polygon, int32_t x1, int32_t y1, int32_t w, int32_t h,
                  const VisibleQuad& quad) {
    const content::Polygon* p = drawablePolygon(polygon);
    if (!p || cameraBackFacing(quad)) return;
    int32_t level = shadeLevel(quad);
    enterView(x1, y1, w, h);
    platform::setColour(config::shadeTable[level][lineColour(*p)]);
    platform::setFillStyle(p->fillStyle & 0xFFFF, config::shadeTable[level][fillColour(*p)]);
    // Four points suffice here, without the repeated first corner that the polylines need.
    platform::Point pts[4];
    for (int k = 0; k < 4; ++k) {
        ScreenPoint s = projectPerspective(quad.vertices[k], w, h);
        pts[k] = {s.x, s.y};
    }
    platform::fillPolygon(pts, 4);
    leaveView();
}

void drawQuadOutline(int32_t polygon, int32_t x1, int32_t y1, int32_t w, int32_t h,
                     const VisibleQuad& quad, QuadProjection projection) {
    // Uses the looser lookup, so a polygon without the drawable flag can still be outlined, except
    // in anaglyph.
    const content::Polygon* p = listedPolygon(polygon);
    if (!p) return;
    bool anaglyph = projection == QuadProjection::Perspective && session.anaglyphOn &&
                    session.renderMode <= RENDER_WIRE;
    if (anaglyph && !(p->drawFlags & DRAWABLE_FLAG)) return;
    enterView(x1, y1, w, h);
    if (anaglyph) {
        platform::setLineStyle(platform::LINE_SOLID, 2);
        platform::setColour(LEFT_EYE_COLOUR);
        eyeOutline(quad, w, h, -session.eyeOffset);
        platform::setColour(RIGHT_EYE_COLOUR);
        eyeOutline(quad, w, h, session.eyeOffset);
        platform::setWriteMode(platform::WRITE_COPY);
    } else {
        platform::setColour(lineColour(*p));
        closedOutline(quad, w, h, projection);
        // The outline above used whatever write mode the caller had set; copy mode is restored
        // first so that the corner markers overwrite what lies beneath.
        platform::setWriteMode(platform::WRITE_COPY);
        platform::setLineStyle(platform::LINE_SOLID, 2);
        // Only corners 0 to 2 are marked, which is enough to show the starting corner and the
        // winding direction.
        for (int k = 0; k < 3; ++k) {
            ScreenPoint s = project(quad.vertices[k], w, h, projection);
            platform::setColour(CORNER_COLOURS[k]);
            platform::circle(s.x, s.y, CORNER_RADIUS);
        }
    }
    platform::setLineStyle(platform::LINE_SOLID, 1);
    leaveView();
}

}  // namespace view
