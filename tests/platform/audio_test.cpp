// Audio: WAV samples and their info, channel activity in silent mode and on the dummy
// driver, and real output through SDL's disk driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/files.h"
#include "platform/input.h"

using namespace platform;

namespace {

// Low byte first, as WAV requires, and bits above 16 are dropped. That lets put32 pass its full
// value for the low half.
void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
// The low half goes first: 44100 is 0xAC44 and becomes the bytes 44 AC 00 00.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v);
    put16(out, v >> 16);
}

// Writes a WAV file of a square wave and returns its path.
std::string writeWav(const char* name, int frequency, int channels, int bits, int milliseconds) {
    // Whole frames, rounded down: 11025 Hz for 150 ms gives 1653.
    int frames = frequency * milliseconds / 1000;
    int bytesPerFrame = channels * bits / 8;
    uint32_t dataBytes = uint32_t(frames * bytesPerFrame);
    std::vector<uint8_t> wav = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own first 8 bytes: a header of 44 bytes less 8 is 36, plus the
    // samples.
    put32(wav, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) wav.push_back(uint8_t(c));
    put32(wav, 16);
    // Format 1 is uncompressed PCM, whose format chunk has the 16 bytes announced above.
    put16(wav, 1);
    put16(wav, uint32_t(channels));
    put32(wav, uint32_t(frequency));
    put32(wav, uint32_t(frequency * bytesPerFrame));
    put16(wav, uint32_t(bytesPerFrame));
    put16(wav, uint32_t(bits));
    for (char c : std::string("data")) wav.push_back(uint8_t(c));
    put32(wav, dataBytes);
    for (int f = 0; f < frames; f++) {
        // The level flips after 20 frames, so one wave takes 40 frames, about 551 Hz at 22050.
        bool high = (f / 20) % 2 == 0;
        for (int c = 0; c < channels; c++) {
            if (bits == 8) {
                // 8-bit WAV samples are unsigned around 0x80, 16-bit ones signed around 0. Both
                // branches therefore swing evenly: 0x80 plus or minus 0x60, and plus or minus
                // 0x6000.
                wav.push_back(high ? 0xE0 : 0x20);
            } else {
                put16(wav, high ? 0x6000 : 0xA000);
            }
        }
    }
    // The process id keeps test runs at the same time from writing the same file.
    std::string path = std::string("/tmp/vk_audio_") + std::to_string(getpid()) + "_" + name;
    EXPECT_TRUE(writeWholeFile(path.c_str(), wav.data(), int64_t(wav.size())));
    return path;
}

class AudioTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT leaves a test early, and also after a test that has already called
    // audioFree itself, so a second call must be harmless.
    void TearDown() override { audioFree(); }
};

TEST_F(AudioTest, SampleInfoGivesTheWavFormat) {
    ASSERT_TRUE(audioInit(AUDIO_DEVICE_NONE, 44100));
    struct Row {
        const char* name;
        int frequency, channels, bits, milliseconds;
        uint32_t length;
    };
    // The length is in bytes, not frames: 22050 Hz for 100 ms is 2205 frames, and 2 bytes each
    // make 4410.
    const Row rows[] = {
        {"mono8.wav", 11025, 1, 8, 200, 2205},
        {"mono16.wav", 22050, 1, 16, 100, 4410},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string path = writeWav(r.name, r.frequency, r.channels, r.bits, r.milliseconds);
        SampleHandle sample = loadSample(path.c_str());
        ASSERT_NE(sample, 0u);
        SampleInfo info{};
        ASSERT_TRUE(sampleInfo(sample, &info));
        EXPECT_EQ(info.frequency, r.frequency);
        EXPECT_EQ(info.channels, r.channels);
        EXPECT_EQ(info.bits, r.bits);
        EXPECT_EQ(info.length, r.length);
        freeSample(sample);
        // A freed handle must be refused by both calls, not answered with the old data.
        EXPECT_FALSE(sampleInfo(sample, &info));
        EXPECT_EQ(sampleChannel(sample), 0u);
        std::remove(path.c_str());
    }
    std::string junk = std::string("/tmp/vk_audio_junk_") + std::to_string(getpid());
    ASSERT_TRUE(writeWholeFile(junk.c_str(), reinterpret_cast<const uint8_t*>("not a wav"), 9));
    EXPECT_EQ(loadSample(junk.c_str()), 0u);
    EXPECT_EQ(loadSample("/tmp/vk_audio_missing.wav"), 0u);
    std::remove(junk.c_str());
}

TEST_F(AudioTest, ChannelIsActiveForTheSampleLengthWithoutASoundDevice) {
    struct Row {
        const char* name;
        int device;  // the test environment sets SDL_AUDIODRIVER=dummy for the default device
    };
    // Both rows must behave alike, so activity has to follow the sample's length even when no
    // device is open.
    const Row rows[] = {{"silent mode", AUDIO_DEVICE_NONE}, {"dummy driver", AUDIO_DEVICE_DEFAULT}};
    std::string path = writeWav("short.wav", 11025, 1, 8, 150);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(audioInit(r.device, 44100));
        SampleHandle sample = loadSample(path.c_str());
        ChannelHandle channel = sampleChannel(sample);
        ASSERT_NE(channel, 0u);
        EXPECT_FALSE(channelActive(channel));
        ASSERT_TRUE(playChannel(channel));
        EXPECT_TRUE(channelActive(channel));
        // The sample lasts 150 ms. The checks at about 60 and 260 ms keep a distance from its end,
        // so small timing errors do not matter.
        delayMs(60);
        EXPECT_TRUE(channelActive(channel));
        delayMs(200);
        EXPECT_FALSE(channelActive(channel));
        ASSERT_TRUE(playChannel(channel));  // plays again from the start
        EXPECT_TRUE(channelActive(channel));
        stopChannel(channel);
        EXPECT_FALSE(channelActive(channel));
        // Closes the device so that the next row can open its own.
        audioFree();
        EXPECT_FALSE(sampleInfo(sample, nullptr));  // freeing the audio frees the samples
    }
    std::remove(path.c_str());
}

TEST_F(AudioTest, DiskDriverWritesThePlayedSample) {
    std::string output = std::string("/tmp/vk_audio_disk_") + std::to_string(getpid()) + ".raw";
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied, because the setenv below may invalidate the pointer that getenv returned. Later,
    // previous is only compared with null.
    std::string saved = previous ? previous : "";
    // Both variables must be set before audioInit, as SDL reads them when it opens the driver and
    // its device.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    std::string path = writeWav("loud.wav", 22050, 1, 16, 200);
    ASSERT_TRUE(audioInit(AUDIO_DEVICE_DEFAULT, 44100));
    ASSERT_TRUE(playChannel(sampleChannel(loadSample(path.c_str()))));
    // Twice the sample's 200 ms, so it is played out before the audio is closed and the file is
    // read.
    delayMs(400);
    audioFree();
    // The environment belongs to the whole process, so the earlier driver is put back, or the
    // variable removed if there was none, for the tests that follow.
    if (previous) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    uint8_t* bytes = nullptr;
    int64_t size = 0;
    ASSERT_TRUE(readWholeFile(output.c_str(), &bytes, &size));
    int64_t nonZero = 0;
    // Silence is written as zeros, so bytes other than 0 come from the sample. Its 4410 frames are
    // all loud, well above the limit of 1000.
    for (int64_t i = 0; i < size; i++) nonZero += bytes[i] != 0;
    freeFileData(bytes);
    EXPECT_GT(nonZero, 1000);
    std::remove(output.c_str());
    std::remove(path.c_str());
}

}  // namespace
