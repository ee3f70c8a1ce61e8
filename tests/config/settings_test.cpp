// The command line: the log switch "D" and the line oversampling digit.
#include <vector>

#include <gtest/gtest.h>

#include "config/settings.h"

namespace {

// The parameters leave out the program name, which the test puts in front as argv[0].
struct CommandLineCase {
    std::vector<const char*> parameters;
    bool log;
    int32_t oversampling;
};

TEST(Settings, CommandLine) {
    // "16" and "3" fall back to 1 while "2x" gives 2, so a digit counts by its value and by what
    // follows it. A "D" is found in the second parameter, but in the third it has no effect.
    const CommandLineCase cases[] = {
        {{}, false, 1},          {{"4D"}, true, 4},       {{"8"}, false, 8},
        {{"2x"}, false, 2},      {{"16"}, false, 1},      {{"3"}, false, 1},
        {{"d"}, true, 1},        {{"", "xd"}, true, 1},   {{"2", "D"}, true, 2},
        {{"x", "y"}, false, 1},  {{"x", "y", "D"}, false, 1},
    };
    for (const CommandLineCase& c : cases) {
        std::vector<char*> argv{const_cast<char*>("vkeditor")};
        for (const char* p : c.parameters) argv.push_back(const_cast<char*>(p));
        SCOPED_TRACE(testing::Message() << "first parameter "
                                        << (c.parameters.empty() ? "(none)" : c.parameters[0]));
        // Both settings start with a value the case does not expect, so a call that leaves them
        // alone fails.
        config::logEnabled = !c.log;
        config::lineOversampling = 0;
        config::readCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(config::logEnabled, c.log);
        EXPECT_EQ(config::lineOversampling, c.oversampling);
    }
}

}  // namespace
