// Library messages: defaults, and BLITstr.msg replacing slots line by line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "gfxutil/gfxutil.h"

namespace {

// Checks how a message file overlays the built-in library messages. The fixture gives each test
// its own temporary directory and makes it the program directory, where gfx::loadLibraryMessages
// looks for its file. A test writes the file, or removes it, then loads and compares the global
// slots with DEFAULTS. The slots outlive a test, so each test must load before it compares.
class LibraryMessages : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/blitstr_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        // The file name is appended directly to this string, so it must end with a separator.
        dir_ = std::string(pattern) + "/";
        gfx::setProgramDir(dir_.c_str());
    }
    void TearDown() override {
        // rmdir removes only an empty directory, so the message file has to go first.
        remove((dir_ + gfx::LIBRARY_MESSAGE_FILE).c_str());
        rmdir(dir_.c_str());
    }
    void writeFile(const std::string& text) {
        FILE* file = fopen((dir_ + gfx::LIBRARY_MESSAGE_FILE).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        fwrite(text.data(), 1, text.size(), file);
        fclose(file);
    }
    static std::string numberedLines(int count) {
        std::string text;
        // Lines end in CR LF while the expected slot texts have neither, so the loader has to drop
        // both characters.
        for (int k = 0; k < count; ++k) text += "line " + std::to_string(k) + "\r\n";
        return text;
    }
    std::string dir_;
};

// Expected texts by slot number, for the slots that no line of the file replaces.
const char* const DEFAULTS[gfx::LIBRARY_MESSAGE_COUNT] = {
    "MEMORY ERROR !",
    "Not enough memory to run this application !",
    "HARDWARE ERROR !",
    "Your CPU does not support the MMX technology !",
    "INTERNAL ERROR",
    "Loading application icon failed !",
    "WINDOWS ERROR",
    "Register window class failed !",
    "Creating new window failed !",
    "Updating window failed !",
    "Retrieve display device context failed !",
    "Releasing device context failed !",
    "Message 1",
    "Message 2",
    "Message 3",
};

TEST_F(LibraryMessages, FileOfSomeLinesReplacesThoseSlotsOnly) {
    struct Row {
        int lines;
        int replaced;
    };
    // An empty file replaces nothing, and of 20 lines only the first 15 find a slot. Going from 20
    // lines back to fewer would need the defaults restored, which the next test covers.
    const Row rows[] = {{0, 0}, {3, 3}, {15, 15}, {20, 15}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lines);
        writeFile(numberedLines(row.lines));
        gfx::loadLibraryMessages();
        for (int slot = 0; slot < gfx::LIBRARY_MESSAGE_COUNT; ++slot) {
            SCOPED_TRACE(slot);
            std::string expected =
                slot < row.replaced ? "line " + std::to_string(slot) : DEFAULTS[slot];
            EXPECT_EQ(gfx::libraryMessages[slot], expected);
        }
    }
}

TEST_F(LibraryMessages, MissingFileKeepsDefaultsAndReloadRestoresThem) {
    writeFile("replaced\n");
    gfx::loadLibraryMessages();
    ASSERT_STREQ(gfx::libraryMessages[0], "replaced");
    remove((dir_ + gfx::LIBRARY_MESSAGE_FILE).c_str());
    gfx::loadLibraryMessages();
    for (int slot = 0; slot < gfx::LIBRARY_MESSAGE_COUNT; ++slot) {
        EXPECT_STREQ(gfx::libraryMessages[slot], DEFAULTS[slot]) << slot;
    }
}

TEST_F(LibraryMessages, LongLineIsCutAndEmptyLineEmptiesItsSlot) {
    // The tail of the 300-character line must be skipped up to its line end. If it ran on into
    // slot 1, the empty line and "third" would land one slot too late.
    writeFile(std::string(300, 'x') + "\n\nthird\n");
    gfx::loadLibraryMessages();
    EXPECT_EQ(std::string(gfx::libraryMessages[0]), std::string(gfx::LIBRARY_MESSAGE_LENGTH, 'x'));
    EXPECT_STREQ(gfx::libraryMessages[1], "");
    EXPECT_STREQ(gfx::libraryMessages[2], "third");
    EXPECT_STREQ(gfx::libraryMessages[3], DEFAULTS[3]);
}

}  // namespace
