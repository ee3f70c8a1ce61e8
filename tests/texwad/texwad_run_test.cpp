// Tests of whole texwad runs on folders built by the test: the console report
// line by line, the WADs read back (directory, TEXTURE1, PNAMES and every patch
// or flat against its source image), refused files, limits and buffer failures.
#include "texwad/texwad_run.h"

#include "texwad/bmp_reader.h"
#include "texwad/patch_encoder.h"

#include "texwad_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sys/wait.h>

using namespace texwad_test;

namespace {

const char* const TITLE = "\nTexture WAD Creator for Velkor\n";

std::string texturePath(const TempFolder& folder, const std::string& name)
{
    return folder.path + "/textury/" + name;
}

std::string flatPath(const TempFolder& folder, const std::string& name)
{
    return folder.path + "/flats/" + name;
}

void makeSubfolders(const TempFolder& folder)
{
    makeFolder(folder.path + "/textury");
    makeFolder(folder.path + "/flats");
}

// The 8 bytes at at equal name followed by zero bytes.
void expectPaddedName(const WadFile& wad, size_t at, const std::string& name)
{
    std::string padded = name;
    // Cuts or pads to exactly 8 bytes, so stray bytes after a short name count as a mismatch; a
    // name of 8 characters has no zero at its end.
    padded.resize(8, '\0');
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(wad.bytes.data() + at), 8), padded) << name;
}

std::vector<std::string> dirNames(const WadFile& wad)
{
    std::vector<std::string> names;
    for (const WadLump& lump : wad.directory) names.push_back(lump.name);
    return names;
}

// Checks the texture WAD against the images it should hold: directory order,
// TEXTURE1 and PNAMES agreeing with it, each patch decoding to its source, and
// the lumps packed back to back from the header to the directory.
void expectTextureWad(const std::string& path, const Sources& sources)
{
    WadFile wad = readWad(path);
    // A fatal failure returns from this helper alone, so the calling test goes on with its next
    // statement.
    ASSERT_TRUE(wad.ok);
    EXPECT_EQ(wad.id, "PWAD");
    size_t n = sources.size();
    ASSERT_EQ(wad.directory.size(), n + 4);
    std::vector<std::string> expected = {"TEXTURE1", "PNAMES", "PP_START"};
    for (const auto& [name, image] : sources) expected.push_back(name); // map order is byte order
    expected.push_back("PP_END");
    EXPECT_EQ(dirNames(wad), expected);

    const WadLump& texture1 = wad.directory[0];
    const WadLump& pnames = wad.directory[1];
    // Each image adds a 4-byte offset and a 32-byte record here and an 8-byte name to PNAMES, and
    // both lumps start with a 4-byte count. Three images give 112 and 28 bytes.
    EXPECT_EQ(texture1.size, int32_t(4 + 36 * n));
    EXPECT_EQ(pnames.size, int32_t(4 + 8 * n));
    EXPECT_EQ(wad.i32(size_t(texture1.offset)), int32_t(n));
    EXPECT_EQ(wad.i32(size_t(pnames.offset)), int32_t(n));
    EXPECT_EQ(pnames.offset, texture1.offset + texture1.size);
    EXPECT_EQ(wad.i32(8), pnames.offset + pnames.size) << "directory follows PNAMES";
    // Markers carry no data; for three images they are entries 2 and 6, on either side of patch
    // entries 3 to 5.
    for (int marker : {2, int(n) + 3}) {
        EXPECT_EQ(wad.directory[size_t(marker)].offset, 0);
        EXPECT_EQ(wad.directory[size_t(marker)].size, 0);
    }

    std::vector<WadLump> patches(wad.directory.begin() + 3, wad.directory.end() - 1);
    for (size_t i = 0; i < n; ++i) {
        const WadLump& patch = patches[i];
        SCOPED_TRACE(patch.name);
        const TestImage& source = sources.at(patch.name);
        // The stored offsets count from the start of TEXTURE1, not of the file, and their table
        // begins behind the 4-byte count.
        size_t record = size_t(texture1.offset) + size_t(wad.i32(size_t(texture1.offset) + 4 + 4 * i));
        // With three images the record of image 1 starts 4 + 12 + 32 = 48 bytes into the lump.
        EXPECT_EQ(record, size_t(texture1.offset) + 4 + 4 * n + 32 * i);
        expectPaddedName(wad, record, patch.name);
        EXPECT_EQ(wad.i32(record + 8), 0) << "masked";
        EXPECT_EQ(wad.i16(record + 12), source.width);
        EXPECT_EQ(wad.i16(record + 14), source.height);
        EXPECT_EQ(wad.i32(record + 16), 0) << "column directory";
        EXPECT_EQ(wad.i16(record + 20), 1);
        EXPECT_EQ(wad.i16(record + 22), 0) << "patch x origin";
        EXPECT_EQ(wad.i16(record + 24), 0) << "patch y origin";
        // The record names its patch by position in PNAMES; both lists follow the sorted order, so
        // image i uses patch i.
        EXPECT_EQ(wad.i16(record + 26), int16_t(i));
        EXPECT_EQ(wad.i16(record + 28), 1);
        EXPECT_EQ(wad.i16(record + 30), 0) << "colormap";
        expectPaddedName(wad, size_t(pnames.offset) + 4 + 8 * i, patch.name);
        expectPaddedName(wad, size_t(wad.i32(8)) + 16 * (i + 3) + 8, patch.name);
        TestImage decoded;
        ASSERT_TRUE(decodePatch(wad, patch, decoded));
        EXPECT_EQ(decoded.pixels, source.pixels);
        // The patch header's left offset is half the width and its top offset is the height less
        // 5: 32 and 123 for 64 x 128. An image 1 high gives -4, so the field has to be read as
        // signed.
        EXPECT_EQ(wad.i16(size_t(patch.offset) + 4), source.width / 2);
        EXPECT_EQ(wad.i16(size_t(patch.offset) + 6), source.height - 5);
    }
    // The directory is sorted by name while the lump data need not be, so the packing check has to
    // go by offset.
    std::sort(patches.begin(), patches.end(), [](auto& a, auto& b) { return a.offset < b.offset; });
    // The first lump starts right after the 12-byte header. Without patches this value stays, and
    // TEXTURE1 itself must start there.
    int32_t next = 12;
    for (const WadLump& patch : patches) {
        EXPECT_EQ(patch.offset, next) << patch.name;
        next = patch.offset + patch.size;
    }
    EXPECT_EQ(texture1.offset, next);
}

void expectFlatWad(const std::string& path, const Sources& sources)
{
    WadFile wad = readWad(path);
    ASSERT_TRUE(wad.ok);
    EXPECT_EQ(wad.id, "PWAD");
    std::vector<std::string> expected = {"FF_START"};
    for (const auto& [name, image] : sources) expected.push_back(name);
    expected.push_back("FF_END");
    EXPECT_EQ(dirNames(wad), expected);
    // Skips the marker at each end; adding to i rather than subtracting from the size keeps an
    // empty directory from wrapping the unsigned bound.
    for (size_t i = 1; i + 1 < wad.directory.size(); ++i) {
        const WadLump& flat = wad.directory[i];
        SCOPED_TRACE(flat.name);
        // Must hold before the copy below, which takes 4096 bytes (64 x 64) whatever size the
        // entry gives.
        ASSERT_EQ(flat.size, 4096);
        std::vector<uint8_t> bytes(wad.bytes.begin() + flat.offset, wad.bytes.begin() + flat.offset + 4096);
        EXPECT_EQ(bytes, sources.at(flat.name).pixels);
    }
}

// The file lines of one pass: the lines between its heading and its WAD line.
std::vector<std::string> passLines(const std::string& console, const std::string& heading)
{
    std::vector<std::string> lines = splitLines(console);
    auto start = std::find(lines.begin(), lines.end(), heading);
    // A heading that is not there gives an empty list; adding 1 to the end iterator below would be
    // undefined.
    if (start == lines.end()) return {};
    // The file lines are reported in upper case, so the lower-case extension matches the closing
    // line alone, whether it reports success or failure.
    auto end = std::find_if(start, lines.end(), [](const std::string& l) { return l.find(".wad: ") != l.npos; });
    return std::vector<std::string>(start + 1, end);
}

// Folder listing order is not fixed, so tests compare the lines without order; a multiset still
// counts a line printed twice.
std::multiset<std::string> asSet(const std::vector<std::string>& lines)
{
    return std::multiset<std::string>(lines.begin(), lines.end());
}

void* refuseBlock(size_t) { return nullptr; }
void releaseNothing(void*, size_t) {}

} // namespace

TEST(TexwadRun, ConsoleReportOfARun)
{
    TempFolder folder;
    makeSubfolders(folder);
    writeFile(texturePath(folder, "walla.bmp"), makeBmp(patternImage(64, 128, 1)));
    writeFile(flatPath(folder, "floor.bmp"), makeBmp(patternImage(64, 64, 2)));
    std::string console = runTool(folder.path);
    std::vector<std::string> expected = {
        "", "Texture WAD Creator for Velkor", "",
        "- TEXTURES -", "WALLA.BMP:64x128", "velkortx.wad: OK", "",
        "- FLATS -", "FLOOR.BMP:64x64", "zeredoda.wad: OK", "",
        "OK", ""};
    EXPECT_EQ(splitLines(console), expected);
    EXPECT_EQ(console.back(), '\n');
    EXPECT_TRUE(fileExists(folder.path + "/velkortx.wad"));
    EXPECT_TRUE(fileExists(folder.path + "/zeredoda.wad"));
}

TEST(TexwadRun, TextureWadHoldsEveryAcceptedImageSorted)
{
    TempFolder folder;
    const std::string textures = folder.path + "/TEXTURY/";
    makeFolder(textures);
    // The names cover edges of the sort: byte order puts AB first, then AB.CD, ABC and ABCDEFGH,
    // because a prefix comes first and a dot is below the letters. ABCDEFGH has the full 8
    // characters, and the image of AB is zero pixels throughout.
    Sources sources = {
        {"WALLB", patternImage(64, 128, 1)},   {"WALLA", patternImage(128, 64, 2)},
        {"ABC", patternImage(8, 1, 3)},        {"AB", filledImage(16, 16, 0)},
        {"ABCDEFGH", filledImage(256, 128, 200)}, {"WIDE", patternImage(64, 32, 4)},
        {"AB.CD", patternImage(8, 8, 5)},      {"UPSIDE", patternImage(32, 16, 6)},
    };
    const std::map<std::string, std::string> files = {
        {"WALLB", "wallb.bmp"}, {"WALLA", "WallA.BMP"}, {"ABC", "abc.bmp"}, {"AB", "ab.Bmp"},
        {"ABCDEFGH", "abcdefgh.bmp"}, {"WIDE", "wide.bmp"}, {"AB.CD", "ab.cd.bmp"}, {"UPSIDE", "upside.bmp"}};
    // UPSIDE is stored with its top row first; the decoded patch must still have the same pixels
    // as its source.
    for (const auto& [name, file] : files)
        writeFile(textures + file, makeBmp(sources[name], name == "UPSIDE"));
    TestImage refused = patternImage(8, 8, 7);
    // Nine characters are one too many, and the next file has none before its extension; both give
    // the Name line.
    writeFile(textures + "abcdefghi.bmp", makeBmp(refused));
    writeFile(textures + ".bmp", makeBmp(refused));
    std::vector<uint8_t> fourBit = makeBmp(refused);
    // Byte 28 of a BMP file is the low byte of the bits per pixel, so this file claims 4 bits.
    fourBit[28] = 4;
    writeFile(textures + "four.bmp", fourBit);
    // Neither this file nor the folder below, despite its extension, has a line in the expected
    // report.
    writeFile(textures + "notes.txt", {1, 2, 3});
    makeFolder(textures + "folder.bmp");

    std::string console = runTool(folder.path);
    EXPECT_EQ(asSet(passLines(console, "- TEXTURES -")),
              (std::multiset<std::string>{"WALLB.BMP:64x128", "WALLA.BMP:128x64", "ABC.BMP:8x1", "AB.BMP:16x16",
                                          "ABCDEFGH.BMP:256x128", "WIDE.BMP:64x32", "AB.CD.BMP:8x8",
                                          "UPSIDE.BMP:32x16", "ABCDEFGHI.BMP:Name !!!", ".BMP:Name !!!",
                                          "FOUR.BMP:Format Load !!!"}));
    expectTextureWad(folder.path + "/velkortx.wad", sources);
}

// The directory is sorted by name, so the order in which the images were packed shows in the lump
// offsets instead; sorted by these, the lumps must match the order of the report lines.
TEST(TexwadRun, PatchesLieInScanOrder)
{
    TempFolder folder;
    makeSubfolders(folder);
    for (const char* name : {"wallb", "walla", "wallc", "walld"})
        writeFile(texturePath(folder, std::string(name) + ".bmp"), makeBmp(patternImage(8, 4, name[4])));
    std::vector<std::string> scanned = passLines(runTool(folder.path), "- TEXTURES -");
    WadFile wad = readWad(folder.path + "/velkortx.wad");
    ASSERT_TRUE(wad.ok);
    std::vector<std::pair<int32_t, std::string>> byOffset;
    // The size test drops the empty markers, and the prefix drops TEXTURE1 and PNAMES; the rest is
    // turned into the line the report has for it, such as WALLB.BMP:8x4.
    for (const WadLump& lump : wad.directory)
        if (lump.size > 0 && lump.name.rfind("WALL", 0) == 0) byOffset.push_back({lump.offset, lump.name + ".BMP:8x4"});
    std::sort(byOffset.begin(), byOffset.end());
    std::vector<std::string> fileOrder;
    for (const auto& entry : byOffset) fileOrder.push_back(entry.second);
    EXPECT_EQ(fileOrder, scanned);
}

TEST(TexwadRun, FlatWadHoldsOnly64By64Images)
{
    TempFolder folder;
    makeFolder(folder.path + "/Flats");
    Sources sources = {{"FLOORB", patternImage(64, 64, 1)}, {"FLOORA", patternImage(64, 64, 2)},
                       {"CEIL", patternImage(64, 64, 3)}};
    writeFile(folder.path + "/Flats/floorb.bmp", makeBmp(sources["FLOORB"]));
    writeFile(folder.path + "/Flats/FLOORA.BMP", makeBmp(sources["FLOORA"], true));
    writeFile(folder.path + "/Flats/ceil.bmp", makeBmp(sources["CEIL"]));
    writeFile(folder.path + "/Flats/half.bmp", makeBmp(patternImage(64, 32, 4)));
    writeFile(folder.path + "/Flats/wide.bmp", makeBmp(patternImage(128, 64, 5)));
    std::string console = runTool(folder.path);
    EXPECT_EQ(asSet(passLines(console, "- FLATS -")),
              (std::multiset<std::string>{"FLOORB.BMP:64x64", "FLOORA.BMP:64x64", "CEIL.BMP:64x64",
                                          "HALF.BMP:Format Load !!!", "WIDE.BMP:Format Load !!!"}));
    expectFlatWad(folder.path + "/zeredoda.wad", sources);
}

// The file lines and the accepted images of a texture pass that takes the images of the
// folder one after another, in listing order, into output windows of capacity bytes
// that are written out whenever the next patch does not fit.
struct OneByOne {
    std::vector<std::string> lines;
    Sources accepted;
};

// Works out the expected result with the tool's own loader and patchSize, so a comparison with it
// tests order, refusals and packing rather than how a BMP is read.
OneByOne takeOneByOne(const std::string& textures, int64_t capacity)
{
    OneByOne pass;
    // The order of the iterator is unspecified; the comparison relies on an unchanged folder being
    // listed in the same order for the tool.
    for (const auto& entry : std::filesystem::directory_iterator(textures)) {
        std::string upper = entry.path().filename().string();
        std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
        std::string lump = upper.substr(0, upper.size() - 4);
        texwad::BmpImage image{};
        // The name is judged before the file is opened, so a name that is too long is reported
        // even if the image could be loaded.
        if (lump.size() > 8) {
            pass.lines.push_back(upper + ":Name !!!");
        } else if (texwad::loadBmp(entry.path().c_str(), image) != texwad::BmpFailure::NONE) {
            pass.lines.push_back(upper + ":Header Load !!!");
        } else if (texwad::patchSize(image) > capacity) {
            pass.lines.push_back(upper + ":RAM Load !!!");
        } else {
            pass.lines.push_back(upper + ":" + std::to_string(image.width) + "x" + std::to_string(image.height));
            TestImage& source = pass.accepted[lump];
            source.width = image.width;
            source.height = image.height;
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x) source.pixels.push_back(image.pixels[y][x]);
        }
    }
    return pass;
}

bool isRefusal(const std::string& line)
{
    // Accepted lines end in a digit and refused ones in an exclamation mark; the line must not be
    // empty.
    return line.back() == '!';
}

// Images of many sizes, with refused names and broken headers among them, more than
// several batches' worth: the report and the WAD follow the rule of one image after
// another in listing order. With windows that cannot grow, an image larger than a window
// is refused, smaller ones after it still fit, and the windows are written out many
// times within one batch.
TEST(TexwadRun, ManyImagesAreTakenOneAfterAnotherInListingOrder)
{
    TempFolder folder;
    makeSubfolders(folder);
    const int widths[] = {8, 256, 64, 136, 16};
    const int heights[] = {1, 128, 40, 97, 8};
    for (int i = 0; i < 300; ++i) {
        std::string name = "p" + std::to_string(i) + (i % 41 == 5 ? "longname" : "") + ".bmp";
        // The widths repeat every 5 images and the heights every 7, so all 25 pairs come up within
        // 35 images; image 1 is 256 x 128.
        std::vector<uint8_t> bytes = makeBmp(patternImage(widths[i % 5], heights[i % 7 % 5], i));
        if (i % 37 == 3) bytes[0] = 'X';
        writeFile(texturePath(folder, name), bytes);
    }
    const std::string textures = folder.path + "/textury";

    // With no capacity bound nothing is refused for its size, which is what a run with default
    // settings must match.
    OneByOne grown = takeOneByOne(textures, INT64_MAX);
    EXPECT_EQ(passLines(runTool(folder.path), "- TEXTURES -"), grown.lines);
    expectTextureWad(folder.path + "/velkortx.wad", grown.accepted);

    const int64_t windowSize = 20000; // holds one 136 x 97 patch, no 256 x 128 one
    OneByOne fixed = takeOneByOne(textures, windowSize);
    auto firstRefusal = std::find_if(fixed.lines.begin(), fixed.lines.end(),
                                     [](const std::string& line) { return line.find("RAM") != line.npos; });
    ASSERT_NE(firstRefusal, fixed.lines.end()) << "the largest images must not fit";
    EXPECT_FALSE(std::all_of(firstRefusal, fixed.lines.end(), isRefusal)) << "smaller images fit behind them";
    EXPECT_EQ(passLines(runTool(folder.path, windowSize), "- TEXTURES -"), fixed.lines);
    expectTextureWad(folder.path + "/velkortx.wad", fixed.accepted);
}

TEST(TexwadRun, EmptyOrMissingFoldersStillGiveBothWads)
{
    for (bool withFolders : {true, false}) {
        SCOPED_TRACE(withFolders ? "empty folders" : "no folders");
        TempFolder folder;
        if (withFolders) makeSubfolders(folder);
        std::string console = runTool(folder.path);
        EXPECT_EQ(console, std::string(TITLE) + "\n- TEXTURES -\nvelkortx.wad: OK\n\n- FLATS -\nzeredoda.wad: OK\n\nOK\n\n");
        expectTextureWad(folder.path + "/velkortx.wad", {});
        expectFlatWad(folder.path + "/zeredoda.wad", {});
        WadFile textures = readWad(folder.path + "/velkortx.wad");
        // Header of 12 bytes, a zero count each for TEXTURE1 and PNAMES, and four directory
        // entries of 16: 84 bytes.
        EXPECT_EQ(textures.bytes.size(), 12u + 4 + 4 + 4 * 16);
    }
}

TEST(TexwadRun, StopsAtTheImageLimit)
{
    TempFolder folder;
    makeSubfolders(folder);
    std::vector<uint8_t> tiny = makeBmp(patternImage(8, 1, 1), false, 1);
    for (int i = 0; i <= texwad::MAX_IMAGES; ++i) writeFile(texturePath(folder, "t" + std::to_string(i) + ".bmp"), tiny);
    std::string console = runTool(folder.path);
    std::vector<std::string> lines = passLines(console, "- TEXTURES -");
    // One line for each accepted image and one for the limit; the image over it has no size line.
    ASSERT_EQ(lines.size(), size_t(texwad::MAX_IMAGES) + 1);
    EXPECT_EQ(lines.back(), "WAD = maxBMP");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.ends_with(":8x1"); }),
              texwad::MAX_IMAGES);
    WadFile wad = readWad(folder.path + "/velkortx.wad");
    ASSERT_TRUE(wad.ok);
    EXPECT_EQ(wad.directory.size(), size_t(texwad::MAX_IMAGES) + 4);
    EXPECT_EQ(wad.i32(size_t(wad.directory[0].offset)), texwad::MAX_IMAGES);
    // The limit ends the texture pass alone: the flats still follow and the run closes with OK.
    EXPECT_NE(console.find("\nzeredoda.wad: OK\n\nOK\n\n"), std::string::npos);
}

// A window that cannot grow must hold each lump on its own: one 8 x 1 patch needs 88
// bytes, a flat 4096, and TEXTURE1 with PNAMES 8 bytes and 44 more per image.
TEST(TexwadRun, SmallWindowFailuresAreReported)
{
    struct Case {
        const char* what;
        int64_t windowSize;
        int patches;
        std::string console;
        bool textureWad;
        bool flatWad;
    };
    const std::string start = std::string(TITLE) + "\n- TEXTURES -\n";
    const std::string flats = "\n- FLATS -\nF.BMP:";
    // An opaque 8 x 1 patch is an 8-byte header, eight 4-byte column offsets and eight 6-byte
    // columns, 88 in all. The sizes sit at the bounds: 87 is one short of that, 139 is one short
    // of the 140 bytes of index lumps for three images, and 4096 is exactly one flat. When the
    // index lumps do not fit, the run ends with no flats pass and no final OK.
    const Case cases[] = {
        {"no room for the patch or the flat", 87, 1,
         start + "A.BMP:RAM Load !!!\nvelkortx.wad: OK\n" + flats + "RAM Load !!!\nzeredoda.wad: OK\n\nOK\n\n", true,
         true},
        {"room for the patch alone", 88, 1,
         start + "A.BMP:8x1\nvelkortx.wad: OK\n" + flats + "RAM Load !!!\nzeredoda.wad: OK\n\nOK\n\n", true, true},
        {"no room for TEXTURE1 and PNAMES of three", 8 + 3 * 44 - 1, 3,
         start + "A.BMP:8x1\nB.BMP:8x1\nC.BMP:8x1\nvelkortx.wad: RAM !!! KO !!!\n", false, false},
        {"room for the flat alone", 4096, 3,
         start + "A.BMP:8x1\nB.BMP:8x1\nC.BMP:8x1\nvelkortx.wad: OK\n" + flats + "64x64\nzeredoda.wad: OK\n\nOK\n\n",
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        makeSubfolders(folder);
        // The pixels are opaque, so the patches have the 88 bytes the sizes above count on; the
        // files are a.bmp, b.bmp and c.bmp.
        for (int i = 0; i < c.patches; ++i)
            writeFile(texturePath(folder, std::string(1, char('a' + i)) + ".bmp"), makeBmp(filledImage(8, 1, 1)));
        writeFile(flatPath(folder, "f.bmp"), makeBmp(patternImage(64, 64, 1)));
        // The patches are listed in the folder's order.
        EXPECT_EQ(asSet(splitLines(runTool(folder.path, c.windowSize))), asSet(splitLines(c.console)));
        EXPECT_EQ(fileExists(folder.path + "/velkortx.wad"), c.textureWad);
        EXPECT_EQ(fileExists(folder.path + "/zeredoda.wad"), c.flatWad);
        if (c.textureWad) {
            EXPECT_TRUE(readWad(folder.path + "/velkortx.wad").ok);
        }
        if (c.flatWad) {
            EXPECT_TRUE(readWad(folder.path + "/zeredoda.wad").ok);
        }
    }
}

TEST(TexwadRun, BufferThatCannotBeHadEndsTheRun)
{
    TempFolder folder;
    makeSubfolders(folder);
    texwad::RunSettings settings = texwad::defaultRunSettings(folder.path.c_str());
    settings.hooks = texwad::BufferHooks{refuseBlock, releaseNothing, nullptr};
    // 16777216 is 16 x 1024 x 1024. The message comes after the banner and before any pass
    // heading.
    EXPECT_EQ(runTool(settings), std::string(TITLE) + "RAM < 16777216 B\n");
    EXPECT_FALSE(fileExists(folder.path + "/velkortx.wad"));
}

TEST(TexwadRun, OutputFilesAreReplacedOrReportedWhenUnwritable)
{
    TempFolder folder;
    makeSubfolders(folder);
    // This name differs from the tool's own spelling in case, so the run has to write to the
    // existing file and not add a second one beside it.
    writeFile(folder.path + "/VELKORTX.WAD", {1, 2, 3});
    // A folder holding the output name cannot be opened as a file for writing, which forces a save
    // failure.
    makeFolder(folder.path + "/zeredoda.wad");
    std::string console = runTool(folder.path);
    EXPECT_NE(console.find("\nvelkortx.wad: OK\n"), std::string::npos);
    EXPECT_NE(console.find("\nzeredoda.wad: FileSave !!!\n\nOK\n\n"), std::string::npos);
    EXPECT_TRUE(readWad(folder.path + "/VELKORTX.WAD").ok) << "the existing file of that name is replaced";
    EXPECT_FALSE(fileExists(folder.path + "/velkortx.wad"));
}

TEST(TexwadRun, ProgramRunsInItsCurrentFolder)
{
    TempFolder folder;
    makeSubfolders(folder);
    writeFile(texturePath(folder, "wall.bmp"), makeBmp(patternImage(16, 8, 1)));
    // The shell changes folder first, so console.txt lands there and the quoted program path must
    // not depend on the old current folder.
    std::string command = "cd '" + folder.path + "' && '" TEXWAD_EXE "' > console.txt";
    int status = std::system(command.c_str());
    // system returns a wait status rather than the exit code; the code can be read from it only
    // after a normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::vector<uint8_t> text = readFile(folder.path + "/console.txt");
    EXPECT_EQ(std::string(text.begin(), text.end()),
              std::string(TITLE) +
                  "\n- TEXTURES -\nWALL.BMP:16x8\nvelkortx.wad: OK\n\n- FLATS -\nzeredoda.wad: OK\n\nOK\n\n");
    expectTextureWad(folder.path + "/velkortx.wad", {{"WALL", patternImage(16, 8, 1)}});
}
