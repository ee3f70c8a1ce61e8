// The render command: draws one view of a content file from its saved camera with the
// renderer of the window and writes the view image as a palette PNG.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "config/buffers.h"
#include "platform/canvas.h"
#include "session/view_session.h"
#include "shell/cli_commands.h"
#include "shell/cli_png.h"
#include "view/camera_transform.h"
#include "view/renderer.h"

namespace shell {

namespace {

// Draws one view of a loaded file onto the canvas and saves that rectangle of the canvas as a PNG.
// runRender checks the options into a RenderRequest first, then opens the file, and only then lets
// drawRequestedView change the session and draw. The PNG is taken straight from the canvas pixels,
// so drawing and saving must use the same view rectangle and the same size.
constexpr OptionRule RENDER_OPTIONS[] = {
    {"--view", true}, {"--mode", true}, {"--depth-buffer", false}, {"--size", true}, {"-o", true}};
// Upper bound for --mode; the error text in readRequest names the range in words and has to change
// with it.
constexpr int LAST_RENDER_MODE = view::RENDER_TRANSPARENT;

struct RenderRequest {
    // Index into the session's cameras and into VIEW_RECTS: 0 is left, 1 is right.
    int view;
    int mode;  // -1 = the mode saved with the file
    int width;
    int height;
};

bool parseWhole(const char* text, int low, int high, int& out) {
    char* end = nullptr;
    long value = strtol(text, &end, 10);
    // An empty text leaves end at its start, and trailing characters leave it before the
    // terminator, so "" and "12px" are both refused. A number too large for long comes back as the
    // limit of long and fails the range test. On failure out keeps its value.
    if (end == text || *end != '\0' || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

bool parseSize(const char* text, int& width, int& height) {
    char first[16];
    const char* cross = strchr(text, 'x');
    // The width needs room for its digits and a terminator, so at most 15 characters may stand
    // before the "x".
    if (cross == nullptr || cross - text >= static_cast<long>(sizeof first)) return false;
    // Copied because parseWhole wants the number to end the text. "100x50" is read as "100" and
    // "50"; in "1x2x3" the second part is "2x3", which is refused.
    snprintf(first, sizeof first, "%.*s", static_cast<int>(cross - text), text);
    return parseWhole(first, 1, config::VIEW_SIZE, width) && parseWhole(cross + 1, 1, config::VIEW_SIZE, height);
}

// Reads the view, mode and size options; false (with the usage line printed) on a bad one.
bool readRequest(const CommandArgs& args, RenderRequest& r) {
    // These are the defaults, and an option that is absent leaves its part of them unchanged.
    r = RenderRequest{0, -1, config::VIEW_SIZE, config::VIEW_SIZE};
    const char* viewName = optionValue(args, "--view");
    if (viewName != nullptr && strcmp(viewName, "left") != 0 && strcmp(viewName, "right") != 0)
        return usageError(args.command, "--view is left or right, not ", viewName) == EXIT_DONE;
    // viewName is null without the option, so it is tested before the comparison and the left view
    // is chosen.
    r.view = viewName != nullptr && strcmp(viewName, "right") == 0 ? 1 : 0;
    const char* mode = optionValue(args, "--mode");
    if (mode != nullptr && !parseWhole(mode, 0, LAST_RENDER_MODE, r.mode))
        return usageError(args.command, "--mode is 0..4, not ", mode) == EXIT_DONE;
    const char* size = optionValue(args, "--size");
    if (size != nullptr && !parseSize(size, r.width, r.height))
        return usageError(args.command, "--size is WxH, each 1..318, not ", size) == EXIT_DONE;
    return true;
}

// Draws the view as refreshViews does, with no element selected; at the window's size
// the grid is drawn over it as in the window.
void drawRequestedView(const RenderRequest& r, bool depthBuffer) {
    view::ViewSession& s = view::session;
    // With -1 the session keeps the mode it has after the file was opened.
    if (r.mode >= 0) s.renderMode = r.mode;
    s.zBufferOn = depthBuffer;
    // -1 selects nothing, so no element is drawn as selected in the image.
    s.selectedPolygon = s.selectedSprite = s.selectedParticleSystem = s.selectedParticle = -1;
    const view::ViewRect& rect = view::VIEW_RECTS[r.view];
    view::setCamera(s.cameras[r.view]);
    // The corners are inclusive, hence the -1: a width of 100 from x1 = 10 covers columns 10 to
    // 109. A smaller image starts at the same top left corner of the view.
    view::renderView(rect.x1, rect.y1, rect.x1 + r.width - 1, rect.y1 + r.height - 1);
    if (r.width == config::VIEW_SIZE && r.height == config::VIEW_SIZE) view::drawViewGrid(r.view);
}

int runRender(const CommandArgs& args) {
    const char* output = optionValue(args, "-o");
    if (output == nullptr) return usageError(args.command, "missing -o out.png");
    RenderRequest request;
    // readRequest has already printed the reason, so only the code is returned.
    if (!readRequest(args, request)) return EXIT_USAGE;
    int opened = openContentFile(args.command, args.files[0]);
    if (opened != EXIT_DONE) return opened;
    drawRequestedView(request, hasOption(args, "--depth-buffer"));
    const view::ViewRect& rect = view::VIEW_RECTS[request.view];
    // Address of the view's top left pixel: y1 full canvas rows down and x1 pixels across.
    const uint8_t* first = platform::canvasPixels() + rect.y1 * platform::CANVAS_WIDTH + rect.x1;
    // The row step is the canvas width and not the image width, so each PNG row starts one canvas
    // row below the last and skips the pixels outside the view.
    if (!writePalettePng(output, first, request.width, request.height, platform::CANVAS_WIDTH))
        return commandFailure(args.command, "cannot write ", output);
    return EXIT_DONE;
}

}  // namespace

// The 5 is the number of entries in RENDER_OPTIONS and must change with them; the two ones after
// it demand exactly one file.
const Command RENDER_COMMAND = {
    "render", "render FILE [--view left|right] [--mode 0..4] [--depth-buffer] [--size WxH] -o out.png",
    "Renders a view of a space or object file from its saved camera with the renderer of\n"
    "the window, with no element selected, into an 8-bit PNG with the editor's palette.\n"
    "  --view V       left (default) or right view and its camera\n"
    "  --mode M       0 none, 1 wireframe, 2 flat, 3 textured, 4 transparent (default: saved)\n"
    "  --depth-buffer the textured modes use the depth buffer\n"
    "  --size WxH     the view image's size, each side 1..318 (default 318x318, with the grid)\n"
    "  -o FILE        the PNG to write\n",
    RENDER_OPTIONS, 5, 1, 1, runRender};

}  // namespace shell
