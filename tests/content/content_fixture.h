// Test fixture of the content file tests: a private program folder with the working
// directories, fresh content with built-in textures, and writers of small PCX and WAV
// files made by the tests themselves.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/content_store.h"

namespace content_test {

using Bytes = std::vector<uint8_t>;

// Pixel colour of a test image at (x, y): red, green, blue 0..255.
struct Rgb {
    uint8_t r, g, b;
};
using PixelFunction = Rgb (*)(int x, int y);

// A 24-bit run-length PCX image; runs never cross a plane line.
Bytes makePcx(int width, int height, PixelFunction pixel);
// A PCM WAV file of `frames` sample frames (silence).
Bytes makeWav(int channels, int bits, int frequency, int frames);

void writeFile(const std::string& path, const Bytes& bytes);
Bytes readFile(const std::string& path);

class ContentFiles : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Path of a file inside the program folder ("GRAFIKA/WALL.pcx").
    std::string at(const std::string& relative) const;
    // Writes a uniformly coloured square PCX texture into the graphics folder.
    void writeTexture(const std::string& relative, int side, Rgb colour = {255, 0, 0});
    void writeSound(const std::string& name, int channels = 1, int bits = 8);

    std::string root;
};

// Fills the built-in texture slots 128..131 (plain squares) of s.
void makeBuiltinTextures(content::ContentStore& s = content::store);
// Releases every texture (built-in ones too) and every sound of the store.
void releaseEverything(content::ContentStore& s = content::store);

}  // namespace content_test
