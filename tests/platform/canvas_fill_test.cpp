// Bars, fill patterns and polygon fill with outline.
#include <vector>

#include "tests/platform/headless_fixture.h"

using namespace platform;

namespace {

class CanvasFillTest : public HeadlessCanvas {};

// Corners 10 and 20 both belong to the square, so it covers 11 x 11 = 121 pixels: 40 of outline
// and 9 x 9 = 81 of fill. The outline replaces the fill on the edge.
TEST_F(CanvasFillTest, SquareIsFilledInsideAndOutlined) {
    setFillStyle(FILL_SOLID, 7);
    setColour(9);
    const Point square[4] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    fillPolygon(square, 4);
    EXPECT_EQ(countColour(7), 9 * 9);
    EXPECT_EQ(countColour(9), 40);
    EXPECT_EQ(pixel(15, 15), 7);
    EXPECT_EQ(pixel(10, 20), 9);
}

TEST_F(CanvasFillTest, ConcaveShapeLeavesItsNotchEmpty) {
    setFillStyle(FILL_SOLID, 7);
    setColour(9);
    // A "U": the notch between x 10 and 20 from y 10 down stays open.
    const Point shape[8] = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    // The viewport's corner is added to the points, so the notch lies between x 110 and 120 from y
    // 110 down, and the pixels below are read in canvas coordinates.
    setViewport(100, 100, 200, 200, true);
    fillPolygon(shape, 8);
    EXPECT_EQ(pixel(105, 120), 7);
    EXPECT_EQ(pixel(125, 120), 7);
    EXPECT_EQ(pixel(115, 105), 7);
    EXPECT_EQ(pixel(115, 120), 0);
    EXPECT_EQ(pixel(115, 129), 0);
    InkBox box = ink();
    EXPECT_EQ(box.minX, 100);
    EXPECT_EQ(box.maxX, 130);
    EXPECT_EQ(box.maxY, 130);
}

TEST_F(CanvasFillTest, OddShapesFillOnlyTheirInside) {
    struct Row {
        const char* name;
        std::vector<Point> points;
        int fillCount;     // pixels of the fill colour inside the clipped viewport
        int outlineCount;  // pixels of the outline colour
    };
    // Two such corners are 4000000000 apart, which does not fit in 32 bits, so edge arithmetic in
    // plain int would overflow.
    const int far = 2000000000;
    // The clipped viewport is 101 x 51 pixels with both borders counted, and the huge outline lies
    // outside it. The two squares have 40 outline pixels each but share the one at (10, 10), hence
    // 79.
    const Row rows[] = {
        {"huge corners cover the whole viewport", {{-far, -far}, {far, -far}, {far, far}, {-far, far}}, 101 * 51, 0},
        {"two squares touching at a corner",
         {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}, {0, 10}}, 2 * 9 * 9, 2 * 40 - 1},
        {"collinear corners give only the outline", {{0, 5}, {10, 5}, {20, 5}}, 0, 21},
        {"a single corner is one pixel", {{4, 4}}, 0, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The clearing is done with the whole canvas as viewport, so pixels that an earlier row
        // might have left outside the small viewport do not enter the counts.
        setViewport(0, 0, CANVAS_WIDTH - 1, CANVAS_HEIGHT - 1, false);
        clearViewport();
        setViewport(100, 100, 200, 150, true);
        setFillStyle(FILL_SOLID, 7);
        setColour(9);
        fillPolygon(r.points.data(), int(r.points.size()));
        EXPECT_EQ(countColour(7), r.fillCount);
        EXPECT_EQ(countColour(9), r.outlineCount);
        InkBox box = ink();
        if (box.count > 0) {
            EXPECT_GE(box.minX, 100);
            EXPECT_LE(box.maxX, 200);
            EXPECT_GE(box.minY, 100);
            EXPECT_LE(box.maxY, 150);
        }
    }
}

TEST_F(CanvasFillTest, BarsUseTheFillPatternAndBackground) {
    struct Row {
        const char* name;
        int pattern;
        bool outlined;
        int fillCount, backgroundCount, outlineCount;
    };
    const Row rows[] = {
        {"solid bar", FILL_SOLID, false, 121, 0, 0},
        {"pattern 0 is the background", FILL_EMPTY, false, 0, 121, 0},
        {"outlined bar", FILL_SOLID, true, 81, 0, 40},
        {"pattern 13 is pattern 1", 13, false, 121, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Cleared with 0 and then drawn with background 3, so the background pixels of a pattern
        // can be told from the untouched canvas.
        setBackgroundColour(0);
        clearViewport();
        setBackgroundColour(3);
        setFillStyle(r.pattern, 7);
        setColour(9);
        if (r.outlined) {
            barOutlined(20, 20, 10, 10);
        } else {
            // The arguments are two corners, given here with the larger one first. Both belong to
            // the bar, so it still covers 11 x 11 = 121 pixels.
            bar(20, 20, 10, 10);
        }
        EXPECT_EQ(countColour(7), r.fillCount);
        EXPECT_EQ(countColour(3), r.backgroundCount);
        EXPECT_EQ(countColour(9), r.outlineCount);
    }
}

TEST_F(CanvasFillTest, HatchPatternsMixFillAndBackground) {
    // Patterns 0 and 1 are plain background and plain fill, so the mixed ones start at 2.
    for (int pattern = 2; pattern < FILL_PATTERN_COUNT; pattern++) {
        SCOPED_TRACE(pattern);
        setBackgroundColour(3);
        setFillStyle(pattern, 7);
        // Each bar covers the same 64 x 64 pixels, so no clearing is needed between patterns. The
        // last check holds only if the bar sets each of its pixels to one of the two colours.
        bar(0, 0, 63, 63);
        int filled = countColour(7);
        EXPECT_GT(filled, 0);
        EXPECT_LT(filled, 64 * 64);
        EXPECT_EQ(filled + countColour(3), 64 * 64);
    }
}

}  // namespace
