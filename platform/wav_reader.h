// Our own reader of a WAV file's chunk structure: every size is checked against the file
// before any sample memory is asked for, so a damaged or hostile file is refused here and
// never reaches the audio library.
#pragma once
#include <cstdint>

namespace platform {

constexpr int64_t WAV_MAX_BYTES = 2 * 1024 * 1024;  // larger files are refused unread
constexpr int WAV_MAX_FREQUENCY = 384000;

// The samples of a WAV file held in memory: mono PCM of 8 (unsigned) or 16 (signed,
// little-endian) bits.
struct WavSamples {
    int frequency;          // frames a second
    int bits;               // 8 or 16
    const uint8_t* data;    // inside the file's bytes
    uint32_t length;        // bytes of whole frames
};

// Reads the RIFF/WAVE structure of bytes[0..size): the fmt chunk (PCM, one channel, 8 or
// 16 bits, a frame rate of 1 to WAV_MAX_FREQUENCY) and the data chunk, each lying inside
// the file. False for anything else.
bool readWav(const uint8_t* bytes, int64_t size, WavSamples* out);

}  // namespace platform
