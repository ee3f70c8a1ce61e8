// Display texts of texture and sound table entries, and blank padding.
#include "ui/names.h"

#include <cstring>

#include "content/content_store.h"

namespace ui {

namespace {

// Looks up the name of a table entry in the content store and returns it by value, with a fixed
// text where the index or the entry cannot be used; a separate helper fills a text up with blanks.
constexpr const char* UNKNOWN_NAME = "???";

Text nameOf(const content::Name8& name) {
    Text result;
    content::nameText(name, result.chars);
    return result;
}

}  // namespace

// Both the text and n are capped at TEXT_MAX_LENGTH, so the closing zero lands at index 255 at the
// latest. For "AB" and n = 5 the blanks go to 2, 3 and 4 and the zero to 5.
Text padRight(const char* text, int n) {
    Text result = makeText(text);
    if (n > TEXT_MAX_LENGTH) n = TEXT_MAX_LENGTH;
    int length = static_cast<int>(strlen(result.chars));
    while (length < n) result.chars[length++] = ' ';
    result.chars[length] = '\0';
    return result;
}

Text textureName(int index) {
    const content::ContentStore& s = content::store;
    bool loadable = index >= 0 && index < s.textureCount && index < content::LOADABLE_TEXTURES;
    bool builtIn = index >= content::FIRST_BUILTIN_TEXTURE && index < content::TEXTURE_CAPACITY;
    if ((loadable || builtIn) && s.textures[index].hasImage) return nameOf(s.textures[index].name);
    return makeText(UNKNOWN_NAME);
}

Text soundName(int index) {
    const content::ContentStore& s = content::store;
    if (index >= 0 && index < s.soundCount && index < content::MAX_SOUNDS &&
        s.sounds[index].sampleHandle != 0)
        return nameOf(s.sounds[index].name);
    return makeText(UNKNOWN_NAME);
}

}  // namespace ui
