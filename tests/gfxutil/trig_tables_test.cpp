// Sine and cosine tables of whole degrees.
#include <gtest/gtest.h>

#include "gfxutil/gfxutil.h"

namespace {

// Fills the global sine and cosine tables, which must happen before they are read, and compares
// them with known values at whole degrees.
TEST(TrigTables, ValuesAtNotableDegrees) {
    gfx::fillSineTables();
    struct Row {
        int degree;
        float sine, cosine;
    };
    // Degree 360 has its own entry, so the tables need at least 361.
    const Row rows[] = {
        {0, 0.0f, 1.0f},     {30, 0.5f, 0.8660254f}, {45, 0.7071068f, 0.7071068f},
        {90, 1.0f, 0.0f},    {180, 0.0f, -1.0f},     {270, -1.0f, 0.0f},
        {360, 0.0f, 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.degree);
        EXPECT_NEAR(gfx::sinTable[row.degree], row.sine, 1e-6);
        EXPECT_NEAR(gfx::cosTable[row.degree], row.cosine, 1e-6);
    }
}

}  // namespace
