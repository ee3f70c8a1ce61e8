// Sound output on SDL2 audio. Samples are WAV files read by our own chunk reader and
// converted to the output format (16-bit stereo at the device rate) when first played.
// Each sample has one channel; the audio callback mixes every playing channel. In silent
// mode (device 0) and on SDL's dummy driver, a played channel counts as active for the
// sample's length in time, so the editor behaves the same without a sound device.
#include <SDL.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/audio.h"
#include "platform/audio_quiet.h"
#include "platform/files.h"
#include "platform/wav_reader.h"

namespace platform {

SampleKeeper sampleKeeper = nullptr;

// Frees the sample whatever the keeper says; the shutdown of the output uses it.
void freeSampleNow(SampleHandle sample);

namespace {

constexpr int MAX_SAMPLES = 64;
constexpr int SLOT_BITS = 8;
constexpr uint32_t SLOT_MASK = (1u << SLOT_BITS) - 1;
constexpr SDL_AudioFormat OUTPUT_FORMAT = AUDIO_S16SYS;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int OUTPUT_BUFFER_FRAMES = 1024;
constexpr int DEFAULT_FREQUENCY = 44100;
constexpr int MS_PER_SECOND = 1000;

struct SampleSlot {
    bool used;
    uint32_t handle;      // handle given out for this slot (slot + 1 in the low bits)
    SampleInfo info;      // as the WAV file has it
    Uint8* wav;           // the file's sample data (malloc)
    SDL_AudioSpec fileFormat;  // the format of the WAV file
    Uint8* mixData;       // the data in the output format, or nullptr before first play
    int mixLength;        // bytes of mixData
    int mixFrequency;     // output rate mixData was made for
    bool active;          // playing (the callback clears it at the end when it decides)
    int position;         // bytes of mixData already mixed
    uint32_t endTick;     // when a timed channel ends (ticksMs)
};

struct AudioState {
    bool initialised;
    bool timed;              // activity follows the clock (silent mode, dummy driver)
    SDL_AudioDeviceID device;  // 0 in silent mode
    int frequency;           // output rate
    bool paused;
    uint32_t pauseTick;
    uint32_t nextGeneration;  // distinguishes handles of reused slots
    SampleSlot samples[MAX_SAMPLES];
};

AudioState audio;

void lockAudio() {
    if (audio.device) SDL_LockAudioDevice(audio.device);
}
void unlockAudio() {
    if (audio.device) SDL_UnlockAudioDevice(audio.device);
}

SampleSlot* slotOf(uint32_t handle) {
    uint32_t index = (handle & SLOT_MASK) - 1;
    if (handle == 0 || index >= uint32_t(MAX_SAMPLES)) return nullptr;
    SampleSlot& slot = audio.samples[index];
    return (slot.used && slot.handle == handle) ? &slot : nullptr;
}

void mixCallback(void*, Uint8* stream, int length) {
    std::memset(stream, 0, size_t(length));
    for (SampleSlot& s : audio.samples) {
        if (!s.used || !s.active || s.mixData == nullptr) continue;
        int count = SDL_min(length, s.mixLength - s.position);
        if (count > 0) SDL_MixAudioFormat(stream, s.mixData + s.position, OUTPUT_FORMAT, Uint32(count), SDL_MIX_MAXVOLUME);
        s.position += count > 0 ? count : 0;
        if (s.position >= s.mixLength && !audio.timed) s.active = false;
    }
}

void releaseMixData(SampleSlot& s) {
    std::free(s.mixData);
    s.mixData = nullptr;
    s.mixLength = 0;
    s.mixFrequency = 0;
}

// Makes the slot's data in the output format; the channel must not be playing.
bool convertForOutput(SampleSlot& s) {
    int frequency = audio.frequency ? audio.frequency : DEFAULT_FREQUENCY;
    if (s.mixData && s.mixFrequency == frequency) return true;
    releaseMixData(s);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, s.fileFormat.format, s.fileFormat.channels, s.fileFormat.freq, OUTPUT_FORMAT, OUTPUT_CHANNELS,
                          frequency) < 0) {
        return false;
    }
    cvt.len = int(s.info.length);
    cvt.buf = static_cast<Uint8*>(std::malloc(size_t(cvt.len) * size_t(cvt.len_mult) + 1));
    if (cvt.buf == nullptr) return false;
    std::memcpy(cvt.buf, s.wav, size_t(cvt.len));
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        std::free(cvt.buf);
        return false;
    }
    s.mixData = cvt.buf;
    s.mixLength = cvt.needed ? cvt.len_cvt : cvt.len;
    s.mixFrequency = frequency;
    return true;
}

// The file's size, or -1 when it cannot be told.
int64_t fileBytes(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISREG(info.st_mode) ? int64_t{info.st_size} : -1;
}

// Reads a WAV file, checked by our chunk reader, into the slot's own copy of its samples.
bool readSampleFile(const char* path, SampleSlot& s) {
    int64_t size = fileBytes(path);
    if (size < 0 || size > WAV_MAX_BYTES) return false;
    uint8_t* bytes = nullptr;
    if (!readWholeFile(path, &bytes, &size)) return false;
    WavSamples samples;
    bool ok = readWav(bytes, size, &samples);
    if (ok) s.wav = static_cast<Uint8*>(std::malloc(samples.length));
    ok = ok && s.wav != nullptr;
    if (ok) {
        std::memcpy(s.wav, samples.data, samples.length);
        s.fileFormat.freq = samples.frequency;
        s.fileFormat.format = samples.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
        s.fileFormat.channels = 1;
        s.info = SampleInfo{samples.frequency, 1, samples.bits, samples.length};
    }
    freeFileData(bytes);
    return ok;
}

uint32_t durationMs(const SampleSlot& s) {
    uint64_t bytesPerSecond = uint64_t(s.info.frequency) * uint64_t(s.info.channels) * uint64_t(s.info.bits / 8);
    if (bytesPerSecond == 0) return 1;
    uint64_t ms = uint64_t(s.info.length) * MS_PER_SECOND / bytesPerSecond;
    return ms > 0 ? uint32_t(ms) : 1;
}

bool openDevice(int device, int frequency) {
    silenceAudioLibraryMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    const char* name = nullptr;
    if (device > 0) {
        if (device > SDL_GetNumAudioDevices(0)) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        name = SDL_GetAudioDeviceName(device - 1, 0);
    }
    SDL_AudioSpec desired, obtained;
    SDL_zero(desired);
    desired.freq = frequency;
    desired.format = OUTPUT_FORMAT;
    desired.channels = OUTPUT_CHANNELS;
    desired.samples = OUTPUT_BUFFER_FRAMES;
    desired.callback = mixCallback;
    audio.device = SDL_OpenAudioDevice(name, 0, &desired, &obtained, 0);
    if (audio.device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    audio.timed = driver && SDL_strcasecmp(driver, "dummy") == 0;
    return true;
}

}  // namespace

bool audioInit(int device, int frequency) {
    audioFree();
    if (frequency <= 0) frequency = DEFAULT_FREQUENCY;
    audio.frequency = frequency;
    audio.paused = false;
    if (device == AUDIO_DEVICE_NONE) {
        audio.timed = true;
    } else if (!openDevice(device, frequency)) {
        audio.frequency = 0;
        return false;
    }
    audio.initialised = true;
    if (audio.device) SDL_PauseAudioDevice(audio.device, 0);
    return true;
}

// Frees every sample as well, like closing the audio library does.
void audioFree() {
    if (audio.device) {
        SDL_CloseAudioDevice(audio.device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audio.device = 0;
    }
    for (SampleSlot& s : audio.samples) {
        if (s.used) freeSampleNow(s.handle);
    }
    audio.initialised = false;
    audio.timed = false;
    audio.frequency = 0;
}

void audioPause() {
    if (!audio.initialised || audio.paused) return;
    if (audio.device) SDL_PauseAudioDevice(audio.device, 1);
    audio.paused = true;
    audio.pauseTick = SDL_GetTicks();
}

void audioResume() {
    if (!audio.initialised || !audio.paused) return;
    uint32_t pausedFor = SDL_GetTicks() - audio.pauseTick;
    for (SampleSlot& s : audio.samples) s.endTick += pausedFor;
    audio.paused = false;
    if (audio.device) SDL_PauseAudioDevice(audio.device, 0);
}

SampleHandle loadSample(const char* path) {
    char resolved[MAX_PATH_LENGTH];
    if (path == nullptr || !resolvePath(path, resolved, sizeof resolved)) return 0;
    int index = 0;
    while (index < MAX_SAMPLES && audio.samples[index].used) index++;
    if (index == MAX_SAMPLES) return 0;
    SampleSlot fresh;
    std::memset(&fresh, 0, sizeof fresh);
    if (!readSampleFile(resolved, fresh)) return 0;
    fresh.used = true;
    fresh.handle = (++audio.nextGeneration << SLOT_BITS) | uint32_t(index + 1);
    if (fresh.handle == 0) fresh.handle = (++audio.nextGeneration << SLOT_BITS) | uint32_t(index + 1);
    lockAudio();
    audio.samples[index] = fresh;
    unlockAudio();
    return fresh.handle;
}

bool sampleInfo(SampleHandle sample, SampleInfo* info) {
    SampleSlot* s = slotOf(sample);
    if (s == nullptr || info == nullptr) return false;
    *info = s->info;
    return true;
}

void freeSample(SampleHandle sample) {
    if (sampleKeeper != nullptr && sampleKeeper(sample)) return;
    freeSampleNow(sample);
}

void freeSampleNow(SampleHandle sample) {
    SampleSlot* s = slotOf(sample);
    if (s == nullptr) return;
    lockAudio();
    s->used = false;
    s->active = false;
    unlockAudio();
    std::free(s->wav);
    releaseMixData(*s);
    std::memset(s, 0, sizeof *s);
}

// One channel per sample: the channel handle is the sample's own.
ChannelHandle sampleChannel(SampleHandle sample) { return slotOf(sample) ? sample : 0; }

bool playChannel(ChannelHandle channel) {
    SampleSlot* s = slotOf(channel);
    if (s == nullptr || !audio.initialised) return false;
    lockAudio();
    s->active = false;
    unlockAudio();
    if (audio.device && !convertForOutput(*s)) return false;
    lockAudio();
    s->position = 0;
    s->endTick = SDL_GetTicks() + durationMs(*s);
    s->active = true;
    unlockAudio();
    return true;
}

bool channelActive(ChannelHandle channel) {
    SampleSlot* s = slotOf(channel);
    if (s == nullptr) return false;
    lockAudio();
    if (audio.timed && s->active && !audio.paused && int32_t(SDL_GetTicks() - s->endTick) >= 0) s->active = false;
    bool active = s->active;
    unlockAudio();
    return active;
}

void stopChannel(ChannelHandle channel) {
    SampleSlot* s = slotOf(channel);
    if (s == nullptr) return;
    lockAudio();
    s->active = false;
    unlockAudio();
}

}  // namespace platform
