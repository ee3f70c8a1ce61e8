// The vector rotation, the slot finders and the record set-ups with their edge cases.
#include <gtest/gtest.h>

#include <string>

#include "view/camera_transform.h"
#include "view/camera_points.h"
#include "view/geometry.h"
#include "view_fixture.h"

namespace {

// Checks vector rotation, the finders for free slots, and the functions that fill polygon, sprite
// and particle system records. Before each test the world is set up anew with two textures of size
// 64, at indexes 0 and 130, so other texture indexes have no image. The tests call a set-up
// function, look at its result, and then read the shared content store to see what was clamped,
// rounded, kept or refused. In several arguments -1 means that the value already in the record
// stays.
class Geometry : public ::testing::Test {
protected:
    void SetUp() override {
        viewtest::setUpViewWorld();
        viewtest::makeFlatTexture(0, 64, 5);
        viewtest::makeFlatTexture(130, 64, 6);
    }
};

// A square of side 10 at z = 0. The fourth values are all different, so a test can tell which
// corner's value ended up in a vertex's extra field.
const view::Vector4 C0{0, 0, 0, 7}, C1{10, 0, 0, 8}, C2{10, 10, 0, 9}, C3{0, 10, 0, 10};

}  // namespace

TEST_F(Geometry, RotateVector) {
    view::Vector4 v{100, -37, 55, 42};
    view::Vector4 r = view::rotateVector(v, 0, 0, 0);
    EXPECT_EQ(r.x, 100);
    EXPECT_EQ(r.y, -37);
    EXPECT_EQ(r.z, 55);
    EXPECT_EQ(r.w, 42);
    r = view::rotateVector({100, 0, 0, 0}, 0, 90, 0);
    // The table's cosine of 90 degrees is not exactly 0, so the expected value is built the same
    // way, from an extended product cut to an integer.
    EXPECT_EQ(r.x, static_cast<int32_t>(100 * static_cast<long double>(gfx::cosTable[90])));
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.z, 100);
    r = view::rotateVector({0, 100, 0, 0}, 0, 0, 90);  // about z: y goes to -x
    EXPECT_EQ(r.x, -100);
}

TEST_F(Geometry, SlotFinders) {
    EXPECT_EQ(view::findFreePolygon(), 0);
    EXPECT_EQ(view::findFreeSprite(), 0);
    EXPECT_EQ(view::findFreeParticleSystem(), 0);
    // A system that has not been set up gives -1, the same answer as a full one; the caller can't
    // tell the two apart from the result.
    EXPECT_EQ(view::findFreeParticle(0), -1);  // no such system yet
    ASSERT_EQ(view::setUpParticleSystem(0, 0, 1, 0, 0, 0, 0, 16, 1, 2, 3, -1, 0), 1);
    EXPECT_EQ(view::findFreeParticle(0), 0);
    for (auto& p : content::store.particleSystems[0].particles) p.alive = 1;
    EXPECT_EQ(view::findFreeParticle(0), -1);
    EXPECT_EQ(view::findFreeParticleSystem(), 1);
}

TEST_F(Geometry, PolygonCornersRefuseCoincidingCornersAndFreeTheSlot) {
    ASSERT_TRUE(view::setPolygonCorners(3, 0, C0, C1, C2, C3));
    // The count reaches one past the highest used slot: filling slot 3 makes it 4 although slots 0
    // to 2 are free.
    EXPECT_EQ(content::store.polygonCount, 4);
    EXPECT_EQ(content::store.polygons[3].vertices[2].extra, 9);
    EXPECT_NE(content::store.polygons[3].drawFlags & 0x80, 0);
    // Texture -1 keeps the current one, so the repeated corner C1 is the reason for the refusal.
    // The refusal also gives up the slot, whose textureIndex becomes -1.
    EXPECT_FALSE(view::setPolygonCorners(3, -1, C0, C1, C1, C3));
    EXPECT_EQ(content::store.polygons[3].textureIndex, -1);
    EXPECT_EQ(content::store.polygons[3].vertices[2].x, 10);  // corners not written
}

TEST_F(Geometry, PolygonCornersTextureLimitsAndClamping) {
    EXPECT_TRUE(view::setPolygonCorners(0, 130, C0, C1, C2, C3));
    EXPECT_EQ(content::store.polygons[0].textureIndex, 130);
    // 130 is the last texture index accepted and 4095 the last possible slot, so 131 and 4096 are
    // both turned down.
    EXPECT_FALSE(view::setPolygonCorners(1, 131, C0, C1, C2, C3));
    EXPECT_FALSE(view::setPolygonCorners(4096, 0, C0, C1, C2, C3));
    EXPECT_FALSE(view::setPolygonCorners(2, -2, C0, C1, C2, C3));  // -2 needs a used slot
    ASSERT_TRUE(view::setPolygonCorners(2, 0, {9000, -9000, 600, 0}, C1, C2, C3));
    const content::Vertex& v = content::store.polygons[2].vertices[0];
    // The limits differ by axis: 9000 is cut to 511 for x and 600 to 511 for z, while y stops at
    // -256.
    EXPECT_EQ(v.x, 511);
    EXPECT_EQ(v.y, -256);
    EXPECT_EQ(v.z, 511);
    // A texture without image leaves the record free, though the corners are written.
    EXPECT_TRUE(view::setPolygonCorners(5, 7, C0, C1, C2, C3));
    // A result of true therefore does not prove that the slot is in use; textureIndex has to be
    // checked for that.
    EXPECT_EQ(content::store.polygons[5].textureIndex, -1);
}

TEST_F(Geometry, PolygonOffsetsAreFittedToTheTexture) {
    content::Polygon& p = content::store.polygons[0];
    // The top bit is a flag stored beside the offset. Fitting the 250 to a texture of 64 must
    // leave that bit alone.
    p.texU = static_cast<int32_t>(0x80000000u | 250);
    p.texV = 70;
    ASSERT_TRUE(view::setPolygonCorners(0, 0, C0, C1, C2, C3));
    EXPECT_EQ(static_cast<uint32_t>(p.texU), 0x80000000u | 60);  // 63 rounded down to 4
    // Without tiling 70 is cut to 63, the last row. Only the U offset is rounded to a multiple of
    // 4.
    EXPECT_EQ(p.texV, 63);
    p.shading = 1 << 16;  // tiled: the offsets wrap
    p.texU = 250;
    p.texV = 70;
    ASSERT_TRUE(view::setPolygonCorners(0, -1, C0, C1, C2, C3));
    EXPECT_EQ(p.texU, 56);  // 250 & 63 = 58, rounded down to 56
    // When tiled, the offset wraps by the texture size: 70 & 63 = 6.
    EXPECT_EQ(p.texV, 6);
}

TEST_F(Geometry, PolygonAttributes) {
    ASSERT_TRUE(view::setPolygonCorners(0, 0, C0, C1, C2, C3));
    content::Polygon& p = content::store.polygons[0];
    p.shading = 10;
    // The level argument carries two things: its low byte 0x40 is level 64, and its top bit turns
    // on bit 24 of the shading. The two colours are limited as well, 300 ending as 255 and -5 as
    // 1.
    ASSERT_TRUE(view::setPolygonAttributes(0, -1, 300, -5, 3, 9, static_cast<int32_t>(0x80000040u), 2,
                                           0x10000107, 0x22, 0, 0x80, 2, 77));
    EXPECT_EQ(p.shading & 0xFF, 64);
    EXPECT_NE(p.shading & (1 << 24), 0);
    EXPECT_EQ((p.shading >> 8) & 0xFF, 2);
    EXPECT_NE(p.shading & (1 << 16), 0);  // notTiled 0 = tiled
    EXPECT_EQ(p.colours & 0xFFFF, 255);
    EXPECT_EQ((p.colours >> 16) & 0xFFFF, 1);
    EXPECT_EQ(p.textureScale, 6);
    EXPECT_EQ(p.texU, 0x10000000);  // low 16 bits above 255: only the high byte stays
    EXPECT_EQ(p.texV, 0x20);        // rounded down to a multiple of 4
    EXPECT_EQ(p.group, 77);
    EXPECT_EQ(p.script, -1);
    // The -1 arguments leave their fields alone, so only the level is handled. Its two parts are
    // treated apart: an invalid level is dropped, but the missing top bit still takes effect.
    ASSERT_TRUE(view::setPolygonAttributes(0, -1, -1, -1, -1, -1, 70, -1, -1, -1, -1, -1, -1, -1));
    EXPECT_EQ(p.shading & 0xFF, 64);       // 70 is no level
    EXPECT_EQ(p.shading & (1 << 24), 0);   // and clears the transparent bit
    EXPECT_FALSE(view::setPolygonAttributes(0, 131, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1));
    EXPECT_FALSE(view::setPolygonAttributes(-1, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1));
}

TEST_F(Geometry, SpriteSetUp) {
    // Four refusals: slot 64 is past the end, texture 5 has no image, texture -1 finds nothing to
    // keep in an unused slot, and 7 is not accepted as the third argument.
    EXPECT_EQ(view::setUpSprite(64, 0, 0, -1, -1, -1, -1, 0, 0, 0, -1, -1, -1, -1, 0, 0, 1), -1);
    EXPECT_EQ(view::setUpSprite(0, 5, 0, -1, -1, -1, -1, 0, 0, 0, -1, -1, -1, -1, 0, 0, 1), -1);
    EXPECT_EQ(view::setUpSprite(0, -1, 0, -1, -1, -1, -1, 0, 0, 0, -1, -1, -1, -1, 0, 0, 1), -1);
    EXPECT_EQ(view::setUpSprite(0, 0, 7, -1, -1, -1, -1, 0, 0, 0, -1, -1, -1, -1, 0, 0, 1), -1);
    // A whole-texture sprite always gets the full rectangle and no script.
    content::Sprite& s = content::store.sprites[5];
    s.script = 12;
    // The last argument selects a whole-texture sprite. The seventh argument, 64, then goes to
    // param24, whereas for a rectangle sprite it is the script. Positions are limited to the
    // world: 2000 becomes 511 and -900 becomes -512.
    ASSERT_EQ(view::setUpSprite(5, 0, 2, 300, -1, 7, 64, 2000, 0, -900, 1023, -1, 5, -1, 9, 1, 1), 6);
    EXPECT_EQ(s.rectU, 0);
    EXPECT_EQ(s.rectWidth, 256);
    EXPECT_EQ(s.rectHeight, 256);
    EXPECT_EQ(s.script, -1);
    EXPECT_EQ(s.param24, 64);
    EXPECT_EQ(s.param48[0], 1023 & 0x1FF);
    EXPECT_EQ(s.param28[0], 300 & 0xFF);
    EXPECT_EQ(s.position[0], 511);
    EXPECT_EQ(s.position[2], -512);
    // A rectangle sprite is fitted to the texture.
    ASSERT_EQ(view::setUpSprite(1, 0, 0, -1, -1, -1, 100, 0, 0, 0, 62, 60, (200 << 16) | 30, static_cast<int32_t>(0xC0000005u), 0, 0, 0), 6);
    // The call for slot 1 returned 6 as well, so the result is one past the highest used slot,
    // here slot 5, and not the slot just filled. The left edge 62 is rounded down to 60, which
    // leaves 64 - 60 = 4 for the width.
    const content::Sprite& r = content::store.sprites[1];
    EXPECT_EQ(r.rectU, 60);
    EXPECT_EQ(r.rectWidth, 4);
    EXPECT_EQ(r.rectV, 60);
    EXPECT_EQ(r.rectHeight, 4);
    EXPECT_EQ(r.script, 100);
    EXPECT_EQ(r.param40, 5);
    EXPECT_EQ(r.param88, 2);
}

TEST_F(Geometry, ParticleSystemSetUp) {
    EXPECT_EQ(view::setUpParticleSystem(4, 0, 0, 0, 0, 0, 0, 8, -1, -1, -1, -1, 0), -1);
    ASSERT_EQ(view::setUpParticleSystem(2, 0, 3, 70, 0, 900, 0, 30, -1, -1, -1, 200, 5), 3);
    const content::ParticleSystem& p = content::store.particleSystems[2];
    EXPECT_EQ(p.stripU, 60);      // 63 rounded down
    EXPECT_EQ(p.stripWidth, 4);   // cut to 1, then at least 4
    EXPECT_EQ(p.origin[1], 255);
    EXPECT_EQ(p.script, 200);
    // The -1 values keep the texture and the scale of 3 from the call before, while -2 in the
    // script's place removes the script.
    ASSERT_EQ(view::setUpParticleSystem(2, -1, -1, -1, 0, 0, 0, -1, -1, -1, -1, -2, 5), 3);
    EXPECT_EQ(p.script, -1);
    EXPECT_EQ(p.scale, 3);
}

TEST_F(Geometry, PointInFrontOfACameraProjectsToTheCentreOfItsView) {
    const int32_t angles[][2] = {{0, 0}, {0, 90}, {30, 45}, {330, 200}, {90, 0}, {15, 359}, {360, 360}};
    for (const auto& a : angles) {
        SCOPED_TRACE(std::to_string(a[0]) + " " + std::to_string(a[1]));
        view::ViewCamera camera{40, -20, 100, a[0], a[1], 0, 0, 0};
        view::Vector4 p = view::pointInFrontOfCamera(camera, 64);
        view::setCamera(camera);
        view::Vector4 c = view::worldToCamera(p.x, p.y, p.z);
        // The depth is checked before projecting, because a point straight behind the camera also
        // has x and y near 0 and would not be told apart by them.
        EXPECT_GT(c.z, 0);
        view::ScreenPoint s = view::projectPerspective(c, 318, 318);
        EXPECT_NEAR(s.x, 159, 2) << "half a world unit is two pixels here";
        EXPECT_NEAR(s.y, 159, 2);
    }
}
