// Tests of the command line, each running the built program as a child process on files
// made by the test in a program folder of its own: the check lines and exit codes of good
// and damaged files, the budget line, usage errors, a rendered PNG against the renderer's
// own image of the same scene, a WAD import saved and loaded back, an exported OBJ
// against the polygons, and a render with no display and no sound device.
#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/palette.h"
#include "content/container.h"
#include "content/content_store.h"
#include "content/texture_images.h"
#include "import/texture_mapping.h"
#include "import/wad_map_import.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "session/view_session.h"
#include "shell/file_commands.h"
#include "shell/obj_mapping.h"
#include "tests/content/content_fixture.h"
#include "tests/import/import_fixtures.h"
#include "tests/shell/editor_fixture.h"
#include "view/camera_transform.h"
#include "view/renderer.h"

namespace {

using config_test::EditorTest;

// An exit code of -1 means that the program did not start or did not end by itself, for example
// after a signal.
struct ProgramRun {
    int exitCode;
    std::string output;  // stdout and stderr
};

// The command goes through the shell. The environment text is put in front of it, so it may be
// variable settings or an "env -u NAME" call. The quotes keep a program path with blanks in one
// piece, and 2>&1 joins both streams so that messages on either can be checked.
ProgramRun runProgram(const std::string& arguments, const std::string& environment = "") {
    std::string command = environment + " '" VKEDITOR_EXE "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ProgramRun run{-1, ""};
    if (pipe == nullptr) return run;
    // The pipe is read to its end before pclose, so a long output cannot fill it and leave the
    // child waiting, and nothing printed is lost.
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    int status = pclose(pipe);
    // A status without a normal exit becomes -1, so a crash never passes for one of the expected
    // codes 0, 1 or 2.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A last line without a line end still counts, and empty text gives no lines at all.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Whole lines are compared, so extra text before or after the expected words counts as a miss.
bool hasLine(const ProgramRun& run, const std::string& line) {
    for (const std::string& l : linesOf(run.output))
        if (l == line) return true;
    return false;
}

// Holds one palette index per pixel, row by row, and the palette as 0xRRGGBB. The other fields
// mean something only when ok is true.
struct PngImage {
    bool ok = false;
    int width = 0, height = 0;
    std::vector<uint8_t> indices;
    std::vector<uint32_t> palette;
};

// Reads through libpng's simplified interface and keeps the colour map, so a test can compare
// palette indices with the canvas instead of mixed colours.
PngImage readPng(const std::string& path) {
    PngImage image;
    png_image png;
    memset(&png, 0, sizeof png);
    // libpng checks the version field first and refuses a structure that does not have it set.
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
    // The format has to be chosen before the buffers are sized, since the size macros below work
    // from it. With a colour map a pixel takes one byte.
    png.format = PNG_FORMAT_RGB_COLORMAP;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.indices.resize(PNG_IMAGE_SIZE(png));
    std::vector<uint8_t> colours(PNG_IMAGE_COLORMAP_SIZE(png));
    // A row stride of 0 asks for tightly packed rows, so the pixel at (x, y) is index y * width +
    // x.
    image.ok = png_image_finish_read(&png, nullptr, image.indices.data(), 0, colours.data()) != 0;
    // Three bytes make one palette entry: 255, 128, 0 becomes 0xFF8000, the form of
    // config::paletteRgb.
    for (size_t i = 0; i + 2 < colours.size(); i += 3)
        image.palette.push_back(uint32_t{colours[i]} << 16 | uint32_t{colours[i + 1]} << 8 | colours[i + 2]);
    return image;
}

class CommandLine : public EditorTest {
protected:
    // Points the child at the test's own folder, so it finds the files written there. The quotes
    // keep a path with blanks as one argument.
    std::string root() const { return "--root '" + dir.path + "'"; }

    // A textured square facing the camera of the left view, polygon i of the content.
    static void facingSquare(int i, int32_t x, int32_t z, int32_t half, int32_t texture) {
        content::Polygon& p = content::store.polygons[i];
        // The record is cleared first, so fields not set below are zero even when the slot was
        // used before.
        p = content::Polygon{};
        p.vertices[0] = {x - half, -half, z, 0};
        p.vertices[1] = {x + half, -half, z, 0};
        p.vertices[2] = {x + half, half, z, 0};
        p.vertices[3] = {x - half, half, z, 0};
        p.textureIndex = texture;
        p.textureScale = 6;
        p.drawFlags = 0x80;
        p.colours = 0xFC | (0x49 << 16);
        p.fillStyle = 1;
        p.shading = 0;
        p.script = content::NO_SCRIPT;
        // The count grows only when the index lies beyond it. Rewriting polygon 0 of two leaves
        // the count at 2.
        if (i >= content::store.polygonCount) content::store.polygonCount = i + 1;
    }

    // A space file of two squares, one with the checker texture CHECK.pcx of GRAFIKA.
    std::string saveScene(const std::string& name) {
        // The picture must be on disk before loadTextureImage looks for it. Its squares are 8
        // pixels wide: pixel (0, 0) is blue, and (8, 0) gives 1 + 0, which is odd and therefore
        // red.
        content_test::writeFile(dir.path + "GRAFIKA/CHECK.pcx", content_test::makePcx(32, 32, [](int x, int y) {
            return ((x / 8 + y / 8) % 2) ? content_test::Rgb{255, 0, 0} : content_test::Rgb{0, 0, 255};
        }));
        startNew(true);
        EXPECT_EQ(content::loadTextureImage("CHECK", 0, content::store), 0);
        // The checker was loaded into slot 0, so the first square names texture 0. The second uses
        // the built-in default, so the scene covers both kinds.
        facingSquare(0, -30, 120, 40, 0);
        facingSquare(1, 40, 160, 30, content::DEFAULT_TEXTURE);
        std::string path = dir.path + "PROSTORY/" + name;
        EXPECT_TRUE(content::saveContainerAt(path.c_str()));
        return path;
    }

    static std::vector<uint8_t> bytesOf(const std::string& path) { return content_test::readFile(path); }
};

// =========================================================================================
// check
// =========================================================================================

TEST_F(CommandLine, CheckReportsEachChangeOfTheLoadAndTheBudget) {
    // The call is made for the scene it leaves in the store; its file plays no further part. The
    // store is then changed and saved as the file that is checked.
    saveScene("UNUSED.vkr");
    content::store.polygons[0].vertices[0].x = 900;  // outside the world box
    content::store.polygons[0].textureScale = 9;
    std::string path = dir.path + "PROSTORY/ROOM.vkr";
    ASSERT_TRUE(content::saveContainerAt(path.c_str()));
    // The picture is removed after saving, so the file names a texture that the child cannot find
    // and must replace with the default 128.
    std::filesystem::remove(dir.path + "GRAFIKA/CHECK.pcx");

    ProgramRun run = runProgram("check " + root() + " '" + path + "'");
    // Values corrected during the load do not make the check fail; that is left to files that are
    // refused.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Polygons are numbered from 0 but corners from 1, so vertices[0].x is reported as "corner 1
    // x". The budget line gives use and capacity of each table.
    const char* expected[] = {
        "texture 0 CHECK: image file missing",
        "polygon 0: texture changed 0 -> 128",
        "polygon 0: corner 1 x changed 900 -> 511",
        "polygon 0: texture scale changed 9 -> 6",
        "budget polygons 2/4096, textures 1/128, sounds 0/32, sprites 0/64, particle systems 0/4, "
        "particles 0/1024, objects 0/16, script words 0/4096, bones 0/0, animations 0/0",
        "loaded",
    };
    for (const char* line : expected) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(hasLine(run, path + ": " + line)) << run.output;
    }
}

TEST_F(CommandLine, CheckExitCodesForGoodDamagedAndMissingFiles) {
    std::string good = saveScene("GOOD.vkr");
    std::vector<uint8_t> bytes = bytesOf(good);
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 10);  // stated size no longer fits
    std::string damaged = dir.path + "PROSTORY/CUT.vkr";
    content_test::writeFile(damaged, cut);
    // A polygon whose second corner is its first is refused by the reader.
    std::vector<uint8_t> twinBytes = bytes;
    // A string copy of the bytes is made for its find, which also copes with the zero bytes in the
    // file.
    std::string text(twinBytes.begin(), twinBytes.end());
    // Skips the four letters of the tag and the 128 bytes of polygon 0, which gives the first byte
    // of polygon 1. The same offset is expected in the refusal message below.
    size_t polygon = text.find("POLY") + 4 + 128;
    // A corner takes 16 bytes, four 32-bit values. Copying the first 12 makes x, y and z of the
    // second corner equal to the first and leaves its fourth value alone.
    std::copy(twinBytes.begin() + polygon, twinBytes.begin() + polygon + 12, twinBytes.begin() + polygon + 16);
    std::string twin = dir.path + "PROSTORY/TWIN.vkr";
    content_test::writeFile(twin, twinBytes);

    // Code 0 stands for a loaded file, 1 for a refused one, and 2 for wrong usage or a file that
    // cannot be read. With a good and a refused file together the good one is still reported, but
    // the exit code is 1.
    struct Row {
        std::string arguments;
        int exitCode;
        std::string line;
    } rows[] = {
        {"'" + good + "'", 0, good + ": loaded"},
        {"'" + damaged + "'", 1, damaged + ": refused at file (size field, byte 4)"},
        {"'" + twin + "'", 1, twin + ": refused at polygon 1 (POLY, byte " + std::to_string(polygon) + ")"},
        {"'" + good + "' '" + twin + "'", 1, good + ": loaded"},
        {"'" + dir.path + "PROSTORY/NONE.vkr'", 2, "vkeditor check: cannot read " + dir.path +
                                                       "PROSTORY/NONE.vkr (a .vkr or .vko file)"},
        {"--frobnicate '" + good + "'", 2, "vkeditor check: unknown option --frobnicate"},
        {"", 2, "vkeditor check: missing file; usage: vkeditor check [--json] FILE..."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments);
        ProgramRun run = runProgram("check " + root() + " " + row.arguments);
        EXPECT_EQ(run.exitCode, row.exitCode) << run.output;
        EXPECT_TRUE(hasLine(run, row.line)) << run.output;
    }
    // Checking must leave the folder as it was, so no backup may appear next to the damaged file.
    EXPECT_FALSE(platform::fileExists((dir.path + "PROSTORY/CUT.bak").c_str()));
}

TEST_F(CommandLine, CheckJsonHoldsTheFindingsAndTheBudget) {
    startNew(true);
    facingSquare(0, 0, 100, 20, content::DEFAULT_TEXTURE);
    // The value lies below the lowest y of the world, -256, so the load has one change to report.
    // vertices[2] appears as "corner 3 y".
    content::store.polygons[0].vertices[2].y = -300;
    std::string path = dir.path + "PROSTORY/LOW.vkr";
    ASSERT_TRUE(content::saveContainerAt(path.c_str()));
    ProgramRun run = runProgram("check --json " + root() + " '" + path + "'");
    EXPECT_EQ(run.exitCode, 0);
    // The parts are searched as plain text, so the spacing and the order of the keys belong to the
    // format that is tested.
    for (const char* part : {"\"result\": \"loaded\"",
                             "{\"kind\": \"changed\", \"record\": \"polygon\", \"index\": 0, \"field\": "
                             "\"corner 3 y\", \"before\": -300, \"after\": -256}",
                             "\"polygons\": {\"used\": 1, \"capacity\": 4096}"}) {
        SCOPED_TRACE(part);
        EXPECT_NE(run.output.find(part), std::string::npos) << run.output;
    }
}

// =========================================================================================
// Words that are not commands, help
// =========================================================================================

TEST_F(CommandLine, HelpAndCommandHelpEndWithExitZero) {
    for (const char* arguments : {"--help", "check --help", "render --help", "bake --help",
                                  "import-wad --help", "import-3ds --help", "export-obj --help"}) {
        SCOPED_TRACE(arguments);
        ProgramRun run = runProgram(arguments);
        EXPECT_EQ(run.exitCode, 0);
        // With a start position of 0, rfind can match only at the very beginning, so nothing may
        // be printed before the usage text.
        EXPECT_EQ(run.output.rfind("Usage: vkeditor ", 0), 0u) << run.output;
    }
}

// Without a command word the arguments belong to the window: with no display it cannot
// open and says so, as before.
TEST_F(CommandLine, ArgumentsThatAreNoCommandGoToTheWindow) {
    // "renderD" and "checks" begin with the words of real commands. They must still go to the
    // window, so a command word has to match in full.
    for (const char* arguments : {"", "D", "2D", "renderD", "checks"}) {
        SCOPED_TRACE(arguments);
        // Taking the display variables away lets the window fail on a desktop too, which makes the
        // message the same wherever the test runs.
        ProgramRun run = runProgram(arguments, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.output.rfind("vkeditor: cannot open the window", 0), 0u) << run.output;
    }
}

// =========================================================================================
// render
// =========================================================================================

TEST_F(CommandLine, RenderedPngIsTheRenderersImageOfTheScene) {
    std::string path = saveScene("SCENE.vkr");
    struct Row {
        int mode;
        bool depth;
        // The smaller 200 by 120 image makes sure that width and height are not mixed up, which a
        // square image would hide.
        int width, height;
    } rows[] = {{3, false, 318, 318}, {2, false, 318, 318}, {1, false, 200, 120}, {3, true, 318, 318}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        std::string out = dir.path + "view.png";
        std::string size = std::to_string(row.width) + "x" + std::to_string(row.height);
        ProgramRun run = runProgram("render " + root() + " '" + path + "' --mode " + std::to_string(row.mode) +
                             (row.depth ? " --depth-buffer" : "") + " --size " + size + " -o '" + out + "'");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        PngImage png = readPng(out);
        ASSERT_TRUE(png.ok);
        ASSERT_EQ(png.width, row.width);
        ASSERT_EQ(png.height, row.height);
        ASSERT_EQ(png.palette.size(), 256u);
        // The indices can stand for the same colours only if the file carries the editor's palette
        // in the same order.
        for (int i = 0; i < 256; ++i) ASSERT_EQ(png.palette[i], config::paletteRgb[i]) << i;

        std::vector<uint8_t> file = bytesOf(path);
        // The scene is loaded back from the same file as the child used, so both images start from
        // the same loaded content.
        ASSERT_TRUE(content::loadContainerBytes(file.data(), static_cast<int64_t>(file.size()), true, true));
        view::ViewSession& s = view::session;
        // The session is brought to the state the options ask of the child: same mode and depth
        // setting, nothing selected, and the first stored camera.
        s.renderMode = row.mode;
        s.zBufferOn = row.depth;
        s.selectedPolygon = s.selectedSprite = s.selectedParticleSystem = s.selectedParticle = -1;
        view::setCamera(s.storedCameras[0]);
        // Both corners are part of the view, hence the - 1: a width of 318 from column 3 ends at
        // column 320.
        view::renderView(3, 3, 3 + row.width - 1, 3 + row.height - 1);
        const uint8_t* canvas = platform::canvasPixels();
        int differing = 0, coloured = 0;
        for (int y = 0; y < row.height; ++y) {
            for (int x = 0; x < row.width; ++x) {
                // The view starts at (3, 3) on the canvas while the PNG starts at (0, 0), so the
                // canvas is read 3 further on both axes.
                uint8_t expected = canvas[(y + 3) * platform::CANVAS_WIDTH + x + 3];
                // Differences are counted and checked once after the loops; a shifted image would
                // otherwise print thousands of failures.
                differing += png.indices[static_cast<size_t>(y * row.width + x)] != expected;
                coloured += expected != 0;
            }
        }
        EXPECT_EQ(differing, 0);
        // Two empty images would also be equal, so a minimum of coloured pixels is required.
        EXPECT_GT(coloured, 200);  // the scene is in view
    }
}

TEST_F(CommandLine, RenderWithoutDisplayOrSoundDevice) {
    std::string path = saveScene("DARK.vkr");
    std::string out = dir.path + "dark.png";
    // The sound driver variable is removed along with those for the display, so a dummy driver set
    // for the test run cannot hide a need for either device.
    ProgramRun run = runProgram("render " + root() + " '" + path + "' --mode 3 -o '" + out + "'",
                         "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(readPng(out).ok);
}

TEST_F(CommandLine, RenderRefusesBadOptionsAndWritesNothing) {
    std::string path = saveScene("OPTS.vkr");
    std::string out = dir.path + "never.png";
    // Covers a mode and a view that do not exist, a size out of range, a size without its height
    // and an option without its value.
    const char* bad[] = {"--mode 5", "--view middle", "--size 400x10", "--size 10", "--mode"};
    for (const char* options : bad) {
        SCOPED_TRACE(options);
        // The options come last in the command, so that the bare "--mode" really has nothing after
        // it to take as its value.
        ProgramRun run = runProgram("render " + root() + " '" + path + "' -o '" + out + "' " + options);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        // A usage error is one line and no more, without a help text behind it.
        EXPECT_EQ(linesOf(run.output).size(), 1u) << run.output;
    }
    EXPECT_FALSE(platform::fileExists(out.c_str()));
}

// =========================================================================================
// bake
// =========================================================================================

TEST_F(CommandLine, BakeSavesTheLightmapWithABackupAndRefusesDamagedFiles) {
    std::string path = saveScene("BAKE.vkr");
    // Kept from before the run, because the bake replaces the file and the backup must equal the
    // old one byte for byte.
    std::vector<uint8_t> before = bytesOf(path);
    ProgramRun run = runProgram("bake " + root() + " '" + path + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(bytesOf(dir.path + "PROSTORY/BAKE.bak"), before);
    std::vector<uint8_t> after = bytesOf(path);
    // The new file has to load again and keep its two polygons.
    ASSERT_TRUE(content::loadContainerBytes(after.data(), static_cast<int64_t>(after.size()), true, true));
    EXPECT_EQ(content::store.polygonCount, 2);

    std::string cut = dir.path + "PROSTORY/BROKEN.vkr";
    // Twelve bytes are too few for a whole file. The refusal must come before anything is written,
    // so no backup may exist afterwards.
    content_test::writeFile(cut, std::vector<uint8_t>(before.begin(), before.begin() + 12));
    EXPECT_EQ(runProgram("bake " + root() + " '" + cut + "'").exitCode, 1);
    EXPECT_FALSE(platform::fileExists((dir.path + "PROSTORY/BROKEN.bak").c_str()));
}

// =========================================================================================
// import-wad
// =========================================================================================

TEST_F(CommandLine, WadImportIsSavedAndLoadsBackAsTheEditorImportsIt) {
    importfix::TSector sector{0, 128, "FLOOR", "CEIL"};
    // The room is a square of 256 by 256 units, with the floor at 0 and the ceiling at 128. Four
    // corners give four walls.
    importfix::Bytes wad = importfix::wadOf(importfix::polygonRoom({{0, 0}, {256, 0}, {256, 256}, {0, 256}}, sector));
    std::string wadPath = dir.path + "room.wad";
    content_test::writeFile(wadPath, wad);

    ProgramRun run = runProgram("import-wad " + root() + " '" + wadPath + "' -o ROOM");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<uint8_t> saved = bytesOf(dir.path + "PROSTORY/ROOM.vkr");
    ASSERT_TRUE(content::loadContainerBytes(saved.data(), static_cast<int64_t>(saved.size()), true, true));
    // The store is global and the direct import below overwrites it, so the content loaded from
    // the child's file is copied first.
    content::ContentStore loaded = content::store;

    startNew(true);
    static importer::TextureMappingTable noMapping{};
    // The same bytes are imported in this process with an empty mapping. Comparing both results
    // shows that saving and loading change no corner.
    ASSERT_TRUE(importer::importWadMapImage(wad.data(), static_cast<int64_t>(wad.size()), noMapping));
    // ASSERT is needed because the loop below uses one count to index both polygon tables.
    ASSERT_EQ(loaded.polygonCount, content::store.polygonCount);
    EXPECT_EQ(loaded.polygonCount, 6);  // four walls, a floor and a ceiling
    for (int i = 0; i < loaded.polygonCount; ++i) {
        SCOPED_TRACE(i);
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(loaded.polygons[i].vertices[c].x, content::store.polygons[i].vertices[c].x);
            EXPECT_EQ(loaded.polygons[i].vertices[c].y, content::store.polygons[i].vertices[c].y);
            EXPECT_EQ(loaded.polygons[i].vertices[c].z, content::store.polygons[i].vertices[c].z);
        }
    }

    // These four bytes are no WAD header. The import must end with code 1 and create no file.
    content_test::writeFile(dir.path + "bad.wad", importfix::Bytes{'J', 'U', 'N', 'K'});
    EXPECT_EQ(runProgram("import-wad " + root() + " '" + dir.path + "bad.wad' -o BAD").exitCode, 1);
    EXPECT_FALSE(platform::fileExists((dir.path + "PROSTORY/BAD.vkr").c_str()));
    // A name that is too long is wrong usage, so the code is 2 although the WAD itself is good.
    EXPECT_EQ(runProgram("import-wad " + root() + " '" + wadPath + "' -o TOOLONGNAME").exitCode, 2);
}

// =========================================================================================
// export-obj
// =========================================================================================

TEST_F(CommandLine, ObjVerticesAndFacesAreThePolygons) {
    std::string path = saveScene("OBJ.vkr");
    std::string out = dir.path + "scene.obj";
    ProgramRun run = runProgram("export-obj " + root() + " '" + path + "' -o '" + out + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<uint8_t> file = bytesOf(path);
    // The exported polygons are compared with the file as loaded, not with the store as it was
    // before saving.
    ASSERT_TRUE(content::loadContainerBytes(file.data(), static_cast<int64_t>(file.size()), true, true));

    std::vector<std::vector<int>> vertices;
    std::vector<std::vector<int>> faces;
    std::vector<std::string> materials;
    std::ifstream obj(out);
    for (std::string line; std::getline(obj, line);) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "v") {
            // Coordinates are read as integers, so the exporter has to write whole numbers.
            std::vector<int> v(3);
            in >> v[0] >> v[1] >> v[2];
            vertices.push_back(v);
        } else if (word == "f") {
            std::vector<int> f;
            // A corner may carry more indices behind a slash. stoi stops there, so "3/7" gives
            // vertex 3.
            for (std::string corner; in >> corner;) f.push_back(std::stoi(corner));
            faces.push_back(f);
        } else if (word == "usemtl") {
            in >> word;
            materials.push_back(word);
        }
    }
    ASSERT_EQ(faces.size(), 2u);
    // Faces follow the order of the polygons, and each of the two has its own material, named
    // after its texture slot: 0 for the checker and 128 for the default.
    ASSERT_EQ(materials, (std::vector<std::string>{"tex0", "tex128"}));
    for (size_t f = 0; f < faces.size(); ++f) {
        SCOPED_TRACE(f);
        ASSERT_EQ(faces[f].size(), 4u);
        for (int c = 0; c < 4; ++c) {
            // OBJ counts vertices from 1, so index 1 is element 0 here. at() throws on an index
            // out of range instead of reading past the list.
            const std::vector<int>& v = vertices.at(static_cast<size_t>(faces[f][c] - 1));
            const content::Vertex& corner = content::store.polygons[f].vertices[c];
            // The coordinates must be taken over as they are, with no axis turned or scaled.
            EXPECT_EQ(v, (std::vector<int>{corner.x, corner.y, corner.z}));
        }
    }
    EXPECT_TRUE(readPng(dir.path + "scene_tex0.png").ok);
    // The material file and the pictures take their names from the OBJ file, here "scene".
    std::string mtl = dir.read("scene.mtl");
    EXPECT_NE(mtl.find("newmtl tex0\n"), std::string::npos);
    EXPECT_NE(mtl.find("map_Kd scene_tex128.png\n"), std::string::npos);
}

// The texture coordinates of the corners follow the rotation and the mirror bits as the
// rasteriser walks them; (0, 1) is the texture's first texel.
TEST(ObjMapping, CornersFollowRotationAndMirror) {
    content::Texture texture{};
    texture.width = texture.height = 64;
    // Rotation moves the points round the corners: corner c gets the point that corner (c -
    // rotation) mod 4 has without it. With rotation 1, corner 0 takes the point of corner 3, (0,
    // 0). A mirror bit swaps 0 and 1 in its own coordinate and leaves the other.
    struct Row {
        int32_t rotation;
        bool mirrorU, mirrorV;
        shell::TexturePoint corners[4];
    } rows[] = {
        {0, false, false, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
        {1, false, false, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {2, false, false, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}},
        {0, true, false, {{1, 1}, {0, 1}, {0, 0}, {1, 0}}},
        {0, false, true, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
    };
    for (const Row& row : rows) {
        // Gives every row a number of its own: rotation 1 is 4, mirrorU is 2 and mirrorV is 1.
        SCOPED_TRACE(row.rotation * 4 + row.mirrorU * 2 + row.mirrorV);
        content::Polygon p{};
        p.textureScale = 6;  // the whole texture
        // The rotation sits above the lowest eight bits of the shading field, so rotation 2 is
        // stored as 512.
        p.shading = row.rotation << 8;
        // INT32_MIN has just the top bit set. That bit is the mirror flag, and the offset in the
        // bits below stays 0.
        p.texU = row.mirrorU ? INT32_MIN : 0;
        p.texV = row.mirrorV ? INT32_MIN : 0;
        shell::TexturePoint uv[4];
        shell::cornerTexturePoints(p, texture, uv);
        for (int c = 0; c < 4; ++c) {
            EXPECT_DOUBLE_EQ(uv[c].u, row.corners[c].u) << c;
            EXPECT_DOUBLE_EQ(uv[c].v, row.corners[c].v) << c;
        }
    }
}

}  // namespace
