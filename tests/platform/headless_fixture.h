// Shared fixture of the platform tests: a headless canvas opened for each test, and
// small helpers that count and locate pixels.
#pragma once
#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "platform/window.h"

struct InkBox {
    int count;
    int minX, minY, maxX, maxY;
};

class HeadlessCanvas : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform::openWindow("test", platform::Backend::Headless)) << platform::lastPlatformError(); }
    void TearDown() override { platform::closeWindow(); }

    static int pixel(int x, int y) { return platform::canvasPixels()[y * platform::CANVAS_WIDTH + x]; }

    static int countColour(int colour) {
        int count = 0;
        for (int i = 0; i < platform::CANVAS_WIDTH * platform::CANVAS_HEIGHT; i++) count += platform::canvasPixels()[i] == colour;
        return count;
    }

    // Box around every pixel that is not 0.
    static InkBox ink() {
        InkBox box{0, platform::CANVAS_WIDTH, platform::CANVAS_HEIGHT, -1, -1};
        for (int y = 0; y < platform::CANVAS_HEIGHT; y++) {
            for (int x = 0; x < platform::CANVAS_WIDTH; x++) {
                if (pixel(x, y) == 0) continue;
                box.count++;
                box.minX = std::min(box.minX, x);
                box.minY = std::min(box.minY, y);
                box.maxX = std::max(box.maxX, x);
                box.maxY = std::max(box.maxY, y);
            }
        }
        return box;
    }
};
