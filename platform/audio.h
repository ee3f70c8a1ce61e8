// Sound output on SDL2 audio: sample loading from WAV files, one channel per sample,
// mixing in the audio callback. With no sound device everything still works: samples
// load and a played channel counts as active for the sample's length.
#pragma once
#include <cstdint>

namespace platform {

constexpr int AUDIO_DEVICE_DEFAULT = -1;
constexpr int AUDIO_DEVICE_NONE = 0;

// Handles are non-zero; 0 means none.
using SampleHandle = uint32_t;
using ChannelHandle = uint32_t;

struct SampleInfo {
    int frequency;   // default playback rate, Hz
    int channels;    // 1 mono, 2 stereo
    int bits;        // resolution, 8 or 16
    uint32_t length; // bytes of sample data
};

// device: AUDIO_DEVICE_DEFAULT, a device number 1.., or AUDIO_DEVICE_NONE (silent).
bool audioInit(int device, int frequency);
void audioFree();
void audioPause();
void audioResume();

SampleHandle loadSample(const char* path);  // 0 when the file cannot be read as WAV
bool sampleInfo(SampleHandle sample, SampleInfo* info);
// Frees the sample, unless sampleKeeper is set and returns true for it: the keeper has
// then taken it over and frees it later through freeSample with the keeper unset.
void freeSample(SampleHandle sample);
using SampleKeeper = bool (*)(SampleHandle sample);
extern SampleKeeper sampleKeeper;
ChannelHandle sampleChannel(SampleHandle sample);  // 0 when none
bool playChannel(ChannelHandle channel);           // from the start
bool channelActive(ChannelHandle channel);
void stopChannel(ChannelHandle channel);

}  // namespace platform
