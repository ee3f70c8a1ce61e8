// Lines, dotted and thick styles, the current point, circles, and a hash of random
// shapes of every style.
#include <cmath>
#include <cstdint>
#include <random>

#include "tests/platform/headless_fixture.h"

using namespace platform;

namespace {

class CanvasLinesTest : public HeadlessCanvas {};

TEST_F(CanvasLinesTest, StylesAndThicknessGiveTheirPixelCounts) {
    struct Row {
        const char* name;
        int style, thickness, x1, y1, x2, y2;
        int count;
        int firstRow, lastRow;  // rows covered at x = x1 (or columns for vertical lines)
    };
    // 10 to 29 is 20 pixels with both ends, times the thickness, and half of that when dotted.
    // Thickness 2 adds the row below, 20 and 21; thickness 3 adds one on each side, 19 to 21.
    const Row rows[] = {
        {"solid 1", LINE_SOLID, 1, 10, 20, 29, 20, 20, 20, 20},
        {"solid 2", LINE_SOLID, 2, 10, 20, 29, 20, 40, 20, 21},
        {"solid 3", LINE_SOLID, 3, 10, 20, 29, 20, 60, 19, 21},
        {"dotted 1", LINE_DOTTED, 1, 10, 20, 29, 20, 10, 20, 20},
        {"dotted 3", LINE_DOTTED, 3, 10, 20, 29, 20, 30, 19, 21},
        {"diagonal", LINE_SOLID, 1, 10, 10, 29, 29, 20, 10, 10},
        {"vertical 3 widens sideways", LINE_SOLID, 3, 50, 10, 50, 29, 60, 49, 51},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearViewport();
        setColour(4);
        setLineStyle(r.style, r.thickness);
        line(r.x1, r.y1, r.x2, r.y2);
        EXPECT_EQ(countColour(4), r.count);
        // A vertical line widens in x, so firstRow and lastRow are then read as columns at y1.
        bool vertical = r.x1 == r.x2;
        for (int k = r.firstRow; k <= r.lastRow; k++) EXPECT_EQ(vertical ? pixel(k, r.y1) : pixel(r.x1, k), 4) << k;
        // The pixel just past the last row must be empty, so a line that is too thick on that side
        // fails here as well as in the count.
        EXPECT_EQ(vertical ? pixel(r.lastRow + 1, r.y1) : pixel(r.x1, r.lastRow + 1), 0);
    }
}

TEST_F(CanvasLinesTest, DottedPatternIsTwoOnTwoOffFromTheStart) {
    setColour(4);
    setLineStyle(LINE_DOTTED, 1);
    line(0, 0, 15, 0);
    const int expected[8] = {4, 4, 0, 0, 4, 4, 0, 0};
    for (int x = 0; x < 8; x++) EXPECT_EQ(pixel(x, 0), expected[x]) << x;
    // Values that no style or thickness has, so the check fails if getLineStyle leaves them
    // untouched.
    int style = -1, thickness = -1;
    getLineStyle(&style, &thickness);
    EXPECT_EQ(style, LINE_DOTTED);
    EXPECT_EQ(thickness, 1);
}

TEST_F(CanvasLinesTest, LineToContinuesFromTheCurrentPoint) {
    setColour(6);
    moveTo(10, 10);
    lineTo(20, 10);
    lineTo(20, 20);
    // Two runs of 11 pixels share the corner at (20, 10), hence 21.
    EXPECT_EQ(countColour(6), 21);
    EXPECT_EQ(pixel(20, 20), 6);
}

TEST_F(CanvasLinesTest, FarEndPointsStillDrawTheVisiblePart) {
    setColour(3);
    line(-1000000, 100, 1000000, 100);
    EXPECT_EQ(countColour(3), CANVAS_WIDTH);
    // The y values are 4000000000 apart, too far for a 32-bit difference. The count stays that of
    // the first line.
    line(2000000000, -2000000000, 2000000000, 2000000000);  // wholly off the canvas
    EXPECT_EQ(countColour(3), CANVAS_WIDTH);
}

TEST_F(CanvasLinesTest, DotsOfAFarReachingLineFallWhereTheWholeLinesWould) {
    struct Row {
        const char* name;
        int x1;
    };
    // The starts put x = 0 at different places in the pattern of four: 101 and 10001 steps leave
    // 1, a dot, and 1999999999 leaves 3, a gap. A pattern restarted at the canvas edge would put a
    // dot there in each row.
    const Row rows[] = {{"short line", -101}, {"line cut to the canvas", -10001}, {"very long line", -1999999999}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearViewport();
        setColour(5);
        setLineStyle(LINE_DOTTED, 1);
        line(r.x1, 5, 700, 5);
        for (int x = 0; x <= 700; x++) {
            int64_t step = int64_t(x) - r.x1;
            ASSERT_EQ(pixel(x, 5), step % 4 < 2 ? 5 : 0) << x;
        }
    }
}

TEST_F(CanvasLinesTest, CirclesFarAwayOrHugeDrawOnlyWhatReachesTheCanvas) {
    setColour(8);
    setViewport(3, 3, 320, 320, false);
    // With the viewport's 3 and the radius 10 added, the centre passes the largest int, so this
    // sum must not be made in 32 bits.
    circle(2147483640, 5, 10);
    circle(5, -2147483640, 10);
    EXPECT_EQ(countColour(8), 0);
    // 1000100 - 1000000 is 100, and the viewport adds 3, so the top is at canvas pixel (103, 103)
    // with nothing above it.
    circle(100, 1000100, 1000000);  // its top passes through (100, 100)
    EXPECT_EQ(pixel(103, 103), 8);
    EXPECT_EQ(pixel(103, 102), 0);
    circle(100, 100, 0);
    EXPECT_EQ(pixel(103, 103), 8);
}

TEST_F(CanvasLinesTest, CirclesAreSymmetricRings) {
    const int radii[] = {1, 5, 20, 57};
    for (int r : radii) {
        SCOPED_TRACE(r);
        clearViewport();
        setColour(8);
        const int cx = 300, cy = 250;
        circle(cx, cy, r);
        EXPECT_EQ(pixel(cx + r, cy), 8);
        EXPECT_EQ(pixel(cx, cy - r), 8);
        EXPECT_EQ(pixel(cx, cy), 0);
        // The searched square is one pixel wider than the circle on each side, so a pixel set just
        // outside the radius is found too.
        for (int y = cy - r - 1; y <= cy + r + 1; y++) {
            for (int x = cx - r - 1; x <= cx + r + 1; x++) {
                if (pixel(x, y) != 8) continue;
                int dx = x - cx, dy = y - cy;
                // Mirroring left and right, up and down, and across the diagonal together covers
                // the eight equal parts of a circle.
                EXPECT_EQ(pixel(cx - dx, cy + dy), 8);
                EXPECT_EQ(pixel(cx + dx, cy - dy), 8);
                EXPECT_EQ(pixel(cx + dy, cy + dx), 8);
                // A set pixel may miss the true radius by 0.75 at most, which leaves room for
                // rounding but not for a second ring.
                EXPECT_NEAR(std::sqrt(double(dx * dx + dy * dy)), double(r), 0.75);
            }
        }
    }
}


// FNV-1a over the whole canvas.
uint64_t canvasHash(uint64_t h) {
    // The hash is passed in and returned so that rounds can be chained. The order of the two steps
    // is what makes it FNV-1a, and the product wraps at 64 bits by design.
    for (int k = 0; k < CANVAS_WIDTH * CANVAS_HEIGHT; k++) h = (h ^ canvasPixels()[k]) * 1099511628211ull;
    return h;
}

// Six cases of eight fall between -60 and 839, on or near the canvas. The others reach 4500 or
// 20000 to either side, so that long lines cut by the canvas edge appear as well.
int randomCoordinate(std::mt19937& rng) {
    switch (rng() % 8) {
        case 0: return int(rng() % 40000) - 20000;
        case 1: return int(rng() % 9000) - 4500;
        default: return int(rng() % 900) - 60;
    }
}

// Random lines, outlines and filled polygons in every style, thickness and write mode,
// in clipped and unclipped viewports, give the canvas they gave when the hash was taken:
// faster line and span drawing must set exactly the same pixels.
TEST_F(CanvasLinesTest, RandomShapesDrawTheSamePixels) {
    // A fixed seed gives the same numbers in each run. Adding, removing or moving a call of rng
    // shifts the numbers after it and so changes the hash, even if the drawing is unchanged.
    std::mt19937 rng(77);
    // The 64-bit FNV start value. It is set once, before the rounds, so the final hash depends on
    // the canvas of each of them.
    uint64_t h = 14695981039346656037ull;
    for (int round = 0; round < 100; round++) {
        // The random viewport of the last shape is undone first, so that the clearing reaches the
        // whole canvas.
        setViewport(0, 0, CANVAS_WIDTH - 1, CANVAS_HEIGHT - 1, false);
        setBackgroundColour(0);
        clearViewport();
        for (int shape = 0; shape < 60; shape++) {
            int vx = int(rng() % 400) - 50, vy = int(rng() % 300) - 50;
            // The corner may lie up to 50 pixels off the canvas and the size may be 0. Clipping is
            // on unless the draw is divisible by 3, so in about two cases of three.
            setViewport(vx, vy, vx + int(rng() % 500), vy + int(rng() % 400), rng() % 3 != 0);
            setColour(int(rng() % 256));
            setWriteMode(int(rng() % 3));
            setLineStyle(int(rng() % 2), 1 + int(rng() % 3));
            setFillStyle(int(rng() % 12), int(rng() % 256));
            setBackgroundColour(int(rng() % 256));
            Point pts[6];
            int count = 1 + int(rng() % 6);
            for (Point& p : pts) p = {randomCoordinate(rng), randomCoordinate(rng)};
            for (int k = 1; k < count; k++) {  // many outlines run straight across or down
                uint32_t straight = rng() % 4;
                // About a quarter of the edges take over the previous x and run straight down,
                // another quarter the previous y and run across.
                if (straight == 0) pts[k].x = pts[k - 1].x;
                if (straight == 1) pts[k].y = pts[k - 1].y;
            }
            // A count of 1 is possible here, so polyline and fillPolygon are also given a single
            // point.
            switch (rng() % 4) {
                case 0: line(pts[0].x, pts[0].y, pts[1].x, pts[1].y); break;
                case 1: polyline(pts, count); break;
                case 2: fillPolygon(pts, count); break;
                default: circle(pts[0].x, pts[0].y, int(rng() % 300)); break;
            }
        }
        h = canvasHash(h);
    }
    // Holds for the exact sequence of shapes above, so a change to that sequence needs a new hash,
    // taken from drawing code that is known to be right.
    EXPECT_EQ(h, 6113758198487389491ull);
}

}  // namespace
