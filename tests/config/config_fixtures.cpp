// Small helpers of the shell tests: a temporary program folder with text files in it.
#include "config_fixtures.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "gfxutil/gfxutil.h"

namespace config_test {

// Gives a test its own program folder on disk and points the program directory at it, so code that
// reads configuration files finds the test's files. The object must outlive that use, since its
// destructor deletes the folder with its contents. mkdtemp replaces the six X characters in place,
// which is why the pattern is a writable string.
TempProgramDir::TempProgramDir() {
    std::error_code error;
    std::string base = std::filesystem::temp_directory_path(error).string();
    std::string pattern = (base.empty() ? std::string("/tmp") : base) + "/vkshellXXXXXX";
    char* made = mkdtemp(pattern.data());
    path = std::string(made != nullptr ? made : pattern.c_str()) + "/";
    gfx::setProgramDir(path.c_str());
}

TempProgramDir::~TempProgramDir() {
    std::error_code error;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path, error);
}

std::string TempProgramDir::write(const std::string& name, const std::string& text) const {
    std::string full = path + name;
    std::error_code error;
    // Creates the folders in between, so a name such as "grafika/anim/fire1.pcx" works in an empty
    // folder.
    std::filesystem::create_directories(std::filesystem::path(full).parent_path(), error);
    FILE* file = fopen(full.c_str(), "wb");
    if (file != nullptr) {
        fwrite(text.data(), 1, text.size(), file);
        fclose(file);
    }
    return full;
}

std::string TempProgramDir::read(const std::string& name) const {
    std::string text;
    FILE* file = fopen((path + name).c_str(), "rb");
    // A missing file reads as empty text, the same as an empty file.
    if (file == nullptr) return text;
    char chunk[4096];
    size_t n = 0;
    while ((n = fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
    fclose(file);
    return text;
}

std::string sourceDir() {
    // A variable that is set but empty counts as not set.
    const char* dir = std::getenv("VK_SOURCE_DIR");
    return dir != nullptr && dir[0] != '\0' ? dir : CONFIG_TEST_SOURCE_DIR;
}

}  // namespace config_test
