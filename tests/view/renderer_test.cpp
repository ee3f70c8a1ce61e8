// The renderer: behind-camera rejection, texture offset correction, transparency in
// render modes 3 and 4, equal-depth order, Esc during the merge, grid line counts,
// golden images of small scenes, a randomised garbage scene that must stay inside every
// buffer, and hashes of the images of random scenes in every render mode.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "ui/item_picker.h"
#include "view/renderer.h"
#include "view_fixture.h"

namespace {

using viewtest::canvasPixel;

// The left view covers pixels 3 to 320, so its middle falls between 161 and 162; the tests probe
// 161.
constexpr int LEFT_CENTRE_X = 3 + 158, CENTRE_Y = 3 + 158;

// Builds a fresh world for each test and clears both dirty flags. Tests that draw through
// renderLeft need no flags; those that go through refreshViews and expect an image set them again
// first.
class Renderer : public ::testing::Test {
protected:
    void SetUp() override {
        viewtest::setUpViewWorld();
        view::session.viewDirty[0] = view::session.viewDirty[1] = false;
    }

    // The camera has to be set first, because renderView receives only the rectangle. Changes to
    // session.cameras[0] or to the render mode take effect at the next call.
    void renderLeft() {
        view::setCamera(view::session.cameras[0]);
        view::renderView(3, 3, 320, 320);
    }
};

// The hook is a plain function pointer and cannot carry state, so the count lives at namespace
// scope. A test that uses it must set it to zero first.
int countCalls = 0;
void countCorrection(int32_t) { ++countCalls; }

}  // namespace

TEST_F(Renderer, QuadWithACornerBehindTheCameraIsNotDrawnEvenSelected) {
    viewtest::makeFlatTexture(0, 16, 20);
    content::Polygon& p = viewtest::makeFacingQuad(0, 0, 0, 0, 64, 16);
    // Moves one corner behind the camera and leaves the other three at depth 64. The whole quad
    // must go, not just the part behind.
    p.vertices[2].z = -1;
    // Selecting the quad makes sure that no highlight or outline of it appears either.
    view::session.selectedPolygon = 0;
    for (int mode = 1; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        view::session.renderMode = mode;
        renderLeft();
        int lit = 0;
        // Scans the whole left view, because a badly projected corner could put pixels far from
        // the centre.
        for (int y = 3; y <= 320; ++y) {
            for (int x = 3; x <= 320; ++x) lit += canvasPixel(x, y) != 0;
        }
        EXPECT_EQ(lit, 0);
    }
}

TEST_F(Renderer, RectanglesTheViewImageCannotHoldDrawNothing) {
    viewtest::makeFlatTexture(0, 16, 20);
    viewtest::makeFacingQuad(0, 0, 0, 0, 64, 16);
    view::session.renderMode = 3;
    struct Row { const char* name; int32_t x1, y1, x2, y2; };
    // The first row has its left edge right of its right edge. The others span 401 columns and 512
    // rows. The quad would cover the centre with colour 20 in a valid rectangle, so a black centre
    // shows that nothing was drawn.
    const Row rows[] = {{"inverted", 320, 3, 3, 320}, {"too wide", 0, 3, 400, 320}, {"too high", 3, 0, 320, 511}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        view::renderView(row.x1, row.y1, row.x2, row.y2);
        EXPECT_EQ(canvasPixel(LEFT_CENTRE_X, CENTRE_Y), 0);
    }
}

TEST_F(Renderer, OutOfRangeOffsetsAreCorrectedInTheRecord) {
    viewtest::makeFlatTexture(0, 64, 20);
    content::Polygon& p = viewtest::makeFacingQuad(0, 0, 0, 0, 64, 16);
    // Both offsets lie outside the 64-texel texture. The top bit of texU is a separate flag that
    // must survive: only 250 below it becomes 60, while texV goes from 100 to 63.
    p.texU = static_cast<int32_t>(0x80000000u | 250);
    p.texV = 100;
    view::session.currentMode = 4;
    view::rendererHooks.texOffsetsCorrected = countCorrection;
    countCalls = 0;
    renderLeft();
    EXPECT_EQ(static_cast<uint32_t>(p.texU), 0x80000000u | 60);
    EXPECT_EQ(p.texV, 63);
    // One call covers the record, although both of its offsets changed.
    EXPECT_EQ(countCalls, 1);
    // The corrected values were written back to the polygon, so a second frame finds nothing to
    // correct and the hook stays silent.
    renderLeft();
    EXPECT_EQ(countCalls, 1);  // stays corrected
    // The hook table outlives the test, so a pointer left here would still be called by later
    // tests.
    view::rendererHooks.texOffsetsCorrected = nullptr;
}

TEST_F(Renderer, TexelZeroShowsWhatIsBehindOnlyInModeFour) {
    viewtest::makeFlatTexture(0, 16, 30);
    // The left half of the pane is texel 0 and the right half is 50, so one frame shows both the
    // hole and the solid part.
    viewtest::makeTexture(1, 16, [](int u, int) { return u < 8 ? 0 : 50; });
    viewtest::makeFacingQuad(0, 0, 0, 0, 128, 50);  // far backdrop, corners inside the view
    content::Polygon& near = viewtest::makeFacingQuad(1, 1, 0, 0, 64, 16);
    near.shading |= 1 << 24;  // transparent
    // Both ways of hiding surfaces must agree. With the depth buffer on, a texel 0 that is skipped
    // must not block the backdrop behind it.
    for (bool depth : {false, true}) {
        SCOPED_TRACE(depth ? "depth buffer" : "painter");
        view::session.zBufferOn = depth;
        view::session.renderMode = 4;
        renderLeft();
        // Thirty pixels left of the centre lies in the hole, so the backdrop's 30 shows through.
        // In mode 3 below, the same texel is drawn as plain colour 0 over the backdrop, even with
        // the transparent bit set.
        EXPECT_EQ(canvasPixel(LEFT_CENTRE_X - 30, CENTRE_Y), 30);
        EXPECT_EQ(canvasPixel(LEFT_CENTRE_X + 30, CENTRE_Y), 50);
        view::session.renderMode = 3;
        renderLeft();
        EXPECT_EQ(canvasPixel(LEFT_CENTRE_X - 30, CENTRE_Y), 0);
        EXPECT_EQ(canvasPixel(LEFT_CENTRE_X + 30, CENTRE_Y), 50);
    }
}

TEST_F(Renderer, AQuadAndASpriteAtEqualDepthDrawTheSpriteOnTop) {
    viewtest::makeFlatTexture(0, 16, 20);
    viewtest::makeFlatTexture(1, 16, 9);
    viewtest::makeFacingQuad(0, 0, 0, 0, 64, 16);
    content::Sprite& s = content::store.sprites[0];
    s.textureIndex = 1;
    // The same depth as the quad's four corners, so only the tie rule decides which is drawn last.
    s.position[2] = 64;
    s.perspective = 1;
    s.wholeTexture = 1;
    content::store.spriteCount = 1;
    view::session.renderMode = 3;
    renderLeft();
    EXPECT_EQ(canvasPixel(LEFT_CENTRE_X, CENTRE_Y), 9);
    // The sprite is smaller than the quad here. Forty pixels to the side the quad must still show,
    // which proves that it was drawn and then partly covered.
    EXPECT_EQ(canvasPixel(LEFT_CENTRE_X + 40, CENTRE_Y), 20);
}

TEST_F(Renderer, EscStopsTheFrameOtherKeysAreSwallowed) {
    viewtest::makeFlatTexture(0, 16, 30);
    viewtest::makeFlatTexture(1, 16, 40);
    viewtest::makeFlatTexture(2, 16, 9);
    // The depths 200, 150 and 64 put the sprite between the two quads in the far-to-near order, so
    // the merge has to switch from quads to the sprite and back.
    viewtest::makeFacingQuad(0, 0, 0, 0, 200, 60);  // far, drawn in the first run
    viewtest::makeFacingQuad(1, 1, 0, 0, 64, 8);     // near, after the sprite
    content::Sprite& s = content::store.sprites[0];
    s.textureIndex = 2;
    // Keeps the sprite away from the centre, where only the two quads compete for the probed
    // pixel.
    s.position[0] = 40;
    s.position[2] = 150;
    s.wholeTexture = 1;
    s.perspective = 1;
    content::store.spriteCount = 1;
    view::session.renderMode = 3;
    // The key waits before the frame starts, so the stop comes at the first place where the merge
    // looks for one. The far quad is already on the canvas by then.
    platform::injectKey(27);
    renderLeft();
    EXPECT_EQ(canvasPixel(LEFT_CENTRE_X, CENTRE_Y), 30);  // the near quad never came
    // Any key but Esc must not stop the frame, and it must be taken from the queue, as the check
    // below confirms.
    platform::injectKey('a');
    renderLeft();
    EXPECT_EQ(canvasPixel(LEFT_CENTRE_X, CENTRE_Y), 40);
    EXPECT_FALSE(platform::keyWaiting());
}

TEST_F(Renderer, GridLineCounts) {
    // The view is 318 rows high: spacing 10 fits 31 times, 8 fits 39 times and 64 fits 4 times.
    // Spacing 1 draws nothing at all, not even the cross lines, so its row expects zero.
    struct Row { int spacing; int rows; };
    // Rows lit at the left edge of the left view: grid lines plus the two cross lines.
    for (Row row : {Row{10, 31 + 2}, Row{8, 39 + 2}, Row{64, 4 + 2}, Row{1, 0}}) {
        SCOPED_TRACE(row.spacing);
        platform::setViewport(0, 0, 779, 511, false);
        // Drawing a grid over itself erases it, so leftovers from the previous spacing would
        // switch pixels off and spoil the count.
        platform::clearViewport();
        view::session.gridSpacing = row.spacing;
        view::drawViewGrid(0);
        view::drawViewGrid(1);
        int lit = 0;
        for (int y = 3; y <= 320; ++y) {
            bool any = false;
            // Looks only at the six leftmost columns, where no vertical grid line falls. Such a
            // line would light every row and hide the horizontal ones.
            for (int x = 3; x <= 8; ++x) any = any || canvasPixel(x, y) != 0;
            lit += any;
        }
        EXPECT_EQ(lit, row.rows);
        view::drawViewGrid(0);  // drawing it again erases it
        int left = 0;
        // Goes a few pixels beyond the left view on every side, so a line end left outside the
        // border is found too. It stops at column 323, before the right view, whose grid is still
        // there.
        for (int y = 0; y < 330; ++y) {
            for (int x = 0; x < 324; ++x) left += canvasPixel(x, y) != 0;
        }
        EXPECT_EQ(left, 0);
    }
}

TEST_F(Renderer, SelectionFollowsTheListRowUnlessThePickerHasTheList) {
    ui::itemList.listItemCount = 3;
    for (int r = 0; r < 3; ++r) ui::itemList.listItems[r].element = 10 + r;
    // The selected row is listTop + listCursor = 2, which holds element 12. Using the cursor alone
    // would give 11, so the test tells the two apart.
    ui::itemList.listTop = 1;
    ui::itemList.listCursor = 1;
    view::session.viewEnabled[0] = view::session.viewEnabled[1] = false;  // nothing drawn
    // Each row sets the selection to before, refreshes, and compares. Where the list must not take
    // over, before and expected are the same value.
    struct Row { const char* name; int32_t mode; bool picker; int32_t before, expected; };
    const Row rows[] = {
        {"polygon mode, nothing selected", 4, false, -1, 12},
        {"polygon mode, another polygon selected", 4, false, 5, 12},
        {"picker has the list", 4, true, 5, 5},
        {"texture mode", 5, false, 5, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        view::session.currentMode = row.mode;
        view::session.selectedPolygon = row.before;
        ui::pickerOpen = row.picker;
        view::refreshViews();
        EXPECT_EQ(view::session.selectedPolygon, row.expected);
    }
    // The picker flag and the list are globals that later tests share, so both are put back.
    ui::pickerOpen = false;
    ui::itemList.listItemCount = 0;
}

// =========================================================================================
// Golden images
// =========================================================================================
namespace {

// Builds a small fixed scene for one kind of file. The polygons and the sprite are common to both
// kinds; a space file adds a particle system and an object, an object file adds three bones. Any
// change here changes the images, so the golden files must then be written again.
void buildGoldenScene(bool spaceFile) {
    content::newContent(spaceFile, "OBJ");
    // An 8-texel chequerboard makes errors in texture mapping easy to see. The second texture has
    // texel 0 on every fifth diagonal, which gives the transparent pane its holes.
    viewtest::makeTexture(0, 32, [](int u, int v) { return ((u / 8 + v / 8) % 2) ? 0xE0 : 0x1C; });
    viewtest::makeTexture(1, 16, [](int u, int v) { return (u + v) % 5 == 0 ? 0 : 0x03 + 4 * (u % 8); });
    // A floor of four tiles, a wall facing the camera and a transparent pane before it.
    const int32_t floorY = 20;
    for (int i = 0; i < 4; ++i) {
        content::Polygon& p = content::store.polygons[i];
        std::memset(&p, 0, sizeof p);
        // i % 2 picks the column and i / 2 the row: tile 0 starts at x -40, z 60 and tile 3 at x
        // 0, z 100. Together the tiles cover x -40 to 40 and z 60 to 140.
        int32_t x0 = -40 + 20 * (i % 2) * 2 - 0, z0 = 60 + 40 * (i / 2);
        p.vertices[0] = {x0, floorY, z0 + 40, 0};
        p.vertices[1] = {x0 + 40, floorY, z0 + 40, 0};
        p.vertices[2] = {x0 + 40, floorY, z0, 0};
        p.vertices[3] = {x0, floorY, z0, 0};
        p.textureIndex = 0;
        p.textureScale = 6;
        p.drawFlags = 0x80;
        p.colours = 0xFC | (0x49 << 16);
        p.fillStyle = 1;
        // Only the last tile gets this bit, so the same texture appears both with and without it
        // in one image.
        p.shading = i == 3 ? (1 << 16) : 0;
        p.ownerObject = spaceFile ? 0 : 1;
    }
    viewtest::makeFacingQuad(4, 0, 0, -10, 140, 30).ownerObject = spaceFile ? 0 : 1;
    content::Polygon& pane = viewtest::makeFacingQuad(5, 1, 15, 0, 90, 12);
    pane.shading |= 1 << 24;
    pane.ownerObject = spaceFile ? 0 : 1;
    pane.colours = 0x1F | (0xE3 << 16);
    content::store.polygonCount = 6;
    content::Sprite& s = content::store.sprites[0];
    s.textureIndex = 1;
    s.scale = 1;
    s.position[0] = -20;
    s.position[1] = -10;
    s.position[2] = 80;
    s.perspective = 1;
    s.wholeTexture = 1;
    content::store.spriteCount = 1;
    if (spaceFile) {
        content::ParticleSystem& ps = content::store.particleSystems[0];
        ps.textureIndex = 1;
        ps.scale = 0;
        ps.origin[0] = 25;
        ps.origin[1] = -20;
        ps.origin[2] = 100;
        ps.stripU = 0;
        ps.stripWidth = 8;
        ps.particleCount = 3;
        // The particles step away from the system's origin by 6 across and 3 down, so each lands
        // on its own spot.
        for (int k = 0; k < 3; ++k) ps.particles[k] = {k * 6, k * 3, 0, 1};
        content::store.particleSystemCount = 1;
        content::store.objects[0].inUse = 1;
        content::store.objects[0].origin[2] = 120;
        content::store.objectCount = 1;
    } else {
        content::store.bonesPresent = true;
        content::Bone* b = content::store.bones;
        b[0] = {{0, -30, 120}, 0xFFFF, {}};
        b[1] = {{10, -10, 120}, 1 | (1u << 16), {}};
        b[2] = {{-10, -10, 120}, 1 | (2u << 16), {}};
        view::session.selectedBone = 2;
    }
    view::session.selectedPolygon = 4;
    view::session.selectedSprite = 0;
    view::session.gridSpacing = 32;
    // The two cameras differ in place and angle, so each golden image checks two different
    // projections of the scene.
    view::session.cameras[0] = {0, -20, 0, 340, 0, 0, 0, 0};
    view::session.cameras[1] = {60, -30, 40, 330, 330, 5, 0, 0};
}

// The name serves as the trace label and as the file name of the image, so it must be unique.
struct GoldenCase {
    const char* name;
    bool spaceFile;
    int32_t mode;
    bool zBuffer, perspectiveWire, anaglyph;
};

// The three mode 1 cases of the space file differ in one flag at a time from the first, so a
// failure points to that flag. The same holds for the two mode 4 cases.
const GoldenCase GOLDEN_CASES[] = {
    {"space_mode0", true, 0, false, true, false},
    {"space_mode1", true, 1, false, true, false},
    {"space_mode1_ortho", true, 1, false, false, false},
    {"space_mode1_anaglyph", true, 1, false, true, true},
    {"space_mode2", true, 2, false, true, false},
    {"space_mode3", true, 3, false, true, false},
    {"space_mode4", true, 4, false, true, false},
    {"space_mode4_depth", true, 4, true, true, false},
    {"object_mode0_bones", false, 0, false, false, false},
    {"object_mode1_bones", false, 1, false, true, false},
};

// Returns an empty vector when the file cannot be opened, which the caller uses to report a
// missing golden image. Binary mode keeps the bytes as they are on every platform.
std::vector<char> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST_F(Renderer, GoldenImages) {
    const char* source = VK_SOURCE_DIR;
    // Only the presence of the variable counts, so even an empty value switches to writing.
    bool update = std::getenv("VK_UPDATE_GOLDEN") != nullptr;
    for (const GoldenCase& g : GOLDEN_CASES) {
        SCOPED_TRACE(g.name);
        // SetUp runs once for the whole test, so every case rebuilds the world itself; otherwise
        // bones or particles of one case would stay for the next.
        viewtest::setUpViewWorld();
        buildGoldenScene(g.spaceFile);
        view::session.renderMode = g.mode;
        view::session.zBufferOn = g.zBuffer;
        view::session.perspectiveWire = g.perspectiveWire;
        view::session.anaglyphOn = g.anaglyph;
        view::session.eyeOffset = 24;
        view::session.viewDirty[0] = view::session.viewDirty[1] = true;
        view::refreshViews();
        std::string golden = std::string(source) + "/tests/view/golden/" + g.name + ".bmp";
        std::string fresh = ::testing::TempDir() + g.name + ".bmp";
        // When updating, the image goes straight over the golden file and the case ends without a
        // comparison. Otherwise it goes to the temporary directory and the golden file stays
        // untouched.
        ASSERT_TRUE(platform::saveCanvasImage((update ? golden : fresh).c_str()));
        if (update) continue;
        std::vector<char> expected = fileBytes(golden);
        ASSERT_FALSE(expected.empty()) << "missing " << golden << " (VK_UPDATE_GOLDEN=1 writes it)";
        // Compares whole files, headers included, so a change in how images are saved fails here
        // just as a changed pixel does.
        EXPECT_TRUE(fileBytes(fresh) == expected) << "differs from " << golden;
    }
}

// =========================================================================================
// Randomised garbage scenes
// =========================================================================================
namespace {

// The list must not be empty, because its size is the divisor. Repeating a value makes it more
// likely.
int32_t pick(std::mt19937& rng, std::initializer_list<int32_t> values) {
    return *(values.begin() + rng() % values.size());
}

// Mixes four ranges evenly: the full 32 bits, -1024 to 1023, -8 to 55, and a few edge values.
// Purely random numbers would nearly always be huge and be rejected early, so the small ranges are
// what reaches the deeper code.
int32_t anyInt(std::mt19937& rng) {
    switch (rng() % 4) {
        case 0: return static_cast<int32_t>(rng());
        case 1: return static_cast<int32_t>(rng() % 2048) - 1024;
        case 2: return static_cast<int32_t>(rng() % 64) - 8;
        // The smallest int is written as a subtraction because 2147483648 does not fit an int as a
        // literal.
        default: return pick(rng, {0, -1, 1, 2147483647, -2147483647 - 1, 255, 256});
    }
}

// Seven in eight coordinates lie between -100 and 99, so most shapes land near the view while some
// have one or more wild corners.
int32_t coordinate(std::mt19937& rng) {
    return rng() % 8 == 0 ? anyInt(rng) : static_cast<int32_t>(rng() % 200) - 100;
}

void garbageTextures(std::mt19937& rng) {
    for (int slot : {0, 1, 2, 128}) {
        int size = pick(rng, {8, 16, 64, 256});
        viewtest::makeTexture(slot, size, [&rng](int, int) { return rng() % 3 == 0 ? 0 : rng() % 256; });
    }
    // Slot 3 lies below textureCount but has no image, so a check of the index alone does not
    // reject it.
    content::store.textures[3].hasImage = 0;  // inside the count, without image
    content::store.textureCount = 4;
}

void garbagePolygons(std::mt19937& rng) {
    content::store.polygonCount = static_cast<int32_t>(rng() % 160);
    for (int i = 0; i < content::store.polygonCount; ++i) {
        content::Polygon& p = content::store.polygons[i];
        for (auto& v : p.vertices) v = {coordinate(rng), coordinate(rng), coordinate(rng), anyInt(rng)};
        // Two corners at the same place leave a triangle with one edge of zero length.
        if (rng() % 10 == 0) p.vertices[2] = p.vertices[1];  // degenerate
        // Includes indices with an image, slot 3 without one, 4 just past the count, and others
        // far outside or negative.
        p.textureIndex = pick(rng, {-1, 0, 1, 2, 3, 4, 127, 128, 129, 131, 132, 500, -7});
        p.textureScale = anyInt(rng);
        p.texU = anyInt(rng);
        p.texV = anyInt(rng);
        p.shading = anyInt(rng);
        p.drawFlags = rng() % 4 == 0 ? anyInt(rng) : 0x80;
        p.colours = anyInt(rng);
        p.fillStyle = anyInt(rng);
        p.ownerObject = anyInt(rng);
    }
}

void garbageSpritesAndParticles(std::mt19937& rng) {
    content::store.spriteCount = static_cast<int32_t>(rng() % 65);
    // Fills the whole array, not just the first spriteCount entries, so reading past the count
    // would meet garbage as well.
    for (content::Sprite& s : content::store.sprites) {
        s.textureIndex = pick(rng, {-1, 0, 1, 3, 128, 200, -5});
        s.scale = pick(rng, {0, 1, 3, 6, 7, -1, 100});
        for (int32_t& c : s.position) c = coordinate(rng);
        s.perspective = anyInt(rng);
        s.wholeTexture = rng() % 2;
        s.rectU = anyInt(rng);
        s.rectV = anyInt(rng);
        s.rectWidth = anyInt(rng);
        s.rectHeight = anyInt(rng);
    }
    content::store.particleSystemCount = static_cast<int32_t>(rng() % 5);
    for (content::ParticleSystem& p : content::store.particleSystems) {
        p.textureIndex = pick(rng, {-1, 0, 2, 3, 129});
        // The count is drawn without regard to the particle array, and it may be zero or negative.
        p.particleCount = pick(rng, {0, 3, 256, 300, -4});
        p.scale = pick(rng, {0, 2, 6, 9});
        for (int32_t& c : p.origin) c = coordinate(rng);
        p.stripU = anyInt(rng);
        p.stripWidth = anyInt(rng);
        for (content::Particle& q : p.particles) q = {coordinate(rng), coordinate(rng), coordinate(rng), static_cast<int32_t>(rng() % 2)};
    }
    content::store.objectCount = static_cast<int32_t>(rng() % 17);
    for (content::ObjectRecord& o : content::store.objects) {
        o.inUse = rng() % 2;
        for (int32_t& c : o.origin) c = coordinate(rng);
    }
}

void garbageSkeleton(std::mt19937& rng) {
    content::store.bonesPresent = rng() % 2;
    for (content::Bone& b : content::store.bones) {
        for (int32_t& c : b.position) c = coordinate(rng);
        b.parent = static_cast<uint32_t>(anyInt(rng));
    }
    content::Animation& a = content::store.animations[rng() % content::ANIMATION_SLOTS];
    a.frameCount = anyInt(rng);
    // The remainder keeps the sign of the dividend, so the entries run from -39 to 39.
    for (int32_t& m : a.boneMap) m = anyInt(rng) % 40;
}

void garbageSession(std::mt19937& rng) {
    view::ViewSession& s = view::session;
    for (view::ViewCamera& c : s.cameras) {
        c = {coordinate(rng), coordinate(rng), coordinate(rng),
             pick(rng, {0, 45, 90, 180, 270, 359, 360, 400, -3, static_cast<int32_t>(rng() % 361)}),
             static_cast<int32_t>(rng() % 361), pick(rng, {0, 10, 350, static_cast<int32_t>(rng() % 361)}), 0, 0};
    }
    s.renderMode = static_cast<int32_t>(rng() % 5);
    s.zBufferOn = rng() % 2;
    s.perspectiveWire = rng() % 2;
    s.orthoZoomOut = rng() % 2;
    s.anaglyphOn = rng() % 2;
    s.eyeOffset = anyInt(rng) % 100;
    s.spritesShown = rng() % 4 != 0;
    s.gridSpacing = pick(rng, {1, 2, 4, 8, 16, 64, 0, -3, 1000});
    s.texturePreview = pick(rng, {-1, 0, 1, 3, 128, 0x10000, 0x10002, 0x1FFFF, -5});
    // Selections are drawn without looking at the counts, so they can be -1 or point past the end
    // of a short list.
    s.selectedPolygon = static_cast<int32_t>(rng() % 40) - 1;
    s.selectedSprite = static_cast<int32_t>(rng() % 10) - 1;
    s.selectedParticleSystem = static_cast<int32_t>(rng() % 5) - 1;
    s.selectedParticle = static_cast<int32_t>(rng() % 5) - 1;
    s.particleSubSelect = rng() % 2;
    s.showAllObjects = rng() % 2;
    s.currentObject = static_cast<int32_t>(rng() % 17);
    s.selectedBone = anyInt(rng) % 40;
    s.currentAnimation = pick(rng, {0, 5, 43, 44, -1});
    s.animationFrame = pick(rng, {0, 1, 14, 25, 26, -2});
    // A global outside the session, so the value stays in place until something sets it again.
    config::lineOversampling = pick(rng, {1, 2, 4, 8});
    s.viewDirty[0] = s.viewDirty[1] = true;
}

// The right view is the left one moved by 324 columns: 3 becomes 327 and 320 becomes 644. The
// borders between and around them count as outside.
bool outsideViews(int x, int y) {
    bool inLeft = x >= 3 && x <= 320 && y >= 3 && y <= 320;
    bool inRight = x >= 327 && x <= 644 && y >= 3 && y <= 320;
    return !inLeft && !inRight;
}

}  // namespace

TEST_F(Renderer, GarbageScenesStayInsideTheViews) {
    std::mt19937 rng(1234);
    for (int scene = 0; scene < 60; ++scene) {
        SCOPED_TRACE(scene);
        viewtest::setUpViewWorld();
        // Decides the kind of file at random, while the scene may hold bones, particles and
        // objects together whichever kind it is.
        content::store.isSpaceFile = rng() % 2;
        garbageTextures(rng);
        garbagePolygons(rng);
        garbageSpritesAndParticles(rng);
        garbageSkeleton(rng);
        garbageSession(rng);
        view::refreshViews();
        int outside = 0;
        for (int y = 0; y < platform::CANVAS_HEIGHT; ++y) {
            // Any lit pixel outside the two views counts, so the check relies on the canvas being
            // black there before the scene is drawn.
            for (int x = 0; x < platform::CANVAS_WIDTH; ++x) outside += outsideViews(x, y) && canvasPixel(x, y) != 0;
        }
        ASSERT_EQ(outside, 0);
        const uint8_t* block = config::frameBuffer;
        for (int y = 0; y < view::FRAME_SIZE; ++y) {  // the row padding stays untouched
            // Checks that each row pointer still leads into the frame buffer block and that a full
            // row from there ends inside it. A stray write over the table would show up here.
            const uint8_t* row = config::viewRowTable[y];
            ASSERT_TRUE(row >= block && row + config::FRAME_ROW_BYTES <= block + config::FRAME_BUFFER_BYTES);
        }
    }
}

// =========================================================================================
// Images of random scenes
// =========================================================================================
namespace {

// Textures of mixed sizes, some with holes of texel 0.
void sceneTextures(std::mt19937& rng) {
    for (int slot : {0, 1, 2, 3, 128}) {
        content::Texture& t = content::store.textures[slot];
        // Width and height are drawn separately, so the textures are often not square and a
        // rasteriser that mixes up the two is found.
        int w = pick(rng, {16, 32, 64, 128, 256}), h = pick(rng, {16, 64, 256});
        // The pixel block is allocated for the new size before the loop below writes all w * h
        // texels.
        gfx::countedAllocate(t.pixels, w * h);
        t.hasImage = 1;
        t.width = w;
        t.height = h;
        bool holes = rng() % 2;
        // Without holes each texel takes one random number, with holes up to two, so this choice
        // shifts everything drawn later in the sequence.
        for (int k = 0; k < w * h; ++k) t.pixels[k] = static_cast<uint8_t>(holes && rng() % 4 == 0 ? 0 : rng() % 256);
    }
    content::store.textureCount = 4;
}

// Quads before the camera, small and large, many reaching past the view's edges.
void sceneQuads(std::mt19937& rng) {
    content::store.polygonCount = 20 + static_cast<int32_t>(rng() % 100);
    for (int i = 0; i < content::store.polygonCount; ++i) {
        content::Polygon& p = content::store.polygons[i];
        // Clears the fields that are not set below, so that nothing left in the record can
        // influence the hashes.
        std::memset(&p, 0, sizeof p);
        int32_t cx = static_cast<int32_t>(rng() % 400) - 200, cy = static_cast<int32_t>(rng() % 400) - 200;
        int32_t cz = 10 + static_cast<int32_t>(rng() % 900);
        int32_t half = pick(rng, {2, 10, 20, 40, 120, 400});
        const int32_t sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
        for (int k = 0; k < 4; ++k) {
            // Moves a corner by up to half of the half-size either way: for 10 the range is -5 to
            // 5. For 400 it is -200 to 200, so with cz at 10 a corner can end up at -190 and the
            // quad crosses the camera's depth.
            auto jitter = [&] { return static_cast<int32_t>(rng() % (half + 1)) - half / 2; };
            p.vertices[k] = {cx + sx[k] * half + jitter(), cy + sy[k] * half + jitter(), cz + jitter(), 0};
        }
        p.textureIndex = pick(rng, {0, 1, 2, 3, 128});
        p.textureScale = static_cast<int32_t>(rng() % 7);
        // One in three offsets is moved down by 64, giving -64 to -1 instead of 0 to 63, so the
        // images cover negative offsets too.
        p.texU = static_cast<int32_t>(rng() % 64) - (rng() % 3 == 0 ? 64 : 0);
        p.texV = static_cast<int32_t>(rng() % 64) - (rng() % 3 == 0 ? 64 : 0);
        p.shading = static_cast<int32_t>((rng() % 2) << 24 | (rng() % 3 == 0 ? 1 : 0) << 16 | (rng() % 4) << 8);
        p.drawFlags = 0x80;
        p.colours = static_cast<int32_t>(rng() % 256 | (rng() % 256) << 16);
        p.fillStyle = static_cast<int32_t>(rng() % 12);
    }
}

void sceneSprites(std::mt19937& rng) {
    content::store.spriteCount = static_cast<int32_t>(rng() % 8);
    // Only the first spriteCount records are filled; the hashes depend on these alone as long as
    // the renderer keeps to the count.
    for (int i = 0; i < content::store.spriteCount; ++i) {
        content::Sprite& s = content::store.sprites[i];
        s.textureIndex = pick(rng, {0, 1, 3});
        s.scale = static_cast<int32_t>(rng() % 4);
        s.position[0] = static_cast<int32_t>(rng() % 200) - 100;
        s.position[1] = static_cast<int32_t>(rng() % 200) - 100;
        s.position[2] = 20 + static_cast<int32_t>(rng() % 400);
        s.perspective = rng() % 2;
        s.wholeTexture = 1;
    }
    view::ViewSession& v = view::session;
    for (view::ViewCamera& c : v.cameras) {
        c = {static_cast<int32_t>(rng() % 60) - 30, static_cast<int32_t>(rng() % 60) - 30, -static_cast<int32_t>(rng() % 100),
             static_cast<int32_t>(rng() % 30 + 345 * (rng() % 2)), static_cast<int32_t>(rng() % 30), 0, 0, 0};
    }
    v.showAllObjects = true;
    v.spritesShown = rng() % 2;
    v.perspectiveWire = rng() % 2;
    v.anaglyphOn = rng() % 4 == 0;
    v.eyeOffset = static_cast<int32_t>(rng() % 40);
    v.selectedPolygon = static_cast<int32_t>(rng() % 20) - 1;
    v.gridSpacing = pick(rng, {0, 8, 16});
    // The value 1 is listed twice, so half of the scenes draw their lines without oversampling.
    config::lineOversampling = pick(rng, {1, 1, 2, 4});
}

// FNV-1a over the canvas, eight pixels at a time.
uint64_t canvasHash(uint64_t h) {
    const uint8_t* p = platform::canvasPixels();
    // The step of 8 needs a canvas size divisible by 8, or the last copy would read past the end.
    // The hash continues from the value passed in, which lets one value cover many canvases in
    // order.
    for (int k = 0; k < platform::CANVAS_WIDTH * platform::CANVAS_HEIGHT; k += 8) {
        uint64_t word;
        // Copying avoids an unaligned read. The word takes the machine's byte order, so the
        // expected hashes hold only for machines with the same order.
        std::memcpy(&word, p + k, sizeof word);
        h = (h ^ word) * 1099511628211ull;
    }
    return h;
}

// Holds one render setting with its running hash. The hash covers all scenes, so a mismatch names
// the setting but not the scene.
struct ImageRun {
    int32_t mode;
    bool zBuffer;
    uint64_t expected;  // of the canvases of every scene in this mode, as the plain rasterisers drew them
    uint64_t hash;
};

}  // namespace

// Both views of a few hundred random scenes in every render mode give the images they
// gave when the hashes were taken: faster rasterisers must draw exactly the same pixels.
TEST_F(Renderer, RandomScenesDrawTheSameImages) {
    ImageRun runs[] = {
        {1, false, 0x4a17a070949db708ull, 0}, {2, false, 0x1cd00a8fc53b9c49ull, 0},
        {3, false, 0x260402070456518aull, 0}, {3, true, 0x1042f31d02e4d49bull, 0},
        {4, false, 0x491cdf81854801a2ull, 0}, {4, true, 0xac2bcfb37106182bull, 0},
    };
    // The standard 64-bit FNV starting value replaces the zeros in the table before the first
    // canvas is added.
    for (ImageRun& r : runs) r.hash = 14695981039346656037ull;
    // The seed fixes the whole sequence. Adding, removing or moving a single draw in the scene
    // builders changes every later scene, and with it all the expected hashes.
    std::mt19937 rng(2024);
    for (int scene = 0; scene < 100; ++scene) {
        viewtest::setUpViewWorld();
        content::store.isSpaceFile = true;
        sceneTextures(rng);
        sceneQuads(rng);
        sceneSprites(rng);
        // All settings draw the same scene, which is built once. Both views are marked dirty again
        // each time, because only the settings have changed.
        for (ImageRun& r : runs) {
            view::session.renderMode = r.mode;
            view::session.zBufferOn = r.zBuffer;
            view::session.viewDirty[0] = view::session.viewDirty[1] = true;
            view::refreshViews();
            r.hash = canvasHash(r.hash);
        }
    }
    for (const ImageRun& r : runs) {
        // Gives each run its own number: mode 3 is 6 without the depth buffer and 7 with it, mode
        // 4 is 8 and 9.
        SCOPED_TRACE(r.mode * 2 + r.zBuffer);
        EXPECT_EQ(r.hash, r.expected);
    }
}
