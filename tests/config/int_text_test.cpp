// Integer texts: blanks, sign, base prefixes, invalid characters and the 32-bit range.
#include <cstring>

#include <gtest/gtest.h>

#include "config/int_text.h"

namespace {

// Checks the integer reader of the configuration files through its three entries: one that gives
// success or failure, one that gives 0 on failure, and one that tells why it failed. The tables
// run each text through them and also watch the output variable, which must change only on
// success.
struct IntCase {
    const char* text;
    bool valid;
    int32_t value;
};

// "$" and "0x" mean base 16, "&" base 8 and "%" base 2, so "&17" is 8 + 7 = 15. Prefixed numbers
// may use the full 32 bits and wrap to negative, as $FFFFFFFF to -1, while decimal 2147483648 is
// refused. Blanks are accepted before the number but not after it.
TEST(IntText, ParsesTheConfigurationSyntax) {
    const IntCase cases[] = {
        {"0", true, 0},           {"42", true, 42},         {" \t 7", true, 7},
        {"+7", true, 7},          {"-15", true, -15},       {"$1F", true, 31},
        {"$ff", true, 255},       {"0x1f", true, 31},       {"0X10", true, 16},
        {"-$10", true, -16},      {"&17", true, 15},        {"%101", true, 5},
        {"2147483647", true, 2147483647},                    {"-2147483648", true, INT32_MIN},
        {"$FFFFFFFF", true, -1},  {"$80000000", true, INT32_MIN},
        {"", false, 0},           {"   ", false, 0},        {"-", false, 0},
        {"$", false, 0},          {"0x", false, 0},         {"12a", false, 0},
        {"12 ", false, 0},        {"1 2", false, 0},        {"- 5", false, 0},
        {"&8", false, 0},         {"%2", false, 0},         {"0x1g", false, 0},
        {"2147483648", false, 0}, {"$100000000", false, 0}, {"1.5", false, 0},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        // A start value that no row expects, so a write on failure would show.
        int32_t value = 12345;
        bool valid = config::parseIntText(c.text, static_cast<int>(strlen(c.text)), &value);
        EXPECT_EQ(valid, c.valid);
        EXPECT_EQ(value, c.valid ? c.value : 12345);  // untouched when invalid
        EXPECT_EQ(config::parseIntOrZero(c.text), c.valid ? c.value : 0);
    }
}

// The whole text is checked before the size is judged: "4294967297x" is invalid, not too large.
// The plain 4294967297 is 2^32 + 1 and would pass for 1 if it were cut to 32 bits.
TEST(IntText, TellsATooLargeNumberFromNoNumber) {
    struct Row { const char* text; config::IntTextResult result; };
    const Row rows[] = {
        {"4294967297", config::INT_TEXT_TOO_LARGE}, {"-2147483649", config::INT_TEXT_TOO_LARGE},
        {"$1FFFFFFFF", config::INT_TEXT_TOO_LARGE}, {"99999999999999999999999", config::INT_TEXT_TOO_LARGE},
        {"4294967297x", config::INT_TEXT_INVALID},  {"x", config::INT_TEXT_INVALID},
        {"-1", config::INT_TEXT_OK},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        int32_t value = 7;
        EXPECT_EQ(config::checkIntText(r.text, static_cast<int>(strlen(r.text)), &value), r.result);
        // The -1 fits because "-1" is the one row with an OK result; another OK row would need its
        // own expected value.
        EXPECT_EQ(value, r.result == config::INT_TEXT_OK ? -1 : 7);
    }
}

TEST(IntText, ParsesOnlyTheGivenLength) {
    int32_t value = 0;
    // Length 2 ends the text before the comma, so the rest is never judged. Length 0 below counts
    // as no number.
    EXPECT_TRUE(config::parseIntText("12,x", 2, &value));
    EXPECT_EQ(value, 12);
    EXPECT_FALSE(config::parseIntText("12,x", 0, &value));
    EXPECT_EQ(config::parseIntOrZero(nullptr), 0);
}

}  // namespace
