// The shapes shipped in data/edtvary.cfg, each run with its default parameters.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "config/messages.h"
#include "content/content_store.h"
#include "script/shape_machine.h"
#include "script/shape_tables.h"
#include "session/view_session.h"
#include "shape_fixture.h"

namespace shape_test {
namespace {

// The file is opened in binary mode so that line ends and raw pattern bytes arrive unchanged. A
// file that cannot be opened gives an empty string and no failure here; it shows up in the checks
// that use the text.
std::string shippedFile(const std::string& name) {
    std::ifstream in(config_test::sourceDir() + "/data/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The list ends at the first definition whose message is -1, or after SHAPE_PARAMS_PER_SHAPE
// values for a shape that uses all its fields. Unused fields are left off rather than passed as
// zeros.
std::vector<int> defaults(int shape) {
    std::vector<int> values;
    const script::ShapeParamDef* defs = script::shapeParamDefs + shape * script::SHAPE_PARAMS_PER_SHAPE;
    for (int k = 0; k < script::SHAPE_PARAMS_PER_SHAPE && defs[k].message != -1; k++)
        values.push_back(defs[k].defaultValue);
    return values;
}

// The limits start inverted, so the first vertex sets both ends of every axis. With no live
// polygon the box stays inverted and cannot match an expected one.
struct Box {
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN, minZ = INT_MAX, maxZ = INT_MIN;
};

Box polygonBounds() {
    Box b;
    for (int i = 0; i < content::store.polygonCount; i++) {
        const content::Polygon& p = content::store.polygons[i];
        // A free record may still hold old corners, which would widen the box.
        if (p.textureIndex == content::FREE_TEXTURE_INDEX) continue;
        for (const content::Vertex& v : p.vertices) {
            b.minX = std::min(b.minX, v.x), b.maxX = std::max(b.maxX, v.x);
            b.minY = std::min(b.minY, v.y), b.maxY = std::max(b.maxY, v.y);
            b.minZ = std::min(b.minZ, v.z), b.maxZ = std::max(b.maxZ, v.z);
        }
    }
    return b;
}

int liveSprites() {
    int n = 0;
    for (int i = 0; i < content::store.spriteCount; i++)
        n += content::store.sprites[i].textureIndex != content::FREE_TEXTURE_INDEX ? 1 : 0;
    return n;
}

// Translates the shipped programs and loads the shipped labels before every test. The messages are
// reset before the read, so a label found by a test comes from the shipped file and not from an
// earlier test.
class ShippedShapes : public ShapeTest {
protected:
    void SetUp() override {
        ShapeTest::SetUp();
        translate(shippedFile("edtvary.cfg"));
        dir.write("editor.msg", shippedFile("editor.msg"));
        config::resetMessages();
        config::readMessageFile(dir.file("editor.msg").c_str());
    }
};

TEST_F(ShippedShapes, EveryNamedShapeHasAProgramAndLabelledFields) {
    for (int bank : {2, 3}) {
        for (int n = 0; n < script::SHAPES_PER_BANK; n++) {
            // Names of bank 2 start at message 800 and those of bank 3 at 820, so shape 2 of bank
            // 3 is message 822. The first missing name ends its bank, which means names must
            // follow each other without a gap.
            int name = (bank == 3 ? 820 : 800) + n;
            if (std::string(config::msgText(name)) == config::MISSING_MESSAGE) break;
            SCOPED_TRACE(config::msgText(name));
            int shape = script::shapeIndex(bank, n);
            EXPECT_NE(script::shapeStarts[shape], script::NO_SHAPE_PROGRAM);
            for (int k = 0; script::shapeParamDefs[shape * 20 + k].message != -1; k++) {
                // A field owns two messages: its label m and a second text at m + 20. Both must be
                // present in the message file.
                int m = script::shapeParamDefs[shape * 20 + k].message;
                EXPECT_NE(std::string(config::msgText(m)), config::MISSING_MESSAGE) << m;
                EXPECT_NE(std::string(config::msgText(m + 20)), config::MISSING_MESSAGE) << m + 20;
            }
        }
    }
    EXPECT_EQ(log(), "") << "no line of the shipped file is dropped";
}

TEST_F(ShippedShapes, PolygonShapesMakeTheirFacesInsideTheWorld) {
    struct Row {
        const char* name;
        int n;
        int polygons;
        Box bounds;  // of the shape built around the origin
    };
    const Row rows[] = {
        {"box room", 0, 6, {-128, 128, -64, 64, -128, 128}},
        {"stairs", 1, 16, {-48, 48, -96, 32, 0, 192}},
        {"ramp", 2, 5, {-48, 48, -16, 32, 0, 128}},
        {"column", 3, 8, {-24, 24, -64, 64, -24, 24}},
        {"arch", 4, 10, {-48, 48, -48, 64, -16, 16}},
        {"terrain patch", 5, 64, {-128, 128, 25, 72, 0, 256}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Content and session start anew for each row. Otherwise the counts would include the
        // shape before, and the group of polygon 0 would no longer be the first shape group.
        content::newContent(false, "OBJECT");
        view::resetSession();
        runShape(r.n, defaults(r.n));
        EXPECT_EQ(checkedLivePolygons(), r.polygons);
        EXPECT_EQ(content::store.polygonCount, r.polygons) << "no record left unused";
        Box b = polygonBounds();
        EXPECT_EQ(b.minX, r.bounds.minX);
        EXPECT_EQ(b.maxX, r.bounds.maxX);
        EXPECT_EQ(b.minY, r.bounds.minY);
        EXPECT_EQ(b.maxY, r.bounds.maxY);
        EXPECT_EQ(b.minZ, r.bounds.minZ);
        EXPECT_EQ(b.maxZ, r.bounds.maxZ);
        EXPECT_EQ(content::store.polygons[0].group, view::FIRST_SHAPE_GROUP);
    }
}

// Every field at its minimum, as a designer may type it, still makes the shape.
TEST_F(ShippedShapes, EveryShapeMakesSomethingWithItsSmallestParameters) {
    for (int shape : {0, 1, 2, 3, 4, 5, 20, 21, 22}) {
        SCOPED_TRACE(shape);
        content::newContent(true, "OBJECT");
        view::resetSession();
        // Shape 22 is the fountain, which fills the listed particle system. System 0 is therefore
        // made used, counted and listed; without it that shape would add nothing.
        content::store.particleSystems[0].textureIndex = content::DEFAULT_TEXTURE;
        content::store.particleSystemCount = 1;
        view::session.listedParticleSystem = 0;
        std::vector<int> smallest;
        const script::ShapeParamDef* d = script::shapeParamDefs + shape * script::SHAPE_PARAMS_PER_SHAPE;
        for (int k = 0; k < script::SHAPE_PARAMS_PER_SHAPE && d[k].message != -1; k++)
            smallest.push_back(d[k].minimum);
        runShape(shape, smallest);
        // The three counts are added because the shapes make different records: polygons, sprites
        // or particles.
        EXPECT_GT(checkedLivePolygons() + liveSprites() + content::store.particleSystems[0].particleCount, 0);
    }
}

TEST_F(ShippedShapes, ABoxRoomNearTheWorldsEdgeIsClampedIntoIt) {
    // Sizes are centred on the given point, so x would reach 500 + 1000 / 2 = 1000, far past the
    // largest coordinate 511. The faces must be pulled in, not lost.
    runShape(0, {1000, 1000, 500, 0}, 500, 250, -500);
    EXPECT_EQ(checkedLivePolygons(), 6);
}

TEST_F(ShippedShapes, OpenSidesLeaveTheirFacesOut) {
    // The fourth parameter is a mask with one bit for a side to leave open. Three bits are set
    // here, so 6 - 3 = 3 faces remain.
    runShape(0, {256, 256, 128, 1 + 4 + 32});
    EXPECT_EQ(checkedLivePolygons(), 3);
}

TEST_F(ShippedShapes, TheTerrainFollowsTheShippedHeightPattern) {
    std::string pattern = shippedFile("GRAFIKA/import/TERRAIN.raw");
    ASSERT_EQ(pattern.size(), 33u * 33u);
    dir.write("GRAFIKA/import/TERRAIN.raw", pattern);
    // Byte 0 gives height 48 and byte 255 gives 48 - 24 = 24; byte 200 gives 48 - 4800 / 255 = 30.
    // The cast matters where char is signed, since 200 would otherwise count as -56 and raise the
    // result above 48.
    auto height = [&](int i, int j) { return 48 - static_cast<uint8_t>(pattern[j * 33 + i]) * 24 / 255; };
    runShape(5, {8, 8, 32, 24, 40, 1});
    EXPECT_EQ(checkedLivePolygons(), 64);
    const content::Polygon& last = content::store.polygons[63];  // the cell of column 7, row 7
    // Cells are stored row by row, so column 7 of row 7 is polygon 7 * 8 + 7 = 63. Corner 0 lies
    // on the cell's own grid point, corner 1 one column further and corner 2 diagonally opposite.
    EXPECT_EQ(last.vertices[0].y, height(7, 7));
    EXPECT_EQ(last.vertices[2].y, height(8, 8));
    EXPECT_EQ(content::store.polygons[0].vertices[1].y, height(1, 0));
}

TEST_F(ShippedShapes, SpriteShapesPlaceSpritesAroundThePoint) {
    runShape(script::shapeIndex(3, 0), defaults(script::shapeIndex(3, 0)), 100, -20, 50);
    EXPECT_EQ(liveSprites(), 12);
    const content::Sprite& first = content::store.sprites[0];
    // The first sprite stands 48 along x from the point at 100; y and z are those of the point.
    EXPECT_EQ(first.position[0], 148);
    EXPECT_EQ(first.position[1], -20);
    EXPECT_EQ(first.position[2], 50);
    content::newContent(false, "OBJECT");
    runShape(script::shapeIndex(3, 1), defaults(script::shapeIndex(3, 1)));
    EXPECT_EQ(liveSprites(), 16);
    EXPECT_EQ(content::store.sprites[0].position[0], -48);
    EXPECT_EQ(content::store.sprites[15].position[2], 96);
}

TEST_F(ShippedShapes, TheFountainFillsTheListedParticleSystem) {
    content::newContent(true, "OBJECT");
    content::ParticleSystem& ps = content::store.particleSystems[0];
    ps.textureIndex = content::DEFAULT_TEXTURE;
    content::store.particleSystemCount = 1;
    view::session.listedParticleSystem = 0;
    int fountain = script::shapeIndex(3, 2);
    runShape(fountain, defaults(fountain));
    EXPECT_EQ(ps.particleCount, 49);
    EXPECT_EQ(ps.particles[0].y, -64) << "the top point above the origin";
    for (int i = 0; i < ps.particleCount; i++) EXPECT_EQ(ps.particles[i].alive, 1);
    view::session.listedParticleSystem = -1;
    runShape(fountain, defaults(fountain));
    EXPECT_EQ(ps.particleCount, 49) << "no system listed: nothing is added";
}

}  // namespace
}  // namespace shape_test
