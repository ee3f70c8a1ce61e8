// PCX and WAV writing for the sample content, in the layouts the editor's loaders read.
#include "samples/sample_files.h"

#include <cstdio>
#include <vector>

namespace samples {

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int PCX_HEADER_BYTES = 128;
constexpr uint8_t PCX_MANUFACTURER = 10, PCX_VERSION = 5, PCX_RUN_LENGTH = 1, PCX_BITS = 8;
constexpr uint8_t PCX_PLANES = 3;
constexpr uint8_t RUN_MARK = 0xC0;
constexpr int MAX_RUN = 63;
constexpr int WAV_HEADER_REST = 36;  // the RIFF size field counts from "WAVE" on
constexpr int WAV_FORMAT_BYTES = 16, WAV_PCM = 1, WAV_MONO = 1, WAV_BITS = 8;

void put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFFu);
    put16(b, v >> 16);
}

void putText(Bytes& b, const char* text) {
    for (; *text; text++) b.push_back(static_cast<uint8_t>(*text));
}

// One plane line in runs: a run byte (0xC0 + count) before a repeated value, and any
// value that looks like a run byte sent as a run of one.
void encodeLine(Bytes& out, const uint8_t* line, int length) {
    for (int x = 0; x < length;) {
        int run = 1;
        while (x + run < length && run < MAX_RUN && line[x + run] == line[x]) run++;
        if (run > 1 || line[x] >= RUN_MARK) out.push_back(static_cast<uint8_t>(RUN_MARK + run));
        out.push_back(line[x]);
        x += run;
    }
}

bool writeFile(const char* path, const Bytes& bytes) {
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && written;
}

}  // namespace

bool writePcx(const char* path, int side, Pattern pattern) {
    Bytes b(PCX_HEADER_BYTES, 0);
    b[0] = PCX_MANUFACTURER;
    b[1] = PCX_VERSION;
    b[2] = PCX_RUN_LENGTH;
    b[3] = PCX_BITS;
    b[8] = static_cast<uint8_t>(side - 1);
    b[9] = static_cast<uint8_t>((side - 1) >> 8);
    b[10] = b[8];
    b[11] = b[9];
    b[65] = PCX_PLANES;
    b[66] = static_cast<uint8_t>(side);
    b[67] = static_cast<uint8_t>(side >> 8);
    std::vector<uint8_t> line(static_cast<size_t>(side));
    for (int y = 0; y < side; y++) {
        for (int plane = 0; plane < PCX_PLANES; plane++) {
            for (int x = 0; x < side; x++) {
                Rgb c = pattern(x, y, side);
                line[static_cast<size_t>(x)] = plane == 0 ? c.r : plane == 1 ? c.g : c.b;
            }
            encodeLine(b, line.data(), side);
        }
    }
    return writeFile(path, b);
}

bool writeWav(const char* path, int frames, int frequency, Tone tone) {
    Bytes b;
    putText(b, "RIFF");
    put32(b, static_cast<uint32_t>(WAV_HEADER_REST + frames));
    putText(b, "WAVEfmt ");
    put32(b, WAV_FORMAT_BYTES);
    put16(b, WAV_PCM);
    put16(b, WAV_MONO);
    put32(b, static_cast<uint32_t>(frequency));
    put32(b, static_cast<uint32_t>(frequency));  // bytes a second: one byte a frame
    put16(b, 1);
    put16(b, WAV_BITS);
    putText(b, "data");
    put32(b, static_cast<uint32_t>(frames));
    for (int n = 0; n < frames; n++) b.push_back(tone(n, frames, frequency));
    return writeFile(path, b);
}

}  // namespace samples
