// The item list of each mode: the rows its builder makes from the content tables, the
// marks after free records, the row texts, the info labels, the selections the
// list-changed hooks follow, and the sound length in milliseconds.
#include <string>

#include "content/content_store.h"
#include "content/sounds.h"
#include "editor_fixture.h"
#include "shell/mode_lists.h"
#include "ui/item_list.h"
#include "ui/widgets.h"
#include "session/view_session.h"

namespace {

using config_test::EditorTest;
using config_test::caption;

const ui::ListItem& row(int i) { return ui::itemList.listItems[i]; }

std::string shownText(int i) { return ui::rowDisplayText(row(i)).chars; }

// The index is the zero-based slot; polygons refer to its object as index + 1. The record is reset
// first, so fields not given here start at their defaults. The caller must raise objectCount
// itself.
void useObject(int index, const char* name, int type, int param, int script) {
    content::ObjectRecord& o = content::store.objects[index];
    o = content::ObjectRecord{};
    o.inUse = 1;
    content::setName(o.name, name);
    o.type = type;
    o.param = param;
    o.script = script;
    o.soundIndex = content::NO_SOUND;
}

TEST_F(EditorTest, TextureListOfANewContentHoldsTheFourBuiltInsSorted) {
    press('8');
    ASSERT_EQ(ui::itemList.listItemCount, 4);
    // The '-' sorts before the letters, so *--- comes first. Each element keeps the texture's own
    // number, which is why sorting by name puts 130 ahead of 129.
    const char* names[] = {"*---", "*MAP", "*PLAYER", "*STATION"};
    const int elements[] = {128, 130, 129, 131};
    for (int i = 0; i < 4; i++) {
        EXPECT_STREQ(row(i).text, names[i]);
        EXPECT_EQ(row(i).element, elements[i]);
    }
    EXPECT_EQ(shownText(1), "*MAP 130");
    EXPECT_EQ(row(3).info1, 128);  // width
    EXPECT_EQ(caption(shell::INFO_LABEL_1), std::to_string(row(0).info1));
}

TEST_F(EditorTest, ObjectListOfASpaceRecountsPolygonsAndFollowsTheCursor) {
    startNew(true);
    content::ContentStore& s = content::store;
    useObject(0, "DOOR", 0x1203, 0x12345, content::NO_SCRIPT);
    useObject(2, "LIFT", 7, 9, 0);
    s.objectCount = 3;
    // Of the seven polygons, 0 and 1 stay with the space itself, 2 goes to DOOR in slot 0, and 3
    // to 6 go to LIFT in slot 2. Freeing polygon 6 leaves LIFT three, so the rows must count 2, 1
    // and 3.
    addPolygons(7, 0, 0);
    s.polygons[2].ownerObject = 1;
    for (int i = 3; i < 7; i++) s.polygons[i].ownerObject = 3;
    s.polygons[6].textureIndex = content::FREE_TEXTURE_INDEX;
    press('2');
    ASSERT_EQ(ui::itemList.listItemCount, 3);
    EXPECT_EQ(shownText(0), "Space 2");
    EXPECT_EQ(shownText(1), "DOOR 1");
    EXPECT_EQ(shownText(2), "LIFT 3");
    EXPECT_EQ(row(2).element, 3);
    EXPECT_FALSE(row(1).marked);
    EXPECT_TRUE(row(2).marked);  // object 2 before it is free
    EXPECT_EQ(s.objects[2].polygonCount, 3);

    press('1');                  // the object mode
    press(ui::KEY_DOWN);
    EXPECT_EQ(view::session.currentObject, 1);
    // Masking 0x1203 with 255 leaves 3, and masking 0x12345 with 65535 leaves 0x2345, which is
    // 9029.
    EXPECT_EQ(caption(shell::INFO_LABEL_1), "3");      // type and 255
    EXPECT_EQ(caption(shell::INFO_LABEL_2), "9029");   // param and 65535
    EXPECT_EQ(caption(shell::INFO_LABEL_3), "0");      // no script
    press(ui::KEY_DOWN);
    EXPECT_EQ(view::session.currentObject, 3);
    EXPECT_EQ(caption(shell::OBJECT_LABEL), "3");
    EXPECT_EQ(caption(shell::ROW_COUNTER_LABEL), "3 / 3");

    // The polygon list then shows only the current object's live polygons.
    press('4');
    ASSERT_EQ(ui::itemList.listItemCount, 3);
    EXPECT_EQ(shownText(0), "3 3 0 *---");
    EXPECT_EQ(row(2).element, 5);
    EXPECT_EQ(row(0).info2, 3);
}

TEST_F(EditorTest, ParticleListShowsSystemsOrTheParticlesOfOne) {
    startNew(true);
    content::ContentStore& s = content::store;
    content::ParticleSystem& p = s.particleSystems[1];
    p.textureIndex = 130;
    p.particleCount = 3;
    for (int i = 0; i < 3; i++) p.particles[i] = {i * 10, 5, 6, 1};
    // The system's row still says 3, as particleCount includes this dead particle. The sub-list
    // leaves it out: its two rows are particles 0 and 2, and the second is marked because of the
    // gap.
    p.particles[1].alive = 0;
    p.origin[0] = 40;
    s.particleSystems[0].textureIndex = content::FREE_TEXTURE_INDEX;
    s.particleSystemCount = 2;
    press('6');
    ASSERT_EQ(ui::itemList.listItemCount, 1);
    EXPECT_EQ(shownText(0), "1 3 *MAP");
    EXPECT_TRUE(row(0).marked);
    EXPECT_EQ(view::session.listedParticleSystem, 1);
    EXPECT_EQ(caption(shell::INFO_LABEL_1), "40");

    press('5');  // leaving the system list forgets the sub-list's system
    EXPECT_EQ(view::session.particleListPosition.system, -1);
    view::session.particleListPosition.system = 1;  // as the sub-list switch leaves it
    press('6');
    ASSERT_TRUE(view::session.particleSubSelect);
    ASSERT_EQ(ui::itemList.listItemCount, 2);
    EXPECT_STREQ(row(1).text, "#");
    EXPECT_EQ(shownText(1), "2");
    EXPECT_TRUE(row(1).marked);
    press(ui::KEY_DOWN);
    EXPECT_EQ(caption(shell::INFO_LABEL_1), "20");
}

// HUM is loaded first and gets number 0, but the list is sorted by name, so BEEP with number 1 is
// row 0. The lengths follow from the sample counts: 4000 at 8000 per second last 500 ms, 66150 at
// 22050 last 3000 ms.
TEST_F(EditorTest, SoundListShowsTheLengthInMilliseconds) {
    config_test::writeWav(dir, "BEEP.wav", 8, 8000, 4000);
    config_test::writeWav(dir, "HUM.wav", 16, 22050, 22050 * 3);
    ASSERT_EQ(content::loadSound("HUM"), 0);
    ASSERT_EQ(content::loadSound("BEEP"), 1);
    press('9');
    ASSERT_EQ(ui::itemList.listItemCount, 2);
    EXPECT_EQ(shownText(0), "BEEP 1");
    EXPECT_EQ(row(0).info2 & shell::SOUND_LENGTH_MASK, 500);
    EXPECT_EQ(row(1).info2 & shell::SOUND_LENGTH_MASK, 3000);
    EXPECT_EQ(caption(shell::INFO_LABEL_1), "500");
}

// Sixteen-bit sound has two bytes per sample, so 88200 bytes last as long as 44100 of eight-bit
// sound; 0 bits counts as eight. Two bytes at rate 3 take 666.7 ms and round to 667. A rate of 0
// gives 0, and 70000 ms keeps only its low 16 bits, 70000 - 65536 = 4464.
TEST(SoundLength, RoundsToTheNearestMillisecondIn16Bits) {
    struct Case {
        uint32_t bytes;
        int bits, rate;
        int32_t ms;
    } cases[] = {
        {44100, 8, 44100, 1000}, {88200, 16, 44100, 1000}, {44100, 0, 44100, 1000},
        {1, 8, 3, 333},          {2, 8, 3, 667},           {100, 8, 0, 0},
        {70000, 8, 1000, 70000 & 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes, " + std::to_string(c.bits) + " bits");
        EXPECT_EQ(shell::soundLengthMs(c.bytes, c.bits, c.rate), c.ms);
    }
}

TEST_F(EditorTest, EmptyListShowsNoRowsAndIgnoresTheCursorKeys) {
    press('5');  // sprites: none
    EXPECT_EQ(caption(shell::ROW_COUNTER_LABEL), "0 / 0");
    EXPECT_EQ(countColour(654, 28, 770, 300, 255), 0);  // no rows, no thumb
    // With no rows there is no last row to go to; top and cursor must stay at 0 and not drop to
    // -1.
    press(ui::KEY_DOWN);
    press(ui::KEY_PAGE_DOWN);
    EXPECT_EQ(ui::itemList.listTop, 0);
    EXPECT_EQ(ui::itemList.listCursor, 0);
}

}  // namespace
