// Length-prefixed strings: cut to their maximum, read back safely.
#include <gtest/gtest.h>

#include <cstring>

#include "gfxutil/short_string.h"

namespace {

// Converts C strings to length-prefixed ones and back, checking that text is cut to the maximum
// and that null becomes an empty string.
TEST(ShortString, ConvertsBothWaysAndCutsToTheMaximum) {
    struct Row {
        const char* text;
        int length;
        const char* readBack;
    };
    const Row rows[] = {
        {"", 0, ""},
        {"abc", 3, "abc"},
        {"exactly11ch", 11, "exactly11ch"},
        {"longer than eleven", 11, "longer than"},
        {nullptr, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text ? row.text : "(none)");
        gfx::ShortString<11> text{};
        gfx::toShortString(row.text, text);
        EXPECT_EQ(text.length, row.length);
        // Eleven characters and the terminating NUL.
        char out[12];
        gfx::copyShortString(text, out);
        EXPECT_STREQ(out, row.readBack);
    }
}

TEST(ShortString, DamagedLengthByteIsReadAsTheMaximum) {
    gfx::ShortString<7> text{};
    // The stored length exceeds the 7 characters there are, so the copy has to limit it or it
    // would overrun both buffers.
    text.length = 200;
    memcpy(text.chars, "ABCDEFG", 7);
    char out[8];
    gfx::copyShortString(text, out);
    EXPECT_STREQ(out, "ABCDEFG");
}

}  // namespace
