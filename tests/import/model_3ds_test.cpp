// The 3DS chunk walk: coordinates, names, limits and every malformed layout.
#include "import/model_3ds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "tests/import/import_fixtures.h"

using namespace importfix;

namespace {

// Feeds hand-built 3DS files to the parser and checks the tables it fills, without touching the
// content store. The parse helper passes in a resolver that stands in for the texture lookup: it
// hands out rising numbers and keeps the last names it was given. These recorders are globals
// shared by the tests, so a test that checks exact numbers sets lastResolved first. Malformed
// files are made by building a sound one and then altering its lengths, counts or terminators.
int32_t lastResolved = 0;
std::string lastTextureName;
std::string lastImageName;

// The number returned becomes the material's texture, so the texture of a triangle tells which
// material it came from.
int32_t recordingResolver(const char* textureName, const char* imageName) {
    lastTextureName = textureName;
    lastImageName = imageName;
    return ++lastResolved;
}

struct Parsed {
    bool ok;
    std::unique_ptr<importer::ModelTables> tables;
};

// Returns the tables together with the result, so a test can look at them after the file bytes are
// gone. They live on the heap, and moving Parsed moves only the pointer.
Parsed parse(const Bytes& file, int32_t divisor = 1) {
    Parsed out{false, std::make_unique<importer::ModelTables>()};
    out.ok = importer::parse3dsModel(file.data(), static_cast<int64_t>(file.size()), divisor,
                                     recordingResolver, *out.tables);
    return out;
}

Bytes triangle() {
    return meshObject("TRI", vertexList({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), faceList({{0, 1, 2}}));
}

TEST(Model3ds, CoordinatesAreRoundedDividedAndLimited) {
    struct Row {
        float value;
        int32_t divisor;
        int32_t limit;
        int32_t expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Rounding comes first, with halves going to the even number, then a division that drops the
    // fraction: 10.5 becomes 10 and 10 / 4 gives 2, while 7 / -2 gives -3. Divisor 0 leaves the
    // value undivided. The limits are uneven: with limit 512, results above it become 513 and
    // those below become -512. The limit applies after the division, so -300 / -1 passes 256 and
    // gives 257. NaN gives 0.
    const Row rows[] = {
        {10.5f, 4, 512, 2},     {7.0f, -2, 512, -3},   {11.5f, 1, 512, 12},
        {2.5f, 1, 512, 2},      {-2.5f, 1, 512, -2},   {5.0f, 0, 512, 5},
        {1000.0f, 1, 512, 513}, {-1000.0f, 1, 512, -512}, {300.0f, 1, 256, 257},
        {-300.0f, -1, 256, 257}, {3.0e38f, 1, 512, 513}, {inf, 3, 256, 257},
        {-inf, 1, 512, -512},   {std::nanf(""), 1, 512, 0}, {1.0e9f, 2147483647, 512, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.value << " / " << row.divisor);
        EXPECT_EQ(importer::modelCoordinate(row.value, row.divisor, row.limit), row.expected);
    }
}

TEST(Model3ds, MapFileNamesAreCutAtEightCharactersAndTheFirstDot) {
    struct Row {
        const char* file;
        const char* texture;
        const char* image;
    };
    // The name ends at the first dot or after eight characters, whichever comes first, and the
    // image always gets ".pcx". Only the texture name is put in capitals. "LongerName.tga" thus
    // gives LONGERNA and LongerNa.pcx, and a name that starts with a dot leaves nothing before the
    // extension. Slashes are kept at this stage.
    const Row rows[] = {
        {"brick.pcx", "BRICK", "brick.pcx"},
        {"LongerName.tga", "LONGERNA", "LongerNa.pcx"},
        {"a.b.c", "A", "a.pcx"},
        {"../evil.pcx", "", ".pcx"},
        {"sub/x.pcx", "SUB/X", "sub/x.pcx"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        char texture[importer::MAP_TEXTURE_NAME_LENGTH + 1];
        char image[importer::MAP_IMAGE_NAME_LENGTH + 1];
        importer::mapFileNames(row.file, texture, image);
        EXPECT_STREQ(texture, row.texture);
        EXPECT_STREQ(image, row.image);
    }
}

TEST(Model3ds, VerticesAreReadPerObjectAndFacesCountFromTheirObject) {
    Parsed p = parse(model({triangle(), triangle()}));
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.tables->vertexCount, 6);
    ASSERT_EQ(p.tables->triangleCount, 2);
    // Both objects number their corners from 0. The second one's vertices start at index 3 of the
    // shared table, so its corner 0 has to become 3.
    EXPECT_EQ(p.tables->triangles[1].corners[0], 3);
    EXPECT_EQ(p.tables->triangles[1].texture, 128);
    EXPECT_EQ(p.tables->objectsEnded, 2);
}

TEST(Model3ds, MaterialsGiveTheirTextureToListedFaces) {
    // The first material with a map resolves to 41 and the second to 42. NOMAP never reaches the
    // resolver, which is why the last names recorded are those of "o.pcx".
    lastResolved = 40;
    // The first list names face 7, though there are only faces 0 to 2. Such an index is passed
    // over without refusing the file.
    Bytes mesh = meshObject(
        "M", vertexList({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}),
        faceList({{0, 1, 2}, {0, 2, 3}, {1, 2, 3}},
                 concat({faceMaterials("Brick wall", {1, 7}), faceMaterials("NOMAP", {2})})));
    Parsed p = parse(model({material("Brick wall", "brick.pcx"), material("Other", "o.pcx"),
                            chunk(0xAFFF, chunk(0xA000, text("NOMAP"))), mesh}));
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.tables->materialCount, 2);
    EXPECT_EQ(lastTextureName, "O");
    EXPECT_EQ(lastImageName, "o.pcx");
    EXPECT_EQ(p.tables->triangles[0].texture, 128);
    EXPECT_EQ(p.tables->triangles[1].texture, 41);  // the first material's texture
    EXPECT_EQ(p.tables->triangles[2].texture, 128);  // a material without map does not count
}

TEST(Model3ds, MaterialsPastTheTableAreIgnored) {
    lastResolved = 0;
    std::vector<Bytes> chunks;
    // Two materials more than the table holds, each with its own map file, so lookups for the
    // surplus ones would show in lastResolved.
    for (int m = 0; m < importer::MAX_MODEL_MATERIALS + 2; ++m) {
        chunks.push_back(material("M" + std::to_string(m), "t" + std::to_string(m) + ".pcx"));
    }
    chunks.push_back(meshObject(
        "X", vertexList({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}),
        faceList({{0, 1, 2}, {0, 1, 2}}, concat({faceMaterials("M127", {0}), faceMaterials("M128", {1})}))));
    Parsed p = parse(model(chunks));
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.tables->materialCount, importer::MAX_MODEL_MATERIALS);
    EXPECT_EQ(lastResolved, importer::MAX_MODEL_MATERIALS);  // no image looked up for the rest
    EXPECT_EQ(p.tables->triangles[0].texture, importer::MAX_MODEL_MATERIALS);
    EXPECT_EQ(p.tables->triangles[1].texture, 128);
    EXPECT_EQ(p.tables->objectsEnded, 1);
}

TEST(Model3ds, FacesPastTheTableAreDroppedAndVerticesPastItToo) {
    // All 4100 faces use the same three vertices, so only the triangle table can run out. That
    // cuts the list but does not fail the file.
    std::vector<std::vector<uint16_t>> faces(4100, std::vector<uint16_t>{0, 1, 2});
    Parsed many = parse(model({meshObject(
        "BIG", vertexList({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), faceList(faces))}));
    ASSERT_TRUE(many.ok);
    EXPECT_EQ(many.tables->triangleCount, importer::MAX_MODEL_TRIANGLES);

    // Surplus vertices are dropped too, but a face that names one is an error: corner 12287 is the
    // last that fits, and 12288 refuses the whole file.
    std::vector<std::vector<float>> points(12290, std::vector<float>{1, 2, 3});
    Parsed fits = parse(model({meshObject("V", vertexList(points), faceList({{0, 1, 12287}}))}));
    EXPECT_TRUE(fits.ok);
    EXPECT_EQ(fits.tables->vertexCount, importer::MAX_MODEL_VERTICES);
    Parsed dropped = parse(model({meshObject("V", vertexList(points), faceList({{0, 1, 12288}}))}));
    EXPECT_FALSE(dropped.ok);
}

TEST(Model3ds, VersionBelowThreeIsRefused) {
    // The second argument is the number in the version chunk; the models are otherwise the same.
    EXPECT_FALSE(parse(model({triangle()}, 2)).ok);
    EXPECT_TRUE(parse(model({triangle()}, 3)).ok);
}

// Overwrites the 32-bit length field of the chunk that starts at offset.
void setLength(Bytes& file, size_t offset, uint32_t length) {
    // The length follows the two-byte chunk id, hence the extra 2.
    for (int i = 0; i < 4; ++i) file[offset + 2 + i] = static_cast<uint8_t>(length >> (8 * i));
}

TEST(Model3ds, MalformedFilesAreRefused) {
    struct Row {
        const char* name;
        std::function<Bytes()> build;
    };
    // Each row should break one rule only, so that a refusal can be traced to it. Offset 0 is the
    // main chunk and offset 6 its first child, the version chunk. Builders compute lengths from
    // the real sizes, so damage done to an inner chunk before it is wrapped leaves the outer
    // lengths correct.
    const Row rows[] = {
        {"main chunk past the end of the file",
         [] { Bytes f = model({triangle()}); setLength(f, 0, static_cast<uint32_t>(f.size() + 1)); return f; }},
        {"main chunk shorter than its header",
         [] { Bytes f = model({triangle()}); setLength(f, 0, 5); return f; }},
        {"trailing bytes shorter than a header", [] { Bytes f = model({triangle()}); f.push_back(0); return f; }},
        {"child overrunning its parent",
         [] { Bytes f = model({triangle()}); setLength(f, 6, 0x7FFFFFF0); return f; }},
        {"huge chunk length", [] { Bytes f = model({triangle()}); setLength(f, 0, 0xFFFFFFFF); return f; }},
        {"version chunk without data",
         [] { return chunk(0x4D4D, concat({chunk(0x0002, {}), chunk(0x3D3D, triangle())})); }},
        {"object name without terminator",
         [] { return model({chunk(0x4000, Bytes{'A', 'B'})}); }},
        {"vertex count lies",
         [] {
             Bytes v = vertexList({{0, 0, 0}});
             // Byte 6 is the low byte of the count, right behind the chunk header: it announces
             // two vertices where the data holds one.
             v[6] = 2;
             return model({meshObject("X", v, {})});
         }},
        {"vertex list without count", [] { return model({meshObject("X", chunk(0x4110, {}), {})}); }},
        {"face count lies",
         [] {
             Bytes f = faceList({{0, 1, 2}});
             // The count becomes 255 while the chunk holds a single face.
             f[6] = 0xFF;
             return model({meshObject("X", vertexList({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), f)});
         }},
        {"face naming a missing vertex",
         [] { return model({meshObject("X", vertexList({{0, 0, 0}, {1, 0, 0}}), faceList({{0, 1, 2}}))}); }},
        {"face naming a vertex of a later object",
         [] {
             // The second object would bring enough vertices, but a face may use only those of its
             // own object read so far.
             return model({meshObject("X", vertexList({{0, 0, 0}}), faceList({{0, 1, 2}})), triangle()});
         }},
        {"face material count lies",
         [] {
             Bytes fm = faceMaterials("M", {0});
             // Six header bytes and the two bytes of "M" with its NUL lead to the count, which now
             // claims nine faces where one is listed.
             fm[6 + 2] = 9;
             return model({meshObject("X", vertexList({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}),
                                      faceList({{0, 1, 2}}, fm))});
         }},
        {"face material name without terminator",
         [] {
             return model({meshObject("X", vertexList({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}),
                                      faceList({{0, 1, 2}}, chunk(0x4130, Bytes{'M'})))});
         }},
        {"material name without terminator", [] { return model({chunk(0xAFFF, chunk(0xA000, Bytes{'M'}))}); }},
        {"map file name without terminator",
         [] { return model({chunk(0xAFFF, chunk(0xA200, chunk(0xA300, Bytes{'m'})))}); }},
        {"sub-chunk of faces overrunning the face list",
         [] {
             Bytes f = faceList({{0, 1, 2}}, faceMaterials("M", {0}));
             // Drops the last byte of the material list and then corrects the face list's own
             // length. Only the inner chunk still claims the missing byte, so it ends one byte
             // past its parent.
             f.pop_back();
             setLength(f, 0, static_cast<uint32_t>(f.size()));
             return model({meshObject("X", vertexList({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}), f)});
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(parse(row.build()).ok);
    }
}

TEST(Model3ds, OtherTopLevelChunksAreSkippedAndAnEmptyFileHasNoFaces) {
    Parsed p = parse(concat({chunk(0x1234, Bytes(10, 0xEE)), model({triangle()})}));
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.tables->triangleCount, 1);
    // This file still has its version chunk and an empty editor chunk. It is sound, so having no
    // faces is not an error.
    Parsed none = parse(model({}));
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.tables->triangleCount, 0);
}

}  // namespace
