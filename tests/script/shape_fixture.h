// Shared fixture of the shape program tests: a private program folder, fresh content and
// session, helpers that translate a program text and run a shape with given fields,
// and checks of the geometry a run made.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/config/config_fixtures.h"

namespace shape_test {

class ShapeTest : public ::testing::Test {
public:
    config_test::TempProgramDir dir;

    // Writes text as edtvary.cfg and translates it.
    void translate(const std::string& text);
    // Translates "{RUN2 0}" followed by the lines and runs shape 0 of bank 2 with the
    // position and angles 0 and the given parameters.
    void runLines(const std::string& lines, std::vector<int> params = {});
    // Runs shape start index 0..39 with position (x, y, z), angles 0 and the parameters.
    static void runShape(int shape, std::vector<int> params, int x = 0, int y = 0, int z = 0);
    std::string log() const;

protected:
    void SetUp() override;
};

// Cell i of the last run.
int cellValue(int i);

// Every live polygon 0 .. count-1: corners inside the world box, no two equal corners,
// no corner links; returns the number of live polygons.
int checkedLivePolygons();

}  // namespace shape_test
