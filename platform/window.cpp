// The editor's window. The canvas (8-bit indices) is the only picture: present() turns
// it through the palette into a streaming ARGB texture and shows it scaled by a whole
// factor (nearest neighbour, centred), so the picture stays sharp. The scale is 1x..4x
// or fitted to the window; VKEDITOR_SCALE (1..4 or "fit") sets it at start and Ctrl+F11
// steps it. Presenting runs on the editor's thread; the drawing lock keeps the copy of
// the canvas whole. The headless backend has no SDL video at all.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/canvas_state.h"
#include "platform/input.h"
#include "platform/process_end.h"
#include "platform/sdl_window.h"
#include "platform/text_fonts.h"
#include "platform/window.h"

namespace platform {

namespace {

// Shared by the stored error, the stored title and openWindow's reason buffer. Longer text is cut
// to 511 characters plus the terminator.
constexpr int ERROR_CAPACITY = 512;
constexpr int MAX_SCALE = 4;
// Zero sits just below 1x, so setWindowScale accepts it with a single lower-bound check.
constexpr int SCALE_FIT = 0;
constexpr uint32_t OPAQUE = 0xFF000000u;

// SDL picks these video drivers when there is no display; they show nothing.
constexpr const char* OFFSCREEN_DRIVERS[] = {"offscreen", "dummy", "evdev"};

struct WindowState {
    bool open;
    Backend backend;
    int scale;  // 1..MAX_SCALE, or SCALE_FIT
    bool cursorShown;
    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Texture* texture;
    char error[ERROR_CAPACITY];
    char title[ERROR_CAPACITY];
};

// Before the first openWindow the state reads as a closed headless window at 1x with the cursor
// shown.
WindowState state = {false, Backend::Headless, 1, true, nullptr, nullptr, nullptr, {0}, {0}};

bool isOffscreenDriver(const char* driver) {
    for (const char* name : OFFSCREEN_DRIVERS) {
        if (driver && SDL_strcasecmp(driver, name) == 0) return true;
    }
    return false;
}

// A value without a leading number reads as 0 and one such as "9" is out of range; both give 1x.
int initialScale() {
    const char* value = std::getenv("VKEDITOR_SCALE");
    if (value == nullptr) return 1;
    if (SDL_strcasecmp(value, "fit") == 0) return SCALE_FIT;
    int scale = std::atoi(value);
    return (scale >= 1 && scale <= MAX_SCALE) ? scale : 1;
}

// The whole factor and top-left corner of the picture in renderer pixels.
void pictureLayout(int* factor, int* left, int* top) {
    int width = CANVAS_WIDTH, height = CANVAS_HEIGHT;
    // Without a renderer the output counts as exactly one canvas, so the margins come out zero at
    // 1x.
    if (state.renderer) SDL_GetRendererOutputSize(state.renderer, &width, &height);
    int k = state.scale;
    if (k == SCALE_FIT) {
        // The tighter direction decides: an output 2.5 canvases wide and 3 high gives factor 2,
        // leaving a quarter canvas of margin at left and right.
        k = SDL_min(width / CANVAS_WIDTH, height / CANVAS_HEIGHT);
        // An output smaller than the canvas would give 0, and windowToCanvas divides by this
        // factor. At 1x the margins turn negative instead and the picture is cropped evenly.
        if (k < 1) k = 1;
    }
    *factor = k;
    *left = (width - CANVAS_WIDTH * k) / 2;
    *top = (height - CANVAS_HEIGHT * k) / 2;
}

void fail(const char* reason) {
    std::snprintf(state.error, sizeof state.error, "%s", reason);
}

// Goes from texture to renderer to window because each belongs to the next. The null checks let it
// clean up a half-built window, and the cleared pointers make a second call harmless.
void destroyWindowObjects() {
    if (state.texture) SDL_DestroyTexture(state.texture);
    if (state.renderer) SDL_DestroyRenderer(state.renderer);
    if (state.window) SDL_DestroyWindow(state.window);
    state.texture = nullptr;
    state.renderer = nullptr;
    state.window = nullptr;
}

// Without a display to name and no driver asked for, SDL would only probe its drivers
// (printing their complaints) and settle on an off-screen one.
bool displayNamed() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

// On false the video subsystem is not left running, so openWindow can return without undoing
// anything.
bool startVideo() {
    if (!displayNamed()) {
        std::snprintf(state.error, sizeof state.error, "no display available (DISPLAY is not set)");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::snprintf(state.error, sizeof state.error, "no display available (%s)", SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (isOffscreenDriver(driver)) {
        std::snprintf(state.error, sizeof state.error, "no display available (only the \"%s\" video driver)", driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

bool createWindow(const char* title) {
    // SDL reads this hint when a texture is created, so it has to be set before SDL_CreateTexture.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Fitted mode opens at 1x; pictureLayout then picks the factor from whatever size the window
    // gets.
    int k = state.scale == SCALE_FIT ? 1 : state.scale;
    state.window = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    CANVAS_WIDTH * k, CANVAS_HEIGHT * k, SDL_WINDOW_RESIZABLE);
    if (state.window) state.renderer = SDL_CreateRenderer(state.window, -1, 0);
    if (state.renderer) {
        state.texture = SDL_CreateTexture(state.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                          CANVAS_WIDTH, CANVAS_HEIGHT);
    }
    // Each step runs only if the one before succeeded, so a missing texture stands for a failure
    // of any of the three.
    if (state.texture == nullptr) {
        std::snprintf(state.error, sizeof state.error, "the window cannot be opened (%s)", SDL_GetError());
        destroyWindowObjects();
        return false;
    }
    // At this minimum the picture is still drawn at 1x, so its outer parts are cut off.
    SDL_SetWindowMinimumSize(state.window, CANVAS_WIDTH / 2, CANVAS_HEIGHT / 2);
    SDL_ShowCursor(state.cursorShown ? SDL_ENABLE : SDL_DISABLE);
    SDL_StartTextInput();
    return true;
}

void copyCanvasToTexture() {
    void* target = nullptr;
    int pitch = 0;
    // If the lock fails, the texture is left as it was and showTexture shows the earlier picture.
    if (SDL_LockTexture(state.texture, nullptr, &target, &pitch) != 0) return;
    lockDrawing();
    for (int y = 0; y < CANVAS_HEIGHT; y++) {
        // The pitch is in bytes and may exceed four times the width, so the row offset is added
        // before the cast to pixels.
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target) + y * pitch);
        const uint8_t* source = canvasState.pixels[y];
        for (int x = 0; x < CANVAS_WIDTH; x++) row[x] = OPAQUE | canvasState.palette[source[x]];
    }
    unlockDrawing();
    SDL_UnlockTexture(state.texture);
}

void showTexture() {
    int k, left, top;
    pictureLayout(&k, &left, &top);
    SDL_Rect target = {left, top, CANVAS_WIDTH * k, CANVAS_HEIGHT * k};
    SDL_SetRenderDrawColor(state.renderer, 0, 0, 0, 255);
    // Clearing each time paints the margins black and removes what an earlier scale or window size
    // left there.
    SDL_RenderClear(state.renderer);
    SDL_RenderCopy(state.renderer, state.texture, nullptr, &target);
    SDL_RenderPresent(state.renderer);
}

// The texture is created last and destroyed together with the others, so having it means the
// window and renderer exist too.
bool windowShown() { return state.open && state.backend == Backend::Window && state.texture; }

// Makes the window the largest whole multiple of the canvas that fits its screen.
void fitWindowToScreen() {
    SDL_Rect usable;
    int display = SDL_GetWindowDisplayIndex(state.window);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(state.window, &top, &left, &bottom, &right);
    // The borders are taken off first because SDL_SetWindowSize sets the inner area. Room for 2.9
    // canvases across and 2.2 down gives 2.
    int k = SDL_min((usable.w - left - right) / CANVAS_WIDTH, (usable.h - top - bottom) / CANVAS_HEIGHT);
    if (k < 1) k = 1;
    SDL_SetWindowSize(state.window, CANVAS_WIDTH * k, CANVAS_HEIGHT * k);
    // Follows the resize so that the centring uses the new size.
    SDL_SetWindowPosition(state.window, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

}  // namespace

void setWindowTitle(const char* title) {
    std::snprintf(state.title, sizeof state.title, "%s", title);
    if (state.window) SDL_SetWindowTitle(state.window, state.title);
}

const char* windowTitle() { return state.title; }

// The open flag is set only at the end and closeWindow does nothing without it, so each failure
// path here must release what was started before it.
bool openWindow(const char* title, Backend backend) {
    closeWindow();
    state.error[0] = 0;
    std::snprintf(state.title, sizeof state.title, "%s", title);
    state.backend = backend;
    state.scale = initialScale();
    resetCanvasState();
    resetCanvasPixelsAndPalette();
    resetInput();
    if (backend == Backend::Window) {
        // Comes before startVideo because SDL looks at the signal hint while it initialises.
        installTerminationHandlers();
        if (!startVideo()) return false;
    }
    char reason[ERROR_CAPACITY];
    if (!openFonts(reason, sizeof reason)) {
        fail(reason);
        if (backend == Backend::Window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    if (backend == Backend::Window && !createWindow(title)) {
        closeFonts();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Needs the video driver running, since it asks for the driver's name and looks for an X
    // library that is already loaded.
    if (backend == Backend::Window) endWhenDisplayIsLost();
    // Must precede present(), which returns at once while the window does not count as open.
    state.open = true;
    present();
    return true;
}

void closeWindow() {
    if (!state.open) return;
    if (state.backend == Backend::Window) {
        destroyWindowObjects();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // With nothing else of SDL running, end it fully so that what it started for
        // the window (its D-Bus connection) is released too.
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }
    closeFonts();
    state.open = false;
}

bool windowOpen() { return state.open; }
Backend currentBackend() { return state.backend; }
const char* lastPlatformError() { return state.error; }

void setWindowScale(int scale) {
    if (scale < SCALE_FIT || scale > MAX_SCALE) return;
    // Kept even when no window is shown, but the next openWindow replaces it with initialScale().
    state.scale = scale;
    if (!windowShown()) return;
    if (scale == SCALE_FIT) {
        fitWindowToScreen();
    } else {
        // A maximised or minimised window is brought back to normal first, so that the new size
        // can take effect.
        SDL_RestoreWindow(state.window);
        SDL_SetWindowSize(state.window, CANVAS_WIDTH * scale, CANVAS_HEIGHT * scale);
    }
    redrawWindow();
}

void cycleWindowScale() {
    // From 3x the next value is 4, which becomes fitted; a start at 4x gives 5 and also goes to
    // fitted.
    int next = state.scale == SCALE_FIT ? 1 : state.scale + 1;
    setWindowScale(next > 3 ? SCALE_FIT : next);
}

void windowToCanvas(int windowX, int windowY, int* canvasX, int* canvasY) {
    int k, left, top, windowW = 1, windowH = 1, outW = 1, outH = 1;
    pictureLayout(&k, &left, &top);
    if (state.window) SDL_GetWindowSize(state.window, &windowW, &windowH);
    if (state.renderer) SDL_GetRendererOutputSize(state.renderer, &outW, &outH);
    // Window coordinates and renderer pixels differ on high-density displays. With a window 800
    // wide and an output of 1600, position 100 becomes pixel 200, which is canvas column 100 at
    // factor 2 with no margin.
    int x = windowW > 0 ? windowX * outW / windowW : windowX;
    int y = windowH > 0 ? windowY * outH / windowH : windowY;
    x = (x - left) / k;
    y = (y - top) / k;
    *canvasX = SDL_clamp(x, 0, CANVAS_WIDTH - 1);
    *canvasY = SDL_clamp(y, 0, CANVAS_HEIGHT - 1);
}

// Reuses the texture from the last present(), so drawing done since then does not appear yet.
void redrawWindow() {
    if (windowShown()) showTexture();
}

void present() {
    if (!windowShown()) return;
    copyCanvasToTexture();
    showTexture();
    // Events are pumped after the picture is shown; a headless present() has already returned and
    // pumps none.
    pumpEvents();
}

void showErrorBox(const char* caption, const char* text) {
    // Written to stderr first, so the message is there even when no box can be shown.
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    bool headless = state.open && state.backend == Backend::Headless;
    bool display = windowShown() || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (headless || !display) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption ? caption : "", text ? text : "", state.window);
}

void showMouseCursor(bool shown) {
    // Remembered without a window too; createWindow applies it when one opens.
    state.cursorShown = shown;
    if (windowShown()) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace platform
