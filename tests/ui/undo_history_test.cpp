// The undo history on its own: the memory limit drops the oldest steps and keeps the
// rest usable, a thousand small steps are all kept, and a save joins the form changes it
// makes to the last step instead of making a step of its own.
#include "ui/undo_history.h"

#include <gtest/gtest.h>

#include <cstring>

#include "content/content_store.h"

namespace {

using content::store;

class UndoHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        content::clearTextureTable();
        content::clearSoundTable();
        content::newContent(true, "SPACE");
        ui::startUndoHistory();
    }
    void TearDown() override { ui::endUndoHistory(); }

    // One action of the event step around edit.
    template <class Edit>
    static void act(Edit edit) {
        bool outermost = ui::beginUndoAction();
        edit();
        ui::endUndoAction(outermost, false);
    }
};

TEST_F(UndoHistoryTest, TheMemoryLimitDropsTheOldestStepsAndKeepsTheRestUsable) {
    constexpr int STEPS = 1000;
    for (int s = 1; s <= STEPS; s++) act([s] { memset(store.lightmap.cells, s & 0xFF, content::LIGHTMAP_BYTES); });
    const ui::UndoHistory& h = ui::undoHistory;
    EXPECT_LE(h.bytesHeld, ui::UNDO_MEMORY_LIMIT);
    EXPECT_LT(h.count, STEPS);
    EXPECT_GT(h.count, STEPS / 4);
    int kept = h.count;
    for (int k = 0; k < kept; k++) EXPECT_TRUE(ui::undoStep());
    EXPECT_FALSE(ui::undoStep());
    EXPECT_EQ(store.lightmap.cells[0], (STEPS - kept) & 0xFF);
    EXPECT_EQ(store.lightmap.cells[content::LIGHTMAP_BYTES - 1], (STEPS - kept) & 0xFF);
    EXPECT_EQ(ui::undoHistory.savedPosition, -1);  // the saved start can no longer be reached
    EXPECT_TRUE(ui::unsavedChanges());
}

TEST_F(UndoHistoryTest, AThousandSmallStepsAreAllKept) {
    for (int s = 1; s <= 1000; s++) act([s] { store.polygons[s % 4096].vertices[0].x = s; });
    EXPECT_EQ(ui::undoHistory.count, 1000);
    EXPECT_LT(ui::undoHistory.bytesHeld, 1024 * 1024);
}

TEST_F(UndoHistoryTest, ASaveJoinsItsFormChangesToTheLastStep) {
    static content::ContentStore start, saved;
    start = store;
    act([] { store.polygons[3].vertices[0].x = 9; });
    act([] {
        store.polygons[0] = store.polygons[3];  // a compaction moving the polygon down
        store.polygons[3].textureIndex = content::FREE_TEXTURE_INDEX;
        ui::markContentSaved();
    });
    saved = store;
    EXPECT_EQ(ui::undoHistory.count, 1);
    EXPECT_FALSE(ui::unsavedChanges());
    EXPECT_TRUE(ui::undoStep());
    EXPECT_EQ(memcmp(&store, &start, sizeof store), 0);
    EXPECT_TRUE(ui::unsavedChanges());
    EXPECT_TRUE(ui::redoStep());
    EXPECT_EQ(memcmp(&store, &saved, sizeof store), 0);
    EXPECT_FALSE(ui::unsavedChanges());
}

}  // namespace
