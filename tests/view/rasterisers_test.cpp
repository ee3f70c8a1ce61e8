// The textured quad and sprite rasterisers: mapping, mirroring, scale selectors,
// transparency, depth buffering, back faces and sprite sizes, read back from the view
// image.
#include <gtest/gtest.h>

#include <vector>

#include "view/rasterisers.h"
#include "view_fixture.h"

namespace {

using viewtest::framePixel;
using viewtest::rgbOf;

constexpr int W = 317, H = 317;
constexpr int ROW = 158;  // the middle row of the view

// Palette index whose colour is rgb, or -1.
int colourAt(int x, int y) {
    uint32_t rgb = framePixel(x, y);
    for (int c = 0; c < 256; ++c) {
        if (config::paletteRgb[c] == rgb) return c;
    }
    return -1;
}

std::vector<uint8_t> frameImage() {
    return std::vector<uint8_t>(config::frameBuffer, config::frameBuffer + config::FRAME_BUFFER_BYTES);
}

void fillFrame(int colour) {
    for (int y = 0; y < view::FRAME_SIZE; ++y) {
        for (int x = 0; x < view::FRAME_SIZE; ++x) view::plotFramePixel(x, y, colour);
    }
}

class Rasterisers : public ::testing::Test {
protected:
    void SetUp() override {
        viewtest::setUpViewWorld();
        // Texel (u, v) has colour 100 + u: the column can be read back from a pixel.
        viewtest::makeTexture(0, 32, [](int u, int) { return 100 + u; });
    }

    void drawTextured(int index, view::TexturedVariant variant) {
        view::drawQuadTextured(index, 3, 3, W, H, viewtest::cameraQuad(content::store.polygons[index], index), variant);
    }

    // Columns of the texture seen along the middle row, left to right.
    std::vector<int> columnsAlongRow() {
        std::vector<int> columns;
        for (int x = 0; x < view::FRAME_SIZE; ++x) {
            int c = colourAt(x, ROW);
            if (c >= 100 && c < 132) columns.push_back(c - 100);
        }
        return columns;
    }
};

}  // namespace

TEST_F(Rasterisers, TexturedQuadMapsTheWholeTextureAcross) {
    viewtest::makeFacingQuad(0, 0, 0, 0, 64, 16);
    drawTextured(0, {false, false});
    std::vector<int> cols = columnsAlongRow();
    ASSERT_GT(cols.size(), 100u);
    EXPECT_EQ(cols.front(), 0);
    EXPECT_EQ(cols.back(), 31);
    EXPECT_TRUE(std::is_sorted(cols.begin(), cols.end()));
    EXPECT_EQ(colourAt(90, ROW), 0);  // left of the quad: untouched
}

TEST_F(Rasterisers, MirrorUReversesTheRegionAlongTheLines) {
    content::Polygon& p = viewtest::makeFacingQuad(0, 0, 0, 0, 64, 16);
    p.texU = static_cast<int32_t>(0x80000000u);
    drawTextured(0, {false, false});
    std::vector<int> cols = columnsAlongRow();
    ASSERT_GT(cols.size(), 100u);
    EXPECT_EQ(cols.front(), 31);
    EXPECT_EQ(cols.back(), 0);
    EXPECT_TRUE(std::is_sorted(cols.rbegin(), cols.rend()));
}

TEST_F(Rasterisers, ScaleSevenDrawsLikeSixAndZeroShowsAnEighth) {
    content::Polygon& p = viewtest::makeFacingQuad(0, 0, 0, 0, 64, 16);
    drawTextured(0, {false, false});
    std::vector<uint8_t> six = frameImage();
    std::memset(config::frameBuffer, 0, config::FRAME_BUFFER_BYTES);
    p.textureScale = 7;
    drawTextured(0, {false, false});
    EXPECT_EQ(frameImage(), six);
    p.textureScale = 0;
    p.texU = 8;
    drawTextured(0, {false, false});
    std::vector<int> cols = columnsAlongRow();
    ASSERT_FALSE(cols.empty());
    EXPECT_EQ(cols.front(), 8);
    EXPECT_EQ(cols.back(), 11);  // 32 / 8 = 4 texels from the offset
}

TEST_F(Rasterisers, TransparentVariantsSkipTexelZero) {
    viewtest::makeTexture(1, 32, [](int u, int) { return u < 16 ? 0 : 50; });
    viewtest::makeFacingQuad(0, 1, 0, 0, 64, 16);
    for (bool depth : {false, true}) {
        SCOPED_TRACE(depth ? "z-buffered" : "plain");
        view::clearDepthBuffer();
        fillFrame(77);
        drawTextured(0, {true, depth});
        EXPECT_EQ(colourAt(120, ROW), 77);  // background stays visible
        EXPECT_EQ(colourAt(200, ROW), 50);
        fillFrame(77);
        view::clearDepthBuffer();
        drawTextured(0, {false, depth});
        EXPECT_EQ(colourAt(120, ROW), 0);   // colour 0 is drawn
    }
}

TEST_F(Rasterisers, DepthBufferKeepsTheNearerPixelWhateverTheOrder) {
    viewtest::makeFlatTexture(2, 16, 20);
    viewtest::makeFlatTexture(3, 16, 30);
    viewtest::makeFacingQuad(0, 2, 0, 0, 64, 8);    // near, small
    viewtest::makeFacingQuad(1, 3, 0, 0, 128, 40);  // far, large
    view::clearDepthBuffer();
    drawTextured(0, {false, true});
    drawTextured(1, {false, true});
    EXPECT_EQ(colourAt(158, ROW), 20);
    EXPECT_EQ(colourAt(60, ROW), 30);
    drawTextured(1, {false, false});  // without the depth buffer the later quad wins
    EXPECT_EQ(colourAt(158, ROW), 30);
}

// Whatever way the lines run, a depth-buffered pixel goes to the first of equal depths,
// so where two quads at one depth overlap the first one shows; and a transparent quad's
// holes keep the depth behind them, so a farther quad drawn after shows through the holes
// and nowhere else.
TEST_F(Rasterisers, DepthBufferedLinesKeepTheFirstOfEqualDepthsAndSeeThroughHoles) {
    viewtest::makeFlatTexture(2, 16, 20);
    viewtest::makeFlatTexture(3, 16, 30);
    viewtest::makeTexture(1, 32, [](int u, int v) { return (u / 4 + v / 4) % 2 == 0 ? 0 : 50; });
    auto drawPair = [&](int rotation, bool depth) {
        std::memset(config::frameBuffer, 0, config::FRAME_BUFFER_BYTES);
        view::clearDepthBuffer();
        for (int k = 0; k < 2; ++k) content::store.polygons[k].shading |= rotation << 8;
        drawTextured(0, {true, depth});
        drawTextured(1, {false, depth});
    };
    const char* directions[] = {"rotation 0", "rotation 1", "rotation 2", "rotation 3"};
    for (int rotation = 0; rotation < 4; ++rotation) {
        SCOPED_TRACE(directions[rotation]);
        viewtest::makeFacingQuad(0, 2, -12, 0, 64, 16);  // overlapping over x -4..4
        viewtest::makeFacingQuad(1, 3, 12, 0, 64, 16);
        drawPair(rotation, false);
        EXPECT_EQ(colourAt(ROW, ROW), 30);
        drawPair(rotation, true);
        EXPECT_EQ(colourAt(ROW, ROW), 20);

        viewtest::makeFacingQuad(0, 1, 0, 0, 64, 16);   // near, with holes
        viewtest::makeFacingQuad(1, 3, 0, 0, 128, 40);  // far, behind it all
        drawPair(rotation, true);
        int holes = 0, solid = 0, other = 0;
        for (int x = 100; x <= 216; ++x) {
            int c = colourAt(x, ROW);
            holes += c == 30;
            solid += c == 50;
            other += c != 30 && c != 50;
        }
        EXPECT_GT(holes, 20);
        EXPECT_GT(solid, 20);
        EXPECT_EQ(other, 0);
    }
}

// On a cleared depth buffer a single quad facing the camera passes every test, so it draws
// what it draws without the buffer: every size, so that line lengths run through powers
// of two (whose last pixel steps to the next row), in both directions along the rows.
TEST_F(Rasterisers, AFacingQuadDrawsTheSameWithAndWithoutTheDepthBuffer) {
    for (int rotation : {0, 2}) {
        for (int half = 1; half <= 48; ++half) {
            SCOPED_TRACE(::testing::Message() << "rotation " << rotation << ", half size " << half);
            content::Polygon& p = viewtest::makeFacingQuad(0, 0, 3, -5, 64, half);
            p.shading |= rotation << 8;
            std::memset(config::frameBuffer, 0, config::FRAME_BUFFER_BYTES);
            drawTextured(0, {false, false});
            std::vector<uint8_t> plain = frameImage();
            std::memset(config::frameBuffer, 0, config::FRAME_BUFFER_BYTES);
            view::clearDepthBuffer();
            drawTextured(0, {false, true});
            ASSERT_EQ(frameImage(), plain);
        }
    }
}

TEST_F(Rasterisers, BackFacingAndNonDrawableQuadsAreSkipped) {
    content::Polygon& p = viewtest::makeFacingQuad(0, 0, 0, 0, 64, 16);
    std::swap(p.vertices[1], p.vertices[3]);
    drawTextured(0, {false, false});
    EXPECT_TRUE(columnsAlongRow().empty());
    std::swap(p.vertices[1], p.vertices[3]);
    p.drawFlags = 0;
    drawTextured(0, {false, false});
    EXPECT_TRUE(columnsAlongRow().empty());
    p.drawFlags = 0x80;
    p.textureIndex = 9;  // no image
    drawTextured(0, {false, false});
    EXPECT_TRUE(columnsAlongRow().empty());
}

TEST_F(Rasterisers, QuadsAllLeftOfTheViewAreNotDrawn) {
    // Corners far to the left and above: the quad may cover the view but is skipped.
    content::Polygon& p = viewtest::makeFacingQuad(0, 0, -300, -300, 64, 200);
    (void)p;
    drawTextured(0, {false, false});
    EXPECT_EQ(colourAt(0, 0), 0);
    EXPECT_EQ(colourAt(5, 5), 0);
}

TEST_F(Rasterisers, PerspectiveSpritesShrinkWithDistanceFixedOnesDoNot) {
    viewtest::makeFlatTexture(4, 16, 9);
    auto widthAt = [](int32_t z, int32_t perspective) {
        std::memset(config::frameBuffer, 0, config::FRAME_BUFFER_BYTES);
        EXPECT_TRUE(view::drawSprite(4, 0, -1, -1, -1, -1, {0, 0, z, 0}, perspective, 3, 3, 320, 320));
        EXPECT_TRUE(view::spriteDrawn);
        int n = 0;
        for (int x = 0; x < view::FRAME_SIZE; ++x) n += colourAt(x, ROW) == 9 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(widthAt(512, 1), 9);    // 16 camera units at half scale, both ends
    EXPECT_EQ(widthAt(1536, 1), 5);
    EXPECT_EQ(widthAt(512, 0), 16);
    EXPECT_EQ(widthAt(5000, 0), 16);
}

TEST_F(Rasterisers, SpriteArgumentsAreChecked) {
    viewtest::makeFlatTexture(4, 16, 9);
    EXPECT_FALSE(view::drawSprite(5, 0, 0, 0, 4, 4, {0, 0, 0, 0}, 1, 3, 3, 320, 320));
    EXPECT_FALSE(view::drawSprite(4, 7, 0, 0, 4, 4, {0, 0, 0, 0}, 1, 3, 3, 320, 320));
    EXPECT_FALSE(view::drawSprite(4, 0, 0, 0, 4, 4, {0, 0, 0, 0}, 1, 320, 3, 3, 320));
    EXPECT_FALSE(view::spriteDrawn);
    // Wholly off to the right: nothing drawn, but the arguments were fine.
    EXPECT_TRUE(view::drawSprite(4, 0, 0, 0, 4, 4, {100000, 0, 0, 0}, 0, 3, 3, 320, 320));
    EXPECT_FALSE(view::spriteDrawn);
    // A position at the focal plane behind the camera divides by nothing.
    EXPECT_TRUE(view::drawSprite(4, 0, 0, 0, 4, 4, {0, 0, -512, 0}, 1, 3, 3, 320, 320));
    EXPECT_TRUE(view::drawSpriteFrame(0, 4, 4, {0, 0, -512, 0}, 1, 3, 3, 320, 320));
}

// The rotation bits choose the edges the quad is walked along, so the texture's rows run
// down, left, up or right across the screen; mirror V reverses them.
TEST_F(Rasterisers, RotationAndMirrorVTurnTheTextureRows) {
    viewtest::makeTexture(1, 32, [](int, int v) { return 100 + v; });
    struct Row { const char* name; int rotation; bool mirrorV; bool alongRow; bool increasing; };
    const Row rows[] = {
        {"rotation 0: rows run down", 0, false, false, true},
        {"rotation 0 mirrored: up", 0, true, false, false},
        {"rotation 1: rows run left", 1, false, true, false},
        {"rotation 1 mirrored: right", 1, true, true, true},
        {"rotation 2: rows run up", 2, false, false, false},
        {"rotation 3: rows run right", 3, false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::memset(config::frameBuffer, 0, config::FRAME_BUFFER_BYTES);
        content::Polygon& p = viewtest::makeFacingQuad(0, 1, 0, 0, 64, 16);
        p.shading |= row.rotation << 8;
        if (row.mirrorV) p.texV = static_cast<int32_t>(0x80000000u);
        drawTextured(0, {false, false});
        std::vector<int> seen;
        for (int k = 0; k < view::FRAME_SIZE; ++k) {
            int c = row.alongRow ? colourAt(k, ROW) : colourAt(ROW, k);
            if (c >= 100 && c < 132) seen.push_back(c - 100);
        }
        ASSERT_GT(seen.size(), 100u);
        EXPECT_EQ(row.increasing ? seen.front() : seen.back(), 0);
        EXPECT_EQ(row.increasing ? seen.back() : seen.front(), 31);
        if (row.increasing) {
            EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        } else {
            EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend()));
        }
    }
}

// Tiled mapping repeats the texture at a density set by the depth; stretching maps the
// region once.
TEST_F(Rasterisers, TiledMappingRepeatsTheTexture) {
    viewtest::makeTexture(1, 16, [](int u, int) { return 100 + u; });
    for (bool tiled : {false, true}) {
        SCOPED_TRACE(tiled ? "tiled" : "stretched");
        std::memset(config::frameBuffer, 0, config::FRAME_BUFFER_BYTES);
        content::Polygon& p = viewtest::makeFacingQuad(0, 1, 0, 0, 64, 16);
        if (tiled) p.shading |= 1 << 16;
        drawTextured(0, {false, false});
        std::vector<int> cols = columnsAlongRow();
        ASSERT_GT(cols.size(), 100u);
        int wraps = 0;
        for (size_t k = 1; k < cols.size(); ++k) wraps += cols[k] < cols[k - 1];
        // At depth 64 one pixel covers two texels: the 129 pixels of a line run through
        // the 16 texels every 8 pixels.
        EXPECT_EQ(wraps, tiled ? 16 : 0);
        if (tiled) {
            EXPECT_EQ(cols[3], 6);
        }
    }
}
