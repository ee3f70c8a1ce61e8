// Random edtvary.cfg files and random code tables, translated and run: nothing is
// written outside the tables and cells, every run ends, and the content keeps its rules.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "content/content_store.h"
#include "platform/input.h"
#include "script/shape_tables.h"
#include "session/view_session.h"
#include "shape_fixture.h"

namespace shape_test {
namespace {

// Programs tried by each of the two tests. The generators have fixed seeds, so a failure comes
// back with the same program number, which the trace prints.
constexpr int PROGRAMS = 300;
constexpr int KEYS_BEFORE_ESC = 60;  // the run polls a key every 32 steps
constexpr int SHOW_OP = 67;          // waits for the designer: left out

// Valid instruction names stand beside an unknown word, unclosed and out of range headers such as
// {RUN2 99}, and bare numbers, so the translator meets broken lines as often as good ones.
const char* const WORDS[] = {
    "STOP", "START", "POP", "PUSH", "INC", "DEC", "ADD", "SUB", "MUL", "DIV", "MOD", "SHL",
    "SHR", "SAL", "SAR", "SIN", "COS", "TAN", "SQR", "SQRT", "IMOV", "ABS", "NEG", "NOT",
    "LOOP", "CREATE", "LAST", "POLY", "AND", "OR", "XOR", "XCHG", "MOV", "CLR", "ROL", "ROR",
    "HLT", "CONV", "GETEX", "ROT", "TEST", "LN", "EXP", "ASIN", "ATAN", "ACOS", "PI", "NEW",
    "IF", "LDVRT", "STVRT", "MOVM", "IMOVR", "MADD", "MSUB", "PROC", "CALL", "RET", "LINE",
    "GOTO", "CMOV", "CMP", "BOUND", "DIVIDE", "CIRCLE", "ELIPSE", "DEBUG", "FIND", "XCHGM",
    "XCHGL", "SPRITE", "FILE", "MEM", "OBJ", "LOAD", "STORE", "SET", "BOGUS", "#A", "#B",
    "{RUN2 1}", "{RUN3 19}", "{DEF2 1}", "{RUN2 99}", "{DEFX}", "{RUN", "1,2,3,4", "7,,",
};
// The numbers lie around the ends of the cells (511, 512, -1) and of 32 bits, with one too large
// for either; the rest are registers, names and expressions such as 7/0.
const char* const OPERANDS[] = {
    "0", "1", "2", "3", "11", "100", "500", "503", "509", "511", "512", "-1", "-512",
    "2147483647", "-2147483648", "99999999999", "$FF", "AX", "CNT", "PX", "P0", "P19",
    "P20", "#A", "#B", "#MAX", "#DZ", "3*-2", "7/0", "1+#A", "X+1", "----", "",
};

std::string randomLine(std::mt19937& rng) {
    // The table is taken by reference so that it stays an array; as a pointer, sizeof would no
    // longer give its length.
    auto pick = [&](auto& table) { return std::string(table[rng() % (sizeof table / sizeof table[0])]); };
    int kind = static_cast<int>(rng() % 20);
    if (kind == 0) return "#A " + pick(OPERANDS) + pick(OPERANDS);
    if (kind == 1) return "#B #A#A" + pick(OPERANDS);
    // One character, from ! to z, repeated up to 299 times, to try long lines without any
    // separator.
    if (kind == 2) return std::string(static_cast<size_t>(rng() % 300), static_cast<char>('!' + rng() % 90));
    std::string line = pick(WORDS);
    for (int k = static_cast<int>(rng() % 4); k > 0; k--) line += (rng() % 5 ? " " : "\t") + pick(OPERANDS);
    return line;
}

void runBounded(int shape, std::mt19937& rng) {
    platform::resetInput();
    for (int k = 0; k < KEYS_BEFORE_ESC; k++) platform::injectKey('x');
    // Esc comes after the 60 other keys, so a program that loops forever still gets about 60 * 32
    // = 1920 steps before it is ended.
    platform::injectKey(27);
    std::vector<int> params;
    for (int k = 0; k < 14; k++) params.push_back(static_cast<int>(rng() % 2000) - 1000);
    ShapeTest::runShape(shape, params, static_cast<int>(rng() % 1024) - 512, static_cast<int>(rng() % 512) - 256,
                        static_cast<int>(rng() % 1024) - 512);
}

void expectContentRules() {
    const content::ContentStore& s = content::store;
    EXPECT_LE(s.polygonCount, content::MAX_POLYGONS);
    EXPECT_LE(s.spriteCount, content::MAX_SPRITES);
    // The result is not needed here, as the function reports broken polygons itself.
    checkedLivePolygons();
    for (int i = 0; i < s.spriteCount; i++) {
        EXPECT_GE(s.sprites[i].position[1], content::WORLD_MIN_Y);
        EXPECT_LE(s.sprites[i].position[1], content::WORLD_MAX_Y);
    }
    EXPECT_GE(view::session.nextShapeGroup, view::FIRST_SHAPE_GROUP);
    EXPECT_LE(view::session.nextShapeGroup, 9999);
}

using ShapeFuzz = ShapeTest;

TEST_F(ShapeFuzz, RandomFilesTranslateAndRunWithinTheirTables) {
    std::mt19937 rng(1234);
    content::newContent(true, "OBJECT");
    // One particle system is in use and listed, so that SPRITE can also take its particle path.
    content::store.particleSystems[0].textureIndex = content::DEFAULT_TEXTURE;
    content::store.particleSystemCount = 1;
    view::session.listedParticleSystem = 0;
    for (int program = 0; program < PROGRAMS; program++) {
        SCOPED_TRACE(program);
        std::string file = "{RUN2 0}\n";
        for (int k = static_cast<int>(rng() % 80); k > 0; k--) file += randomLine(rng) + "\n";
        translate(file);
        // The last slot has to stay empty however long the text was, and no shape may start there
        // or beyond.
        ASSERT_EQ(script::shapeCode[script::LAST_SHAPE_SLOT].op, script::EMPTY_SHAPE_OP);
        for (int s : script::shapeStarts)
            if (s != script::NO_SHAPE_PROGRAM) {
                ASSERT_TRUE(s >= 0 && s < script::LAST_SHAPE_SLOT);
            }
        // Shapes 0, 1 and 39 are the ones that the headers {RUN2 0}, {RUN2 1} and {RUN3 19} start.
        // A shape without a program is run as well.
        for (int shape : {0, 1, 39}) runBounded(shape, rng);
        expectContentRules();
        // Content builds up from program to program, and is emptied past 3000 polygons so that
        // later programs still find room.
        if (content::store.polygonCount > 3000) content::newContent(true, "OBJECT");
    }
}

// Fills the code table directly, so the interpreter meets operands and opcodes that no translator
// has checked.
TEST_F(ShapeFuzz, RandomCodeTablesRunWithinTheirCells) {
    std::mt19937 rng(99);
    // The lowest 32-bit value is written as a subtraction, because 2147483648 does not fit an int
    // before the minus is applied. The 21 entries must match the modulus used to pick one.
    const int32_t values[] = {-1, 0, 1, 2, 8, 15, 16, 100, 499, 500, 503, 505, 507, 508, 509, 510, 511,
                              512, 4096, -2147483647 - 1, 2147483647};
    for (int program = 0; program < PROGRAMS; program++) {
        SCOPED_TRACE(program);
        script::resetShapeTables();
        int length = 1 + static_cast<int>(rng() % 200);
        for (int k = 0; k < length; k++) {
            // Gives -1 up to SHAPE_OPCODES, so one value past the last opcode is tried too; -1 is
            // stored as 80 below.
            int32_t op = static_cast<int32_t>(rng() % (script::SHAPE_OPCODES + 2)) - 1;
            if (op == SHOW_OP) op = script::OP_STOP;
            // Two operands in three are cells from 0 to 511; the others come from the list of edge
            // values.
            auto value = [&] { return rng() % 3 ? static_cast<int32_t>(rng() % 512) : values[rng() % 21]; };
            script::shapeCode[k] = {op == -1 ? 80 : op, value(), value()};
        }
        script::shapeStarts[0] = 0;
        runBounded(0, rng);
        expectContentRules();
        if (content::store.polygonCount > 3000) content::newContent(false, "OBJECT");
    }
}

}  // namespace
}  // namespace shape_test
