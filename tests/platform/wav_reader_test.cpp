// The WAV chunk reader: well-formed mono PCM files give their samples; every damaged or
// unsupported layout is refused before any sample memory is asked for.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/wav_reader.h"

namespace {

using Bytes = std::vector<uint8_t>;
using platform::readWav;
using platform::WavSamples;

// Builds WAV files byte by byte in memory and hands them to readWav, so that each row shows one
// layout to accept or refuse. The helpers nest: little-endian fields form a fmt body, chunk frames
// a body, and riff joins the chunks under one header. Accepted files are checked for depth, length
// and the place of the samples; refused ones only for the false result.
void put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Copies exactly four characters without a terminator, so shorter ids need their own spaces, as in
// "fmt ".
void putId(Bytes& b, const char* id) {
    for (int k = 0; k < 4; k++) b.push_back(uint8_t(id[k]));
}
void append(Bytes& b, const Bytes& more) {
    for (uint8_t byte : more) b.push_back(byte);
}

// The size field leaves out the padding byte: a body of 3 bytes states 3 but takes 12 bytes in the
// file, header and padding included.
Bytes chunk(const char* id, const Bytes& body) {
    Bytes b;
    putId(b, id);
    put32(b, uint32_t(body.size()));
    append(b, body);
    if (body.size() % 2) b.push_back(0);
    return b;
}

// Gives the 16-byte fmt body. Byte rate and block size are derived, so they always agree with the
// other fields: 16-bit mono at 8000 gives 16000 and 2.
Bytes format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    Bytes b;
    put16(b, tag);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * channels * bits / 8);
    put16(b, uint16_t(channels * bits / 8));
    put16(b, bits);
    return b;
}

Bytes riff(const std::vector<Bytes>& chunks) {
    Bytes body;
    putId(body, "WAVE");
    for (const Bytes& c : chunks) append(body, c);
    Bytes b;
    putId(b, "RIFF");
    // The stated size counts "WAVE" and the chunks but not these first eight bytes, so the file is
    // 8 bytes longer than it says.
    put32(b, uint32_t(body.size()));
    append(b, body);
    return b;
}

// The data begins at byte 44: 12 for the RIFF header, 24 for the fmt chunk and 8 for the data
// header.
Bytes monoWav(uint16_t bits, size_t dataBytes) {
    return riff({chunk("fmt ", format(1, 1, 11025, bits)), chunk("data", Bytes(dataBytes, 0x80))});
}

TEST(WavReader, ReadsMonoPcmAndSkipsOtherChunks) {
    struct Row {
        const char* name;
        Bytes file;
        int bits;
        // Counted in bytes, not samples: 101 bytes of 16-bit data give 100, which is 50 samples.
        uint32_t length;
    };
    const Row rows[] = {
        {"8 bit", monoWav(8, 100), 8, 100},
        {"16 bit, a half frame at the end is dropped", monoWav(16, 101), 16, 100},
        {"a list chunk of odd size before the data",
         riff({chunk("fmt ", format(1, 1, 8000, 8)), chunk("LIST", Bytes(3, 'x')), chunk("data", Bytes(10, 1))}),
         8, 10},
        {"a longer fmt chunk", riff({chunk("fmt ", [] { Bytes f = format(1, 1, 8000, 16); f.resize(18); return f; }()),
                                     chunk("data", Bytes(8, 1))}),
         16, 8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WavSamples samples{};
        ASSERT_TRUE(readWav(r.file.data(), int64_t(r.file.size()), &samples));
        EXPECT_EQ(samples.bits, r.bits);
        EXPECT_EQ(samples.length, r.length);
        // The samples point into the caller's buffer, so that buffer must outlive them.
        EXPECT_GE(samples.data, r.file.data());
        EXPECT_LE(samples.data + samples.length, r.file.data() + r.file.size());
    }
}

TEST(WavReader, RefusesDamagedAndUnsupportedFiles) {
    Bytes good = monoWav(8, 16);
    // A 36-byte file whose data chunk states about 3 GB.
    Bytes huge = riff({chunk("fmt ", format(1, 1, 11025, 8))});
    // Added after riff has written its size, so the RIFF header still counts only the fmt chunk.
    // The 8 bytes bring the file from 36 to 44.
    putId(huge, "data");
    // Larger than a signed 32-bit integer can hold, so a reader that kept the size in one would
    // see a negative number.
    put32(huge, 3000000000u);
    struct Row {
        const char* name;
        // Each file is built when its row runs. Lambdas that capture by reference depend on good
        // and huge, which live until the test ends.
        std::function<Bytes()> make;
    };
    const Row rows[] = {
        {"a data chunk of 3 GB in a 44-byte file", [&] { return huge; }},
        {"cut inside the data", [&] { return Bytes(good.begin(), good.end() - 4); }},
        {"no RIFF", [&] { Bytes b = good; b[0] = 'X'; return b; }},
        {"no WAVE", [&] { Bytes b = good; b[8] = 'X'; return b; }},
        {"no fmt chunk", [] { return riff({chunk("data", Bytes(8, 1))}); }},
        {"data before fmt", [] { return riff({chunk("data", Bytes(8, 1)), chunk("fmt ", format(1, 1, 8000, 8))}); }},
        {"fmt chunk too short", [] { return riff({chunk("fmt ", Bytes(14, 1)), chunk("data", Bytes(8, 1))}); }},
        {"stereo", [] { return riff({chunk("fmt ", format(1, 2, 8000, 16)), chunk("data", Bytes(8, 1))}); }},
        {"not PCM", [] { return riff({chunk("fmt ", format(3, 1, 8000, 16)), chunk("data", Bytes(8, 1))}); }},
        {"24 bit", [] { return riff({chunk("fmt ", format(1, 1, 8000, 24)), chunk("data", Bytes(9, 1))}); }},
        {"rate 0", [] { return riff({chunk("fmt ", format(1, 1, 0, 8)), chunk("data", Bytes(8, 1))}); }},
        {"empty data", [] { return riff({chunk("fmt ", format(1, 1, 8000, 8)), chunk("data", Bytes())}); }},
        {"over 2 MiB", [] { return monoWav(8, size_t(platform::WAV_MAX_BYTES)); }},
        {"a header only", [&] { return Bytes(good.begin(), good.begin() + 12); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Bytes file = r.make();
        WavSamples samples{};
        EXPECT_FALSE(readWav(file.data(), int64_t(file.size()), &samples));
    }
    // With no buffer and no result to fill, the call must return false before it uses either
    // pointer.
    EXPECT_FALSE(readWav(nullptr, 0, nullptr));
}

}  // namespace
