// The shape instructions on blocks of cells and on the data buffer: points on circles
// and half ellipses, the quad subdivision, the point rotation, block bounds, the data
// file and the moves between the buffer and the cells.
#include <gtest/gtest.h>

#include <string>

#include "content/content_store.h"
#include "session/view_session.h"
#include "shape_fixture.h"

namespace shape_test {
namespace {

using ShapeBlocks = ShapeTest;

// One script, the cell to read once it has run and the value expected there. Many rows come in
// pairs around the last cell, 511: XCHGL moves the block at 508, but the one at 509 is left alone.
struct Row {
    const char* lines;
    int cell;
    int value;
};

void expectCells(ShapeTest& t, const Row* rows, int count) {
    for (int i = 0; i < count; i++) {
        SCOPED_TRACE(rows[i].lines);
        // A row counts on not seeing the cells set by the row before it. SetUp runs once for the
        // whole table, so content and session do carry over.
        t.runLines(std::string(rows[i].lines) + "\n");
        EXPECT_EQ(cellValue(rows[i].cell), rows[i].value);
    }
}

TEST_F(ShapeBlocks, CirclesEllipsesAndDivisionsFillTheirCells) {
    // With a first point in cells 100 to 102 and 4 in cell 1, CIRCLE steps 360 / 5 = 72 degrees:
    // cells 103 and 104 get 100 * cos 72 = 31 and 100 * sin 72 = 95, and the last point's third
    // cell is 100 + 3 * 4 + 2 = 114. Counts that ask for too much are cut to the room left: cells
    // 500 to 511 hold four triples, so three new points, and from cell 400 there is room for 112 /
    // 3 = 37.
    const Row rows[] = {
        {"SET 509 100\nSET 1 4\nCIRCLE 509 1", 1, 0},
        {"SET 100 100\nSET 1 4\nCIRCLE 100 1", 1, 4},
        {"SET 100 100\nSET 1 4\nCIRCLE 100 1", 103, 31},   // 72 degrees on
        {"SET 100 100\nSET 1 4\nCIRCLE 100 1", 104, 95},
        {"SET 100 100\nSET 102 9\nSET 1 4\nCIRCLE 100 1", 114, 9},
        {"SET 100 100\nSET 1 0\nCIRCLE 100 1", 1, 0},
        {"SET 1 1000\nSET 100 5\nCIRCLE 500 1", 1, 3},     // only the points that fit
        {"SET 1 2\nSET 2 3\nSET 3 10\nELIPSE 100 1", 3, 5},
        {"SET 1 2\nSET 2 3\nSET 3 10\nELIPSE 100 1", 100, -2},
        {"SET 1 2\nSET 2 3\nSET 3 10\nELIPSE 100 1", 112, 2},
        {"SET 1 2\nSET 2 3\nSET 3 10\nELIPSE 100 1", 107, 3},
        {"SET 1 2147483647\nSET 2 3\nSET 3 2147483647\nELIPSE 400 1", 3, 37},
        {"SET 1 0\nSET 2 3\nSET 3 7\nELIPSE 100 1", 3, 7},  // no radius: nothing
        // cell (2, 1) of a 2 x 1 subdivision of the quad (0,0) (100,0) (100,50) (0,50)
        {"SET 3 100\nSET 6 100\nSET 7 50\nSET 10 50\nSET 20 2\nSET 21 2\nSET 22 1\nSET 23 1\nDIVIDE 0 20", 0, 50},
        {"SET 3 100\nSET 6 100\nSET 7 50\nSET 10 50\nSET 20 2\nSET 21 2\nSET 22 1\nSET 23 1\nDIVIDE 0 20", 6, 100},
        {"SET 3 100\nSET 20 3\nSET 21 2\nSET 22 1\nSET 23 1\nDIVIDE 0 20", 3, 100},  // i > n
        {"SET 3 100\nSET 8 1\nSET 9 1\nSET 10 1\nSET 11 1\nDIVIDE 0 8", 3, 100},      // overlapping
        {"SET 10 100\nSET 22 90\nROT 10 20", 11, 100},
        {"SET 10 100\nSET 22 90\nROT 10 11", 10, 100},  // overlapping triples
        {"SET 506 4\nSET 1 1\nMOVM 1 505", 1, 0},
        {"SET 506 4\nMOVM 1 506", 1, 0},
        {"SET 20 4\nSET 21 5\nMADD 20 20", 21, 10},
        {"SET 508 6\nXCHGL 1 508", 1, 6},
        {"SET 509 6\nXCHGL 1 509", 1, 0},
        {"SET 500 7\nSTVRT 500\nLOAD 1 AX", 1, 7},
        {"SET 1 4\nSTVRT 0\nLDVRT 500\nLOAD 2 AX", 501, 4},
        {"LDVRT 501\nSET 1 1", 1, 1},
    };
    expectCells(*this, rows, sizeof rows / sizeof rows[0]);
}

TEST_F(ShapeBlocks, MemMovesWordsOnlyWithinTheCellsAndTheBuffer) {
    // MEM reads four cells: the direction (0 fills cells, 1 fills the buffer), the first cell, the
    // number of words and the byte offset. One word at offset 16380 ends exactly at byte 16384,
    // while two words there, or one at 16381, must move nothing.
    const Row rows[] = {
        {"SET 10 0\nSET 11 1\nSET 12 2\nSET 13 0\nMEM 10", 1, -1},   // the buffer starts as 0xFF bytes
        {"SET 1 305419896\nSET 10 1\nSET 11 1\nSET 12 1\nSET 13 16380\nMEM 10\nSET 10 0\nSET 11 2\nMEM 10", 2, 305419896},
        {"SET 10 0\nSET 11 511\nSET 12 2\nSET 13 0\nMEM 10", 511, 0},
        {"SET 10 0\nSET 11 100\nSET 12 2\nSET 13 16380\nMEM 10", 100, 0},
        {"SET 10 0\nSET 11 100\nSET 12 1\nSET 13 16381\nMEM 10", 100, 0},
        {"SET 10 0\nSET 11 100\nSET 12 -1\nSET 13 0\nMEM 10", 100, 0},
        {"SET 10 0\nSET 11 -5\nSET 12 2147483647\nSET 13 0\nMEM 10", 100, 0},
        {"SET 508 1\nMEM 508", 508, 1},
    };
    expectCells(*this, rows, sizeof rows / sizeof rows[0]);
}

TEST_F(ShapeBlocks, FileReadsANamedImportFileOrElseFillsTheBufferAtRandom) {
    dir.write("GRAFIKA/import/HILLS.dat", std::string("\x01\x02\x03\x04\x05", 5));
    // Larger than the buffer, so FILE must report 16384 bytes and not 20000.
    dir.write("GRAFIKA/import/BIG.raw", std::string(20000, 'x'));
    // A name is given as one character code per cell, here H, I, L, L, S, without the extension.
    // The codes 98, 105, 103 spell "big" and must still find BIG.raw.
    const std::string hills = "SET 1 72\nSET 2 73\nSET 3 76\nSET 4 76\nSET 5 83\n";
    const std::string readWord = "SET 10 0\nSET 11 20\nSET 12 1\nSET 13 0\nMEM 10\n";
    struct FileRow {
        std::string lines;
        int cell;
        int value;
    };
    const FileRow rows[] = {
        {hills + "FILE 1", 1, 5},
        {hills + "FILE 1\n" + readWord, 20, 0x04030201},
        {"SET 1 98\nSET 2 105\nSET 3 103\nFILE 1", 1, 16384},
        {"SET 1 110\nSET 2 111\nFILE 1", 1, 0},                     // no such file
        {"SET 1 46\nSET 2 46\nSET 3 47\nSET 4 72\nFILE 1", 1, 0},  // "../H" is refused
        {"FILE 1", 1, 0},
        {"SET 504 72\nFILE 504", 504, 0},
    };
    for (const FileRow& r : rows) {
        SCOPED_TRACE(r.lines);
        runLines(r.lines + "\n");
        EXPECT_EQ(cellValue(r.cell), r.value);
    }
    runLines("FILE 1\n" + readWord + "SET 11 21\nSET 13 4\nMEM 10\nSET 11 22\nSET 13 8\nMEM 10\n");
    // A random word may happen to be -1, so the check fails only if three words, from offsets 0, 4
    // and 8, are all still 0xFF bytes.
    EXPECT_FALSE(cellValue(20) == -1 && cellValue(21) == -1 && cellValue(22) == -1)
        << "a missing file leaves random bytes in the buffer";
}

TEST_F(ShapeBlocks, ObjReadsTheCurrentObjectsOrigin) {
    content::store.objects[1].inUse = 1;
    content::store.objects[1].origin[2] = -40;
    // The current object is counted from 1, so 2 selects objects[1].
    view::session.currentObject = 2;
    runLines("OBJ 10\n");
    EXPECT_EQ(cellValue(12), -40);
    view::session.currentObject = 5;
    // Cell 12 is set to 3 first to show that OBJ overwrites it with 0 for an object that is not in
    // use.
    runLines("SET 12 3\nOBJ 10\n");
    EXPECT_EQ(cellValue(12), 0);
}

TEST_F(ShapeBlocks, DebugAppendsCellsToTheLog) {
    // Cells 1 to 5 hold cell numbers, so the log gets the contents of cell 10 once and of cell 11
    // four times. The second DEBUG names cell 600, beyond 511, and must add nothing.
    runLines("SET 1 10\nSET 2 11\nSET 3 11\nSET 4 11\nSET 5 11\nSET 10 -3\nSET 11 8\nDEBUG 1\n"
             "SET 5 600\nDEBUG 1\n");
    EXPECT_EQ(log(), "-3 8 8 8 8");
}

}  // namespace
}  // namespace shape_test
