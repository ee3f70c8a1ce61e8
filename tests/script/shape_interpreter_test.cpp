// The shape interpreter: arithmetic, loops, procedures and labels, the polygon
// instructions with their counts and groups, sprites and particles, and runs that end
// early.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "content/content_store.h"
#include "platform/input.h"
#include "script/shape_machine.h"
#include "script/shape_tables.h"
#include "session/view_session.h"
#include "shape_fixture.h"
#include "ui/item_list.h"

namespace shape_test {
namespace {

using ShapeRun = ShapeTest;

// A quad in cells 0..11 with its corners (0,0,0) (10,0,0) (10,10,0) (0,10,0).
const std::string QUAD = "SET 3 10\nSET 6 10\nSET 7 10\nSET 10 10\nSTVRT 0\n";

// Each script runs from fresh cells, so EXP 1 finds 0 in cell 1 and gives 1. Not all cells start
// at 0, though: 502 and 503 read 257 and -1 without being set.
TEST_F(ShapeRun, InstructionsLeaveTheirResultsInTheCells) {
    struct Row {
        const char* lines;
        int cell;
        int value;
    };
    // Fractions are scaled by 65536: SIN of 450 degrees is that of 90, so 65536, and the root of 2
    // gives 1.41421 * 65536 = 92682. Integers wrap at 32 bits, so 65536 * 65536 leaves 0. Shift
    // counts are taken modulo 32: SHR by 34 shifts by 2, and -16 becomes 0x3FFFFFFC, 1073741820. A
    // division by zero or TAN of 270 ends the run, which shows in the SET after it having no
    // effect.
    const Row rows[] = {
        {"SET 1 7\nSET 2 3\nADD 1 2", 1, 10},
        {"SET 1 7\nSET 2 3\nSUB 1 2", 1, 4},
        {"SET 1 65536\nSET 2 65536\nMUL 1 2", 1, 0},
        {"SET 1 2147483647\nINC 1", 1, INT_MIN},
        {"SET 1 -7\nSET 2 2\nDIV 1 2", 1, -3},
        {"SET 1 -7\nSET 2 2\nMOD 1 2", 1, -1},
        {"SET 1 -2147483648\nSET 2 -1\nDIV 1 2", 1, INT_MIN},
        {"SET 1 5\nDIV 1 2\nSET 3 9", 3, 0},
        {"SET 1 -16\nSET 2 34\nSHR 1 2", 1, 1073741820},
        {"SET 1 -16\nSET 2 2\nSAR 1 2", 1, -4},
        {"SET 1 3\nSET 2 4\nSHL 1 2", 1, 48},
        {"SET 1 -2147483648\nSET 2 1\nROL 1 2", 1, 1},
        {"SET 1 1\nSET 2 1\nROR 1 2", 1, INT_MIN},
        {"SET 1 450\nSIN 1", 1, 65536},
        {"SET 1 -180\nCOS 1", 1, -65536},
        {"SET 1 45\nTAN 1", 1, 65536},
        {"SET 1 270\nTAN 1\nSET 2 1", 2, 0},
        {"SET 1 2\nSQRT 1", 1, 92682},
        {"SET 1 -9\nSQR 1", 1, 81},
        {"SET 1 -9\nABS 1", 1, 9},
        {"SET 1 5\nNOT 1", 1, -6},
        {"SET 1 4\nCONV 1", 1, 2},
        {"SET 1 7\nCONV 1", 1, 7},
        {"SET 1 1\nLN 1", 1, 0},
        {"EXP 1", 1, 65536},
        {"SET 1 1\nASIN 1", 1, 102944},
        {"SET 1 1\nATAN 1", 1, 51472},
        {"ACOS 1", 1, 102944},
        {"PI 1", 1, 205887},
        {"SET 2 5\nTEST 1 2", 1, 1},
        {"SET 1 3\nSET 2 5\nCMP 1 2", 1, -1},
        {"SET 1 3\nSET 2 5\nXCHG 1 2", 2, 3},
        {"SET 1 12\nSET 2 10\nAND 1 2", 1, 8},
        {"SET 1 20\nSET 2 5\nIMOV 1 2", 20, 5},
        {"SET 2 30\nSET 30 6\nIMOVR 1 2", 1, 6},
        {"SET 1 9\nSTORE 1 P3\nLOAD 2 P3", 2, 9},
        {"LOAD 1 CNT", 1, 1},
        {"LOAD 1 TRS", 1, 64},
        {"MOV 1 503", 1, -1},
        {"MOV 1 502", 1, 257},
        {"SET 1 5\nSET 2 8\nSET 3 20\nBOUND 1 2", 1, 8},
        {"SET 1 25\nSET 2 8\nSET 3 20\nBOUND 1 2", 1, 20},
        {"SET 1 40\nSET 40 1\nSET 2 41\nSET 3 42\nSET 42 7\nCMOV 1 2", 41, 7},
        {"SET 1 4\nINC\nADD 1\nMOV\nLOAD 1", 1, 4},  // omitted operands do nothing
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lines);
        runLines(std::string(r.lines) + "\n");
        EXPECT_EQ(cellValue(r.cell), r.value);
    }
}

TEST_F(ShapeRun, ParametersAndThePositionReachTheirRegisters) {
    // P0 and P1 are the first two parameters, after the six fixed fields. The position is checked
    // with three different numbers because runShape stores y and z in the other order.
    translate("{RUN2 0}\nLOAD 1 P0\nLOAD 2 P1\nLOAD 3 PX\nLOAD 4 PY\nLOAD 5 PZ\n");
    runShape(0, {42, -7}, 5, 6, 7);
    EXPECT_EQ(cellValue(1), 42);
    EXPECT_EQ(cellValue(2), -7);
    EXPECT_EQ(cellValue(3), 5);
    EXPECT_EQ(cellValue(4), 6);
    EXPECT_EQ(cellValue(5), 7);
}

TEST_F(ShapeRun, LoopsProceduresAndLabelsSteerTheRun) {
    struct Row {
        const char* lines;
        int cell;
        int value;
    };
    // PUSH saves the outer loop's counter while the inner loop uses CNT, so three rounds of four
    // give 12. Eight PUSHes fit; the ninth ends the run, as does a POP with nothing saved. A
    // procedure must be passed before it is called, whereas GOTO also finds a label further on.
    // With two equal labels the later one wins, so cell 1 stays 0 and cell 2 becomes 1. A GOTO to
    // an unknown label goes on with the next line.
    const Row rows[] = {
        {"START\nINC 1\nLOOP", 1, 1},
        {"SET 2 5\nSTORE 2 CNT\nSTART\nINC 1\nLOOP", 1, 5},
        {"SET 2 3\nSTORE 2 CNT\nSTART\nPUSH\nSET 3 4\nSTORE 3 CNT\nSTART\nINC 1\nLOOP\nPOP\nLOOP", 1, 12},
        {"POP\nSET 1 1", 1, 0},
        {"PUSH\nPUSH\nPUSH\nPUSH\nPUSH\nPUSH\nPUSH\nPUSH\nSET 1 1\nPUSH\nSET 1 2", 1, 1},
        {"PROC 0\nINC 1\nRET\nCALL 0\nCALL 0", 1, 2},
        {"CALL 0\nPROC 0\nINC 1\nRET", 1, 0},
        {"PROC 0\nSET 504 9\nRET\nSET 504 1\nCALL 0", 504, 1},
        {"RET\nSET 1 1", 1, 0},
        {"PROC 0\nINC 1\nCALL 0\nRET\nCALL 0", 1, 7},
        {"SET 1 3\nLINE 0\nDEC 1\nINC 2\nIF 1\nGOTO 0", 2, 3},
        {"GOTO 0\nLINE 0\nSET 1 1\nLINE 0\nSET 2 1", 1, 0},
        {"GOTO 0\nLINE 0\nSET 1 1\nLINE 0\nSET 2 1", 2, 1},
        {"GOTO 9\nSET 1 1", 1, 1},
        {"HLT 1\nSET 2 1", 2, 0},
        {"STOP\nSET 2 1", 2, 0},
        {"PROC 0\nSET 1 1", 1, 0},  // a procedure body is passed over up to the program's end
        {"PROC\nSET 1 1\nRET\nSET 2 1", 1, 0},  // a PROC without a number still passes its body over
        {"PROC\nSET 1 1\nRET\nSET 2 1", 2, 1},
        {"PROC 9\nSET 1 1\nRET\nSET 2 1", 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lines);
        runLines(std::string(r.lines) + "\n");
        EXPECT_EQ(cellValue(r.cell), r.value);
    }
}

TEST_F(ShapeRun, EscEndsARunThatNeverStops) {
    // The key waits in the input before the run starts, so the first poll finds it.
    platform::injectKey(27);
    runLines("LINE 0\nINC 1\nGOTO 0\n");
    // Keys are polled every 32 steps, so cell 1 cannot have been raised more often than that.
    EXPECT_LE(cellValue(1), 32);
    EXPECT_EQ(view::session.nextShapeGroup, view::FIRST_SHAPE_GROUP + 1) << "the run ends normally";
}

TEST_F(ShapeRun, CreateStoresTheQuadAndStartsTheNextPolygon) {
    struct Row {
        int createValue;
        int polygons;
        int firstX;  // corner 2's x of polygon 0
    };
    // The quad's second corner has x = 10 and the position adds 100, giving 110; 257, which is 256
    // + 1, leaves the position out. With 0 no next polygon is started, so the second CREATE writes
    // to the same record and one polygon remains.
    const Row rows[] = {{1, 2, 110}, {257, 2, 10}, {0, 1, 110}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.createValue);
        content::newContent(false, "OBJECT");
        // Cell 21 is set again before the second CREATE, so that both get the same value whatever
        // the first one left there.
        translate("{RUN2 0}\nNEW 20\n" + QUAD + "SET 21 " + std::to_string(r.createValue) +
                  "\nCREATE 21\nSET 21 " + std::to_string(r.createValue) + "\nSET 1 5\nSTVRT 0\nCREATE 21\n");
        runShape(0, {}, 100, 0, 0);
        EXPECT_EQ(content::store.polygonCount, r.polygons);
        EXPECT_EQ(checkedLivePolygons(), r.polygons);
        EXPECT_EQ(content::store.polygons[0].vertices[1].x, r.firstX);
        EXPECT_EQ(content::store.polygons[0].textureIndex, content::DEFAULT_TEXTURE);
        EXPECT_EQ(content::store.polygons[0].drawFlags, 138);
    }
}

TEST_F(ShapeRun, RunsStampTheirGroupsAndLeaveNoUnusedRecord) {
    translate("{RUN2 0}\nNEW 20\n" + QUAD + "SET 21 1\nCREATE 21\n{RUN2 1}\nNEW 1\n");
    runShape(0, {});
    runShape(0, {});
    // CREATE with 1 already starts a next polygon, which must be dropped at the end of each run;
    // two runs therefore leave two polygons.
    EXPECT_EQ(content::store.polygonCount, 2);
    EXPECT_EQ(content::store.polygons[0].group, 256);
    EXPECT_EQ(content::store.polygons[1].group, 257);
    runShape(1, {});
    EXPECT_EQ(content::store.polygonCount, 2) << "NEW then the end adds nothing";
    // Record 1 is freed so that NEW takes it. It is still unused when the run ends, and as the
    // last record it is cut off, so the count falls from 2 to 1.
    content::store.polygons[1].textureIndex = content::FREE_TEXTURE_INDEX;
    runShape(1, {});
    EXPECT_EQ(content::store.polygonCount, 1) << "the free record taken last is dropped";
    // 9999 is the last group number, so the run that uses it takes the next one back to 256.
    view::session.nextShapeGroup = 9999;
    runShape(1, {});
    EXPECT_EQ(view::session.nextShapeGroup, 256);
    runShape(5, {});
    EXPECT_EQ(view::session.nextShapeGroup, 256) << "a shape without a program leaves the group";
}

TEST_F(ShapeRun, AQuadWithTwoEqualCornersIsNotMade) {
    // The first quad sets only cells 3 and 6, so its second and third corners are both (10,0,0)
    // and it is refused. QUAD then completes the cells, and that one is made.
    runLines("NEW 20\nSET 3 10\nSET 6 10\nSTVRT 0\nSET 21 1\nCREATE 21\n" + QUAD + "SET 21 1\nCREATE 21\n");
    EXPECT_EQ(checkedLivePolygons(), 1);
    EXPECT_EQ(content::store.polygonCount, 1);
}

TEST_F(ShapeRun, CornersOutsideTheWorldAreClampedIntoIt) {
    translate("{RUN2 0}\nNEW 20\n" + QUAD + "SET 21 1\nCREATE 21\n");
    runShape(0, {}, 505, 0, 600);
    EXPECT_EQ(checkedLivePolygons(), 1);
    // 505 + 10 = 515 lies outside the world and is brought back to 511, as is the z of 600.
    EXPECT_EQ(content::store.polygons[0].vertices[1].x, 511);
    EXPECT_EQ(content::store.polygons[0].vertices[0].z, 511);
    // Here each coordinate is clamped to one edge for all four corners, which makes them equal.
    // The count of 1 is the quad from the run before.
    runShape(0, {}, 2000000000, -2000000000, 600);
    EXPECT_EQ(checkedLivePolygons(), 1) << "a quad clamped onto one point is not made";
}

TEST_F(ShapeRun, NewPolygonsCopyTheListedPolygonWithoutItsLinks) {
    content::Polygon& p = content::store.polygons[0];
    p.textureIndex = 130;
    p.textureScale = 3;
    p.shading = 40;
    // A link on the listed polygon, which the copy must not take over and which must itself
    // survive the run.
    p.vertexLinks[2] = (5u << 16) + 1;
    for (int k = 0; k < 4; k++) p.vertices[k] = {k, k * 2, 0, 0};
    content::store.polygonCount = 1;
    view::session.currentMode = 4;
    // Lists polygon 0, so that NEW takes it as the pattern instead of the default texture.
    ui::appendListItem("0", 0);
    runLines("NEW 20\nLOAD 30 TRS\nLOAD 31 NAS\n" + QUAD + "SET 21 1\nCREATE 21\n");
    // TRS and NAS are read right after NEW, and already hold the listed polygon's shading and
    // texture scale.
    EXPECT_EQ(cellValue(30), 40);
    EXPECT_EQ(cellValue(31), 3);
    ASSERT_EQ(content::store.polygonCount, 2);
    const content::Polygon& copy = content::store.polygons[1];
    EXPECT_EQ(copy.textureIndex, 130);
    // Only the low byte is compared, as that is where the pattern's 40 is expected.
    EXPECT_EQ(copy.shading & 0xFF, 40);
    EXPECT_EQ(copy.vertexLinks[2], 0u);
    EXPECT_EQ(p.vertexLinks[2], (5u << 16) + 1) << "the listed polygon is left as it was";
}

TEST_F(ShapeRun, PolygonLookupsFollowTheContent) {
    for (int i = 0; i < 4; i++) {
        content::Polygon& p = content::store.polygons[i];
        p.textureIndex = content::DEFAULT_TEXTURE;
        p.group = i < 2 ? 7 : 9;
        // Each corner gets its own x, i * 10 + k, so a loaded value tells which polygon was read:
        // 30 is the first corner of polygon 3, and 1 the second corner of polygon 0.
        for (int k = 0; k < 4; k++) p.vertices[k] = {i * 10 + k, 0, 0, 0};
    }
    content::store.polygonCount = 4;
    // Polygon 2 shares group 9 with polygon 3 but is free. POLY must refuse it, LAST must not step
    // down to it, and FIND for group 9 must pass over it and give 3.
    content::store.polygons[2].textureIndex = content::FREE_TEXTURE_INDEX;
    struct Row {
        const char* lines;
        int cell;
        int value;
    };
    const Row rows[] = {
        {"SET 1 3\nPOLY 1\nLOAD 2 AX", 2, 30},
        {"SET 1 2\nPOLY 1", 1, 0},  // a free record is not taken
        {"SET 1 3\nPOLY 1\nLAST 1", 1, 3},  // no polygon of group 9 below it
        {"SET 0 3\nPOLY 0\nLAST 0\nLOAD 2 BX", 2, 1},
        {"SET 1 1\nSET 2 9\nFIND 1 2", 1, 3},
        {"SET 1 -1\nSET 1 -1\nSET 2 0\nSET 3 3\nPOLY 3\nFIND 1 2", 2, 9},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lines);
        runLines(std::string(r.lines) + "\n");
        EXPECT_EQ(cellValue(r.cell), r.value);
    }
}

TEST_F(ShapeRun, SpriteMarksSuccessOnlyWhenASpriteWasMade) {
    // Cells 1 to 3 hold the position and cell 4 comes back as 1 when a sprite was made.
    runLines("SET 1 5\nSET 2 6\nSET 3 7\nSPRITE 1\n");
    EXPECT_EQ(cellValue(4), 1);
    EXPECT_EQ(content::store.spriteCount, 1);
    EXPECT_EQ(content::store.sprites[0].position[2], 7);
    // Marks each record as taken and sets the count to its limit, so there is neither a free
    // record nor room for a new one.
    for (auto& s : content::store.sprites) s.textureIndex = content::DEFAULT_TEXTURE;
    content::store.spriteCount = content::MAX_SPRITES;
    runLines("SPRITE 1\n");
    EXPECT_EQ(cellValue(4), 0) << "no free sprite";
    // A 1 in cell 4 asks for a particle instead of a sprite. No particle system is listed, so the
    // 1 must be replaced by 0 and not be left to look like success.
    runLines("SET 4 1\nSPRITE 1\n");
    EXPECT_EQ(cellValue(4), 0) << "a particle without a listed system";
}

}  // namespace
}  // namespace shape_test
