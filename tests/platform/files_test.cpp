// File access: case-insensitive path resolution (with and without a lookup batch),
// whole-file operations, wildcard listing with sizes and attributes, and the line reader.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/files.h"

using namespace platform;

namespace {

// Builds a small folder tree under /tmp for each test, calls the file functions with names whose
// case or separators differ from those on disk, and compares the results with the real names and
// contents. The write and read helpers go through the same path resolution as the code under test,
// so tests that need two names differing only in case create them with fopen instead. Directory
// listings arrive through the collect callback, which stores them in a Listing for comparison.
class FilesTest : public ::testing::Test {
protected:
    std::string root;

    void SetUp() override {
        char pattern[] = "/tmp/vk_files_XXXXXX";
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable array, and
        // root is taken from it afterwards.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        ASSERT_TRUE(makeDirectory((root + "/Data").c_str()));
        ASSERT_TRUE(makeDirectory((root + "/Data/Sub").c_str()));
        write("Data/Sub/File.TXT", "hello");
    }
    void TearDown() override { std::system(("rm -rf " + root).c_str()); }

    // A failed ASSERT here leaves this helper but not the calling test, which goes on with the
    // file unwritten. The name is matched ignoring case, so an existing file may be replaced under
    // its own spelling.
    void write(const std::string& name, const std::string& text) {
        ASSERT_TRUE(writeWholeFile((root + "/" + name).c_str(), reinterpret_cast<const uint8_t*>(text.data()),
                                   int64_t(text.size())));
    }
    // Returns a marker text instead of failing, so that a test can expect a file to be unreadable.
    // The bytes are copied into the string before the buffer is freed.
    std::string read(const std::string& path) {
        uint8_t* bytes = nullptr;
        int64_t size = 0;
        if (!readWholeFile(path.c_str(), &bytes, &size)) return "<unreadable>";
        std::string text(reinterpret_cast<char*>(bytes), size_t(size));
        freeFileData(bytes);
        return text;
    }
};

TEST_F(FilesTest, PathsResolveIgnoringCaseWithEitherSeparator) {
    struct Row {
        const char* name;
        std::string path;
        std::string expected;
    };
    // Parts that exist take the case they have on disk. From the first missing part on, the rest
    // stays as typed: after "none" is not found, the later "data" is not corrected to "Data".
    const Row rows[] = {
        {"lower case", root + "/data/sub/file.txt", root + "/Data/Sub/File.TXT"},
        {"backslashes", root + "\\DATA\\SUB\\FILE.txt", root + "/Data/Sub/File.TXT"},
        {"doubled separator acts as one", root + "/data\\\\sub//file.txt", root + "/Data/Sub/File.TXT"},
        {"missing tail kept as given", root + "/data/New/Thing.bin", root + "/Data/New/Thing.bin"},
        {"folder with final separator", root + "/DATA\\", root + "/Data/"},
        {"parent steps pass through", root + "/data/../DATA\\sub/file.txt", root + "/Data/../Data/Sub/File.TXT"},
        {"parent step of a missing folder kept", root + "/none/../data", root + "/none/../data"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        char out[MAX_PATH_LENGTH];
        ASSERT_TRUE(resolvePath(r.path.c_str(), out, sizeof out));
        EXPECT_EQ(std::string(out), r.expected);
    }
    char small[8];
    // The root alone has 20 characters, so the path with "/data" needs 26 bytes including the
    // terminator. Eight are too few, and the call must report that rather than return a cut path.
    EXPECT_FALSE(resolvePath((root + "/data").c_str(), small, sizeof small));
}

TEST_F(FilesTest, ExactNameWinsOverACaseInsensitiveOne) {
    // Through writeWholeFile the second name would find the first, so write them directly.
    const char* names[2][2] = {{"/Data/a.txt", "lower"}, {"/Data/A.txt", "upper"}};
    for (const auto& [name, text] : names) {
        FILE* f = std::fopen((root + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(text, f);
        std::fclose(f);
    }
    // The exact match is judged for each part of the path: the folder is found ignoring case, and
    // within it the file whose spelling is exact still wins.
    EXPECT_EQ(read(root + "/DATA/A.txt"), "upper");
    EXPECT_EQ(read(root + "/data/a.txt"), "lower");
    write("data/A.TXT", "either");  // no exact match: one of the two is replaced
    EXPECT_TRUE(read(root + "/Data/a.txt") == "either" || read(root + "/Data/A.txt") == "either");
}

// Turns a failure into a text too, so that batched and unbatched answers can be compared as plain
// strings.
std::string resolved(const std::string& path) {
    char out[MAX_PATH_LENGTH];
    return resolvePath(path.c_str(), out, sizeof out) ? std::string(out) : "<too long>";
}

TEST_F(FilesTest, ALookupBatchReadsEachFolderOnceWithTheSameAnswers) {
    for (int i = 0; i < 60; ++i) write("Data/Tex" + std::to_string(i) + ".PCX", "x");
    // Twin.TXT, looked up below, matches both of these names and neither exactly, so the batch
    // must settle on the same one as a lookup outside it.
    for (const char* twin : {"/Data/twin.txt", "/Data/TWIN.txt"}) {
        FILE* f = std::fopen((root + twin).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    std::vector<std::string> paths = {root + "/data/Twin.TXT", root + "/DATA/missing.pcx", root + "/data/sub/file.txt",
                                      root + "/nothing/tex1.pcx"};
    for (int i = 0; i < 60; ++i) paths.push_back(root + "/data/tex" + std::to_string(i) + ".pcx");
    std::vector<std::string> unbatched;
    // The counter is a running total, so each phase is measured as a difference from its value at
    // the start.
    int64_t reads = directoryReadCount();
    for (const std::string& path : paths) unbatched.push_back(resolved(path));
    // 64 paths are resolved here, and without a batch folders are read again for later lookups.
    EXPECT_GT(directoryReadCount() - reads, 60);
    reads = directoryReadCount();
    beginLookupBatch();
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        EXPECT_EQ(resolved(paths[i]), unbatched[i]);
    }
    EXPECT_LE(directoryReadCount() - reads, 3);  // the root, Data and Data/Sub
    endLookupBatch();
}

TEST_F(FilesTest, ALookupBatchSeesFilesAddedDuringIt) {
    beginLookupBatch();
    // This miss comes before the file exists, so whatever the batch remembers about Data lacks the
    // name. The write below must not be hidden by that.
    EXPECT_EQ(resolved(root + "/data/new.pcx"), root + "/Data/new.pcx");
    write("Data/NEW.pcx", "written here");
    EXPECT_EQ(resolved(root + "/data/new.pcx"), root + "/Data/NEW.pcx");
    // Another program adds a file: the folder's modification time moves.
    FILE* f = std::fopen((root + "/Data/Other.PCX").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // The time is set outright because a file created within the same clock tick could leave the
    // folder's modification time unchanged. The second entry is the modification time.
    const timespec times[2] = {{1000000, 0}, {1000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (root + "/Data").c_str(), times, 0), 0);
    EXPECT_EQ(resolved(root + "/data/other.pcx"), root + "/Data/Other.PCX");
    endLookupBatch();
}

TEST_F(FilesTest, WholeFileOperationsWorkThroughAnyCase) {
    std::string file = root + "\\DATA\\sub\\file.txt";
    EXPECT_TRUE(fileExists(file.c_str()));
    // A folder is not a file, even though the path resolves.
    EXPECT_FALSE(fileExists((root + "/data").c_str()));
    EXPECT_TRUE(directoryExists((root + "/DATA/SUB").c_str()));
    EXPECT_EQ(read(file), "hello");
    ASSERT_TRUE(copyFile(file.c_str(), (root + "/data/copy.bak").c_str()));
    EXPECT_EQ(read(root + "/Data/copy.bak"), "hello");
    ASSERT_TRUE(copyFile(file.c_str(), file.c_str()));  // onto itself: unchanged
    EXPECT_EQ(read(file), "hello");
    ASSERT_TRUE(renameFile((root + "/data/COPY.BAK").c_str(), (root + "/data/moved.bak").c_str()));
    EXPECT_FALSE(fileExists((root + "/Data/copy.bak").c_str()));
    ASSERT_TRUE(eraseFile((root + "/data/MOVED.BAK").c_str()));
    EXPECT_FALSE(fileExists((root + "/Data/moved.bak").c_str()));
    EXPECT_FALSE(eraseFile((root + "/data/none").c_str()));
    EXPECT_EQ(read(root + "/data/none"), "<unreadable>");
}

// The map sorts by name, so the expected lists do not depend on the order in which the system
// returns entries. Capitals sort before small letters, which puts Sub ahead of noext.
struct Listing {
    std::map<std::string, DirEntry> entries;
};

void collect(const DirEntry& entry, void* user) {
    DirEntry copy = entry;
    // The name is kept as the map key, and the pointer is cleared so that nothing relies on it
    // after the callback returns.
    copy.name = nullptr;
    static_cast<Listing*>(user)->entries[entry.name] = copy;
}

TEST_F(FilesTest, ListingMatchesWildcardsIgnoringCase) {
    write("Data/ONE.PCX", "12345");
    write("Data/two.pcx", "12");
    write("Data/three.bmp", "123");
    write("Data/noext", "");
    // Taking away the write permission is what makes the read-only attribute appear below.
    chmod((root + "/Data/two.pcx").c_str(), 0444);
    struct Row {
        const char* pattern;
        std::string names;  // sorted, space separated
    };
    // "*.*" also matches names without a dot, such as noext and Sub. Each question mark stands for
    // one character, so five of them fit "three". A pattern that matches nothing still succeeds
    // with an empty list, unlike a missing folder.
    const Row rows[] = {
        {"*.pcx", "ONE.PCX two.pcx"},
        {"*.*", "ONE.PCX Sub noext three.bmp two.pcx"},
        {"t*", "three.bmp two.pcx"},
        {"?????.BMP", "three.bmp"},
        {"*.wav", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pattern);
        Listing listing;
        ASSERT_TRUE(listDirectory((root + "\\data").c_str(), r.pattern, collect, &listing));
        std::string names;
        for (const auto& [name, entry] : listing.entries) names += (names.empty() ? "" : " ") + name;
        EXPECT_EQ(names, r.names);
    }
    Listing all;
    ASSERT_TRUE(listDirectory((root + "/data").c_str(), "*", collect, &all));
    EXPECT_EQ(all.entries["ONE.PCX"].size, 5);
    EXPECT_EQ(all.entries["ONE.PCX"].attributes, FILE_ATTR_ARCHIVE);
    EXPECT_EQ(all.entries["two.pcx"].attributes, FILE_ATTR_ARCHIVE | FILE_ATTR_READONLY);
    EXPECT_EQ(all.entries["Sub"].attributes, FILE_ATTR_DIRECTORY);
    Listing none;
    EXPECT_FALSE(listDirectory((root + "/missing").c_str(), "*", collect, &none));
}

TEST_F(FilesTest, LineReaderCutsLongLinesAndKnowsEveryLineEnd) {
    // Holds all three line ends: CR LF counts as one, LF and CR stand alone, and the two CRs in a
    // row enclose an empty line.
    write("lines.txt", std::string("abc\r\ndefghij\nk\r\rlast"));
    LineReader reader{};
    ASSERT_TRUE(openLineReader((root + "/LINES.TXT").c_str(), &reader));
    // "defghij" is cut to four characters and its remainder is skipped, so the next read gives "k"
    // and not "hij".
    const char* expected[] = {"abc", "defg", "k", "", "last"};
    // The length passed to readLine leaves out the terminator, so four characters need five bytes.
    char line[5];
    for (const char* text : expected) {
        SCOPED_TRACE(text);
        EXPECT_EQ(readLine(&reader, line, 4), int(std::string(text).size()));
        EXPECT_STREQ(line, text);
    }
    // The end of the file gives -1, since 0 already means an empty line.
    EXPECT_EQ(readLine(&reader, line, 4), -1);
    closeLineReader(&reader);
    write("end.txt", "only\r\n");
    ASSERT_TRUE(openLineReader((root + "/end.txt").c_str(), &reader));
    // A line end at the very end of the file does not start another, empty line.
    EXPECT_EQ(readLine(&reader, line, 4), 4);
    EXPECT_EQ(readLine(&reader, line, 4), -1);
    closeLineReader(&reader);
    EXPECT_FALSE(openLineReader((root + "/missing.txt").c_str(), &reader));
}

}  // namespace
