// The export-obj command: writes the polygons of a content file as a Wavefront OBJ with
// an MTL file and one PNG per texture the polygons use, so that modelling tools can open
// a space or object.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "content/content_store.h"
#include "content/slots.h"
#include "gfxutil/gfxutil.h"
#include "shell/cli_commands.h"
#include "shell/cli_png.h"
#include "shell/obj_mapping.h"

namespace shell {

namespace {

// Turns the polygons of the loaded content into an OBJ text and an MTL text in memory, and writes
// one PNG for each texture in use. runExportObj splits the output path, builds the geometry, then
// the materials, and writes the two texts last. Both passes over the polygons choose them with
// isExported, and the file names in the texts and on disk come from the same base name, so the
// references between the files match.
constexpr OptionRule EXPORT_OPTIONS[] = {{"-o", true}};
constexpr int PATH_CAPACITY = 1024;
constexpr int32_t TEXT_CAPACITY = 8 << 20;  // far more than 4096 quads need
constexpr int CORNERS = 4;

// A growing text in a counted block; a line that does not fit marks it overflowed.
struct Text {
    // Allocated with TEXT_CAPACITY bytes and released by runExportObj; append never enlarges it.
    char* chars;
    // Characters written so far, without the terminator; it is both the next write position and
    // the length saved to the file.
    int32_t size;
    bool overflowed;
};

void append(Text& t, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int room = TEXT_CAPACITY - t.size;
    int written = vsnprintf(t.chars + t.size, static_cast<size_t>(room), format, args);
    va_end(args);
    // vsnprintf returns the length the whole line needs without its terminator, so a result equal
    // to room was already cut. With room for 10 bytes, a line of 10 characters does not fit. The
    // size stays unchanged then, so a later shorter line may still be added and only the flag
    // tells that something is lost.
    if (written < 0 || written >= room) {
        t.overflowed = true;
        return;
    }
    t.size += written;
}

// Used for both the geometry and the materials, so every usemtl line has its newmtl entry. It also
// has to pass before textureIndex is used as an index.
bool isExported(const content::Polygon& p) {
    return p.textureIndex != content::FREE_TEXTURE_INDEX && content::isUsablePolygonTexture(p.textureIndex);
}

// "out" of "dir/out.obj", and the folder part "dir/".
void splitOutput(const char* output, char* folder, char* base) {
    // Without a slash the folder is empty and the files go into the current directory. For
    // "dir/out.obj" the slash is at 3, so the folder takes 4 characters and keeps its slash, which
    // lets callers join the parts directly.
    const char* slash = strrchr(output, '/');
    size_t folderLength = slash != nullptr ? static_cast<size_t>(slash - output + 1) : 0;
    snprintf(folder, PATH_CAPACITY, "%.*s", static_cast<int>(folderLength), output);
    const char* name = output + folderLength;
    size_t baseLength = strlen(name);
    // The ending is removed only when something stands before it, so a file named just ".obj"
    // keeps a base name that is not empty.
    if (baseLength > 4 && strcmp(name + baseLength - 4, ".obj") == 0) baseLength -= 4;
    snprintf(base, PATH_CAPACITY, "%.*s", static_cast<int>(baseLength), name);
}

bool writeTexturePng(const char* folder, const char* base, int32_t index) {
    const content::Texture& t = content::store.textures[index];
    char path[PATH_CAPACITY * 2 + 32];
    // This name must stay the same as the one in the map_Kd line of writeMaterials.
    snprintf(path, sizeof path, "%s%s_tex%d.png", folder, base, index);
    return writePalettePng(path, t.pixels, t.width, t.height, t.width);
}

// The MTL text and the PNGs of every texture a polygon uses.
bool writeMaterials(const char* folder, const char* base, Text& mtl) {
    // Marking the textures first gives one material and one PNG per texture, however many polygons
    // share it.
    bool used[content::TEXTURE_CAPACITY] = {};
    for (int i = 0; i < content::store.polygonCount; ++i) {
        const content::Polygon& p = content::store.polygons[i];
        if (isExported(p)) used[p.textureIndex] = true;
    }
    for (int index = 0; index < content::TEXTURE_CAPACITY; ++index) {
        if (!used[index]) continue;
        // The PNG is named without its folder because it lies beside the MTL file.
        append(mtl, "newmtl tex%d\nKa 1 1 1\nKd 1 1 1\nmap_Kd %s_tex%d.png\n\n", index, base, index);
        if (!writeTexturePng(folder, base, index)) return false;
    }
    return true;
}

void writeGeometry(const char* base, Text& obj) {
    const content::ContentStore& s = content::store;
    append(obj, "# %s, exported by vkeditor\nmtllib %s.mtl\n", s.isSpaceFile ? "space" : "object", base);
    // OBJ counts vertices from 1 through the whole file and does not restart in a group.
    int32_t corner = 1;
    // Differs from the owner numbers 0 and up, so the first exported polygon opens a group.
    int32_t owner = -1;
    for (int i = 0; i < s.polygonCount; ++i) {
        const content::Polygon& p = s.polygons[i];
        if (!isExported(p)) continue;
        // A group line is written whenever the owner changes from one exported polygon to the
        // next, so an object whose polygons are not adjacent gets several lines with the same
        // name.
        if (p.ownerObject != owner) {
            owner = p.ownerObject;
            append(obj, owner == 0 ? "g world\n" : "g object%d\n", owner);
        }
        TexturePoint uv[CORNERS];
        cornerTexturePoints(p, s.textures[p.textureIndex], uv);
        for (const content::Vertex& v : p.vertices) append(obj, "v %d %d %d\n", v.x, v.y, v.z);
        for (const TexturePoint& t : uv) append(obj, "vt %.6f %.6f\n", t.u, t.v);
        append(obj, "usemtl tex%d\nf", p.textureIndex);
        // Each corner wrote one v and one vt line, so the same number serves for both. The second
        // exported polygon gives "f 5/5 6/6 7/7 8/8".
        for (int c = 0; c < CORNERS; ++c) append(obj, " %d/%d", corner + c, corner + c);
        append(obj, "\n");
        corner += CORNERS;
    }
}

int runExportObj(const CommandArgs& args) {
    const char* output = optionValue(args, "-o");
    if (output == nullptr) return usageError(args.command, "missing -o out.obj");
    // The folder and base name are parts of this path, so the limit also ensures that splitOutput
    // does not cut them.
    if (strlen(output) >= PATH_CAPACITY - 16) return usageError(args.command, "the path is too long: ", output);
    int opened = openContentFile(args.command, args.files[0]);
    if (opened != EXIT_DONE) return opened;
    char folder[PATH_CAPACITY];
    char base[PATH_CAPACITY];
    splitOutput(output, folder, base);
    Text obj{nullptr, 0, false};
    Text mtl{nullptr, 0, false};
    gfx::countedAllocate(obj.chars, TEXT_CAPACITY);
    gfx::countedAllocate(mtl.chars, TEXT_CAPACITY);
    writeGeometry(base, obj);
    char mtlPath[PATH_CAPACITY * 2 + 8];
    snprintf(mtlPath, sizeof mtlPath, "%s%s.mtl", folder, base);
    // The checks stop at the first failure. The OBJ comes last, so it is written only after the
    // PNGs and the MTL succeeded and neither text overflowed. PNGs written before a failure
    // remain.
    bool ok = writeMaterials(folder, base, mtl) && !obj.overflowed && !mtl.overflowed &&
              writeOutputFile(mtlPath, reinterpret_cast<const uint8_t*>(mtl.chars), mtl.size) &&
              writeOutputFile(output, reinterpret_cast<const uint8_t*>(obj.chars), obj.size);
    gfx::countedRelease(obj.chars);
    gfx::countedRelease(mtl.chars);
    if (!ok) return commandFailure(args.command, "cannot write ", output);
    return EXIT_DONE;
}

}  // namespace

const Command EXPORT_OBJ_COMMAND = {
    "export-obj", "export-obj FILE -o out.obj",
    "Writes the polygons of a space or object file as a Wavefront OBJ, one quad per\n"
    "polygon with its corners in their stored order and texture coordinates from its\n"
    "mapping (offsets, scale, mirror and rotation), an MTL file beside it (out.mtl) and one\n"
    "PNG per texture used (out_texN.png). A space's polygons are grouped by their object.\n"
    "  -o FILE      the OBJ to write\n",
    EXPORT_OPTIONS, 1, 1, 1, runExportObj};

}  // namespace shell
