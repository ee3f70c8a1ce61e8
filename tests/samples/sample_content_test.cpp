// The sample content the build makes: both files load with the editor's full checks, and
// every mode has something to show.
#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content/container.h"
#include "content/content_store.h"
#include "tests/shell/editor_fixture.h"

namespace {

using config_test::EditorTest;
// Loads the built sample files into the global content store and checks what arrived there. SetUp
// puts the files in the fixture's directory, so the tests can load them by bare name. Both tests
// run the same polygon check, then look at what their own file type holds. Several counts are
// exact, so a change to the sample content has to be matched here.
const content::ContentStore& store() { return content::store; }

class SampleContent : public EditorTest {
protected:
    // The base SetUp comes first because the copy goes into the fixture's directory. Without
    // overwrite_existing, the copy would fail on a file name that is already there.
    void SetUp() override {
        EditorTest::SetUp();
        std::filesystem::copy(SAMPLE_CONTENT_DIR, dir.path,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
};

bool insideWorld(const content::Vertex& v) {
    return v.x >= content::WORLD_MIN_X && v.x <= content::WORLD_MAX_X && v.y >= content::WORLD_MIN_Y &&
           v.y <= content::WORLD_MAX_Y && v.z >= content::WORLD_MIN_Z && v.z <= content::WORLD_MAX_Z;
}

// Every live polygon lies in the world box, has four distinct corners and a loaded
// texture; returns how many there are.
int expectSoundPolygons() {
    int live = 0;
    for (int i = 0; i < store().polygonCount; i++) {
        const content::Polygon& p = store().polygons[i];
        // Freed slots stay within polygonCount, so they are skipped before their texture index is
        // used, and the live count can be smaller than polygonCount.
        if (p.textureIndex == content::FREE_TEXTURE_INDEX) continue;
        live++;
        SCOPED_TRACE(i);
        EXPECT_TRUE(store().textures[p.textureIndex].hasImage);
        for (int a = 0; a < 4; a++) {
            EXPECT_TRUE(insideWorld(p.vertices[a]));
            // Starting at a + 1 compares each of the six pairs of corners once.
            for (int b = a + 1; b < 4; b++) {
                const content::Vertex &u = p.vertices[a], &v = p.vertices[b];
                EXPECT_FALSE(u.x == v.x && u.y == v.y && u.z == v.z) << a << " " << b;
            }
        }
    }
    return live;
}

TEST_F(SampleContent, TheSpaceLoadsWithEveryKindOfElement) {
    ASSERT_TRUE(content::loadContainer("SAMPLE.vkr", true));
    EXPECT_TRUE(store().isSpaceFile);
    EXPECT_GT(expectSoundPolygons(), 50);
    EXPECT_EQ(store().textureCount, 6);
    EXPECT_EQ(store().soundCount, 2);
    for (int s = 0; s < store().soundCount; s++) EXPECT_NE(store().sounds[s].sampleHandle, 0u) << s;
    EXPECT_EQ(store().spriteCount, 2);
    // Fatal on failure, because the next check reads system 0.
    ASSERT_EQ(store().particleSystemCount, 1);
    EXPECT_GT(store().particleSystems[0].particleCount, 10);
    ASSERT_EQ(store().objectCount, 1);
    const content::ObjectRecord& lamp = store().objects[0];
    EXPECT_GT(lamp.polygonCount, 0);
    // The lamp's script: an entry at word 0 that ends within the code.
    ASSERT_EQ(lamp.script, 0);
    // Makes scriptLength - 1 a valid index for the next line.
    ASSERT_GT(store().scriptLength, 1);
    EXPECT_EQ(store().scriptCode[store().scriptLength - 1], 0xF700);
    EXPECT_GE(store().definitionRecord.sound, 0);
}

TEST_F(SampleContent, TheObjectFileHasASkeletonWithAnAnimation) {
    ASSERT_TRUE(content::loadContainer("SAMPLE.vko", true));
    EXPECT_FALSE(store().isSpaceFile);
    EXPECT_GE(expectSoundPolygons(), 10);
    ASSERT_TRUE(store().bonesPresent);
    int bones = 0, boundCorners = 0;
    for (const content::Bone& bone : store().bones) {
        // A slot is in use when the low 16 bits of parent are not zero. The high bits do not
        // count: 0x00010000 is still an unused slot.
        if ((bone.parent & 0xFFFF) == 0) continue;
        bones++;
        // A zero reference is an empty entry; the others are added up over all bones in use.
        for (uint32_t ref : bone.vertexRefs) boundCorners += ref != 0;
    }
    EXPECT_EQ(bones, 4);
    EXPECT_EQ(boundCorners, 8);
    EXPECT_EQ(store().animations[0].frameCount, 3);
    EXPECT_EQ(store().animations[0].boneMap[2], 3);
}

}  // namespace
