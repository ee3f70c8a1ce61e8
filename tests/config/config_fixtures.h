// Small helpers of the configuration tests: a temporary program folder with text files in it.
#pragma once
#include <string>

namespace config_test {

// A fresh folder under the system's temporary directory, removed by the destructor.
// The constructor also points gfx::programDir at it (with its final separator).
struct TempProgramDir {
    std::string path;  // ends with "/"
    TempProgramDir();
    ~TempProgramDir();
    // Writes text as the file name (relative to the folder) and returns its full path.
    std::string write(const std::string& name, const std::string& text) const;
    std::string file(const std::string& name) const { return path + name; }
    std::string read(const std::string& name) const;
};

// The root of the source tree: VK_SOURCE_DIR, or else the tree this test was built from.
std::string sourceDir();

}  // namespace config_test
