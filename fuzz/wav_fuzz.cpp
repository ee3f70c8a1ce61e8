// Fuzzes the WAV chunk reader, and the sample loading that goes through it from a file.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "platform/audio.h"
#include "platform/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool audioStarted = platform::audioInit(platform::AUDIO_DEVICE_NONE, 44100);
    (void)audioStarted;
    platform::WavSamples samples{};
    bool read = platform::readWav(data, static_cast<int64_t>(size), &samples);
    std::string path = fuzz::writeScratchFile("sound.wav", data, size);
    platform::SampleHandle sample = platform::loadSample(path.c_str());
    if ((sample != 0) != read) __builtin_trap();
    if (sample != 0) {
        platform::playChannel(platform::sampleChannel(sample));
        platform::freeSample(sample);
    }
    return 0;
}
