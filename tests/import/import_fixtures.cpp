// Builders of the small files the import tests read, and the per-test content set-up.
#include "tests/import/import_fixtures.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "gfxutil/gfxutil.h"
#include "config/directories.h"
#include "session/view_session.h"

namespace importfix {

namespace {

// Builds WAD, 3DS and PCX files in memory and prepares the content store, view session and folders
// the import tests work on. Byte builders nest: small helpers append little-endian numbers, and
// larger ones wrap finished byte strings with lengths and offsets taken from their real sizes. A
// test that wants a damaged file therefore changes the bytes afterwards. freshContent sets the
// folder that programFolder returns, so it must run before a test writes files there.
std::string currentFolder;  // the program folder of the running test, removed at exit

void removeCurrentFolder() {
    if (!currentFolder.empty()) std::filesystem::remove_all(currentFolder);
    currentFolder.clear();
}

// Writes the low byte first whatever the byte order of the machine: 0x1234 becomes 34 12.
void put16(Bytes& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Names fill exactly eight bytes: shorter ones are padded with zeros and longer ones are cut
// without a terminator.
void putName(Bytes& out, const std::string& name) {
    for (int i = 0; i < 8; ++i) out.push_back(i < static_cast<int>(name.size()) ? name[i] : 0);
}

void append(Bytes& out, const Bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
}

}  // namespace

// --- content and folders ---------------------------------------------------------------

void freshContent() {
    content::newContent(true, "OBJECT");
    view::resetSession();
    gfx::fillSineTables();
    // The built-in texture gets only a name, an image flag and a size, which lets polygons refer
    // to it without loading a file.
    content::Texture& builtin = content::store.textures[content::FIRST_BUILTIN_TEXTURE];
    content::setName(builtin.name, "*---");
    builtin.hasImage = 1;
    builtin.width = builtin.height = 32;
    // A function-local static is initialised once, so the exit handler is registered on the first
    // call only, however many tests run.
    static bool removedAtExit = std::atexit(removeCurrentFolder) == 0;
    (void)removedAtExit;
    // Removes the previous test's folder before its name is overwritten. After that nothing would
    // remember it, and it would stay on disk.
    removeCurrentFolder();
    char pattern[] = "/tmp/vk_import_XXXXXX";
    if (mkdtemp(pattern) == nullptr) abort();
    currentFolder = pattern;
    for (const char* sub : {"/OBJEKTY", "/OBJEKTY/import", "/GRAFIKA", "/GRAFIKA/import"}) {
        mkdir((currentFolder + sub).c_str(), 0755);
    }
    // The program directory carries a trailing separator, while programFolder returns the same
    // path without one, so callers add their own "/". It is set before the default directories are
    // chosen.
    gfx::setProgramDir((currentFolder + "/").c_str());
    config::setDefaultDirectories();
}

std::string programFolder() {
    return currentFolder;
}

void writeFile(const std::string& path, const Bytes& bytes) {
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr) abort();
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

void writeText(const std::string& path, const std::string& text) {
    writeFile(path, Bytes(text.begin(), text.end()));
}

bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Sets no pixels, just what lookups by name and size need. For a loadable slot the count is raised
// to cover it: slot 3 in an empty table makes textureCount 4. A higher slot leaves the count
// alone.
void fakeTexture(int slot, const char* name, int side) {
    content::Texture& texture = content::store.textures[slot];
    content::setName(texture.name, name);
    texture.hasImage = 1;
    texture.width = texture.height = side;
    if (slot < content::LOADABLE_TEXTURES && content::store.textureCount <= slot) {
        content::store.textureCount = slot + 1;
    }
}

// Walks the whole table instead of stopping at polygonCount, because free records are marked by
// their texture index and may lie between live ones.
int livePolygons() {
    int live = 0;
    for (int i = 0; i < content::MAX_POLYGONS; ++i) {
        live += content::store.polygons[i].textureIndex != content::FREE_TEXTURE_INDEX;
    }
    return live;
}

// Compares the six corner pairs of each live polygon by exact position; the other vertex fields do
// not matter.
bool noEqualCorners() {
    for (int i = 0; i < content::MAX_POLYGONS; ++i) {
        const content::Polygon& p = content::store.polygons[i];
        if (p.textureIndex == content::FREE_TEXTURE_INDEX) continue;
        for (int a = 0; a < 4; ++a) {
            for (int b = a + 1; b < 4; ++b) {
                const content::Vertex& u = p.vertices[a];
                const content::Vertex& v = p.vertices[b];
                if (u.x == v.x && u.y == v.y && u.z == v.z) return false;
            }
        }
    }
    return true;
}

// --- PCX images ------------------------------------------------------------------------

Bytes pcxImage(int side, uint8_t value) {
    // The header is 128 bytes and those not set below stay zero. The image limits are inclusive,
    // so a side of 16 is stored as 15, while the bytes per line further down hold the full 16.
    Bytes out(128, 0);
    out[0] = 10;  // manufacturer
    out[1] = 5;
    out[2] = 1;  // run-length encoding
    out[3] = 8;
    out[8] = static_cast<uint8_t>(side - 1);
    out[9] = static_cast<uint8_t>((side - 1) >> 8);
    out[10] = out[8];
    out[11] = out[9];
    out[65] = 3;  // planes
    out[66] = static_cast<uint8_t>(side);
    out[67] = static_cast<uint8_t>(side >> 8);
    // Each row is stored as three complete planes, one after another. With the same value in all
    // of them the image has a single grey tone.
    for (int row = 0; row < side; ++row) {
        for (int plane = 0; plane < 3; ++plane) {
            for (int x = 0; x < side; ++x) {
                out.push_back(0xC1);  // a run of one, so any value is allowed
                out.push_back(value);
            }
        }
    }
    return out;
}

// --- WAD maps --------------------------------------------------------------------------

std::vector<TLump> mapLumps(const std::string& marker, const TMap& map) {
    // Builds the four lumps that hold data from the map's tables. Their records have no padding,
    // so the order of the writes below is the file layout. References between tables are plain
    // indices and are not checked here, so a test can write a map with broken ones.
    Bytes lines, sides, sectors, vertices;
    for (const TLine& l : map.lines) {
        put16(lines, static_cast<uint16_t>(l.start));
        put16(lines, static_cast<uint16_t>(l.end));
        put16(lines, l.flags);
        put16(lines, l.special);
        put16(lines, l.tag);
        put16(lines, l.front);
        put16(lines, l.back);
    }
    for (const TSide& s : map.sides) {
        put16(sides, static_cast<uint16_t>(s.xOffset));
        put16(sides, static_cast<uint16_t>(s.yOffset));
        putName(sides, s.upper);
        putName(sides, s.lower);
        putName(sides, s.middle);
        put16(sides, static_cast<uint16_t>(s.sector));
    }
    for (const TSector& s : map.sectors) {
        put16(sectors, static_cast<uint16_t>(s.floor));
        put16(sectors, static_cast<uint16_t>(s.ceiling));
        putName(sectors, s.floorFlat);
        putName(sectors, s.ceilingFlat);
        put16(sectors, static_cast<uint16_t>(s.light));
        put16(sectors, static_cast<uint16_t>(s.special));
        put16(sectors, static_cast<uint16_t>(s.tag));
    }
    for (const auto& v : map.vertices) {
        put16(vertices, static_cast<uint16_t>(v.first));
        put16(vertices, static_cast<uint16_t>(v.second));
    }
    // The marker and THINGS lumps are empty. A map is recognised by its marker followed by the
    // other lumps, so this order matters.
    return {{marker, {}},        {"THINGS", {}},       {"LINEDEFS", lines},
            {"SIDEDEFS", sides}, {"VERTEXES", vertices}, {"SECTORS", sectors}};
}

Bytes wadImage(const std::vector<TLump>& lumps, const char* id) {
    Bytes out(id, id + 4);
    Bytes data;
    Bytes directory;
    for (const TLump& lump : lumps) {
        // Taken before the lump is appended, the data size so far is this lump's position behind
        // the 12-byte header. Lumps of 4 and 6 bytes start at 12 and 16, and the directory follows
        // at 22.
        put32(directory, static_cast<uint32_t>(12 + data.size()));
        put32(directory, static_cast<uint32_t>(lump.data.size()));
        putName(directory, lump.name);
        append(data, lump.data);
    }
    put32(out, static_cast<uint32_t>(lumps.size()));
    put32(out, static_cast<uint32_t>(12 + data.size()));
    append(out, data);
    append(out, directory);
    return out;
}

Bytes wadOf(const TMap& map) {
    return wadImage(mapLumps("MAP01", map));
}

TMap polygonRoom(const std::vector<std::pair<int16_t, int16_t>>& corners, TSector sector,
                 const std::string& wall) {
    TMap map;
    map.vertices = corners;
    map.sectors.push_back(sector);
    int16_t n = static_cast<int16_t>(corners.size());
    for (int16_t i = 0; i < n; ++i) {
        map.sides.push_back(TSide{"", "", wall, 0});
        map.lines.push_back(TLine{i, static_cast<int16_t>((i + 1) % n), static_cast<uint16_t>(i), 0xFFFF});
    }
    return map;
}

// --- 3DS models -------------------------------------------------------------------------

Bytes u16(uint16_t v) {
    Bytes out;
    put16(out, v);
    return out;
}

Bytes u32(uint32_t v) {
    Bytes out;
    put32(out, v);
    return out;
}

Bytes text(const std::string& s) {
    Bytes out(s.begin(), s.end());
    out.push_back(0);
    return out;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) append(out, part);
    return out;
}

// The stored length counts the six header bytes as well as the body, so an empty chunk has length
// 6. Nested chunks must be complete before they are passed in, since the length is fixed here.
Bytes chunk(uint16_t id, const Bytes& body) {
    Bytes out = u16(id);
    put32(out, static_cast<uint32_t>(body.size() + 6));
    append(out, body);
    return out;
}

Bytes vertexList(const std::vector<std::vector<float>>& xyz) {
    Bytes body = u16(static_cast<uint16_t>(xyz.size()));
    for (const auto& v : xyz) {
        for (float c : v) {
            uint32_t bits;
            // Copies the float's bit pattern into an integer, so that put32 can write it in the
            // file's byte order.
            memcpy(&bits, &c, 4);
            put32(body, bits);
        }
    }
    return chunk(0x4110, body);
}

// Each face takes four 16-bit words: three corner indices and a fixed 7. Child chunks such as
// material lists follow the last face inside the same chunk, so its length covers them too.
Bytes faceList(const std::vector<std::vector<uint16_t>>& faces, const Bytes& children) {
    Bytes body = u16(static_cast<uint16_t>(faces.size()));
    for (const auto& f : faces) {
        for (uint16_t c : f) put16(body, c);
        put16(body, 7);
    }
    append(body, children);
    return chunk(0x4120, body);
}

// The body is the NUL-terminated material name, a count and the face indices. With the name "M"
// the count therefore starts 8 bytes into the chunk.
Bytes faceMaterials(const std::string& material, const std::vector<uint16_t>& faces) {
    Bytes body = text(material);
    put16(body, static_cast<uint16_t>(faces.size()));
    for (uint16_t f : faces) put16(body, f);
    return chunk(0x4130, body);
}

// The object name stands directly in the outer chunk's body, ahead of the mesh chunk. Vertices
// come before the faces that refer to them.
Bytes meshObject(const std::string& name, const Bytes& vertices, const Bytes& faces) {
    return chunk(0x4000, concat({text(name), chunk(0x4100, concat({vertices, faces}))}));
}

Bytes material(const std::string& name, const std::string& mapFile) {
    return chunk(0xAFFF, concat({chunk(0xA000, text(name)), chunk(0xA200, chunk(0xA300, text(mapFile)))}));
}

// The version chunk is the first child, so it starts at offset 6, right behind the main header.
// Tests that overwrite its length rely on that position.
Bytes model(const std::vector<Bytes>& editorChunks, uint32_t version) {
    Bytes editor;
    for (const Bytes& c : editorChunks) append(editor, c);
    return chunk(0x4D4D, concat({chunk(0x0002, u32(version)), chunk(0x3D3D, editor)}));
}

}  // namespace importfix
