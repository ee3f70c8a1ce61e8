// Test helpers for texwad: see texwad_fixtures.h.
#include "texwad_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace texwad_test {

namespace {

// Stores the low 16 bits of value in little-endian order, so 0x1234 becomes 34 12 whatever the
// host's byte order. The buffer must already reach at + 1, since nothing is appended.
void put16(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    out[at] = uint8_t(value);
    out[at + 1] = uint8_t(value >> 8);
}

void put32(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    put16(out, at, value & 0xFFFF);
    put16(out, at + 2, value >> 16);
}

// Matches the tool's write callback: user is the std::string that runTool hands over, and each
// piece of text is appended to it.
void collect(void* user, const char* text)
{
    static_cast<std::string*>(user)->append(text);
}

} // namespace

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "texwad_XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so it needs a writable buffer with its own
    // terminating null.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // An empty path marks a folder that could not be created, and the destructor then removes
    // nothing.
    path = mkdtemp(name.data()) ? name.data() : "";
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

TestImage filledImage(int width, int height, uint8_t value)
{
    return TestImage{width, height, std::vector<uint8_t>(size_t(width) * height, value)};
}

TestImage patternImage(int width, int height, int seed)
{
    TestImage image = filledImage(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // About 4 in 23 pixels become transparent. With seed 1, pixel (0,0) gives 31 % 23 = 8
            // and so the value 8 * 11 + 1 = 89.
            int v = (x * 7 + y * 13 + seed * 31) % 23;
            image.pixels[size_t(y) * width + x] = v < 4 ? 0 : uint8_t(v * 11 + seed);
        }
    return image;
}

// Rows are written without padding, so width must be a multiple of 4 to meet the BMP row
// alignment. Fields not set here, the palette entries included, stay zero. A 64x64 image with
// colours 0 has a 1024-byte table, pixels from offset 1078 and 5174 bytes in all.
std::vector<uint8_t> makeBmp(const TestImage& image, bool topFirst, uint32_t colours)
{
    size_t table = (colours ? colours : 256) * 4;
    size_t size = 54 + table + image.pixels.size();
    std::vector<uint8_t> out(size, 0);
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, uint32_t(size));
    put32(out, 10, uint32_t(54 + table));
    put32(out, 14, 40);
    put32(out, 18, uint32_t(image.width));
    // A negative height is how a BMP declares that its top row comes first.
    put32(out, 22, uint32_t(topFirst ? -image.height : image.height));
    put16(out, 26, 1);
    put16(out, 28, 8);
    put32(out, 46, colours);
    size_t at = 54 + table;
    for (int k = 0; k < image.height; ++k) {
        int row = topFirst ? k : image.height - 1 - k;
        std::memcpy(out.data() + at, image.pixels.data() + size_t(row) * image.width, size_t(image.width));
        at += size_t(image.width);
    }
    return out;
}

void makeFolder(const std::string& path)
{
    std::filesystem::create_directories(path);
}

// A failed write is recorded against the running test but does not stop it.
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) ADD_FAILURE() << "cannot write the fixture " << path;
}

std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool fileExists(const std::string& path)
{
    return std::filesystem::exists(path);
}

// Reads little-endian without a bounds check; the caller must make sure that four bytes exist at
// this position.
int32_t WadFile::i32(size_t at) const
{
    uint32_t v = uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
                 uint32_t(bytes[at + 3]) << 24;
    return int32_t(v);
}

int16_t WadFile::i16(size_t at) const
{
    return int16_t(bytes[at] | bytes[at + 1] << 8);
}

std::string WadFile::name8(size_t at) const
{
    std::string name(reinterpret_cast<const char*>(bytes.data() + at), 8);
    // A name that fills all 8 bytes has no null; find then returns npos and substr keeps the whole
    // name.
    return name.substr(0, name.find('\0'));
}

// Every early return leaves ok false but keeps the bytes and any directory entries read so far.
WadFile readWad(const std::string& path)
{
    WadFile wad;
    wad.bytes = readFile(path);
    if (wad.bytes.size() < 12) return wad;
    wad.id.assign(reinterpret_cast<const char*>(wad.bytes.data()), 4);
    int64_t count = wad.i32(4);
    int64_t dirOffset = wad.i32(8);
    // The directory must end exactly at the end of the file: 2 lumps in a 100-byte file need
    // dirOffset 68. The 64-bit arithmetic keeps a huge count from overflowing.
    if (count < 0 || dirOffset < 12 || dirOffset + count * 16 != int64_t(wad.bytes.size())) return wad;
    for (int64_t i = 0; i < count; ++i) {
        size_t at = size_t(dirOffset + i * 16);
        WadLump lump{wad.name8(at + 8), wad.i32(at), wad.i32(at + 4)};
        // Lump data must end before the directory starts.
        if (lump.offset < 0 || lump.size < 0 || int64_t(lump.offset) + lump.size > dirOffset) return wad;
        wad.directory.push_back(lump);
    }
    wad.ok = true;
    return wad;
}

bool decodePatch(const WadFile& wad, const WadLump& lump, TestImage& image)
{
    if (lump.size < 8) return false;
    size_t base = size_t(lump.offset);
    size_t end = base + size_t(lump.size);
    int width = wad.i16(base);
    int height = wad.i16(base + 2);
    if (width <= 0 || height <= 0 || 8 + size_t(width) * 4 > size_t(lump.size)) return false;
    image = filledImage(width, height, 0);
    size_t last = base + 8 + size_t(width) * 4; // just past the furthest column end seen
    for (int x = 0; x < width; ++x) {
        size_t at = base + size_t(wad.i32(base + 8 + size_t(x) * 4));
        // Each post is a start row, a length, a zero, the pixels and a closing zero, thus 4 +
        // length bytes; 0xFF in place of a start row ends the column.
        while (at < end && wad.bytes[at] != 0xFF) {
            if (at + 3 > end) return false;
            int row = wad.bytes[at];
            int length = wad.bytes[at + 1];
            if (length == 0 || row + length > height || at + 4 + size_t(length) > end) return false;
            if (wad.bytes[at + 2] != 0 || wad.bytes[at + 3 + size_t(length)] != 0) return false;
            for (int k = 0; k < length; ++k) {
                uint8_t& pixel = image.pixels[size_t(row + k) * width + x];
                uint8_t value = wad.bytes[at + 3 + size_t(k)];
                // Because a stored zero is rejected, a non-zero pixel here can only mean that an
                // earlier post already covered this row.
                if (pixel != 0 || value == 0) return false;
                pixel = value;
            }
            at += 4 + size_t(length);
        }
        // The column ran out of the lump without its 0xFF.
        if (at >= end) return false;
        last = std::max(last, at + 1);
    }
    // Rejects bytes left over after the furthest column. A fully transparent 16x8 patch must be 8
    // + 64 + 16 = 88 bytes.
    return last == end;
}

std::string runTool(const std::string& folder)
{
    return runTool(texwad::defaultRunSettings(folder.c_str()));
}

std::string runTool(const std::string& folder, int64_t windowSize)
{
    texwad::RunSettings settings = texwad::defaultRunSettings(folder.c_str());
    settings.bufferSize = windowSize;
    settings.hooks.resize = nullptr;
    return runTool(settings);
}

std::string runTool(const texwad::RunSettings& settings)
{
    std::string text;
    // Works on a copy, so the caller's settings keep their own write and user.
    texwad::RunSettings collecting = settings;
    collecting.write = collect;
    collecting.user = &text;
    texwad::runTexwad(collecting);
    return text;
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // Text after the last newline still counts as a line, while a final newline adds no empty one:
    // "a\n\nb\n" gives "a", "" and "b".
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

} // namespace texwad_test
