// The sample textures, drawn from simple patterns, and the sample sounds, made of tones.
#include "samples/sample_art.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "samples/sample_files.h"

namespace samples {

namespace {

constexpr int TEXTURE_SIDE = 64;
constexpr int SOUND_RATE = 11025;
constexpr double TURN = 6.283185307179586;

uint8_t level(int value) { return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value); }

// A small, fixed noise so that surfaces are not flat colour.
int noise(int x, int y) { return static_cast<int>((x * 73856093u ^ y * 19349663u) % 23u) - 11; }

// Red bricks of 16 x 8 texels in rows offset by half a brick, with grey mortar.
Rgb brick(int x, int y, int) {
    int row = y / 8;
    int shifted = x + (row % 2) * 8;
    if (y % 8 == 0 || shifted % 16 == 0) return {150, 150, 140};
    int n = noise(x, y);
    return {level(170 + n * 2), level(60 + n), level(40 + n)};
}

// Large light and dark floor tiles with a thin seam.
Rgb floorTile(int x, int y, int) {
    if (x % 32 == 0 || y % 32 == 0) return {40, 40, 40};
    bool light = ((x / 32) + (y / 32)) % 2 == 0;
    int n = noise(x, y);
    return light ? Rgb{level(200 + n), level(190 + n), level(160 + n)}
                 : Rgb{level(90 + n), level(80 + n), level(70 + n)};
}

// Brushed steel: fine vertical streaks with rivets at the corners of 32-texel plates.
Rgb metal(int x, int y, int) {
    int dx = x % 32 - 4, dy = y % 32 - 4;
    if (dx * dx + dy * dy <= 3) return {230, 230, 240};
    int streak = (x * 37 % 11) * 3;
    return {level(110 + streak), level(120 + streak), level(135 + streak)};
}

// A blue control panel with a grid of lit buttons.
Rgb panel(int x, int y, int) {
    if (x < 2 || y < 2 || x > 61 || y > 61) return {200, 200, 200};
    if (x % 12 >= 4 && x % 12 < 10 && y % 12 >= 4 && y % 12 < 10) {
        bool lit = ((x / 12) * 3 + (y / 12)) % 4 == 0;
        return lit ? Rgb{250, 220, 40} : Rgb{40, 200, 90};
    }
    return {20, 40, 120};
}

// A round glow fading from white into orange and then black, for sprites.
Rgb glow(int x, int y, int side) {
    double dx = x - side / 2.0 + 0.5, dy = y - side / 2.0 + 0.5;
    double d = std::sqrt(dx * dx + dy * dy) / (side / 2.0);
    if (d >= 1.0) return {0, 0, 0};
    double f = 1.0 - d;
    return {level(static_cast<int>(255 * f * 1.4)), level(static_cast<int>(200 * f * f * 1.2)),
            level(static_cast<int>(120 * f * f * f))};
}

// A strip of sparks for particle systems: small yellow stars on black.
Rgb spark(int x, int y, int) {
    int cx = x % 8 - 3, cy = y % 8 - 3;
    int d = cx * cx + cy * cy;
    if (d == 0) return {255, 255, 220};
    if (d <= 2) return {250, 200, 60};
    if ((cx == 0 || cy == 0) && d <= 9) return {160, 90, 20};
    return {0, 0, 0};
}

uint8_t sample(double value) { return level(128 + static_cast<int>(value * 100)); }

// A low machine hum of 110 Hz with its first overtone.
uint8_t hum(int n, int, int rate) {
    double t = static_cast<double>(n) / rate;
    return sample(0.6 * std::sin(TURN * 110 * t) + 0.25 * std::sin(TURN * 220 * t));
}

// A bell-like chime of two notes that dies away.
uint8_t chime(int n, int frames, int rate) {
    double t = static_cast<double>(n) / rate;
    double fade = 1.0 - static_cast<double>(n) / frames;
    return sample(fade * fade * (0.5 * std::sin(TURN * 880 * t) + 0.3 * std::sin(TURN * 1320 * t)));
}

struct TextureFile {
    const char* name;
    Pattern pattern;
};

struct SoundFile {
    const char* name;
    Tone tone;
    int frames;
};

constexpr TextureFile TEXTURES[] = {{BRICK_TEXTURE, brick}, {FLOOR_TEXTURE, floorTile},
                                    {METAL_TEXTURE, metal}, {PANEL_TEXTURE, panel},
                                    {GLOW_TEXTURE, glow},   {SPARK_TEXTURE, spark}};
constexpr SoundFile SOUNDS[] = {{HUM_SOUND, hum, SOUND_RATE}, {CHIME_SOUND, chime, SOUND_RATE / 2}};

}  // namespace

bool writeSampleArt(const char* graphicsFolder, const char* soundFolder) {
    for (const TextureFile& t : TEXTURES) {
        std::string path = std::string(graphicsFolder) + t.name + ".pcx";
        if (!writePcx(path.c_str(), TEXTURE_SIDE, t.pattern)) return false;
    }
    for (const SoundFile& s : SOUNDS) {
        std::string path = std::string(soundFolder) + s.name + ".wav";
        if (!writeWav(path.c_str(), s.frames, SOUND_RATE, s.tone)) return false;
    }
    return true;
}

}  // namespace samples
