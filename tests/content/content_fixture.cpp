// The private program folder, the built-in textures and the PCX and WAV writers of the
// content file tests.
#include "content_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "content/sounds.h"
#include "content/texture_images.h"
#include "gfxutil/gfxutil.h"
#include "platform/audio.h"
#include "config/directories.h"
#include "session/view_session.h"

namespace content_test {

namespace {

// Builds PCX and WAV files as byte vectors in memory and gives each test a private folder, a fresh
// global content store and a reset session. The helpers in the unnamed namespace append
// low-byte-first numbers, text and run-length coded lines; makePcx and makeWav join them into
// whole files, and writeTexture and writeSound put the results in the graphics and sound folders
// through writeFile. SetUp needs the folder to exist before the program directory points at it,
// and it adds the built-in textures after the texture table is cleared. TearDown releases textures
// and sounds before it shuts down audio and deletes the folder.
void put16(Bytes& b, int value) {
    b.push_back(static_cast<uint8_t>(value));
    b.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(Bytes& b, uint32_t value) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void putText(Bytes& b, const char* text) {
    b.insert(b.end(), text, text + strlen(text));
}

// Run-length codes one plane line.
void encodeLine(Bytes& out, const std::vector<uint8_t>& line) {
    size_t i = 0;
    while (i < line.size()) {
        size_t run = 1;
        while (i + run < line.size() && line[i + run] == line[i] && run < 63) ++run;
        if (run > 1 || line[i] >= 0xC0) {
            out.push_back(static_cast<uint8_t>(0xC0 | run));
        } else {
            run = 1;
        }
        out.push_back(line[i]);
        i += run;
    }
}

// GRAFIKA must stand before its two subfolders, since mkdir creates one level at a time.
const char* const WORK_DIRS[] = {"GRAFIKA", "GRAFIKA/ANIM", "GRAFIKA/lightmap", "ZVUKY",
                                 "OBJEKTY", "PROSTORY"};

}  // namespace

Bytes makePcx(int width, int height, PixelFunction pixel) {
    // Plane lines have an even length: a width of 5 gives 6 bytes, and the spare byte stays zero.
    int bytesPerLine = width + (width & 1);
    Bytes b(128, 0);
    b[0] = 10;
    b[1] = 5;
    b[2] = 1;
    b[3] = 8;
    // The header holds the last coordinate, not the size, so a width of 64 is stored as 63.
    b[8] = static_cast<uint8_t>(width - 1);
    b[9] = static_cast<uint8_t>((width - 1) >> 8);
    b[10] = static_cast<uint8_t>(height - 1);
    b[11] = static_cast<uint8_t>((height - 1) >> 8);
    b[65] = 3;
    b[66] = static_cast<uint8_t>(bytesPerLine);
    b[67] = static_cast<uint8_t>(bytesPerLine >> 8);
    for (int y = 0; y < height; ++y) {
        for (int plane = 0; plane < 3; ++plane) {
            std::vector<uint8_t> line(static_cast<size_t>(bytesPerLine), 0);
            for (int x = 0; x < width; ++x) {
                // pixel runs once for each plane, three times per point, so it must return the
                // same colour for the same x and y.
                Rgb c = pixel(x, y);
                line[static_cast<size_t>(x)] = plane == 0 ? c.r : (plane == 1 ? c.g : c.b);
            }
            encodeLine(b, line);
        }
    }
    return b;
}

Bytes makeWav(int channels, int bits, int frequency, int frames) {
    int blockAlign = channels * bits / 8;
    uint32_t dataBytes = static_cast<uint32_t>(frames * blockAlign);
    Bytes b;
    putText(b, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data chunk header make 36.
    put32(b, 36 + dataBytes);
    putText(b, "WAVEfmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, channels);
    put32(b, static_cast<uint32_t>(frequency));
    put32(b, static_cast<uint32_t>(frequency * blockAlign));
    put16(b, blockAlign);
    put16(b, bits);
    putText(b, "data");
    put32(b, dataBytes);
    // 8-bit samples are unsigned with silence at 128; 16-bit ones are signed with silence at 0.
    b.insert(b.end(), dataBytes, bits == 8 ? 128 : 0);
    return b;
}

void writeFile(const std::string& path, const Bytes& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    // A failed assertion leaves only this function; the calling test runs on, marked as failed.
    ASSERT_NE(f, nullptr) << path;
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

Bytes readFile(const std::string& path) {
    Bytes bytes;
    FILE* f = fopen(path.c_str(), "rb");
    // A file that can't be opened gives the same empty result as an empty file.
    if (f == nullptr) return bytes;
    int c;
    while ((c = fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    fclose(f);
    return bytes;
}

void makeBuiltinTextures(content::ContentStore& s) {
    const char* names[] = {"*---", "*PLAYER", "*MAP", "*STATION"};
    const int sides[] = {32, 8, 64, 128};
    for (int i = 0; i < content::BUILTIN_TEXTURES; ++i) {
        content::Texture& t = s.textures[content::FIRST_BUILTIN_TEXTURE + i];
        content::setName(t.name, names[i]);
        t.width = t.height = sides[i];
        gfx::countedAllocate(t.pixels, sides[i] * sides[i]);
        // Each texture gets its own fill byte, 0x24 to 0x27, so a test can tell them apart.
        memset(t.pixels, 0x24 + i, static_cast<size_t>(sides[i] * sides[i]));
        t.hasImage = 1;
    }
}

void releaseEverything(content::ContentStore& s) {
    content::releaseAllTextures(s);
    content::releaseAllSounds(s);
    for (content::Texture& t : s.textures) gfx::countedRelease(t.pixels);
    content::clearTextureTable(s);
}

void ContentFiles::SetUp() {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array.
    char pattern[] = "/tmp/vk_content_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    for (const char* dir : WORK_DIRS) mkdir(at(dir).c_str(), 0755);
    gfx::setProgramDir((root + "/").c_str());
    gfx::fillSineTables();
    config::setDefaultDirectories();
    platform::audioInit(platform::AUDIO_DEVICE_NONE, 44100);
    view::resetSession();
    content::clearTextureTable();
    content::clearSoundTable();
    content::newContent(true, "OBJECT");
    makeBuiltinTextures();
}

void ContentFiles::TearDown() {
    releaseEverything();
    platform::audioFree();
    std::string command = "rm -rf '" + root + "'";
    ASSERT_EQ(system(command.c_str()), 0);
}

std::string ContentFiles::at(const std::string& relative) const {
    return root + "/" + relative;
}

void ContentFiles::writeTexture(const std::string& relative, int side, Rgb colour) {
    // PixelFunction is a plain function pointer and its lambda can't capture, so the colour
    // travels through a static. makePcx finishes before the next call can change it.
    static Rgb fill;
    fill = colour;
    writeFile(at("GRAFIKA/" + relative), makePcx(side, side, [](int, int) { return fill; }));
}

void ContentFiles::writeSound(const std::string& name, int channels, int bits) {
    writeFile(at("ZVUKY/" + name), makeWav(channels, bits, 11025, 1102));
}

}  // namespace content_test
