// The model import: triangles paired into quads before the camera, their attributes,
// material images taken from the import folder, and damaged files refused.
#include "import/model_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "content/content_store.h"
#include "import/model_3ds.h"
#include "tests/import/import_fixtures.h"
#include "view/camera_transform.h"
#include "view/geometry.h"
#include "session/view_session.h"

using namespace importfix;
using content::store;

namespace {

// Runs whole model imports and checks the polygons, textures and session values they leave in the
// global content store. The fixture calls freshContent, so each test starts with an empty store, a
// reset session and empty import folders. Tests hand over bytes directly, or write a file when
// reading it is part of the check. With the reset camera a file point (x, y, z) lands at (x, z, y
// + 128), which is where most expected corners come from. Materials lead to textures already in
// the store, to images in the folders or to built-in texture 128.
class ModelImport : public ::testing::Test {
protected:
    void SetUp() override { freshContent(); }

    // Skips the file reading, so a test can pass byte strings of arbitrary length, even an empty
    // one.
    bool importBytes(const Bytes& file, int32_t divisor = 1) {
        return importer::import3dsModelImage(file.data(), static_cast<int64_t>(file.size()), divisor);
    }
    // Goes through the import folder. The model is named without folder or extension, which the
    // importer adds itself.
    bool importFile(const Bytes& file, int32_t divisor = 1) {
        writeFile(programFolder() + "/OBJEKTY/import/model.3ds", file);
        return importer::import3dsModel("model", divisor);
    }
};

void expectCorner(const content::Vertex& v, int x, int y, int z) {
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

// The shared corners are written twice under different indices, so the two triangles can be paired
// only by comparing positions.
Bytes twoTriangles(const Bytes& faceChildren = {}) {
    return meshObject("QUAD", vertexList({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}, {10, 10, 0}, {0, 10, 0}}),
                      faceList({{0, 1, 2}, {3, 4, 5}}, faceChildren));
}

TEST_F(ModelImport, TwoTrianglesSharingAnEdgeBecomeOneQuadBeforeTheCamera) {
    ASSERT_TRUE(importFile(model({twoTriangles()})));
    ASSERT_EQ(store.polygonCount, 1);
    const content::Polygon& p = store.polygons[0];
    // The first face's unshared corner comes first; the file's z is the editor's y.
    expectCorner(p.vertices[0], 10, 0, 128);
    // The first face has its corner (10, 0, 0) to itself. After it come the shared (10, 10, 0),
    // the second face's own (0, 10, 0) and the shared (0, 0, 0), which walks round the quad
    // without crossing.
    expectCorner(p.vertices[1], 10, 0, 138);
    expectCorner(p.vertices[2], 0, 0, 138);
    expectCorner(p.vertices[3], 0, 0, 128);
    const int c = 1;  // the group counter after the model's one object
    EXPECT_EQ(view::session.importGroupCounter, c);
    EXPECT_EQ(p.textureIndex, 128);
    // With c = 1 the low half is 253 and the high half is 2, and the group below is 254. The
    // values change with the counter, so successive imports can be told apart.
    EXPECT_EQ(p.colours, (254 - c) | ((c + 1) << 16));
    EXPECT_EQ(p.fillStyle, 7);
    EXPECT_EQ(p.textureScale, 0);
    EXPECT_EQ(p.shading, 0);
    EXPECT_EQ(p.texU, 0);
    EXPECT_EQ(p.texV, 0);
    EXPECT_EQ(p.drawFlags, 128);
    EXPECT_EQ(p.group, 255 - c);
    EXPECT_EQ(p.attributes, 0);
    EXPECT_EQ(p.script, -1);
    EXPECT_FALSE(importer::textureFileExisted);
    EXPECT_TRUE(view::session.viewDirty[0] && view::session.viewDirty[1]);
}

// The model's origin goes where the selected camera's view centre shows it.
TEST_F(ModelImport, TheModelLandsAtTheCentreOfTheSelectedView) {
    const int32_t angles[][3] = {{0, 0, 0}, {30, 60, 0}, {300, 135, 20}, {90, 10, 0}};
    for (const auto& a : angles) {
        SCOPED_TRACE(std::to_string(a[0]) + " " + std::to_string(a[1]));
        // Resets the store for each set of angles, so polygon 0 is the one just imported. It also
        // resets the session, so the camera has to be set afterwards.
        freshContent();
        view::session.selectedCamera = 1;
        view::ViewCamera camera{5, -7, 3, a[0], a[1], a[2], 0, 0};
        view::session.cameras[1] = camera;
        ASSERT_TRUE(importFile(model({twoTriangles()})));
        const content::Vertex& origin = store.polygons[0].vertices[3];  // the file's (0, 0, 0)
        view::setCamera(camera);
        // Projects the imported origin back through the same camera. In a view of 318 by 318 the
        // centre is 159 on both axes, whatever the angles.
        view::ScreenPoint centre = view::projectPerspective(view::worldToCamera(origin.x, origin.y, origin.z), 318, 318);
        EXPECT_EQ(centre.x, 159);
        EXPECT_EQ(centre.y, 159);
    }
}

TEST_F(ModelImport, FreeRecordLeftByADeletionStartsClean) {
    // Fills a free record with leftovers in each field checked below. The import takes this slot
    // first, so a field it failed to reset would show up in the new polygon.
    content::Polygon& stale = store.polygons[0];
    stale.textureIndex = content::FREE_TEXTURE_INDEX;
    stale.vertexLinks[2] = (7u << 16) + 1;
    stale.attributes = 0x1234;
    stale.texU = 200;
    stale.shading = 40 | (1 << 16) | (1 << 24);
    stale.textureScale = 5;
    ASSERT_TRUE(importBytes(model({twoTriangles()})));
    const content::Polygon& p = store.polygons[0];
    EXPECT_EQ(p.vertexLinks[2], 0u);
    EXPECT_EQ(p.attributes, 0);
    EXPECT_EQ(p.texU, 0);
    EXPECT_EQ(p.shading, 0);
    EXPECT_EQ(p.textureScale, 0);
    for (const content::Vertex& v : p.vertices) EXPECT_EQ(v.extra, 0);
}

TEST_F(ModelImport, SingleTriangleTakesTheMidpointOfItsFirstAndThirdCorners) {
    ASSERT_TRUE(importBytes(model({meshObject("T", vertexList({{0, 0, 0}, {10, 0, 0}, {10, 10, 3}}),
                                              faceList({{0, 1, 2}}))})));
    ASSERT_EQ(store.polygonCount, 1);
    expectCorner(store.polygons[0].vertices[2], 10, 3, 138);
    // The fourth corner lies halfway between (0, 0, 128) and (10, 3, 138): x is 5, z is 133, and y
    // is 3 / 2 with the fraction dropped.
    expectCorner(store.polygons[0].vertices[3], 5, 1, 133);
}

TEST_F(ModelImport, StripOfThreeGivesAPairQuadAndALoneQuad) {
    // Faces 0 and 1 share the edge between vertices 0 and 2 and form the first quad. Face 2 shares
    // an edge with face 1, but that one is already used, so face 2 becomes a quad of its own with
    // a midpoint as its fourth corner.
    ASSERT_TRUE(importBytes(model({meshObject(
        "S", vertexList({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 20, 0}}),
        faceList({{0, 1, 2}, {0, 2, 3}, {3, 2, 4}}))})));
    ASSERT_EQ(store.polygonCount, 2);
    const content::Polygon& lone = store.polygons[1];
    expectCorner(lone.vertices[0], 0, 0, 138);
    expectCorner(lone.vertices[1], 10, 0, 138);
    expectCorner(lone.vertices[2], 0, 0, 148);
    expectCorner(lone.vertices[3], 0, 0, 143);
    // The high half is the other polygon's number and the low half its corner number plus one,
    // which leaves 0 to mean no link. Corner 2 of polygon 0 lies at the same (0, 0, 138), hence 3.
    EXPECT_EQ(store.polygons[1].vertexLinks[0], (0u << 16) + 3);  // welded to the first quad
}

TEST_F(ModelImport, DivisorScalesAndANegativeOneTurnsSigns) {
    // Dividing by -4 turns (40, 0, 0) into (-10, 0, 0) and (0, 40, 8) into (0, -10, -2). The
    // distance of 128 is added after the division and is not scaled: the second point ends at y =
    // -2 and z = 128 - 10 = 118.
    ASSERT_TRUE(importBytes(model({meshObject("T", vertexList({{40, 0, 0}, {40, 40, 0}, {0, 40, 8}}),
                                              faceList({{0, 1, 2}}))}),
                            -4));
    expectCorner(store.polygons[0].vertices[0], -10, 0, 128);
    expectCorner(store.polygons[0].vertices[2], 0, -2, 118);
}

TEST_F(ModelImport, PlacementFollowsTheSelectedCamera) {
    view::session.selectedCamera = 1;
    view::session.cameras[1] = view::ViewCamera{5, 6, 7, 0, 90, 0, 0, 0};
    ASSERT_TRUE(importBytes(model({meshObject("T", vertexList({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}),
                                              faceList({{0, 1, 2}}))})));
    // The model's origin lies 128 ahead of the camera. A camera turned by 90 degrees needs the
    // opposite turn, 360 - 90 = 270, to bring that offset into the world before the camera
    // position is added.
    view::Vector4 turned = view::rotateVector(view::Vector4{0, 0, 128, 0}, 0, 270, 0);
    // Makes sure the turn really moves the offset sideways, otherwise the comparison below could
    // not tell a rotated placement from an unrotated one.
    EXPECT_NE(turned.x, 0);
    expectCorner(store.polygons[0].vertices[0], 5 + turned.x, 6 + turned.y, 7 + turned.z);
}

TEST_F(ModelImport, PolygonsBelongToTheCurrentObjectAndTheGroupCounterWraps) {
    view::session.currentObject = 2;
    // 255 is first cut to 127, and the step for the model's one object then wraps to 0, so the
    // group is 255 - 0.
    view::session.importGroupCounter = 127 + 128;  // masked to 127 first
    ASSERT_TRUE(importBytes(model({twoTriangles()})));
    EXPECT_EQ(view::session.importGroupCounter, 0);
    EXPECT_EQ(store.polygons[0].ownerObject, 2);
    EXPECT_EQ(store.polygons[0].group, 255);
}

TEST_F(ModelImport, TextureInTheImportFolderIsCopiedAndLoaded) {
    std::string folder = programFolder();
    writeFile(folder + "/GRAFIKA/import/Brick.pcx", pcxImage(16, 0x20));
    ASSERT_TRUE(importBytes(model({material("Brick", "Brick.pcx"), twoTriangles(faceMaterials("Brick", {0, 1}))})));
    // The copy keeps the spelling of the map name, which matters where file names are
    // case-sensitive.
    EXPECT_TRUE(exists(folder + "/GRAFIKA/Brick.pcx"));
    EXPECT_FALSE(importer::textureFileExisted);
    ASSERT_EQ(store.polygons[0].textureIndex, 0);
    EXPECT_EQ(store.textures[0].width, 16);
}

TEST_F(ModelImport, TextureInBothFoldersUsesTheGraphicsDirectorysImage) {
    std::string folder = programFolder();
    // The two images differ in size, so the texture's width shows which of them was loaded. The
    // flag reports that the graphics directory already had the file.
    writeFile(folder + "/GRAFIKA/import/brick.pcx", pcxImage(16, 0x20));
    writeFile(folder + "/GRAFIKA/brick.pcx", pcxImage(8, 0x20));
    ASSERT_TRUE(importBytes(model({material("Brick", "brick.pcx"), twoTriangles(faceMaterials("Brick", {0}))})));
    EXPECT_TRUE(importer::textureFileExisted);
    ASSERT_EQ(store.polygons[0].textureIndex, 0);
    EXPECT_EQ(store.textures[0].width, 8);
}

TEST_F(ModelImport, MapNamesReachingOutOfTheFolderCopyNothing) {
    std::string folder = programFolder();
    mkdir((folder + "/GRAFIKA/import/sub").c_str(), 0755);
    // The source image really exists, so it is the name that has to stop the copy, not a missing
    // file. The second map name starts with a dot and is cut to nothing.
    writeFile(folder + "/GRAFIKA/import/sub/x.pcx", pcxImage(8, 0x20));
    writeFile(folder + "/GRAFIKA/x.pcx", pcxImage(8, 0x20));
    ASSERT_TRUE(importBytes(model({material("A", "sub/x.pcx"), material("B", "..\\x.pcx"),
                                   twoTriangles(concat({faceMaterials("A", {0}), faceMaterials("B", {1})}))})));
    EXPECT_FALSE(exists(folder + "/GRAFIKA/sub"));
    // A material whose image is not taken still leaves a complete import: its faces get the
    // built-in texture and no texture slot is used.
    EXPECT_EQ(store.polygons[0].textureIndex, 128);
    EXPECT_EQ(store.textureCount, 0);
}

TEST_F(ModelImport, ExistingTextureOfTheSameNameIsUsed) {
    // No brick.pcx is written to either folder, so slot 3 can be found only by its name, which is
    // compared in capitals.
    fakeTexture(3, "BRICK", 32);
    ASSERT_TRUE(importBytes(model({material("Brick", "brick.pcx"), twoTriangles(faceMaterials("Brick", {0}))})));
    EXPECT_EQ(store.polygons[0].textureIndex, 3);
}

TEST_F(ModelImport, FullPolygonTableStopsTheWalkAndSucceeds) {
    // Leaves just the last record free. The quad takes it and the second object finds no room, yet
    // the import still counts as a success and keeps what was added.
    for (int i = 0; i < content::MAX_POLYGONS - 1; ++i) {
        store.polygons[i].textureIndex = 128;
        store.polygons[i].vertices[0].x = 400;
    }
    store.polygonCount = content::MAX_POLYGONS - 1;
    ASSERT_TRUE(importBytes(model({twoTriangles(), meshObject("T", vertexList({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}}),
                                                                faceList({{0, 1, 2}}))})));
    EXPECT_EQ(store.polygonCount, content::MAX_POLYGONS);
    expectCorner(store.polygons[4095].vertices[0], 10, 0, 128);
}

TEST_F(ModelImport, NoFacesAddsNothingAndSucceeds) {
    EXPECT_TRUE(importBytes(model({})));
    EXPECT_EQ(store.polygonCount, 0);
}

TEST_F(ModelImport, UnreadableShortOrDamagedFilesFailWithoutPolygons) {
    EXPECT_FALSE(importer::import3dsModel("missing", 1));
    // Five bytes are fewer than one chunk header.
    EXPECT_FALSE(importFile(Bytes{0x4D, 0x4D, 6, 0, 0}));
    Bytes whole = model({material("Brick", "brick.pcx"), twoTriangles(faceMaterials("Brick", {0}))});
    // A sound model behind a skipped chunk: the file fills the 2 MB buffer, or passes it.
    size_t fill = static_cast<size_t>(importer::MODEL_BUFFER_BYTES) - whole.size() - 6;
    // The sound model, the filler's six header bytes and its body add up to exactly the buffer
    // size when the body is fill bytes long. That file is accepted, and one byte more is refused.
    EXPECT_FALSE(importFile(concat({whole, chunk(0x1234, Bytes(fill + 1, 0))})));
    EXPECT_EQ(store.polygonCount, 0);
    EXPECT_TRUE(importFile(concat({whole, chunk(0x1234, Bytes(fill, 0))})));
    EXPECT_EQ(store.polygonCount, 1);
    // Clears the polygon of the successful import above, so the zero counts below are meaningful.
    freshContent();
    // Tries each shorter length, starting with the empty file. The main chunk's length then
    // reaches past the end, so the import must fail, and it may not leave polygons behind even
    // when all mesh data is still there.
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(importBytes(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length))));
        EXPECT_EQ(store.polygonCount, 0);
    }
}

TEST_F(ModelImport, RandomlyDamagedFilesNeverReadOutsideTheFile) {
    // The fixed seed gives the same sequence of damage in each run, so a failing round can be
    // repeated.
    std::mt19937 random(11);
    Bytes whole = model({material("Brick", "brick.pcx"), twoTriangles(faceMaterials("Brick", {0, 1})),
                         meshObject("T", vertexList({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}}), faceList({{0, 1, 2}}))});
    for (int round = 0; round < 500; ++round) {
        freshContent();
        Bytes file = whole;
        int changes = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < changes; ++i) file[random() % file.size()] = static_cast<uint8_t>(random());
        // A changed byte may hit just a coordinate or a name, so success is allowed here. A
        // refused file must add nothing, and polygons from an accepted one must still have four
        // different corners.
        if (!importBytes(file)) {
            EXPECT_EQ(store.polygonCount, 0);
        }
        EXPECT_TRUE(noEqualCorners());
    }
}

}  // namespace

// --- models made by other tools -------------------------------------------------------

namespace {

using Corner = std::array<int, 3>;

// Sorting makes two quads equal when they have the same corners, regardless of which corner comes
// first and which way round they run.
std::vector<Corner> sortedCorners(const content::Polygon& p) {
    std::vector<Corner> corners;
    for (const content::Vertex& v : p.vertices) corners.push_back({v.x, v.y, v.z});
    std::sort(corners.begin(), corners.end());
    return corners;
}

TEST_F(ModelImport, ModelConvertedByAssimpKeepsTheObjCorners) {
    if (!exists("/usr/bin/assimp")) GTEST_SKIP() << "assimp (package assimp-utils) is not installed";
    std::string folder = programFolder();
    // The corners are in file coordinates. The quads lie apart from one another and in different
    // planes, and one has negative values, so exchanged axes or lost signs would show.
    const std::vector<std::vector<Corner>> quads = {
        {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
        {{20, 0, 0}, {30, 0, 0}, {30, 0, 10}, {20, 0, 10}},
        {{-5, -7, 3}, {-15, -7, 3}, {-15, -7, 13}, {-5, -7, 13}},
    };
    std::string obj;
    for (const auto& quad : quads) {
        for (const Corner& c : quad) {
            obj += "v " + std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]) + "\n";
        }
    }
    for (size_t q = 0; q < quads.size(); ++q) {
        // OBJ files count vertices from 1 across the whole file, so the second quad starts at 5.
        int first = static_cast<int>(4 * q) + 1;
        obj += "f " + std::to_string(first) + " " + std::to_string(first + 1) + " " +
               std::to_string(first + 2) + " " + std::to_string(first + 3) + "\n";
    }
    writeText(folder + "/model.obj", obj);
    std::string command = "assimp export " + folder + "/model.obj " + folder +
                          "/OBJEKTY/import/model.3ds > /dev/null 2>&1";
    // A converter that cannot write the format says nothing about the import, so the test is
    // skipped instead of failing.
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "assimp could not write a 3DS file";

    ASSERT_TRUE(importer::import3dsModel("model", 1));
    // 3DS files hold only triangles, so each quad arrives as two. Getting the original number back
    // means the import paired them again.
    ASSERT_EQ(store.polygonCount, static_cast<int>(quads.size()));
    std::vector<std::vector<Corner>> expected;
    for (const auto& quad : quads) {
        std::vector<Corner> placed;
        // For example, (20, 0, 10) is expected at (20, 10, 128).
        for (const Corner& c : quad) placed.push_back({c[0], c[2], c[1] + 128});  // file z is height
        std::sort(placed.begin(), placed.end());
        expected.push_back(placed);
    }
    for (int i = 0; i < store.polygonCount; ++i) {
        SCOPED_TRACE(i);
        std::vector<Corner> got = sortedCorners(store.polygons[i]);
        // Looks for the quad anywhere in the list, because the converter may write the faces in
        // another order.
        EXPECT_NE(std::find(expected.begin(), expected.end(), got), expected.end());
    }
}

}  // namespace
