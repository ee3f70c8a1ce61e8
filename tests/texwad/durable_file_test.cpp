// WADs that survive a full disk: whenever the disk fills up during a run, each WAD is
// either the complete new one (reported "OK") or the previous one byte for byte
// (reported "Save !!!"), and no temporary file remains; once with a writer that fails
// after any number of bytes, once on a small file system that really fills up.
#include "texwad/durable_file.h"

#include "texwad_fixtures.h"
#include "tests/platform/failing_disk.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace texwad_test;
using Bytes = std::vector<uint8_t>;

namespace {

// The images of one run: a few patches and flats whose content depends on seed.
void writeImages(const std::string& folder, int seed)
{
    makeFolder(folder + "/textury");
    makeFolder(folder + "/flats");
    for (int i = 0; i < 3; ++i) {
        writeFile(folder + "/textury/w" + std::to_string(i) + ".bmp", makeBmp(patternImage(64, 64, seed + i)));
        writeFile(folder + "/flats/f" + std::to_string(i) + ".bmp", makeBmp(patternImage(64, 64, seed + 7 * i)));
    }
}

struct Wads {
    Bytes texture, flat;
};

Wads wadsIn(const std::string& folder)
{
    return Wads{readFile(folder + "/velkortx.wad"), readFile(folder + "/zeredoda.wad")};
}

void putWads(const std::string& folder, const Wads& wads)
{
    writeFile(folder + "/velkortx.wad", wads.texture);
    writeFile(folder + "/zeredoda.wad", wads.flat);
}

// The WADs of the previous run and of the new images, made in folder, which is left
// with the new images and the previous WADs.
struct Generations {
    Wads previous, fresh;
};

Generations makeGenerations(const std::string& folder)
{
    Generations g;
    writeImages(folder, 1);
    runTool(folder);
    g.previous = wadsIn(folder);
    writeImages(folder, 40);
    runTool(folder);
    g.fresh = wadsIn(folder);
    putWads(folder, g.previous);
    return g;
}

// Checks the WADs after a run against what its console says about each.
void expectEachWadWholeOrAsBefore(const std::string& folder, const std::string& console, const Generations& g,
                                  bool& textureSaved, bool& flatSaved)
{
    textureSaved = console.find("velkortx.wad: OK\n") != std::string::npos;
    flatSaved = console.find("zeredoda.wad: OK\n") != std::string::npos;
    EXPECT_TRUE(textureSaved || console.find("velkortx.wad: Save !!!\n") != std::string::npos) << console;
    EXPECT_TRUE(flatSaved || console.find("zeredoda.wad: Save !!!\n") != std::string::npos) << console;
    Wads now = wadsIn(folder);
    EXPECT_EQ(now.texture, textureSaved ? g.fresh.texture : g.previous.texture);
    EXPECT_EQ(now.flat, flatSaved ? g.fresh.flat : g.previous.flat);
}

const std::set<std::string> FOLDER_NAMES = {"textury", "flats", "velkortx.wad", "zeredoda.wad"};

TEST(TexwadDurableFile, DiskFullAfterAnyByteKeepsThePreviousWads)
{
    TempFolder folder;
    const Generations g = makeGenerations(folder.path);
    ASSERT_NE(g.previous.texture, g.fresh.texture);
    const int64_t texture = int64_t(g.fresh.texture.size());
    const int64_t total = texture + int64_t(g.fresh.flat.size());
    std::vector<int64_t> rooms = {0, 1, 12, texture - 1, texture, texture + 1, total - 1, total};
    for (int64_t room = 0; room < total; room += total / 30) rooms.push_back(room);
    for (int64_t room : rooms) {
        SCOPED_TRACE("disk full after " + std::to_string(room) + " of " + std::to_string(total) + " bytes");
        putWads(folder.path, g.previous);
        texwad::wadWriteCall = failing_disk::write;
        failing_disk::bytesLeft = room;
        std::string console = runTool(folder.path);
        texwad::wadWriteCall = ::write;
        bool textureSaved = false;
        bool flatSaved = false;
        expectEachWadWholeOrAsBefore(folder.path, console, g, textureSaved, flatSaved);
        EXPECT_EQ(textureSaved, room >= texture);
        EXPECT_EQ(flatSaved, room >= total);
        EXPECT_NE(console.find("\n\nOK\n\n"), std::string::npos) << "the run goes on to its end";
        EXPECT_EQ(failing_disk::namesIn(folder.path), FOLDER_NAMES);
    }
}

TEST(TexwadDurableFile, AWadThatIsALinkStaysALink)
{
    TempFolder folder;
    const Generations g = makeGenerations(folder.path);
    makeFolder(folder.path + "/shared");
    writeFile(folder.path + "/shared/textures.wad", g.previous.texture);
    std::filesystem::remove(folder.path + "/velkortx.wad");
    std::filesystem::create_symlink("shared/textures.wad", folder.path + "/velkortx.wad");
    EXPECT_NE(runTool(folder.path).find("velkortx.wad: OK\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.path + "/velkortx.wad"));
    EXPECT_EQ(readFile(folder.path + "/shared/textures.wad"), g.fresh.texture);
    EXPECT_EQ(failing_disk::namesIn(folder.path + "/shared"), std::set<std::string>{"textures.wad"});
}

TEST(TexwadDurableFile, OnAFileSystemThatFillsUp)
{
    TempFolder folder;
    failing_disk::SmallDisk disk(512 * 1024, folder.path);
    if (!disk.mounted) GTEST_SKIP() << failing_disk::NO_MOUNT_MESSAGE;
    const Generations g = makeGenerations(folder.path);
    const int64_t enough = int64_t(g.fresh.texture.size() + g.fresh.flat.size()) + 8192;
    for (int64_t free = 0; free <= enough; free += 4096) {
        SCOPED_TRACE("free bytes " + std::to_string(free));
        putWads(folder.path, g.previous);
        disk.leaveFree(free);
        std::string console = runTool(folder.path);
        disk.removeFiller();
        bool textureSaved = false;
        bool flatSaved = false;
        expectEachWadWholeOrAsBefore(folder.path, console, g, textureSaved, flatSaved);
        if (free == 0) {
            EXPECT_FALSE(textureSaved || flatSaved);
        }
        if (free >= enough) {
            EXPECT_TRUE(textureSaved && flatSaved);
        }
        EXPECT_EQ(failing_disk::namesIn(folder.path), FOLDER_NAMES);
    }
}

} // namespace
