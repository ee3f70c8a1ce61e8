// Loading texture images into texture slots and releasing them.
#include "content/texture_images.h"

#include <cstdio>
#include <cstring>

#include "content/name_checks.h"
#include "content/pcx.h"
#include "content/slots.h"
#include "config/directories.h"

namespace content {

namespace {

// Fills texture slots from PCX files and empties them again. loadTextureImage completes the file
// name, decodes the picture into a temporary buffer and checks its shape and stored name. Only
// then does it replace the slot's pixels, so its refusals all come before the slot changes. The
// texels are counted memory that belongs to the slot until the next load into it or until
// releaseAllTextures.
constexpr int MIN_TEXTURE_SIDE = 8;
constexpr int MAX_TEXTURE_SIDE = 256;
constexpr int NAME_BUFFER = 256;
constexpr const char* PCX_SUFFIX = ".PCX";

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Copies at most capacity - 1 characters and ends the text in either case, so a longer name is
// cut.
void upperCopy(const char* text, char* out, int capacity) {
    int i = 0;
    for (; text[i] != '\0' && i < capacity - 1; ++i) out[i] = upper(text[i]);
    out[i] = '\0';
}

// The comparison is case-sensitive, so the name must already be in upper case.
bool endsWithPcx(const char* upperName) {
    size_t length = strlen(upperName);
    size_t suffix = strlen(PCX_SUFFIX);
    return length >= suffix && strcmp(upperName + length - suffix, PCX_SUFFIX) == 0;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The stored name: no directory part, nothing from ".PCX" on, an animation frame's
// digit dropped, at most 8 characters. animated is cleared when no digit ends it.
void shortName(const char* upperName, bool& animated, char* out) {
    const char* start = strrchr(upperName, '\\');
    start = start ? start + 1 : upperName;
    char shortened[NAME_BUFFER];
    snprintf(shortened, sizeof shortened, "%s", start);
    if (char* suffix = strstr(shortened, PCX_SUFFIX)) *suffix = '\0';
    size_t length = strlen(shortened);
    // "ANIM\FIRE3.PCX" is stored as "FIRE" and stays animated, while "ANIM\FIRE.PCX" keeps its
    // name and clears the flag. Just one digit goes, so "FIRE12" becomes "FIRE1".
    if (animated) {
        if (length > 0 && isDigit(shortened[length - 1])) {
            shortened[length - 1] = '\0';
        } else {
            animated = false;
        }
    }
    // The cut to NAME_LENGTH comes last, so the frame digit of a long name is still found at its
    // end.
    snprintf(out, NAME_LENGTH + 1, "%s", shortened);
}

// Stored names are compared, so files with the same name in two folders clash, as do animation
// frames that differ only in their last digit. The slot being filled is skipped, which allows its
// texture to be loaded again.
bool nameTaken(const ContentStore& s, int slot, const Name8& name) {
    for (int i = 0; i < s.textureCount && i < LOADABLE_TEXTURES; ++i) {
        const Texture& other = s.textures[i];
        if (i == slot || other.hasImage == 0) continue;
        if (sameName(other.name, name)) return true;
    }
    return false;
}

void buildThumbnail(Texture& texture) {
    for (int y = 0; y < THUMBNAIL_SIZE; ++y) {
        for (int x = 0; x < THUMBNAIL_SIZE; ++x) {
            // Multiplying before dividing keeps the fraction that integer division would lose. As
            // y stays below THUMBNAIL_SIZE, row stays below the height, and column stays below the
            // width likewise.
            int row = y * texture.height / THUMBNAIL_SIZE;
            int column = x * texture.width / THUMBNAIL_SIZE;
            texture.thumbnail[y * THUMBNAIL_SIZE + x] = texture.pixels[row * texture.width + column];
        }
    }
}

uint8_t* convertToTexels(const gfx::ImageBuffer& image, int side) {
    uint8_t* texels = nullptr;
    gfx::countedAllocate(texels, side * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Source rows are image.width apart and texel rows side apart, so columns beyond side
            // are dropped.
            texels[y * side + x] = pixelToTexel(image.pixels[y * image.width + x]);
        }
    }
    return texels;
}

}  // namespace

bool isTextureSide(int side) {
    for (int s = MIN_TEXTURE_SIDE; s <= MAX_TEXTURE_SIDE; s *= 2) {
        if (side == s) return true;
    }
    return false;
}

int loadTextureImage(const char* name, int slot, ContentStore& s) {
    if (slot == NO_SLOT) slot = findFreeTexture(s);
    if (slot < 0 || slot >= LOADABLE_TEXTURES || name == nullptr || name[0] == '\0') return -1;
    char upperName[NAME_BUFFER];
    // Four characters stay free for the suffix that strcat may add: at most 251 characters, 4 more
    // and the terminator fill the 256 exactly.
    upperCopy(name, upperName, NAME_BUFFER - 4);
    bool animated = strncmp(upperName, ANIMATION_FOLDER_PREFIX, strlen(ANIMATION_FOLDER_PREFIX)) == 0;
    char fileName[NAME_BUFFER];
    // The file name keeps the caller's case; the upper-case copy serves only for the tests and the
    // stored name.
    snprintf(fileName, sizeof fileName, "%s%s", name, endsWithPcx(upperName) ? "" : ".pcx");
    if (!endsWithPcx(upperName)) strcat(upperName, PCX_SUFFIX);

    char path[config::WORK_PATH_CAPACITY];
    gfx::ImageBuffer image{};
    int32_t side = 0;
    if (!config::workPath(config::graphicsDir, fileName, path) || loadPcx(path, image, &side) < 0)
        return -1;
    if (image.height != side || !isTextureSide(side)) {
        gfx::releaseImageBuffer(image);
        return -1;
    }

    char stored[NAME_LENGTH + 1];
    shortName(upperName, animated, stored);
    Name8 storedName;
    setName(storedName, stored);
    if (nameTaken(s, slot, storedName)) {
        gfx::releaseImageBuffer(image);
        return -1;
    }

    Texture& texture = s.textures[slot];
    // The old pixels go only now, when nothing below can refuse the load any more.
    gfx::countedRelease(texture.pixels);
    texture.pixels = convertToTexels(image, side);
    gfx::releaseImageBuffer(image);
    texture.name = storedName;
    texture.width = side;
    texture.height = side;
    texture.animated = animated ? 1 : 0;
    // The thumbnail is sampled from the new pixels by width and height, so all three must be set
    // first.
    buildThumbnail(texture);
    texture.hasImage = 1;
    raiseCount(s.textureCount, slot);
    return slot;
}

void releaseAllTextures(ContentStore& s) {
    for (int i = 0; i < s.textureCount && i < LOADABLE_TEXTURES; ++i) {
        Texture& texture = s.textures[i];
        if (texture.hasImage == 0) continue;
        gfx::countedRelease(texture.pixels);
        texture.hasImage = 0;
    }
    for (int i = 0; i < MAX_POLYGONS; ++i) {
        Polygon& polygon = s.polygons[i];
        // A free polygon slot must keep its marker, or findFreePolygon would no longer offer it.
        if (polygon.textureIndex == FREE_TEXTURE_INDEX) continue;
        // Polygons that used another built-in texture are moved to the first one as well.
        polygon.textureIndex = FIRST_BUILTIN_TEXTURE;
        polygon.texU = 0;
        polygon.texV = 0;
    }
    s.textureCount = 0;
}

}  // namespace content
