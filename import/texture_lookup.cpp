// Texture lookup by name for the importers.
#include "import/texture_lookup.h"

#include <cstring>

#include "content/content_store.h"
#include "content/texture_images.h"

namespace importer {

namespace {

// Names whose image could not be loaded in the current import. A map names the same few
// textures on thousands of lines; looking for a missing file costs a walk of its path
// each time.
constexpr int MISSING_NAME_CAPACITY = 256;
constexpr int MISSING_NAME_BUFFER = 64;  // longer names are looked for every time

struct MissingNames {
    char names[MISSING_NAME_CAPACITY][MISSING_NAME_BUFFER];
    int count;
};

MissingNames missing;

bool knownMissing(const char* name) {
    for (int i = 0; i < missing.count; ++i) {
        if (strcmp(missing.names[i], name) == 0) return true;
    }
    return false;
}

void rememberMissing(const char* name) {
    if (missing.count == MISSING_NAME_CAPACITY || strlen(name) >= MISSING_NAME_BUFFER) return;
    strcpy(missing.names[missing.count++], name);
}

}  // namespace

// Resolves a texture name in stages: textureForName checks the name first, then scans the content
// store, and loads an image only when the scan finds nothing, so refused names never reach the
// loader.
bool isSafeImageName(const char* name) {
    if (name[0] == '\0') return false;
    return strpbrk(name, "/\\:") == nullptr && strstr(name, "..") == nullptr;
}

int32_t findTextureNamed(const char* name) {
    char stored[content::NAME_LENGTH + 1];
    for (int32_t i = 0; i < content::store.textureCount; ++i) {
        const content::Texture& texture = content::store.textures[i];
        if (texture.hasImage == 0) continue;
        // The stored name is turned into text for strcmp, which is case-sensitive, so name must
        // already be in upper case.
        content::nameText(texture.name, stored);
        if (strcmp(stored, name) == 0) return i;
    }
    return -1;
}

void startTextureLookups() {
    missing.count = 0;
}

int32_t textureForName(const char* name) {
    if (!isSafeImageName(name)) return MISSING_TEXTURE;
    int32_t found = findTextureNamed(name);
    if (found >= 0) return found;
    if (knownMissing(name)) return MISSING_TEXTURE;
    int32_t loaded = content::loadTextureImage(name);
    if (loaded >= 0) return loaded;
    rememberMissing(name);
    return MISSING_TEXTURE;
}

}  // namespace importer
