// Canvas state: viewport offset and clipping, clearing, write modes and single pixels.
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "tests/platform/headless_fixture.h"

using namespace platform;

namespace {

// Draws on a fresh headless canvas in each test and reads the stored colour indices back, except
// for the last test, which exercises the drawing lock with a second thread. Drawing calls take
// coordinates relative to the viewport, while pixel and countColour look at the whole canvas, so
// expected positions are the viewport origin plus the drawn point.
class CanvasTest : public HeadlessCanvas {};

TEST_F(CanvasTest, ViewportOffsetsAndClipsLines) {
    struct Row {
        const char* name;
        int vx1, vy1, vx2, vy2;
        bool clip;
        int firstX, lastX;  // canvas columns the line y = 10 covers
    };
    const Row rows[] = {
        {"clipped to the viewport", 100, 100, 199, 149, true, 100, 199},
        {"unclipped, relative to the viewport", 100, 100, 199, 149, false, 50, 400},
        {"unclipped, cut at the canvas edge", 700, 100, 779, 149, false, 650, 779},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // clearViewport fills just the current viewport, so it is widened to the whole canvas
        // first; otherwise colour 9 left by the previous row would be counted again.
        setViewport(0, 0, CANVAS_WIDTH - 1, CANVAS_HEIGHT - 1, false);
        setBackgroundColour(0);
        clearViewport();
        setViewport(r.vx1, r.vy1, r.vx2, r.vy2, r.clip);
        setColour(9);
        // With the viewport origin at x = 100 the unclipped line runs from -50 + 100 = 50 to 300 +
        // 100 = 400, which is 351 pixels. With the origin at 700 it would reach 1000 and stops at
        // column 779.
        line(-50, 10, 300, 10);
        EXPECT_EQ(countColour(9), r.lastX - r.firstX + 1);
        EXPECT_EQ(pixel(r.firstX, r.vy1 + 10), 9);
        EXPECT_EQ(pixel(r.lastX, r.vy1 + 10), 9);
        EXPECT_EQ(pixel(0, r.vy1 + 11), 0);  // nothing wrapped into the next row
    }
}

TEST_F(CanvasTest, ClearViewportFillsOnlyTheViewportWithTheBackground) {
    setViewport(10, 20, 29, 59, false);
    setBackgroundColour(7);
    clearViewport();
    // Both corners belong to the viewport: 29 - 10 + 1 = 20 columns and 59 - 20 + 1 = 40 rows.
    EXPECT_EQ(countColour(7), 20 * 40);
    EXPECT_EQ(pixel(10, 20), 7);
    EXPECT_EQ(pixel(29, 59), 7);
    EXPECT_EQ(pixel(30, 59), 0);
}

TEST_F(CanvasTest, XorTwiceRestoresThePicture) {
    setFillStyle(9, 200);
    bar(0, 0, 400, 300);
    std::vector<uint8_t> before(canvasPixels(), canvasPixels() + CANVAS_WIDTH * CANVAS_HEIGHT);
    const Point outline[5] = {{20, 20}, {200, 30}, {180, 200}, {30, 180}, {20, 20}};
    auto drawAll = [&] {
        setWriteMode(WRITE_XOR);
        setColour(0x5A);
        setLineStyle(LINE_DOTTED, 3);
        polyline(outline, 5);
        rectangle(50, 50, 150, 120);
        setLineStyle(LINE_SOLID, 2);
        circle(100, 100, 40);
        line(0, 299, 399, 0);
        setWriteMode(WRITE_COPY);
    };
    drawAll();
    EXPECT_NE(std::memcmp(before.data(), canvasPixels(), before.size()), 0);
    // No other shape touches (50, 50), so the rectangle alone decides it. If both sides meeting
    // there plotted it, the second XOR would undo the first.
    EXPECT_EQ(pixel(50, 50), before[50 * CANVAS_WIDTH + 50] ^ 0x5A);  // a corner is changed once, not twice
    drawAll();
    EXPECT_EQ(std::memcmp(before.data(), canvasPixels(), before.size()), 0);
}

TEST_F(CanvasTest, WriteModesCombineIndices) {
    struct Row {
        const char* name;
        int mode, under, colour, expected;
    };
    // The XOR row starts with bit 0x02 already set, so 0x62 ^ 0x02 clears it to 0x60, where OR
    // would leave 0x62.
    const Row rows[] = {
        {"copy", WRITE_COPY, 0x60, 0x02, 0x02},
        {"xor", WRITE_XOR, 0x62, 0x02, 0x60},
        {"or", WRITE_OR, 0x60, 0x02, 0x62},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        putPixel(5, 5, r.under);
        setWriteMode(r.mode);
        setColour(r.colour);
        line(5, 5, 5, 5);
        setWriteMode(WRITE_COPY);
        EXPECT_EQ(pixel(5, 5), r.expected);
    }
}

TEST_F(CanvasTest, PixelsAreViewportRelative) {
    setViewport(100, 50, 200, 150, true);
    putPixel(3, 4, 77);
    EXPECT_EQ(pixel(103, 54), 77);
    EXPECT_EQ(getPixel(3, 4), 77);
    // 500 + 100 = 600 is still on the canvas, so it is the clipping at x = 200 that must reject
    // this pixel.
    putPixel(500, 4, 77);  // outside the clipped viewport
    EXPECT_EQ(countColour(77), 1);
    EXPECT_EQ(getPixel(-1000, 0), 0);
    putPixel(2147483647, 2147483647, 77);  // the offset would overflow int
    setWriteMode(WRITE_XOR);
    line(2147483647, 0, 2147483647, 0);
    setWriteMode(WRITE_COPY);
    EXPECT_EQ(countColour(77), 1);
    EXPECT_EQ(getPixel(2147483647, -2147483647 - 1), 0);
}

TEST_F(CanvasTest, DrawingLockNestsOnItsThreadAndHoldsOthersOff) {
    // Atomic because the other thread may write it while this one reads it.
    std::atomic<bool> otherHadIt{false};
    lockDrawing();
    lockDrawing();  // a batch inside a batch, or a present while plotting
    present();
    std::thread other([&] {
        lockDrawing();
        otherHadIt = true;
        unlockDrawing();
    });
    unlockDrawing();
    // Gives the other thread time to reach the lock. If it starts late the check below still
    // passes, so a slow machine causes no false failure.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(otherHadIt);  // still held once
    unlockDrawing();
    // Joining before the last unlock would wait forever, as the other thread needs the lock to
    // finish.
    other.join();
    EXPECT_TRUE(otherHadIt);
    unlockDrawing();  // not held: ignored
    // Shows that the ignored unlock left the lock usable.
    lockDrawing();
    unlockDrawing();
}

}  // namespace
