// Lines of the texture-name mapping file.
#include "import/texture_mapping.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A line splits at its first comma, so A,B,C maps A to B,C, and each part is cut to eight
// characters. A line without a comma, or with nothing on one side of it, adds no entry.
TEST(TextureMapping, LinesAreCutUpperCasedOrSkipped) {
    struct Row {
        const char* line;
        const char* from;  // nullptr: the line is skipped
        const char* to;
    };
    const Row rows[] = {
        {"FLOOR4_8,METAL", "FLOOR4_8", "METAL"},
        {"floor,metal", "FLOOR", "METAL"},
        {"LONGNAME123,ANOTHERLONG", "LONGNAME", "ANOTHERL"},
        {"A,B,C", "A", "B,C"},
        {",METAL", nullptr, nullptr},
        {"FLOOR,", nullptr, nullptr},
        {"NOCOMMA", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        importer::TextureMappingTable table{};
        importer::addMappingLine(table, row.line);
        ASSERT_EQ(table.count, row.from ? 1 : 0);
        if (!row.from) continue;
        EXPECT_STREQ(table.entries[0].from, row.from);
        EXPECT_STREQ(table.entries[0].to, row.to);
    }
}

// Looking up a name that has no entry gives the name itself back, which is why B stays B.
TEST(TextureMapping, FirstEntryWinsAndTheTableStopsAt128) {
    importer::TextureMappingTable table{};
    importer::addMappingLine(table, "A,FIRST");
    importer::addMappingLine(table, "A,SECOND");
    EXPECT_STREQ(importer::mappedTextureName(table, "A"), "FIRST");
    EXPECT_STREQ(importer::mappedTextureName(table, "B"), "B");
    bool more = true;
    // 200 distinct names are more than fit. The loop ends at the first false, and the count must
    // then be exactly the maximum.
    for (int i = 0; i < 200 && more; ++i) {
        more = importer::addMappingLine(table, ("N" + std::to_string(i) + ",X").c_str());
    }
    EXPECT_EQ(table.count, importer::MAX_TEXTURE_MAPPINGS);
}

}  // namespace
