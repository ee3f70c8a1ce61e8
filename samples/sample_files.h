// Writers of the sample content's image and sound files: 24-bit run-length PCX textures
// drawn from simple patterns and mono 8-bit WAV sounds made of tones.
#pragma once
#include <cstdint>

namespace samples {

struct Rgb {
    uint8_t r, g, b;
};

// The colour of texel (x, y) of a square image of the given side.
using Pattern = Rgb (*)(int x, int y, int side);

// Writes a side x side PCX file; false when it cannot be written.
bool writePcx(const char* path, int side, Pattern pattern);

// The sample value (0..255, 128 = silence) of frame n of a sound of the given length.
using Tone = uint8_t (*)(int n, int frames, int frequency);

// Writes a mono 8-bit WAV file of frames frames at the given rate; false on failure.
bool writeWav(const char* path, int frames, int frequency, Tone tone);

}  // namespace samples
