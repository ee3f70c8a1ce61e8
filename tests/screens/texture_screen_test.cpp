// The texture and sound screens in a started editor: the magnifier's zoom keys and
// switch, the zoom kept across mode switches, the background texture of the left view,
// golden images of each zoom, and the sound mode's preview.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/content_store.h"
#include "content/sounds.h"
#include "gfxutil/gfxutil.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "tests/shell/editor_fixture.h"
#include "ui/drawing.h"
#include "ui/item_list.h"
#include "ui/widgets.h"
#include "session/view_session.h"

namespace {

using config_test::caption;
using config_test::EditorTest;

// Drives a started editor through key presses and checks what the presses leave in the session
// state, the widget captions and the canvas. The fixture puts one generated texture into the
// shared content store before it opens the texture mode, and tests that read the picture first
// make that texture the current row. The zoom images are saved as files and compared byte for byte
// with stored ones. The sound test at the end uses the plain editor fixture, so it starts without
// the generated texture.
constexpr char TEXTURE_TAB = '8', POLYGON_TAB = '4', SOUND_TAB = '9';
constexpr int ZOOM_SWITCH = 150, ZOOM_LABEL = 210, BACKGROUND_BUTTON = 155;
constexpr int VIEW_X = 327, VIEW_Y = 3;
constexpr int SIDE = 64;

// Tiles of 8 x 8 texels in four colours with a light texel at each tile's corner, so
// the magnification and the cut at the view's edge show.
int tileTexel(int u, int v) {
    // The corner texel is decided before the tile colour: (8, 8) gives 0xFF, while (9, 8) lies in
    // tile (1, 1) and gives colours[(1 + 2 * 1) % 4], which is 0xFC.
    if (u % 8 == 0 && v % 8 == 0) return 0xFF;
    const int colours[] = {0xE0, 0x1C, 0x03, 0xFC};
    return colours[(u / 8 + 2 * (v / 8)) % 4];
}

class TextureScreen : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The store is filled before the mode key is pressed, so the texture is already there when
        // the screen opens.
        content::Texture& t = content::store.textures[0];
        gfx::countedAllocate(t.pixels, SIDE * SIDE);
        for (int v = 0; v < SIDE; v++)
            for (int u = 0; u < SIDE; u++) t.pixels[v * SIDE + u] = static_cast<uint8_t>(tileTexel(u, v));
        t.hasImage = 1;
        t.width = t.height = SIDE;
        content::setName(t.name, "TILES");
        content::store.textureCount = 1;
        press(TEXTURE_TAB);
    }

    // The list's rows are sorted: the four built-in textures, then TILES.
    void listTiles() {
        ui::moveListToElement(0);
        turns(1);
    }
};

// The zoom is a level, not a factor: level n shows each texel 2^(n-1) pixels wide, so level 4 is
// labelled 8. While the magnifier is on, view 1 is disabled. Space switches from level 4 to 0, and
// the next Space gives level 1 rather than the level used before.
TEST_F(TextureScreen, ZoomKeysTurnTheMagnifierOnAndSpaceTurnsItOff) {
    struct Case {
        ui::KeyCode key;
        int32_t zoom;
        const char* label;
    };
    const Case cases[] = {{'Q', 1, "1"}, {'W', 2, "2"}, {'E', 3, "4"}, {'R', 4, "8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        press(c.key);
        EXPECT_EQ(view::session.textureZoom, c.zoom);
        EXPECT_EQ(caption(ZOOM_LABEL), c.label);
        EXPECT_EQ(caption(ZOOM_SWITCH), "On");
        EXPECT_FALSE(view::session.viewEnabled[1]);
    }
    press(' ');
    EXPECT_EQ(view::session.textureZoom, 0);
    EXPECT_EQ(caption(ZOOM_LABEL), "");
    EXPECT_EQ(caption(ZOOM_SWITCH), "Off");
    EXPECT_TRUE(view::session.viewEnabled[1]);
    press(' ');
    EXPECT_EQ(view::session.textureZoom, 1);
    EXPECT_EQ(caption(ZOOM_LABEL), "1");
}

TEST_F(TextureScreen, TheZoomOutlivesAModeSwitch) {
    listTiles();
    press('W');
    press(POLYGON_TAB);
    // Leaving the texture mode gives view 1 back although the zoom level is kept; coming back has
    // to disable it again.
    EXPECT_TRUE(view::session.viewEnabled[1]);
    press(TEXTURE_TAB);
    EXPECT_EQ(view::session.textureZoom, 2);
    EXPECT_FALSE(view::session.viewEnabled[1]);
    EXPECT_EQ(caption(ZOOM_SWITCH), "On");
    EXPECT_EQ(caption(ZOOM_LABEL), "2");
    listTiles();
    // At level 2 each texel covers 2 x 2 pixels, so texel (9, 8) starts 18 pixels right of and 16
    // below the view's corner. Its colour 0xFC differs from the light corner texel beside it, so a
    // picture shifted by one texel fails.
    EXPECT_EQ(pixel(VIEW_X + 2 * 9, VIEW_Y + 2 * 8), tileTexel(9, 8)) << "the listed texture is magnified";
}

TEST_F(TextureScreen, BackgroundSwitchShowsTheListedTexture) {
    listTiles();
    // Cleared first, so that the check below proves that the key press itself marked the left view
    // for redrawing.
    view::session.viewDirty[0] = false;
    press('T');
    EXPECT_EQ(view::session.texturePreview, 0);
    EXPECT_EQ(caption(BACKGROUND_BUTTON), "Backgr. on");
    EXPECT_TRUE(view::session.viewDirty[0]);
    press('T');
    EXPECT_EQ(view::session.texturePreview, -1);
    EXPECT_EQ(caption(BACKGROUND_BUTTON), "Backgr.");
    platform::setModifiers(true, false);
    press('T');
    platform::setModifiers(false, false);
    // The value is texture number 0 with bit 16 set; without Shift the same texture gives plain 0.
    EXPECT_EQ(view::session.texturePreview, 0x10000) << "Shift stretches it over the view";
    press('T');
    // Only the row count is set to zero; the texture itself stays in the store, so the result
    // depends on the list alone.
    ui::itemList.listItemCount = 0;
    press('T');
    EXPECT_EQ(view::session.texturePreview, -1) << "an empty list has no texture to show";
}

// A file that can't be opened gives an empty vector, which the golden test relies on to tell a
// missing image from a different one.
std::vector<char> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(TextureScreen, GoldenImagesOfEachZoom) {
    listTiles();
    // With the variable set, the images are written straight into the source tree and nothing is
    // compared; otherwise they go to the temporary directory.
    bool update = std::getenv("VK_UPDATE_GOLDEN") != nullptr;
    const ui::KeyCode keys[] = {'Q', 'W', 'E', 'R'};
    for (int zoom = 1; zoom <= 4; zoom++) {
        SCOPED_TRACE(zoom);
        press(keys[zoom - 1]);
        // Only the right view: the widgets around it have tests of their own.
        ui::clearRect(0, 0, VIEW_X - 1, 511, 0);
        // Together the four rectangles leave x from 327 to 644 and y from 3 to 320, a square of
        // 318 pixels. At level 4 the 64 texels would need 512 pixels, so that image also covers
        // the cut at the edge.
        ui::clearRect(645, 0, 779, 511, 0);
        ui::clearRect(0, 0, 779, VIEW_Y - 1, 0);
        ui::clearRect(0, 321, 779, 511, 0);
        std::string name = "texture_zoom_" + std::to_string(zoom) + ".bmp";
        std::string golden = std::string(VK_SOURCE_DIR) + "/tests/screens/golden/" + name;
        std::string fresh = ::testing::TempDir() + name;
        ASSERT_TRUE(platform::saveCanvasImage((update ? golden : fresh).c_str()));
        if (update) continue;
        std::vector<char> expected = fileBytes(golden);
        ASSERT_FALSE(expected.empty()) << "missing " << golden << " (VK_UPDATE_GOLDEN=1 writes it)";
        EXPECT_TRUE(fileBytes(fresh) == expected) << "differs from " << golden;
    }
}

TEST_F(EditorTest, SoundModeHasNoControlsAndEnterPlaysTheListedSound) {
    config_test::writeWav(dir, "BEEP.wav", 8, 11025, 2000);
    ASSERT_EQ(content::loadSound("BEEP"), 0);
    press(SOUND_TAB);
    ASSERT_EQ(view::session.currentMode, 6);
    // The range takes in the ids of the texture screen's controls, such as 150, 155 and 210, so
    // widgets left over from another mode would be found here.
    for (int id = 150; id < 230; id++) EXPECT_LT(ui::findWidgetById(id), 0) << id;
    // Zeroed so that a channel number other than 0 afterwards can only come from the Enter press.
    content::lastChannel = 0;
    press(ui::KEY_ENTER);
    EXPECT_NE(content::lastChannel, 0u);
}

}  // namespace
