// The bone overlay: skeleton points from the rest pose or an animation frame, drawn as
// circles joined to their parents, with side marks, labels and (render mode 0) lengths.
#include "view/skeleton_overlay.h"

#include <cmath>
#include <cstdio>

#include "content/content_store.h"
#include "platform/canvas.h"
#include "view/camera_transform.h"
#include "session/view_session.h"

namespace view {

namespace {

// A bone's parent word holds the parent's number in its low 16 bits, where 0 means the bone is
// absent and 0xFFFF marks a root. Bits 16 and 17 mark the left and right side.
constexpr uint32_t PARENT_NUMBER_MASK = 0xFFFF;
constexpr uint32_t ROOT_NUMBER = 0xFFFF;
constexpr int SIDE_SHIFT = 16;
constexpr int COLOUR_BONE = 255;
constexpr int COLOUR_SELECTED = 254;
constexpr int COLOUR_ROOT = 255;
constexpr int COLOUR_JOINT = 2;
constexpr int COLOUR_LENGTH = 240;
constexpr int COLOUR_SIDE = 16;
constexpr int COLOUR_LABEL = 224;
constexpr int FONT_PLAIN = platform::FACE_SANS;
constexpr int FONT_BOLD = platform::FACE_SANS + platform::FACE_BOLD;
constexpr int JOINT_RADIUS = 3;

// Bone numbers start at 1, so bone n sits in bones[n - 1]; the range test runs first and keeps
// that index inside the array. A root counts as present because its parent number is 0xFFFF, not
// 0.
bool bonePresent(int n) {
    return n >= 1 && n <= content::MAX_BONES &&
           (content::store.bones[n - 1].parent & PARENT_NUMBER_MASK) != 0;
}

// Number of present bones numbered below n.
uint32_t compactedIndex(int n) {
    // The rest pose list leaves out absent bones, so a bone's index there is this count and not n
    // - 1: with bones 1, 2 and 4 present, bone 4 has index 2.
    uint32_t index = 0;
    for (int b = 1; b < n && b <= content::MAX_BONES; ++b) index += bonePresent(b) ? 1 : 0;
    return index;
}

// Packs a point's state into one word. With bones 1 to 3 present, parent word 0x10003, label 4 and
// no selection give parent index 2, the left side bit and so 0x04020004. Bits 4 to 15 stay clear,
// so a packed word can never equal POINT_HIDDEN, which has every bit set.
int32_t pointFlags(uint32_t parent, bool selected, int label) {
    uint32_t flags = selected ? POINT_SELECTED : 0;
    // The root test must come before the lookup, which uses only the low byte and would take
    // 0xFFFF for bone 255.
    if ((parent & PARENT_NUMBER_MASK) == ROOT_NUMBER) {
        flags |= POINT_ROOT | (NO_PARENT << POINT_PARENT_SHIFT);
    } else {
        flags |= compactedIndex(static_cast<int>(parent & 0xFF)) << POINT_PARENT_SHIFT;
    }
    if ((parent >> SIDE_SHIFT) & 1) flags |= POINT_LEFT_SIDE;
    if ((parent >> (SIDE_SHIFT + 1)) & 1) flags |= POINT_RIGHT_SIDE;
    flags |= static_cast<uint32_t>(label & 0xFF) << POINT_LABEL_SHIFT;
    return static_cast<int32_t>(flags);
}

void text(int face, int height, int horizontal, int vertical, int colour, int x, int y,
          const char* s) {
    platform::setTextStyle(face, platform::TEXT_HORIZONTAL, height);
    platform::setTextJustify(horizontal, vertical);
    platform::setColour(colour);
    platform::outTextXY(x, y, s);
}

int parentOf(const SkeletonPoint& p) {
    return (static_cast<uint32_t>(p.flags) >> POINT_PARENT_SHIFT) & 0xFF;
}

// Both points must already be projected. The printed length is therefore measured on the screen,
// not in world units: offsets of 30 and 40 pixels print 50.
void drawBoneTo(const SkeletonPoint& p, const SkeletonPoint& parent) {
    platform::setColour(COLOUR_BONE);
    platform::setLineStyle(platform::LINE_SOLID, 2);
    platform::line(p.position.x, p.position.y, parent.position.x, parent.position.y);
    if (session.renderMode != RENDER_NONE) return;
    double dx = double(parent.position.x) - p.position.x, dy = double(parent.position.y) - p.position.y;
    char s[24];
    std::snprintf(s, sizeof s, "%lld", static_cast<long long>(std::llround(std::sqrt(dx * dx + dy * dy))));
    // The sum is taken in 64 bits because two large projected coordinates could overflow 32 bits
    // before the halving.
    int mx = static_cast<int>((int64_t{p.position.x} + parent.position.x) / 2) + 4;
    int my = static_cast<int>((int64_t{p.position.y} + parent.position.y) / 2) + 4;
    text(FONT_PLAIN, 12, platform::JUSTIFY_LEFT, platform::JUSTIFY_BOTTOM, COLOUR_LENGTH, mx, my, s);
}

void drawJoint(const SkeletonPoint& p) {
    uint32_t f = static_cast<uint32_t>(p.flags);
    int x = p.position.x, y = p.position.y;
    platform::setLineStyle(platform::LINE_SOLID, 3);
    // Selection takes precedence over the root colour, so a selected root still shows as selected.
    platform::setColour((f & POINT_SELECTED) ? COLOUR_SELECTED : ((f & POINT_ROOT) ? COLOUR_ROOT : COLOUR_JOINT));
    platform::circle(x, y, JOINT_RADIUS);
    if (f & POINT_LEFT_SIDE) {
        text(FONT_BOLD, 16, platform::JUSTIFY_LEFT, platform::JUSTIFY_BOTTOM, COLOUR_SIDE, x + 4, y + 4, "L");
    } else if (f & POINT_RIGHT_SIDE) {
        text(FONT_BOLD, 16, platform::JUSTIFY_LEFT, platform::JUSTIFY_BOTTOM, COLOUR_SIDE, x + 4, y + 4, "R");
    }
    char label[8];
    std::snprintf(label, sizeof label, "%u", f >> POINT_LABEL_SHIFT);
    text(FONT_BOLD, 10, platform::JUSTIFY_RIGHT, platform::JUSTIFY_BOTTOM, COLOUR_LABEL, x - 4, y - 14, label);
}

}  // namespace

// The array comes without a size, so the caller must provide room for MAX_BONES points in the rest
// pose and POSE_ENTRIES points in an animation. A slot or frame out of range gives 0, which
// drawSkeleton treats as nothing to draw.
int buildSkeletonPoints(SkeletonPoint* points) {
    int count = 0;
    const content::Bone* bones = content::store.bones;
    int frame = session.animationFrame;
    int slot = session.currentAnimation;
    if (frame == 0) {
        for (int n = 1; n <= content::MAX_BONES; ++n) {
            if (!bonePresent(n)) continue;
            const content::Bone& b = bones[n - 1];
            points[count++] = {{b.position[0], b.position[1], b.position[2], 0},
                               pointFlags(b.parent, n == session.selectedBone, n - 1)};
        }
        return count;
    }
    // Frame f of an animation is its record's frame f - 1; frame 0 is the rest pose.
    if (slot < 0 || slot >= content::ANIMATION_SLOTS || frame < 1 || frame > content::ANIMATION_FRAME_CAPACITY) {
        return 0;
    }
    const content::Animation& a = content::store.animations[slot];
    for (int k = 0; k < content::POSE_ENTRIES; ++k) {
        int n = a.boneMap[k];
        // An entry mapped to no present bone is dropped here, before n is used to index bones.
        // Labels keep the entry number k, so they can have gaps.
        if (!bonePresent(n)) continue;
        const content::BonePose& pose = a.frames[frame - 1].poses[k];
        points[count++] = {{pose.x, pose.y, pose.z, 0},
                           pointFlags(bones[n - 1].parent, n == session.selectedBone, k)};
    }
    return count;
}

// Overwrites the points with their screen positions and changed flags, so a list serves for one
// drawing only; build it again for the next view.
void drawSkeleton(int32_t x1, int32_t y1, int32_t x2, int32_t y2, SkeletonPoint* points,
                  int count, bool perspective) {
    if (count < 1 || count > MAX_SKELETON_POINTS || !points) return;
    if (!(x1 >= 0 && x1 < x2 && x2 < platform::CANVAS_WIDTH && y1 >= 0 && y1 < y2 && y2 <= platform::CANVAS_HEIGHT)) return;
    const int32_t cx = (x2 - x1) / 2, cy = (y2 - y1) / 2;
    // All points are projected before any is drawn, because a bone line needs its parent's screen
    // position and hidden state, and the parent may stand later in the list.
    for (int i = 0; i < count; ++i) {
        SkeletonPoint& p = points[i];
        Vector4 c = p.position;
        worldToCamera(p.position, c);
        if (c.z < 0) {
            p.flags = POINT_HIDDEN;
            continue;
        }
        ScreenPoint s = perspective ? projectPerspective(c, 2 * cx, 2 * cy)
                                    : projectOrthographic(c, 2 * cx, 2 * cy, session.orthoZoomOut);
        p.position = {s.x, s.y, c.z, p.position.w};
        uint32_t f = static_cast<uint32_t>(p.flags);
        // After this step a visible point's parent is either NO_PARENT or an index below count,
        // which the drawing loop relies on when it reads points[parent].
        if (parentOf(p) > count - 1 || (f & POINT_ROOT)) {
            p.flags = static_cast<int32_t>((f & ~(0xFFu << POINT_PARENT_SHIFT)) | (NO_PARENT << POINT_PARENT_SHIFT));
        }
    }
    platform::setViewport(x1, y1, x2, y2, true);
    for (int i = 0; i < count; ++i) {
        const SkeletonPoint& p = points[i];
        if (p.flags == POINT_HIDDEN) continue;
        int parent = parentOf(p);
        // A joint whose parent is behind the camera is still drawn, just without the line to it.
        if (parent != static_cast<int>(NO_PARENT) && points[parent].flags != POINT_HIDDEN) {
            drawBoneTo(p, points[parent]);
        }
        drawJoint(p);
    }
    // Line width and viewport are shared canvas state, so both are put back for whatever is drawn
    // next.
    platform::setLineStyle(platform::LINE_SOLID, 1);
    platform::setViewport(0, 0, platform::CANVAS_WIDTH - 1, platform::CANVAS_HEIGHT - 1, false);
    session.frameDirty = true;
}

}  // namespace view
