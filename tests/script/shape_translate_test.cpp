// Translation of edtvary.cfg: program lines and the code words they give, the lines that
// are dropped, blocks, parameter lines and the limits of the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "config/settings.h"
#include "script/shape_tables.h"
#include "script/shape_translate.h"
#include "shape_fixture.h"

namespace shape_test {
namespace {

using Code = std::vector<script::ShapeInstruction>;

// The instructions of a program from its start up to the empty slot that ends it.
Code programAt(int shape) {
    Code code;
    int s = script::shapeStarts[shape];
    // A shape without a program has a negative start and gives an empty list instead of an index
    // before the table.
    if (s < 0) return code;
    // The walk has no bound of its own. It ends because the translator keeps the last slot of the
    // table empty, which AFullCodeTableNeverTakesItsLastSlot checks.
    for (; script::shapeCode[s].op != script::EMPTY_SHAPE_OP; s++) code.push_back(script::shapeCode[s]);
    return code;
}

// Programs are compared as text, so a failed check prints the code words themselves, such as "(77
// 511 5)".
std::string text(const Code& code) {
    std::string t;
    for (const auto& i : code)
        t += "(" + std::to_string(i.op) + " " + std::to_string(i.a) + " " + std::to_string(i.b) + ")";
    return t;
}

using ShapeTranslate = ShapeTest;

TEST_F(ShapeTranslate, ProgramLinesGiveTheirCodeWords) {
    struct Row {
        const char* lines;
        Code code;
    };
    // Expressions fold from left to right without precedence: 10-2*3 is 8 * 3 = 24. Division by
    // zero and an unknown name give 0. Operands are kept to nine bits, so 600 becomes 88 and -2
    // becomes 510, but the value of SET keeps its sign. An operand that is not written is -1.
    // Parameter registers start at 24, which makes P7 register 31, and text after the last operand
    // is ignored.
    const Row rows[] = {
        {"SET #MAX 5", {{77, 511, 5}}},
        {"SET 0 10-2*3", {{77, 0, 24}}},
        {"SET 0 8/0", {{77, 0, 0}}},
        {"SET 0 -5+2", {{77, 0, -3}}},
        {"SET 0 2*-3", {{77, 0, -6}}},
        {"SET 0 X+1", {{77, 0, 0}}},
        {"SUB 1 -2", {{7, 1, 510}}},
        {"SET 3 -1", {{77, 3, -1}}},
        {"MOV 3 -1", {{32, 3, 511}}},
        {"INC 600", {{4, 88, -1}}},
        {"STOP", {{0, -1, -1}}},
        {"add 1 2", {{6, 1, 2}}},
        {"MOV\t1\t\t2", {{32, 1, 2}}},
        {"   MOV   1    2   and the rest", {{32, 1, 2}}},
        {"LOAD 10 P7", {{75, 10, 31}}},
        {"LOAD 10 P07", {{75, 10, 31}}},
        {"STORE 3 P19", {{76, 3, 43}}},
        {"LOAD 1 P0", {{75, 1, 24}}},
        {"LOAD 1 PZ", {{75, 1, 23}}},
        {"LOAD 1 CNT", {{75, 1, 12}}},
        {"LOAD 1 5", {{75, 1, 5}}},
        {"#W 40\nMOV #W #DZ", {{32, 40, 11}}},
        {"#W\t40+2\nMOV #W 1", {{32, 42, 1}}},
        {"#AXIS 7\nSET #AXIS 1", {{77, 7, 1}}},
        {"#A 3\n#B #A*2\nSET #B 0", {{77, 6, 0}}},
        {"ELIPSE 1 2\nSPRITE 3", {{65, 1, 2}, {71, 3, -1}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lines);
        translate(std::string("{RUN2 0}\n") + r.lines + "\n");
        EXPECT_EQ(text(programAt(0)), text(r.code));
        EXPECT_EQ(log(), "");
    }
}

TEST_F(ShapeTranslate, BadLinesAreDroppedAndLoggedWithTheirNumbers) {
    const char* rows[] = {
        "ADD 10 P7",                 // a register operand outside LOAD and STORE
        "LOAD 1 50",                 // no register 50
        "LOAD 1 P20",
        "LOAD 1",
        "FOO 1 2",                   // unknown mnemonic
        "STOPPINGNOWX 1",            // longer than a mnemonic
        "SET 0 2147483647+1",        // folding overflows
        "SET 0 -2147483648/-1",
        "#A #A\nSET #A 1",           // a definition that names itself
        "#B #B#B\nSET #B 1",         // grows past the line
        "# X 1",                     // blank right after "#"
        "#LONGNAME 1",               // name longer than 7
        "#X",                        // no text
    };
    for (const char* lines : rows) {
        SCOPED_TRACE(lines);
        // The log is emptied for each row, otherwise the message of an earlier row could satisfy
        // the search.
        dir.write("vkeditor.log", "");
        translate(std::string("; comment\n{RUN2 0}\n") + lines + "\nSTOP\n");
        EXPECT_EQ(text(programAt(0)), text({{0, -1, -1}}));
        std::string l = log();
        EXPECT_NE(l.find("edtvary.cfg line dropped"), std::string::npos) << l;
        std::string last = lines;
        int number = 3 + static_cast<int>(std::count(last.begin(), last.end(), '\n'));
        last = last.substr(last.rfind('\n') + 1);
        EXPECT_NE(l.find(last + " " + std::to_string(number) + " 0 0 0"), std::string::npos) << l;
    }
}

TEST_F(ShapeTranslate, BlocksFillStartsAndSeparateProgramsByOneEmptySlot) {
    translate(
        "STOP\n"                    // before the first header: ignored
        "{RUN2 0}\nINC 1\nINC 2\n"
        "{RUN3 5}\nDEC 1\n"
        "{RUN2 0}\nSTOP\n"          // shape 0 has a program already: block ignored
        "{RUN2 25}\nSTOP\n"         // no shape 25: ignored, not part of the last program
        "{RUN27}\nNEG 4\n"
        "{RUN3 19 }\nNOT 1\n"
        "{RUN2 1 9}\nSTOP\n"      // not a number: ignored
        "{RUN3 02}\nCLR 1\n");
    // Shape 0 takes slots 0 and 1, and slot 2 stays empty as its end. Shape 25 (bank 3, number 5)
    // therefore starts at 3, and shape 7 at 5 after another empty slot. The ignored blocks in
    // between use no slots. The blank after the bank digit may be missing, and blanks or a leading
    // zero around the number do no harm.
    EXPECT_EQ(script::shapeStarts[0], 0);
    EXPECT_EQ(text(programAt(0)), text({{4, 1, -1}, {4, 2, -1}}));
    EXPECT_EQ(script::shapeStarts[25], 3);
    EXPECT_EQ(text(programAt(25)), text({{5, 1, -1}}));
    EXPECT_EQ(text(programAt(7)), text({{22, 4, -1}}));
    EXPECT_EQ(script::shapeStarts[7], 5);
    EXPECT_EQ(script::shapeStarts[1], script::NO_SHAPE_PROGRAM);
    EXPECT_EQ(text(programAt(39)), text({{23, 1, -1}}));
    EXPECT_EQ(text(programAt(22)), text({{33, 1, -1}}));
}

TEST_F(ShapeTranslate, AnEmptyRunBlockOwnsNoProgram) {
    translate("{RUN2 0}\n{DEF2 0}\n1,0,5,2\n{RUN2 1}\nSTOP\n{RUN2 2}\n");
    EXPECT_EQ(script::shapeStarts[0], script::NO_SHAPE_PROGRAM);
    // The empty block before it took no slot, so this program starts at 0. An empty block is
    // treated alike before another header and at the end of the file.
    EXPECT_EQ(script::shapeStarts[1], 0);
    EXPECT_EQ(script::shapeStarts[2], script::NO_SHAPE_PROGRAM);
}

TEST_F(ShapeTranslate, DefinitionsAreLocalToTheirBlock) {
    translate("{RUN2 0}\n#W 40\nMOV #W 1\n{RUN2 1}\nMOV #W 1\nSET #MAX 5\n");
    // In the second block #W is unknown again and folds to 0, while the built-in name #MAX keeps
    // its value 511.
    EXPECT_EQ(text(programAt(1)), text({{32, 0, 1}, {77, 511, 5}}));
}

TEST_F(ShapeTranslate, ParameterLinesFillTheirShapesDefinitions) {
    std::string file = "{DEF2 3}\n10, 0, 5, 2\n11,-5,5\n12,1,2,3\n{DEF3 1}\n20,1,9,4\n";
    file += "{DEF2 4}\n";
    for (int k = 0; k < 22; k++) file += std::to_string(100 + k) + ",0,9,1\n";
    translate(file);
    const script::ShapeParamDef* d = script::shapeParamDefs;
    // Shape 3 starts at definition 3 * 20 = 60, and shape 1 of bank 3 at (20 + 1) * 20 = 420. The
    // broken second line still takes its place, so the third line lands at 62 and not at 61.
    EXPECT_EQ(d[60].message, 10);
    EXPECT_EQ(d[60].minimum, 0);
    EXPECT_EQ(d[60].maximum, 5);
    EXPECT_EQ(d[60].defaultValue, 2);
    EXPECT_EQ(d[61].message, -1) << "a line without its default ends the list";
    EXPECT_EQ(d[62].message, 12);
    EXPECT_EQ(d[400 + 20].message, 20);
    EXPECT_EQ(d[99].message, 119) << "the 20th line of shape 4";
    EXPECT_EQ(d[100].message, -1) << "later lines do not spill into shape 5";
}

TEST_F(ShapeTranslate, AFullCodeTableNeverTakesItsLastSlot) {
    std::string file = "{RUN2 0}\n";
    // Ten lines more than there are slots make sure the table runs full. The last slot must stay
    // empty as the end mark of the final program, and the block after it finds no room.
    for (int k = 0; k < script::SHAPE_CODE_SLOTS + 10; k++) file += "INC 1\n";
    file += "{RUN2 1}\nSTOP\n";
    translate(file);
    EXPECT_EQ(script::shapeCode[script::LAST_SHAPE_SLOT - 1].op, 4);
    EXPECT_EQ(script::shapeCode[script::LAST_SHAPE_SLOT].op, script::EMPTY_SHAPE_OP);
    EXPECT_EQ(script::shapeStarts[1], script::NO_SHAPE_PROGRAM);
}

TEST_F(ShapeTranslate, AMissingFileLeavesNoProgram) {
    // A good translation comes first, so that the second one has starts to clear. Old programs
    // must not outlive the file they came from.
    translate("{RUN2 0}\nSTOP\n");
    std::remove(dir.file("edtvary.cfg").c_str());
    script::translateShapePrograms();
    for (int s : script::shapeStarts) EXPECT_EQ(s, script::NO_SHAPE_PROGRAM);
}

}  // namespace
}  // namespace shape_test

namespace shape_test {
namespace {

TEST_F(ShapeTranslate, TheLogSwitchLogsHeadersLinesAndInstructions) {
    config::logEnabled = true;
    translate("{RUN2 0}\n#W 40\nSET #W 5\n{RUN2 1}\nSTOP\n");
    // The switch is global, so it is turned off before the checks and later tests do not log.
    config::logEnabled = false;
    std::string l = log();
    // The line is logged after its names are replaced, so #W appears as 40. The instruction line
    // below gives slot 0, operation 77 and the operands 40 and 5.
    EXPECT_NE(l.find("SET 40 5  >>   0 0 2 14\n"), std::string::npos) << l;
    EXPECT_NE(l.find(" --->  0 77 40 5"), std::string::npos) << l;
    EXPECT_NE(l.find("{RUN2 1} 1 0 0 0"), std::string::npos) << l;
}

}  // namespace
}  // namespace shape_test
