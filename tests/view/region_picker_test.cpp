// The texture region picker through the event step: when it opens, how much of the
// texture each zoom shows, what a click stores for each variant, the Shift+click
// scroll, the outline, closing, and a golden image of the picker.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "interaction_fixture.h"
#include "ui/drawing.h"
#include "view/region_picker.h"

namespace viewtest {
namespace {

// These agree with the fixture's centre of the right view: 327 + 158 = 485 and 3 + 158 = 161, the
// middle of 317 pixels.
constexpr int VIEW_X = 327, VIEW_Y = 3;  // the right view's top-left pixel
constexpr int POLYGON_MODE = 4, SPRITE_MODE = 2, PARTICLE_MODE = 3;
// The top bit of a polygon's texU and texV, which a pick has to keep while it replaces the offset
// below it.
constexpr int32_t MIRROR = int32_t(0x80000000u);

// Texel (u, v) of the test textures: distinct colours in a pattern that shows the scroll.
int texel(int u, int v) { return 1 + ((u * 7 + v * 13) % 200); }

// Gives every test a 64 texel texture, an 8 texel one and a slot without an image, plus number
// fields for the picker to fill. The helpers polygon, sprite and system each set the mode, prepare
// element 0 and list it, so a test only has to open the picker and click.
class RegionPicker : public InteractionTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it builds the view world and resets the widgets;
        // textures and fields added before it could be lost.
        InteractionTest::SetUp();
        makeTexture(0, 64, texel);
        makeTexture(1, 8, texel);
        content::store.textures[2].hasImage = 0;  // a texture slot without an image
        content::store.textureCount = 3;
        ui::registry.widgetCount = 0;
        // Widget 150 is none of the picker's own fields. It stands for the rest of the panel,
        // which has to vanish while the picker is open and come back afterwards.
        for (int id : {view::POLYGON_U_FIELD, view::POLYGON_V_FIELD, view::SPRITE_U_FIELD, view::SPRITE_V_FIELD,
                       view::STRIP_U_FIELD, 150})
            addField(id);
        view::pickerState.variant = view::PICKER_CLOSED;
    }

    void TearDown() override {
        // Several tests end with the picker open, and a failed assertion can end one early.
        // Closing it here puts the hooks and widgets back before the next test.
        if (view::regionPickerOpen()) view::closeRegionPicker();
        InteractionTest::TearDown();
    }

    static void addField(int id) {
        // At y = 400 the fields lie below the view, which ends at 319, so clicks in the picture do
        // not land on them.
        ui::addWidget(10 + 40 * (id % 10), 400, 30, 20, "", 0, nullptr, 0, id, 0, 0, ui::NO_HINT, 1, 1, 1);
    }

    // Returns the stored polygon itself, so changes made by a test before or after opening the
    // picker act on the element being picked for.
    static content::Polygon& polygon(int texture, int32_t scale) {
        view::session.currentMode = POLYGON_MODE;
        content::Polygon& p = makeFacingQuad(0, texture, 0, 0, 50, 10);
        p.textureScale = scale;
        listElements({0});
        return p;
    }

    static content::Sprite& sprite(int texture, bool whole) {
        view::session.currentMode = SPRITE_MODE;
        content::Sprite& s = content::store.sprites[0];
        // Clears what an earlier case stored, such as a picked rectangle, before the fields needed
        // here are set.
        s = content::Sprite{};
        s.textureIndex = texture;
        s.scale = 2;
        s.wholeTexture = whole ? 1 : 0;
        s.rectWidth = 16;
        s.rectHeight = 8;
        content::store.spriteCount = 1;
        listElements({0});
        return s;
    }

    static content::ParticleSystem& system(int texture) {
        view::session.currentMode = PARTICLE_MODE;
        content::ParticleSystem& p = content::store.particleSystems[0];
        p.textureIndex = texture;
        p.scale = 2;
        p.stripU = 0;
        p.stripWidth = 8;
        content::store.particleSystemCount = 1;
        // Listing the element is not enough for particles: the picker also needs this index to be
        // set and below the count, as the cases of the opening test show.
        view::session.listedParticleSystem = 0;
        listElements({0});
        return p;
    }

    // A click on the texel (u, v) of the picture as it is scrolled now.
    static void clickTexel(int u, int v) {
        const view::PickerState& p = view::pickerState;
        // Turns a texel into the top-left pixel of its block, the reverse of how the picture is
        // drawn. At zoom 2 without scroll, texel 7 is at 327 + (7 << 2) = 355. The picker must be
        // open and the texel must not lie before the scroll position.
        clickAt(VIEW_X + ((u - p.scrollU) << p.zoom), VIEW_Y + ((v - p.scrollV) << p.zoom));
    }

    static void shiftClickView(int cx, int cy) {
        // Shift stays down through both event steps of the click, press and release, and is let go
        // afterwards so that later clicks pick again.
        platform::setModifiers(true, false);
        clickView(1, cx, cy);
        platform::setModifiers(false, false);
    }
};

TEST_F(RegionPicker, OpensOnlyForAListedElementWhoseTextureHasAnImage) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since these lambdas capture nothing. Each changes
        // the element after its helper has listed it, for instance to texture index 77, past the
        // table of 3.
        void (*setUp)();
        int32_t variant;
        bool opens;
    };
    const Case cases[] = {
        {"polygon", [] { polygon(0, 3); }, view::PICK_POLYGON_OFFSETS, true},
        {"polygon, texture without image", [] { polygon(2, 3); }, view::PICK_POLYGON_OFFSETS, false},
        {"polygon, empty list", [] { polygon(0, 3); ui::resetItemList(); }, view::PICK_POLYGON_OFFSETS, false},
        {"rectangle sprite", [] { sprite(0, false); }, view::PICK_SPRITE_RECTANGLE, true},
        {"whole-texture sprite", [] { sprite(0, true); }, view::PICK_SPRITE_RECTANGLE, false},
        {"sprite, texture index past the table", [] { sprite(0, false).textureIndex = 77; },
         view::PICK_SPRITE_RECTANGLE, false},
        {"particle system", [] { system(1); }, view::PICK_PARTICLE_STRIP, true},
        {"no listed system", [] { system(1); view::session.listedParticleSystem = -1; }, view::PICK_PARTICLE_STRIP,
         false},
        {"listed system beyond the count", [] { system(1); view::session.listedParticleSystem = 3; },
         view::PICK_PARTICLE_STRIP, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        // Set anew for each case, so the check below sees what this opening did and not what an
        // earlier case left.
        view::session.viewEnabled[1] = true;
        view::openRegionPicker(c.variant);
        EXPECT_EQ(view::regionPickerOpen(), c.opens);
        // Opening turns the right view off and takes widget 150 away; a refused opening must leave
        // both as they were.
        EXPECT_EQ(view::session.viewEnabled[1], !c.opens);
        EXPECT_EQ(ui::findWidgetById(150) >= 0, !c.opens) << "the rest of the panel is suspended";
        if (view::regionPickerOpen()) view::closeRegionPicker();
    }
}

TEST_F(RegionPicker, EachZoomShowsWhatFitsIn317Pixels) {
    struct Case {
        // The texels shown are 317 >> zoom, limited to the 64 of the texture: 317 >> 3 = 39, 317
        // >> 6 = 4, and 317 >> 2 = 79 is cut to 64.
        int32_t scale, zoom, texelsShown;
    };
    // Polygon scales 0..3 magnify 8..64 times, 4..6 four times to once; 7 counts as 6.
    const Case cases[] = {{0, 3, 39}, {3, 6, 4}, {4, 2, 64}, {6, 0, 64}, {7, 0, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        polygon(0, c.scale);
        view::openRegionPicker(view::PICK_POLYGON_OFFSETS);
        const view::PickerState& p = view::pickerState;
        EXPECT_EQ(p.zoom, c.zoom);
        EXPECT_EQ(p.drawnWidth, c.texelsShown << c.zoom);
        EXPECT_EQ(p.drawnHeight, c.texelsShown << c.zoom);
        // Reads the first pixel of the last visible texel. For zoom 3 that is texel 38 at offset
        // 304, inside the drawn width of 39 << 3 = 312.
        int last = c.texelsShown - 1, block = 1 << c.zoom;
        EXPECT_EQ(canvasPixel(VIEW_X + last * block, VIEW_Y + last * block), texel(last, last));
        // The widest picture here is 312 pixels, so a blank pixel to the right of it is checked in
        // each case.
        if (p.drawnWidth + 1 < 318) {
            EXPECT_EQ(canvasPixel(VIEW_X + p.drawnWidth + 1, VIEW_Y + 1), 0);
        }
        view::closeRegionPicker();
    }
}

TEST_F(RegionPicker, PolygonClickStoresTheOffsetsWithTheirFlags) {
    content::Polygon& p = polygon(0, 4);  // zoom 2
    p.texU = MIRROR | 20;
    // The old V holds the mirror bit, two bits within 8..23 and an offset of 3. After the click at
    // row 9 only the mirror bit survives beside the new offset.
    p.texV = MIRROR | 0x00120000 | 3;
    view::openRegionPicker(view::PICK_POLYGON_OFFSETS);
    clickTexel(7, 9);
    // The clicked column 7 is rounded down to 4. V is not rounded and keeps 9, and the fields show
    // the offsets without the mirror bit.
    EXPECT_EQ(p.texU, MIRROR | 4) << "U is a multiple of 4";
    EXPECT_EQ(p.texV, MIRROR | 9) << "bits 8..23 cleared";
    EXPECT_EQ(widgetNumber(view::POLYGON_U_FIELD), 4);
    EXPECT_EQ(widgetNumber(view::POLYGON_V_FIELD), 9);
    EXPECT_EQ(view::pickerState.selU, 4);
    // The picture is 64 << 2 = 256 pixels wide, so this click at offset 258 is within the view but
    // past the last texel.
    clickAt(VIEW_X + view::pickerState.drawnWidth + 2, VIEW_Y + 4);
    EXPECT_EQ(p.texU, MIRROR | 4) << "a click beside the texture is ignored";
}

TEST_F(RegionPicker, ShiftClickScrollsAndStopsAtTheEdges) {
    polygon(0, 3);  // zoom 6: 4 x 4 texels of 64
    view::openRegionPicker(view::PICK_POLYGON_OFFSETS);
    view::PickerState& p = view::pickerState;
    // The scroll moves by the click's distance from the view centre, one texel per pixel here,
    // although a texel is drawn 64 pixels wide.
    shiftClickView(30, 20);
    EXPECT_EQ(p.scrollU, 30);
    EXPECT_EQ(p.scrollV, 20);
    EXPECT_EQ(canvasPixel(VIEW_X, VIEW_Y), texel(30, 20));
    // 30 - 100 and 20 - 50 would both be negative, so the scroll stops at 0.
    shiftClickView(-100, -50);
    EXPECT_EQ(p.scrollU, 0);
    EXPECT_EQ(p.scrollV, 0);
    // One click reaches only 60. The second would make 120 and is held at 63, where a single texel
    // of 64 pixels is left to draw.
    for (int i = 0; i < 2; ++i) shiftClickView(60, 60);
    EXPECT_EQ(p.scrollU, 63) << "the last column stays in view";
    EXPECT_EQ(p.scrollV, 63);
    EXPECT_EQ(p.drawnWidth, 64);
    EXPECT_EQ(canvasPixel(VIEW_X, VIEW_Y), texel(63, 63));
}

TEST_F(RegionPicker, SpriteRectangleStaysInsideItsTexture) {
    struct Case {
        const char* name;
        int32_t width, height, u, v;
        int32_t rectU, rectV, rectWidth, rectHeight;
    };
    // U is rounded down to a multiple of 4, then the rectangle is pushed back inside the 64
    // texels: 60 becomes 64 - 16 = 48 and row 61 becomes 64 - 8 = 56. A width of 256 is cut to 64,
    // which leaves 0 as the only U, while a height of 1 lets V stay at 40.
    const Case cases[] = {
        {"inside", 16, 8, 13, 22, 12, 22, 16, 8},
        {"near the right edge", 16, 8, 60, 61, 48, 56, 16, 8},
        {"as wide as the texture", 64, 64, 40, 40, 0, 0, 64, 64},
        {"wider than the texture", 256, 1, 40, 40, 0, 40, 64, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content::Sprite& s = sprite(0, false);
        s.scale = 0;
        s.rectWidth = c.width;
        s.rectHeight = c.height;
        view::openRegionPicker(view::PICK_SPRITE_RECTANGLE);
        clickTexel(c.u, c.v);
        EXPECT_EQ(s.rectU, c.rectU);
        EXPECT_EQ(s.rectV, c.rectV);
        EXPECT_EQ(s.rectWidth, c.rectWidth);
        EXPECT_EQ(s.rectHeight, c.rectHeight);
        EXPECT_EQ(widgetNumber(view::SPRITE_U_FIELD), c.rectU);
        EXPECT_EQ(widgetNumber(view::SPRITE_V_FIELD), c.rectV);
        view::closeRegionPicker();
    }
}

TEST_F(RegionPicker, ParticleStripOutlineFollowsTheDiagonal) {
    content::ParticleSystem& ps = system(0);
    ps.stripU = 8;
    ps.stripWidth = 8;
    view::openRegionPicker(view::PICK_PARTICLE_STRIP);
    const view::PickerState& p = view::pickerState;
    EXPECT_EQ(p.selU, 8);
    // The strip has no V of its own; the outline takes V equal to U, so it moves along the
    // diagonal.
    EXPECT_EQ(p.selV, 8);
    clickTexel(22, 3);
    EXPECT_EQ(ps.stripU, 20) << "only U is picked, rounded down to 4";
    EXPECT_EQ(widgetNumber(view::STRIP_U_FIELD), 20);
    EXPECT_EQ(p.selU, 20);
    EXPECT_EQ(p.selV, 20);
    // At zoom 2 the corner is at 80 and the side is 32 pixels, so the three points checked are
    // (80, 80), (112, 112) and (112, 80). The outline inverts the colour below it, hence the
    // exclusive or with 255.
    int corner = 20 << p.zoom, side = 8 << p.zoom;
    for (auto [x, y] : {std::pair{corner, corner}, {corner + side, corner + side}, {corner + side, corner}})
        EXPECT_EQ(canvasPixel(VIEW_X + x, VIEW_Y + y), texel(x >> p.zoom, y >> p.zoom) ^ 255) << x << "," << y;
    // Texel 8 at zoom 2 starts at pixel 32, the top-left corner of the first outline, and must
    // show its plain colour again.
    EXPECT_EQ(canvasPixel(VIEW_X + 8 * 4, VIEW_Y + 8 * 4), texel(8, 8)) << "the old outline is erased";
}

TEST_F(RegionPicker, OnlyTheRegionFieldsAndOkStayInUseAndClosingGivesTheScreenBack) {
    sprite(0, false);
    // Kept to check that closing puts back the very handler that was installed before opening.
    ui::Action before = ui::stepHooks.viewClickHandler;
    view::openRegionPicker(view::PICK_SPRITE_RECTANGLE);
    EXPECT_GE(ui::findWidgetById(view::SPRITE_U_FIELD), 0);
    EXPECT_GE(ui::findWidgetById(view::SPRITE_V_FIELD), 0);
    EXPECT_LT(ui::findWidgetById(view::POLYGON_U_FIELD), 0);
    EXPECT_GE(ui::findWidgetById(view::PICKER_OK_BUTTON), 0);
    EXPECT_GE(ui::findWidgetById(view::TEXEL_U_LABEL), 0);
    // One pixel into the block of texel 5: (20 + 1) >> 2 is still 5, and 36 >> 2 is 9. The labels
    // change in the event step that follows, without a click.
    platform::injectMouse(platform::MouseEventKind::Move, VIEW_X + (5 << 2) + 1, VIEW_Y + (9 << 2), 0);
    ui::eventStep();
    EXPECT_EQ(widgetNumber(view::TEXEL_U_LABEL), 5);
    EXPECT_EQ(widgetNumber(view::TEXEL_V_LABEL), 9);
    // Enter closes the picker. After that the handler, the step hook, the view and widget 150 must
    // be as before, the picker's own widgets must be gone, and the view is marked so that it is
    // redrawn over the picture.
    press(ui::KEY_ENTER);
    EXPECT_FALSE(view::regionPickerOpen());
    EXPECT_EQ(ui::stepHooks.viewClickHandler, before);
    EXPECT_EQ(ui::stepHooks.stepHook, nullptr);
    EXPECT_TRUE(view::session.viewEnabled[1]);
    EXPECT_TRUE(view::session.viewDirty[1]);
    EXPECT_GE(ui::findWidgetById(150), 0);
    EXPECT_LT(ui::findWidgetById(view::PICKER_OK_BUTTON), 0);
    EXPECT_LT(ui::findWidgetById(view::TEXEL_U_LABEL), 0);
}

std::vector<char> fileBytes(const std::string& path) {
    // Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty vector,
    // which the golden test uses to report a missing image.
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The right view alone: the rest of the window is blanked, so that the image follows the
// picture and not the widgets around it.
void blankAllButTheRightView() {
    // The four strips leave columns 327 to 644 and rows 3 to 320 of the window.
    ui::clearRect(0, 0, 779, VIEW_Y - 1, 0);
    ui::clearRect(0, 0, VIEW_X - 1, 511, 0);
    ui::clearRect(645, 0, 779, 511, 0);
    ui::clearRect(0, 321, 779, 511, 0);
}

TEST_F(RegionPicker, GoldenImage) {
    // A checker of 4 x 4 texel squares with a dark texel at each square's corner.
    makeTexture(3, 32, [](int u, int v) { return u % 4 == 0 && v % 4 == 0 ? 0x24 : ((u / 4 + v / 4) % 2 ? 0x92 : 0x1B); });
    // Texture 3 counts only once the table holds 4; an index past the count would keep the picker
    // closed.
    content::store.textureCount = 4;
    content::ParticleSystem& ps = system(3);
    ps.scale = 3;
    ps.stripU = 12;
    ps.stripWidth = 16;
    view::openRegionPicker(view::PICK_PARTICLE_STRIP);
    // Scrolls by 4 texels, so the image also covers a shifted picture and the place of the outline
    // in it.
    shiftClickView(4, 4);
    blankAllButTheRightView();
    std::string golden = std::string(VK_SOURCE_DIR) + "/tests/view/golden/region_picker.bmp";
    std::string fresh = ::testing::TempDir() + "region_picker.bmp";
    // The variable only has to exist; its value is not read.
    bool update = std::getenv("VK_UPDATE_GOLDEN") != nullptr;
    // The golden file is written only in an update run. Other runs save to the temporary directory
    // and leave the source tree alone.
    ASSERT_TRUE(platform::saveCanvasImage((update ? golden : fresh).c_str()));
    // An update run ends here without comparing anything, so its success says nothing about the
    // picture.
    if (update) return;
    std::vector<char> expected = fileBytes(golden);
    ASSERT_FALSE(expected.empty()) << "missing " << golden << " (VK_UPDATE_GOLDEN=1 writes it)";
    // The files are compared byte for byte, headers included.
    EXPECT_TRUE(fileBytes(fresh) == expected) << "differs from " << golden;
}

}  // namespace
}  // namespace viewtest
