// The polygon panel's controls through the event loop: each switch and its bits, the
// number fields and their ranges, group fan-out, the corner scope, and flipping.
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "config/messages.h"
#include "content/compaction.h"
#include "content/content_store.h"
#include "panels/polygon_panel.h"
#include "platform/input.h"
#include "tests/panels/polygon_panel_fixture.h"
#include "ui/key_codes.h"
#include "ui/widgets.h"
#include "session/view_session.h"

namespace {

using config_test::caption;
using content::Polygon;
using panels_test::PolygonPanelTest;

// Works each control of the polygon panel by hotkey, click or typing and compares the polygon's
// fields with the captions shown. The tables name a field by a pointer to member and a bit or
// mask, so one loop covers many controls and can also check that neighbouring bits stay. The later
// tests follow edits across polygons: to a group, to the corners linked to a flipped polygon, and
// to the bones that refer to them. The key code of Ctrl with a capital letter is its place in the
// alphabet: 'X' - 'A' + 1 = 24.
constexpr ui::KeyCode ctrl(char letter) { return letter - 'A' + 1; }
constexpr ui::KeyCode alt(int scanCode) { return ui::extendedKey(scanCode); }
constexpr ui::KeyCode NO_HOTKEY = 0;  // clicked instead

// Captions are compared with the program's own message texts, so the tables need no copy of the
// wording.
std::string msg(int n) { return config::msgText(n); }

TEST_F(PolygonPanelTest, EachSwitchFlipsItsBitAndShowsItsState) {
    struct Case {
        int id;
        ui::KeyCode key;
        // A pointer to member lets the loop read the same field from polygon 0, polygon 1 and the
        // copy taken before.
        int32_t Polygon::*field;
        uint32_t bit;
        std::string off, on;
    } cases[] = {
        {169, ctrl('X'), &Polygon::texU, 1u << 31, "p", "q"},
        {170, ctrl('Y'), &Polygon::texV, 1u << 31, "p", "b"},
        {175, alt(50), &Polygon::shading, 1u << 16, msg(455), msg(456)},
        {176, 'P', &Polygon::shading, 1u << 24, msg(467), msg(468)},
        {162, ctrl('K'), &Polygon::drawFlags, 1u << 7, msg(453), msg(454)},
        {177, 'I', &Polygon::drawFlags, 1u << 6, msg(443), msg(444)},
        {178, 'K', &Polygon::drawFlags, 1u << 3, msg(445), msg(446)},
        {179, 'R', &Polygon::drawFlags, 1u << 1, msg(447), msg(448)},
        {180, NO_HOTKEY, &Polygon::drawFlags, 1u << 2, msg(449), msg(450)},  // its P goes to 176
        {181, 'O', &Polygon::drawFlags, 1u << 0, msg(451), msg(452)},
        {182, 'H', &Polygon::drawFlags, 1u << 4, msg(469), msg(470)},
        {183, 'D', &Polygon::attributes, 1u << 0, msg(457), msg(458)},
        {184, 'U', &Polygon::attributes, 1u << 1, msg(459), msg(460)},
        {185, 'Z', &Polygon::attributes, 1u << 2, msg(461), msg(462)},
        {186, 'L', &Polygon::attributes, 1u << 3, msg(463), msg(464)},
    };
    listPolygons(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Polygon before = polygon(0);
        // Unsigned, because some of the switches use bit 31, the sign bit of the field.
        uint32_t was = static_cast<uint32_t>(before.*(c.field));
        ASSERT_EQ(caption(c.id), (was & c.bit) ? c.on : c.off);
        // A click in an earlier case leaves the mouse on that control, so it is moved away before
        // the next hotkey.
        rest();
        // The loop variable hides the fixture's method of the same name, which is why the call
        // below goes through this.
        for (int press = 1; press <= 2; press++) {
            if (c.key == NO_HOTKEY) clickWidget(c.id);
            else this->press(c.key);
            uint32_t now = static_cast<uint32_t>(polygon(0).*(c.field));
            // The whole field is compared, so a switch that touched a second bit would fail. With
            // bit 3 and a start of 0, the field is 8 after the first press and 0 after the second.
            EXPECT_EQ(now, press == 1 ? was ^ c.bit : was);
            EXPECT_EQ(caption(c.id), (now & c.bit) ? c.on : c.off);
        }
        EXPECT_EQ(polygon(1).*(c.field), before.*(c.field));  // the other polygon keeps it
    }
}

TEST_F(PolygonPanelTest, RotationStepsThroughFourQuarterTurns) {
    listPolygons(1);
    polygon(0).shading = 0x01000040;  // transparent, level 64
    rest();
    // Starts from rotation 0, so the fourth press has to wrap from 3 back to 0.
    for (int expected : {1, 2, 3, 0}) {
        press(alt(44));
        // The rotation is held in bits 8 to 15 of shading; the level is in the lowest byte.
        EXPECT_EQ((polygon(0).shading >> 8) & 0xFF, expected);
        EXPECT_EQ(caption(168), std::to_string(expected));
    }
    EXPECT_EQ(polygon(0).shading & 0xFF0000FF, 0x01000040);
}

TEST_F(PolygonPanelTest, FieldsLimitTypedNumbersToTheirRanges) {
    // The caption shows the limited number, which can differ from the stored one. Field 156 stores
    // 7 as 4 but shows "7"; 300 is limited to 255, stored as 252 and shown as "255".
    struct Case {
        int id;
        std::string typed;
        int32_t Polygon::*field;
        uint32_t bits;
        uint32_t stored;  // in place, within bits
        std::string shown;
    } cases[] = {
        {156, "7", &Polygon::texU, 0xFF, 4, "7"},  // stored in steps of 4
        {156, "300", &Polygon::texU, 0xFF, 252, "255"},
        {157, "130", &Polygon::texV, 0xFF, 130, "130"},
        {157, "-5", &Polygon::texV, 0xFF, 0, "0"},
        {166, "9", &Polygon::textureScale, 0xFFFFFFFF, 6, "6"},
        {167, "70", &Polygon::shading, 0xFF, 64, "64"},
        {164, "12345", &Polygon::group, 0xFFFFFFFF, 9999, "9999"},
        {187, "300", &Polygon::attributes, 0xFF00, 255u << 8, "255"},
        {187, "-5", &Polygon::attributes, 0xFF00, 0, "0"},
        {188, "70000", &Polygon::attributes, 0xFFFF0000, 65535u << 16, "65535"},
    };
    listPolygons(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " typed " << c.typed);
        // The fields that hold several values start with other bits set, so an edit that clears
        // its neighbours is noticed.
        polygon(0).texU = static_cast<int32_t>(0x80000000u | 0x10);
        polygon(0).texV = 0x20;
        polygon(0).shading = 0x01010300;
        polygon(0).attributes = 0x5A5A5A5A;
        Polygon before = polygon(0);
        typeIntoField(c.id, c.typed);
        uint32_t was = static_cast<uint32_t>(before.*(c.field));
        uint32_t now = static_cast<uint32_t>(polygon(0).*(c.field));
        // The expected value is already shifted into place: for field 187 the limit 255 becomes
        // 255 << 8 = 0xFF00.
        EXPECT_EQ(now & c.bits, c.stored);
        EXPECT_EQ(now & ~c.bits, was & ~c.bits);  // the other bits stay
        EXPECT_EQ(caption(c.id), c.shown);
    }
}

TEST_F(PolygonPanelTest, GroupEditsReachTheGroupOnlyWhenGroupEditingIsOn) {
    struct Case {
        bool wholeGroup;
        int row;
        uint32_t reached;  // bit i: polygon i changed
    } cases[] = {
        {false, 0, 0b00001},
        {true, 0, 0b00111},  // the live polygons of group 5
        {true, 4, 0b10000},  // group 0 is no group
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wholeGroup " << c.wholeGroup << " row " << c.row);
        // All six polygons start in group 5. The next lines move 3 and 4 out and free 5, which
        // leaves 0, 1 and 2 as the live members. The zeros expected for unreached polygons need
        // fresh records in each case.
        listPolygons(6, 5, c.row);
        polygon(3).group = 6;
        polygon(4).group = 0;
        polygon(5).textureIndex = content::FREE_TEXTURE_INDEX;  // free, in group 5
        view::session.wholeGroup = c.wholeGroup;
        typeIntoField(167, "20");
        typeIntoField(166, "3");
        for (int i = 0; i < 6; i++) {
            SCOPED_TRACE(i);
            // With the mask 0b00111, polygon 2 gives 1 and polygon 3 gives 0.
            bool reached = (c.reached >> i) & 1;
            EXPECT_EQ(polygon(i).shading & 0xFF, reached ? 20 : 0);
            EXPECT_EQ(polygon(i).textureScale, reached ? 3 : 0);
        }
    }
}

TEST_F(PolygonPanelTest, CopyButtonsReachEveryRecordOfTheGroupZeroIncluded) {
    // Polygon 1 is current and in group 0. Unlike the typed edits above, the copy keys treat group
    // 0 as a group and also write to free records.
    listPolygons(4, 0, 1);
    polygon(2).group = 7;
    polygon(3).textureIndex = content::FREE_TEXTURE_INDEX;
    polygon(1).colours = 0x00230045;
    polygon(1).fillStyle = 5;
    polygon(1).drawFlags = 0x80;
    // The low four bits are set and bit 7 is clear. Copying only the drawn flag gives 0x0F | 0x80
    // = 0x8F; copying the whole field would give 0x80.
    for (int i : {0, 2, 3}) polygon(i).drawFlags = 0x0F;
    rest();
    press(alt(31));  // colours to the group
    press(alt(37));  // the drawn flag to the group
    for (int i : {0, 3}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(polygon(i).colours, 0x00230045);
        EXPECT_EQ(polygon(i).fillStyle, 5);
        EXPECT_EQ(polygon(i).drawFlags, 0x8F);
    }
    EXPECT_EQ(polygon(2).colours, 0);
    EXPECT_EQ(polygon(2).drawFlags, 0x0F);
}

TEST_F(PolygonPanelTest, CornerScopeCyclesThroughTheCornersAndShiftReturnsToAll) {
    listPolygons(1);
    rest();
    ASSERT_EQ(caption(172), "P");
    // The cycle has five stops, so the fifth press is back at P and the seventh ends on B, which
    // is vertex 1.
    for (const char* expected : {"A", "B", "C", "D", "P", "A", "B"}) {
        press('M');
        EXPECT_EQ(caption(172), expected);
    }
    EXPECT_FALSE(view::session.wholePolygon);
    EXPECT_EQ(view::session.currentVertex, 1);
    platform::setModifiers(true, false);
    press('M');
    // The modifiers stay as set until changed, so they are released before the next key.
    platform::setModifiers(false, false);
    EXPECT_EQ(caption(172), "P");
    EXPECT_TRUE(view::session.wholePolygon);

    press(alt(34));
    EXPECT_TRUE(view::session.wholeGroup);
    EXPECT_EQ(caption(171), msg(466));
}

// Two quads sharing an edge, welded: polygon 1 follows two corners of polygon 0, and a
// bone holds corners of both.
void twoWeldedQuads() {
    content::ContentStore& s = content::store;
    // The last number of each vertex marks its point: the shared points have 2 and 3 in both
    // quads, so a corner can be recognised after it has moved.
    const content::Vertex left[4] = {{0, 0, 0, 1}, {10, 0, 0, 2}, {10, 10, 0, 3}, {0, 10, 0, 4}};
    const content::Vertex right[4] = {{10, 0, 0, 2}, {20, 0, 0, 6}, {20, 10, 0, 7}, {10, 10, 0, 3}};
    for (int k = 0; k < 4; k++) {
        s.polygons[0].vertices[k] = left[k];
        s.polygons[1].vertices[k] = right[k];
    }
    // Welding compares the corners, so it has to follow the loop that places them.
    content::weldVertices();
    s.bonesPresent = true;
    s.bones[0].parent = 0xFFFF;
    // A reference holds the polygon in the upper 16 bits and the corner, counted from 1, in the
    // lower. This one is polygon 0, corner 1; the next is polygon 1, corner 3.
    s.bones[0].vertexRefs[0] = (0u << 16) + 1;
    s.bones[0].vertexRefs[1] = (1u << 16) + 3;
}

TEST_F(PolygonPanelTest, FlipSwapsCornersWithTheirLinksAndRenumbersTheReferences) {
    listPolygons(2);
    twoWeldedQuads();
    ASSERT_EQ(polygon(1).vertexLinks[0], 2u);  // polygon 0, corner 2
    ASSERT_EQ(polygon(1).vertexLinks[3], 3u);
    // Copied after the weld, so the comparison at the end covers the links too.
    Polygon original[2] = {polygon(0), polygon(1)};
    rest();
    press(ctrl('I'));
    // A flip exchanges corners 0 with 1 and 2 with 3, so the marks 1, 2, 3, 4 become 2, 1, 4, 3.
    EXPECT_EQ(polygon(0).vertices[0].extra, 2);
    EXPECT_EQ(polygon(0).vertices[1].extra, 1);
    EXPECT_EQ(polygon(0).vertices[2].extra, 4);
    EXPECT_EQ(polygon(0).vertices[3].extra, 3);
    EXPECT_EQ(polygon(1).vertices[0].extra, 2);  // polygon 1 is not flipped
    EXPECT_EQ(polygon(1).vertexLinks[0], 1u);  // the same point, now corner 1
    EXPECT_EQ(polygon(1).vertexLinks[3], 4u);
    // Corner 1 of polygon 0 is now corner 2, and the bone's reference follows it.
    EXPECT_EQ(content::store.bones[0].vertexRefs[0], 2u);
    EXPECT_EQ(content::store.bones[0].vertexRefs[1], (1u << 16) + 3);
    content::applyVertexLinks();  // links still name the corners they followed
    // With the old link 2, corner 0 of polygon 1 would have been pulled to x = 0 instead of 10.
    for (int k = 0; k < 4; k++) EXPECT_EQ(polygon(1).vertices[k].x, original[1].vertices[k].x) << k;

    selectRow(1);
    press(ctrl('I'));
    EXPECT_EQ(polygon(1).vertexLinks[1], 1u);  // its own links travel with its corners
    EXPECT_EQ(polygon(1).vertexLinks[2], 4u);
    EXPECT_EQ(content::store.bones[0].vertexRefs[1], (1u << 16) + 4);

    // A second flip undoes the first, for polygon 1 and then for polygon 0, so corners, links and
    // all other bytes must match the copies.
    press(ctrl('I'));
    selectRow(0);
    press(ctrl('I'));
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(memcmp(&polygon(i), &original[i], sizeof(Polygon)), 0);
    }
}

TEST_F(PolygonPanelTest, FlipWithGroupEditingFlipsEachPolygonOfTheGroupOnce) {
    listPolygons(3, 9);
    polygon(2).group = 4;
    view::session.wholeGroup = true;
    rest();
    press(ctrl('I'));
    // One flip brings y = 1 to corner 0; a second flip of the same polygon would bring back 0.
    EXPECT_EQ(polygon(0).vertices[0].y, 1);  // addPolygons puts corner k at y = k
    EXPECT_EQ(polygon(1).vertices[0].y, 1);
    EXPECT_EQ(polygon(2).vertices[0].y, 0);
}

}  // namespace
