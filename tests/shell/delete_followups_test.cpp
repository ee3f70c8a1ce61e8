// Deleting through the Delete button: the question, the record freed, and each mode's
// follow-up with its own question and Shift short-cut, on content built by the test.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/content_store.h"
#include "content/sounds.h"
#include "editor_fixture.h"
#include "gfxutil/gfxutil.h"
#include "platform/input.h"
#include "ui/item_list.h"
#include "session/view_session.h"

namespace {

using config_test::EditorTest;

// Keys injected into message boxes. The fixture also sends 'N' to a box that no action was queued
// for.
constexpr char YES = 'A', NO = 'N';
constexpr uint16_t DANGLING = content::DANGLING_REFERENCE;

// Every test shares this one global store, so a reference taken from it stays usable after
// startNew.
content::ContentStore& store() { return content::store; }

// Deletes list row r, answering the questions in order, with Shift held or not; expects
// no question beyond them.
void deleteRow(EditorTest& test, int r, bool shift, std::vector<char> answers) {
    // Each answer is captured by value because the action runs later, from inside the dialog's own
    // event loop, when the loop variable is gone.
    std::vector<std::function<void()>> actions;
    for (char a : answers) actions.push_back([a] { platform::injectKey(a); });
    // This has to come before the key press: the dialogs open and close within that one turn of
    // the main loop. It also installs the step hook again, which a mode switch removes.
    config_test::queueDialogActions(actions);
    ui::itemList.listTop = 0;
    ui::itemList.listCursor = r;
    // Shift stays held until press returns, then is released so that it cannot affect the keys of
    // a later step.
    platform::setModifiers(shift, false);
    test.press(ui::KEY_DELETE);
    platform::setModifiers(false, false);
    // An empty queue shows that no expected question was missing, and the zero counter that none
    // was added. The counter is cleared only in SetUp, so a surplus dialog in one case of a table
    // also fails the cases after it.
    EXPECT_TRUE(config_test::dialogActionsDone());
    EXPECT_EQ(config_test::unexpectedDialogs(), 0);
}

// Writes from word 0 and leaves older words beyond the new length as they were; scriptLength marks
// the end.
void setScript(std::vector<uint16_t> words) {
    for (size_t i = 0; i < words.size(); i++) store().scriptCode[i] = words[i];
    store().scriptLength = static_cast<int32_t>(words.size());
}

// Resets the whole record, so nothing survives from an earlier case. It does not raise
// objectCount; the caller sets that.
void useObject(int index) {
    content::ObjectRecord& o = store().objects[index];
    o = content::ObjectRecord{};
    o.inUse = 1;
    content::setName(o.name, ("OBJ" + std::to_string(index + 1)).c_str());
    o.script = content::NO_SCRIPT;
    o.soundIndex = content::NO_SOUND;
}

TEST_F(EditorTest, DeletingAnObjectAsksAboutItsPolygons) {
    struct Case {
        const char* name;
        char answer;
        bool polygonsFreed;
    } cases[] = {{"No keeps them in the space", NO, false}, {"Yes frees them", YES, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startNew(true);
        for (int i = 0; i < 3; i++) useObject(i);
        store().objectCount = 3;
        addPolygons(6, 0, 0);
        // Owners count from 1, with 0 for the space: polygons 0 and 1 belong to object 1, 2 and 3
        // to object 2, 4 and 5 to object 3.
        for (int i = 0; i < 6; i++) store().polygons[i].ownerObject = 1 + i / 2;
        // Camera targets count objects from 0, unlike ownerObject. Camera 0 follows the object to
        // be deleted and camera 1 follows object 1, which must keep its follower.
        view::session.cameras[0].targetKind = view::TARGET_OBJECT;
        view::session.cameras[0].targetIndex = 1;
        view::session.cameras[1].targetKind = view::TARGET_OBJECT;
        view::session.cameras[1].targetIndex = 0;
        press('1');
        // The first YES confirms the deletion itself, the second key answers the question about
        // the polygons.
        deleteRow(*this, 2, false, {YES, c.answer});  // row 2: object 2
        EXPECT_EQ(store().objects[1].inUse, 0);
        for (int i = 0; i < 6; i++) {
            const content::Polygon& p = store().polygons[i];
            bool ofObject2 = i / 2 == 1;
            EXPECT_EQ(p.textureIndex == content::FREE_TEXTURE_INDEX, ofObject2 && c.polygonsFreed) << i;
            // Kept polygons pass to the space (owner 0), while freed records still hold their old
            // owner 2. Polygons 4 and 5 stay with owner 3, so deleting object 2 does not renumber
            // the objects after it.
            EXPECT_EQ(p.ownerObject, ofObject2 && !c.polygonsFreed ? 0 : 1 + i / 2) << i;
        }
        EXPECT_EQ(view::session.cameras[0].targetKind, view::TARGET_NONE);
        EXPECT_EQ(view::session.cameras[1].targetKind, view::TARGET_OBJECT);
        EXPECT_EQ(ui::itemList.listItemCount, 3);  // the space, objects 1 and 3
    }
}

// The row still asks for confirmation, hence one YES, but the space's polygons (owner 0) stay live
// and its row stays listed.
TEST_F(EditorTest, TheSpaceRowFreesNothingAndAsksNothingMore) {
    startNew(true);
    addPolygons(2, 0, 0);
    press('1');
    deleteRow(*this, 0, false, {YES});
    EXPECT_EQ(store().polygons[0].textureIndex, content::DEFAULT_TEXTURE);
    EXPECT_EQ(store().polygons[1].ownerObject, 0);
    EXPECT_EQ(ui::itemList.listItemCount, 1);
}

void loadFakeTexture(int slot, const char* name) {
    content::Texture& t = store().textures[slot];
    content::setName(t.name, name);
    t.width = t.height = 8;
    gfx::countedAllocate(t.pixels, 64);
    t.hasImage = 1;
    // The count only grows, so it always covers the highest slot filled: slot 1 gives 2.
    if (store().textureCount <= slot) store().textureCount = slot + 1;
}

TEST_F(EditorTest, DeletingATextureHandsItsUsesToTheDefaultTexture) {
    struct Case {
        const char* name;
        bool shift;
        std::vector<char> answers;
        bool replaced;
    } cases[] = {{"Shift asks nothing", true, {}, true},
                 {"Yes replaces", false, {YES, YES}, true},
                 {"No keeps the uses", false, {YES, NO}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startNew(false);
        loadFakeTexture(0, "WALL");
        loadFakeTexture(1, "ZFLOOR");
        addPolygons(3);
        // Polygon 2 uses the other texture and must come through unchanged in every case.
        store().polygons[0].textureIndex = 0;
        store().polygons[2].textureIndex = 1;
        store().sprites[0].textureIndex = 0;
        store().spriteCount = 1;
        // The word after each 0x0900 is a texture index, so word 1 refers to the deleted texture 0
        // and word 3 to texture 1.
        setScript({0x0900, 0, 0x0900, 1});
        press('8');
        // Guards the row number used below: four other rows come before the loaded textures.
        ASSERT_STREQ(ui::itemList.listItems[4].text, "WALL");
        deleteRow(*this, 4, c.shift, c.answers);
        EXPECT_EQ(store().textures[0].hasImage, 0);
        EXPECT_EQ(store().polygons[0].textureIndex, c.replaced ? content::DEFAULT_TEXTURE : 0);
        EXPECT_EQ(store().sprites[0].textureIndex, c.replaced ? content::DEFAULT_TEXTURE : 0);
        EXPECT_EQ(store().polygons[2].textureIndex, 1);
        // Script words get the dangling mark, not the default texture that polygons and sprites
        // fall back to.
        EXPECT_EQ(store().scriptCode[1], c.replaced ? DANGLING : 0);
        EXPECT_EQ(store().scriptCode[3], 1);
        EXPECT_EQ(ui::itemList.listItemCount, 5);
    }
}

TEST_F(EditorTest, DeletingAPolygonOfAGroup) {
    struct Case {
        const char* name;
        int row;
        bool shift;
        std::vector<char> answers;
        std::vector<int> freed;
        // The count falls only when the end of the table is freed. Freeing 1, 2 and 4 leaves
        // polygon 3 as the last live one, so it becomes 4; freeing only 2 leaves it at 5.
        int32_t countAfter;
    } cases[] = {
        {"group 0 never asks about a group", 0, false, {YES}, {0}, 5},
        {"Yes deletes the whole group", 2, false, {YES, YES}, {1, 2, 4}, 4},
        {"No keeps the group", 2, false, {YES, NO}, {2}, 5},
        {"Shift keeps the group without asking", 2, true, {}, {2}, 5},
        {"the last polygon of the table", 4, true, {}, {4}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startNew(false);
        addPolygons(5);
        // Polygons 0 and 3 remain in group 0, so a group deletion must skip over 3 to reach 4.
        for (int i : {1, 2, 4}) store().polygons[i].group = 5;
        press('4');
        deleteRow(*this, c.row, c.shift, c.answers);
        for (int i = 0; i < 5; i++) {
            bool expectFreed = std::find(c.freed.begin(), c.freed.end(), i) != c.freed.end();
            EXPECT_EQ(store().polygons[i].textureIndex == content::FREE_TEXTURE_INDEX, expectFreed) << i;
        }
        EXPECT_EQ(store().polygonCount, c.countAfter);
        // Freed records inside the table are not listed: after the group deletion polygonCount is
        // 4 but only 2 rows remain.
        EXPECT_EQ(ui::itemList.listItemCount, 5 - static_cast<int>(c.freed.size()));
    }
}

TEST_F(EditorTest, DeletingAPolygonCutsLinksAndBoneReferencesToIt) {
    addPolygons(9);
    content::ContentStore& s = store();
    s.bonesPresent = true;
    // A reference holds the polygon index in its upper 16 bits, and 0 means none. The references
    // to polygon 8 check that only those to 7 are cut.
    s.bones[0].vertexRefs[0] = (7u << 16) + 3;
    s.bones[0].vertexRefs[1] = (8u << 16) + 3;
    s.polygons[3].vertexLinks[1] = (7u << 16) + 1;
    s.polygons[3].vertexLinks[2] = (8u << 16) + 1;
    // The deleted polygon's own outgoing link must be cleared as well as the links pointing at it.
    s.polygons[7].vertexLinks[0] = (2u << 16) + 4;
    view::session.cameras[1].targetKind = view::TARGET_POLYGON;
    view::session.cameras[1].targetIndex = 7;
    press('4');
    deleteRow(*this, 7, true, {});
    EXPECT_EQ(s.bones[0].vertexRefs[0], 0u);
    EXPECT_EQ(s.bones[0].vertexRefs[1], (8u << 16) + 3);
    EXPECT_EQ(s.polygons[3].vertexLinks[1], 0u);
    EXPECT_EQ(s.polygons[3].vertexLinks[2], (8u << 16) + 1);
    EXPECT_EQ(s.polygons[7].vertexLinks[0], 0u);
    EXPECT_EQ(view::session.cameras[1].targetKind, view::TARGET_NONE);

    // The last live polygon: no group question and its links stay.
    startNew(false);
    // Group 5 would normally bring up the group question, yet a single YES has to be enough here.
    addPolygons(1, 5);
    s.polygons[0].vertexLinks[0] = (0u << 16) + 2;
    press('4');
    deleteRow(*this, 0, false, {YES});
    EXPECT_EQ(s.polygonCount, 0);
    EXPECT_EQ(s.polygons[0].vertexLinks[0], 2u);
}

TEST_F(EditorTest, DeletingASoundCutsEveryReferenceToIt) {
    for (int i = 0; i < 5; i++) {
        std::string name = "S" + std::to_string(i);
        config_test::writeWav(dir, name + ".wav", 8, 8000, 80);
        // Loading must fill slots 0 to 4 in order, because the script words and the object below
        // refer to sounds by slot.
        ASSERT_EQ(content::loadSound(name.c_str()), i);
    }
    content::ContentStore& s = store();
    setScript({0x0D00, 3, 0x0D00, 4});
    s.objects[0].soundIndex = 3;
    press('9');
    ASSERT_EQ(ui::itemList.listItems[3].element, 3);
    deleteRow(*this, 3, true, {});
    EXPECT_EQ(s.sounds[3].sampleHandle, 0u);
    EXPECT_EQ(s.scriptCode[1], DANGLING);
    EXPECT_EQ(s.scriptCode[3], 4);
    EXPECT_EQ(s.objects[0].soundIndex, content::NO_SOUND);
    EXPECT_EQ(ui::itemList.listItemCount, 4);
}

TEST_F(EditorTest, DeletingASpriteCutsItsScriptReferencesWhenAllowed) {
    struct Case {
        const char* name;
        bool shift;
        std::vector<char> answers;
        uint16_t after;
    } cases[] = {{"Shift cuts", true, {}, DANGLING}, {"No keeps", false, {YES, NO}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startNew(false);
        content::Sprite& r = store().sprites[0];
        r = content::Sprite{};
        r.textureIndex = 128;
        r.script = content::NO_SCRIPT;
        store().spriteCount = 1;
        setScript({0x0F00, 0});
        press('5');
        deleteRow(*this, 0, c.shift, c.answers);
        // The record goes in both cases; the second answer decides only whether the script word
        // still holds index 0.
        EXPECT_EQ(store().spriteCount, 0);
        EXPECT_EQ(store().scriptCode[1], c.after);
    }
}

TEST_F(EditorTest, DeletingAParticleCutsOnlyItsSystemsOwnScript) {
    startNew(true);
    content::ContentStore& s = store();
    for (int k = 0; k < 2; k++) {
        content::ParticleSystem& p = s.particleSystems[k];
        p.textureIndex = 128;
        p.particleCount = 3;
        for (int i = 0; i < 3; i++) p.particles[i] = {0, 0, 0, 1};
        // System 0's script starts at word 0 and system 1's at word 5, matching the two five-word
        // entries below.
        p.script = 5 * k;
    }
    s.particleSystemCount = 2;
    // Each entry refers to particle 1 and ends with the end instruction (3 words).
    setScript({0x0A00, 1, 0x0701, 0, 0, 0x0A00, 1, 0x0701, 0, 0});
    // Chosen before the tab key so that the list opens on the particles of system 0; the assertion
    // below confirms that rows are particles, not systems.
    view::session.particleListPosition.system = 0;
    press('6');
    ASSERT_TRUE(view::session.particleSubSelect);
    deleteRow(*this, 1, true, {});
    EXPECT_EQ(s.particleSystems[0].particles[1].alive, 0);
    EXPECT_EQ(s.scriptCode[1], DANGLING);
    // Word 6 also says particle 1, but it lies in the script of system 1, whose own particle 1 is
    // still alive.
    EXPECT_EQ(s.scriptCode[6], 1);
    EXPECT_EQ(ui::itemList.listItemCount, 2);
}

}  // namespace
