// Opening the backends: the headless stand-in, and the refusal of the window backend
// when there is no real display.
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/sdl_window.h"
#include "platform/window.h"
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Opens each backend and checks the state it leaves: canvas, palette, window size, mouse position
// and error text. The headless backend serves the tests that need no display, while the scaling
// test skips itself if DISPLAY is not set. Environment variables belong to the whole process, and
// the refusal test removes DISPLAY for good, so it has to run after the scaling test.
TEST(WindowTest, HeadlessOpensWithAClearedCanvasAndDefaultPalette) {
    ASSERT_TRUE(openWindow("test", Backend::Headless)) << lastPlatformError();
    EXPECT_TRUE(windowOpen());
    EXPECT_EQ(currentBackend(), Backend::Headless);
    putPixel(1, 1, 9);
    present();  // shows nothing, changes nothing
    // Opens again without closing first; the pixel set at (1, 1) must be gone afterwards.
    ASSERT_TRUE(openWindow("again", Backend::Headless));
    int used = 0;
    for (int i = 0; i < CANVAS_WIDTH * CANVAS_HEIGHT; i++) used += canvasPixels()[i] != 0;
    EXPECT_EQ(used, 0);
    EXPECT_EQ(paletteEntry(0xE0), uint32_t(252) << 16);
    EXPECT_EQ(paletteEntry(0x03), 255u);
    closeWindow();
    EXPECT_FALSE(windowOpen());
}

// Runs only where a display is there (for example under Xvfb); CI has none.
TEST(WindowTest, WindowBackendScalesThePictureAndMapsTheMouseBack) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    // The first size check expects the unscaled canvas, so a scale set in the caller's shell must
    // not reach the window.
    unsetenv("VKEDITOR_SCALE");
    ASSERT_TRUE(openWindow("Velkor editor", Backend::Window)) << lastPlatformError();
    // SDL numbers windows from 1, so this finds the first window made in the process.
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Velkor editor");
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, CANVAS_WIDTH);
    EXPECT_EQ(height, CANVAS_HEIGHT);
    setWindowScale(2);
    lockDrawing();
    present();  // inside a pixel batch
    unlockDrawing();
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 2 * CANVAS_WIDTH);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // At scale 2 the odd position (401, 201) is divided and rounded down to (200, 100).
    motion.motion.x = 401;
    motion.motion.y = 201;
    handleSdlEvent(motion);
    EXPECT_EQ(mouseX(), 200);
    EXPECT_EQ(mouseY(), 100);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // Unlike the motion, this event goes through SDL's queue, so closeRequested sees it only once
    // the queue has been read.
    SDL_PushEvent(&close);
    EXPECT_TRUE(closeRequested());
    closeWindow();
}

TEST(WindowTest, WindowBackendRefusesToOpenWithoutADisplay) {
    struct Row {
        const char* name;
        const char* videoDriver;  // nullptr leaves SDL to choose
    };
    // SDL's offscreen and dummy drivers start without a display, so a successful SDL start alone
    // must not count as a real window.
    const Row rows[] = {{"no display server", nullptr}, {"off-screen driver", "offscreen"}, {"dummy driver", "dummy"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        if (r.videoDriver) {
            setenv("SDL_VIDEODRIVER", r.videoDriver, 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
        EXPECT_FALSE(openWindow("Velkor editor", Backend::Window));
        EXPECT_FALSE(windowOpen());
        EXPECT_NE(std::string(lastPlatformError()).find("no display"), std::string::npos) << lastPlatformError();
    }
    // Keeps the last row's dummy driver from reaching later tests in the same process.
    unsetenv("SDL_VIDEODRIVER");
}

TEST(WindowTest, ErrorBoxWritesTheTextOnStderr) {
    ASSERT_TRUE(openWindow("test", Backend::Headless));
    testing::internal::CaptureStderr();
    showErrorBox("MEMORY ERROR !", "Not enough memory");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "MEMORY ERROR !: Not enough memory\n");
    closeWindow();
}

}  // namespace
