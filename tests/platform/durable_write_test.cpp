// Durable writes: a disk that fails after any number of bytes leaves the target byte for
// byte as it was and no temporary file behind, for whole-file writes and copies alike; a
// designer's own files never meet the temporary name; and a real small file system that
// fills up during a copy.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/durable_write.h"
#include "tests/platform/failing_disk.h"

using namespace platform;
using failing_disk::bytesOf;
using failing_disk::namesIn;
using failing_disk::putBytes;
using Bytes = std::vector<uint8_t>;

namespace {

Bytes pattern(size_t size, int seed) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 31 + seed);
    return bytes;
}

class DurableWrite : public ::testing::Test {
protected:
    std::string root;
    void SetUp() override {
        char folder[] = "/tmp/vk_durable_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        root = folder;
    }
    void TearDown() override {
        durableWriteCall = ::write;
        std::system(("rm -rf " + root).c_str());
    }
};

// New content longer than one copy block, so that copies fail between blocks too.
constexpr size_t NEW_SIZE = 300000;

TEST_F(DurableWrite, FailingAfterAnyByteKeepsThePreviousFile) {
    const Bytes previous = pattern(1000, 1);
    const Bytes fresh = pattern(NEW_SIZE, 2);
    const std::string target = root + "/Space.vkr";
    const std::string source = root + "/source.bin";
    putBytes(source, fresh);
    struct Writer {
        const char* what;
        bool (*write)(const std::string& target, const std::string& source, const Bytes& fresh);
    };
    const Writer writers[] = {
        {"whole file",
         [](const std::string& t, const std::string&, const Bytes& b) {
             return writeFileDurably(t.c_str(), b.data(), int64_t(b.size()));
         }},
        {"copy", [](const std::string& t, const std::string& s, const Bytes&) { return copyFileDurably(s.c_str(), t.c_str()); }},
    };
    const int64_t lengths[] = {0, 1, 4095, 262143, 262144, 262145, int64_t(NEW_SIZE) - 1, int64_t(NEW_SIZE)};
    for (const Writer& writer : writers) {
        for (int64_t room : lengths) {
            SCOPED_TRACE(std::string(writer.what) + ", disk full after " + std::to_string(room) + " bytes");
            putBytes(target, previous);
            const auto namesBefore = namesIn(root);
            durableWriteCall = failing_disk::write;
            failing_disk::bytesLeft = room;
            bool written = writer.write(target, source, fresh);
            durableWriteCall = ::write;
            EXPECT_EQ(written, room >= int64_t(NEW_SIZE));
            EXPECT_EQ(bytesOf(target), written ? fresh : previous);
            EXPECT_EQ(namesIn(root), namesBefore);
        }
    }
}

TEST_F(DurableWrite, DesignersFilesNeverMeetTheTemporaryName) {
    const Bytes mine = pattern(10, 3);
    const Bytes fresh = pattern(50, 4);
    // Names a designer may give files of their own next to the target.
    const char* const own[] = {"WALL.tmp", "WALL.vkr.tmp", "WALL.bak", "WALL.vkr~", ".WALL.vkr", "WALL.part"};
    for (const char* name : own) putBytes(root + "/" + name, mine);
    ASSERT_TRUE(writeFileDurably((root + "/wall.vkr").c_str(), fresh.data(), int64_t(fresh.size())));
    for (const char* name : own) EXPECT_EQ(bytesOf(root + "/" + name), mine) << name;
    EXPECT_EQ(namesIn(root).size(), std::size(own) + 1);

    // The file keeps the letter case it has on disk and its permissions.
    putBytes(root + "/Deck.VKO", mine);
    chmod((root + "/Deck.VKO").c_str(), 0640);
    ASSERT_TRUE(writeFileDurably((root + "/DECK.vko").c_str(), fresh.data(), int64_t(fresh.size())));
    EXPECT_EQ(bytesOf(root + "/Deck.VKO"), fresh);
    struct stat info;
    ASSERT_EQ(stat((root + "/Deck.VKO").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    // A link stays a link; the file it leads to gets the new content.
    ASSERT_EQ(mkdir((root + "/shared").c_str(), 0755), 0);
    putBytes(root + "/shared/real.vkr", mine);
    ASSERT_EQ(symlink("shared/real.vkr", (root + "/linked.vkr").c_str()), 0);
    ASSERT_TRUE(writeFileDurably((root + "/linked.vkr").c_str(), fresh.data(), int64_t(fresh.size())));
    EXPECT_EQ(bytesOf(root + "/shared/real.vkr"), fresh);
    ASSERT_EQ(lstat((root + "/linked.vkr").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(namesIn(root + "/shared"), std::set<std::string>{"real.vkr"});

    // A folder where the file would go is left alone.
    ASSERT_EQ(mkdir((root + "/held").c_str(), 0755), 0);
    const auto before = namesIn(root);
    EXPECT_FALSE(writeFileDurably((root + "/held").c_str(), fresh.data(), int64_t(fresh.size())));
    EXPECT_FALSE(copyFileDurably((root + "/wall.vkr").c_str(), (root + "/held").c_str()));
    EXPECT_FALSE(writeFileDurably((root + "/missing/x.vkr").c_str(), fresh.data(), int64_t(fresh.size())));
    EXPECT_EQ(namesIn(root), before);

    // A copy onto itself leaves the file as it is.
    EXPECT_TRUE(copyFileDurably((root + "/wall.vkr").c_str(), (root + "/WALL.VKR").c_str()));
    EXPECT_EQ(bytesOf(root + "/wall.vkr"), fresh);
    EXPECT_EQ(namesIn(root), before);
}

// The backup copy on a disk that fills up: with too little room the previous backup
// stays, with enough the copy replaces it whole.
TEST_F(DurableWrite, CopyOnADiskThatFillsUp) {
    failing_disk::SmallDisk disk(256 * 1024);
    if (!disk.mounted) GTEST_SKIP() << failing_disk::NO_MOUNT_MESSAGE;
    const Bytes previousBackup = pattern(20000, 5);
    const Bytes space = pattern(100000, 6);
    const std::string source = disk.path + "/MAP.vkr";
    const std::string backup = disk.path + "/MAP.bak";
    putBytes(source, space);
    for (int64_t free : {0, 4096, 50000, 98304, 102400, 140000}) {
        SCOPED_TRACE("free bytes " + std::to_string(free));
        putBytes(backup, previousBackup);
        disk.leaveFree(free);
        const auto before = namesIn(disk.path);
        bool copied = copyFileDurably(source.c_str(), backup.c_str());
        EXPECT_EQ(bytesOf(backup), copied ? space : previousBackup);
        EXPECT_EQ(copied, free >= int64_t(space.size()));
        EXPECT_EQ(namesIn(disk.path), before);
        EXPECT_EQ(bytesOf(source), space);
        disk.removeFiller();
    }
}

}  // namespace
