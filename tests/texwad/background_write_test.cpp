// The writing thread: pieces handed over from two alternating buffers, each refilled as
// soon as its last write is reported done, land in the file with the bytes they had when
// handed over, with the thread and without it; a write that fails stops the file's
// later pieces and leaves the target as it was.
#include "texwad/background_write.h"

#include "texwad_fixtures.h"
#include "tests/platform/failing_disk.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace texwad_test;

namespace {

constexpr int PIECES = 300;
constexpr size_t PIECE_SIZE = 4096 + 7; // pieces that straddle pages

uint8_t pieceByte(int piece, size_t at)
{
    return uint8_t(piece * 31 + at % 251);
}

// Writes every piece from the two buffers in turn, refilling a buffer only once its last
// write is done.
void writePieces(texwad::DurableFile& file)
{
    static uint8_t buffers[2][PIECE_SIZE];
    uint64_t lastWrite[2] = {0, 0};
    for (int piece = 0; piece < PIECES; ++piece) {
        int b = piece % 2;
        texwad::waitForWrite(lastWrite[b]);
        for (size_t i = 0; i < PIECE_SIZE; ++i) buffers[b][i] = pieceByte(piece, i);
        lastWrite[b] = texwad::startWrite(file, int64_t(piece * PIECE_SIZE), buffers[b], PIECE_SIZE);
    }
    texwad::finishWrites();
}

void expectPieces(const std::vector<uint8_t>& bytes)
{
    ASSERT_EQ(bytes.size(), PIECES * PIECE_SIZE);
    for (int piece = 0; piece < PIECES; ++piece)
        for (size_t i = 0; i < PIECE_SIZE; ++i)
            ASSERT_EQ(bytes[piece * PIECE_SIZE + i], pieceByte(piece, i)) << "piece " << piece << " byte " << i;
}

TEST(BackgroundWrite, PiecesKeepTheBytesTheyWereHandedOverWith)
{
    for (bool thread : {true, false}) {
        SCOPED_TRACE(thread ? "writing thread" : "no thread");
        if (thread) texwad::startWriter();
        TempFolder folder;
        const std::string path = folder.path + "/out.wad";
        texwad::DurableFile file;
        ASSERT_EQ(texwad::openDurably(path.c_str(), file), texwad::FileSave::SAVED);
        writePieces(file);
        EXPECT_EQ(texwad::closeDurably(file), texwad::FileSave::SAVED);
        texwad::stopWriter();
        expectPieces(readFile(path));
    }
}

TEST(BackgroundWrite, AFailedPieceStopsTheFileAndKeepsTheTarget)
{
    texwad::startWriter();
    TempFolder folder;
    const std::string path = folder.path + "/out.wad";
    writeFile(path, {1, 2, 3});
    texwad::DurableFile file;
    ASSERT_EQ(texwad::openDurably(path.c_str(), file), texwad::FileSave::SAVED);
    texwad::wadWriteCall = failing_disk::write;
    failing_disk::bytesLeft = int64_t(PIECES / 2 * PIECE_SIZE) + 5;
    writePieces(file);
    texwad::wadWriteCall = ::write;
    EXPECT_TRUE(file.failed);
    EXPECT_EQ(failing_disk::bytesLeft, 0) << "no piece after the failed one is tried";
    EXPECT_EQ(texwad::closeDurably(file), texwad::FileSave::NOT_WRITTEN);
    texwad::stopWriter();
    EXPECT_EQ(readFile(path), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(failing_disk::namesIn(folder.path), std::set<std::string>{"out.wad"});
}

} // namespace
