// The hotkey change groups of edklav.cfg and the table of key names.
#include "config/key_config.h"

#include <cstdio>
#include <iterator>
#include <cstring>

#include "config/config_line.h"
#include "config/int_text.h"
#include "config/messages.h"

namespace config {

KeyRemapGroup keyRemapGroups[KEY_REMAP_GROUP_COUNT];
char keyNames[KEY_NAME_COUNT][KEY_NAME_MAX_LENGTH + 1];

namespace {

constexpr int WIDGET_SLOT_COUNT = 384;  // an 'I' entry names a widget slot
constexpr int NO_GROUP = -1;
constexpr int MATCH_START = 2;  // the match number starts after "K="
constexpr int F1_CODE = 59;                // extended code of F1; F2..F9 follow
constexpr int ALT_DIGIT_FIRST_CODE = 120;  // Alt+1; Alt+2..Alt+9 and Alt+0 follow

struct RemapReader {
    int group;
};

// Spaces removed (tabs stay), letters a..z in upper case; returns the new length.
int squeezeRemapLine(const char* line, int length, char* out) {
    int n = 0;
    for (int i = 0; i < length; i++) {
        char c = line[i];
        if (c == ' ') continue;
        out[n++] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    out[n] = '\0';
    return n;
}

// An unsigned integer text: no minus sign; any 32-bit pattern.
bool parseUnsignedText(const char* text, int length, int32_t* value) {
    int pos = 0;
    while (pos < length && (text[pos] == ' ' || text[pos] == '\t')) pos++;
    if (pos < length && text[pos] == '-') return false;
    return parseIntText(text, length, value);
}

bool entryAccepted(char kind, int32_t match) {
    switch (kind) {
        case 'H': {
            if (match < 0 || match >= MESSAGE_COUNT) return false;
            const char* text = msgText(match);
            return text[0] != '\0' && strcmp(text, MISSING_MESSAGE) != 0;
        }
        case 'I': return match >= 0 && match < WIDGET_SLOT_COUNT;
        case 'K': return match >= 0;
        case 'N': return true;
        default: return false;
    }
}

// A "kind=match;newKey" line of the current group.
void readRemapEntry(const char* line, int length, int group) {
    if (length < 2 || line[1] != '=') return;
    const char* semicolon = static_cast<const char*>(memchr(line, ';', static_cast<size_t>(length)));
    if (semicolon == nullptr) return;
    int p = static_cast<int>(semicolon - line);
    if (p <= MATCH_START || p + 1 >= length) return;
    int32_t match = 0;
    int32_t newKey = 0;
    if (!parseIntText(line + MATCH_START, p - MATCH_START, &match)) return;
    if (!parseUnsignedText(semicolon + 1, length - p - 1, &newKey)) return;
    match = lowSigned16(match);
    newKey &= 0xFFFF;
    KeyRemapGroup& target = keyRemapGroups[group];
    if (target.count >= KEY_REMAP_GROUP_CAPACITY || !entryAccepted(line[0], match)) return;
    target.entries[target.count++] = KeyRemapEntry{line[0], match, newKey};
}

bool readRemapLine(const char* raw, int rawLength, void* user) {
    RemapReader& reader = *static_cast<RemapReader*>(user);
    if (rawLength == 0) return true;
    char line[CONFIG_LINE_MAX_LENGTH + 1];
    int length = squeezeRemapLine(raw, rawLength, line);
    if (length == 0 || line[0] == ';') return true;
    if (line[0] >= '0' && line[0] <= '9') {
        reader.group = line[0] - '0';
        return true;
    }
    if (reader.group != NO_GROUP) readRemapEntry(line, length, reader.group);
    return true;
}

void setKeyName(int index, const char* name) {
    snprintf(keyNames[index], sizeof keyNames[index], "%s", name);
}

}  // namespace

void clearKeyRemapGroups() {
    memset(keyRemapGroups, 0, sizeof keyRemapGroups);
}

void readKeyRemapFile(const char* path) {
    RemapReader reader{NO_GROUP};
    forEachConfigLine(path, readRemapLine, &reader);
}

void fillKeyNames() {
    for (int i = 0; i < KEY_NAME_COUNT; i++) setKeyName(i, "?");
    // Alt + letter, indexed by the extended code of the letter key.
    static const int altLetterCodes[] = {30, 48, 46, 33, 34, 35, 36, 37, 38, 50, 49, 31, 44};
    static const char altLetters[] = "ABCFGHJKLMNSY";
    char name[KEY_NAME_MAX_LENGTH + 1];
    for (size_t i = 0; i < std::size(altLetterCodes); i++) {
        snprintf(name, sizeof name, "ALT+%c", altLetters[i]);
        setKeyName(altLetterCodes[i], name);
    }
    for (int i = 1; i <= 26; i++) {
        snprintf(name, sizeof name, "CTRL+%c", static_cast<char>(i + 64));
        setKeyName(i, name);
    }
    setKeyName(9, "TAB");
    setKeyName(27, "Esc");
    setKeyName(13, "Enter");
    setKeyName(32, "Space");
    setKeyName(8, "BckSpac");
    static const int movementCodes[] = {72, 80, 75, 77, 73, 81, 82, 83, 71, 79};
    static const char* const movementNames[] = {"Up", "Down", "<-", "->", "PageUp",
                                                "PageDwn", "Insert", "Delete", "Home", "End"};
    for (size_t i = 0; i < std::size(movementCodes); i++) setKeyName(movementCodes[i], movementNames[i]);
    setKeyName(47, "/");
    setKeyName(42, "*");
    setKeyName(43, "+");
    setKeyName(45, "-");
    // F10 is named both at 113 and at its key code 68, so that its hotkey does not
    // show as "?".
    for (int f = 1; f <= 10; f++) {
        snprintf(name, sizeof name, "F%d", f);
        setKeyName(F1_CODE + f - 1, name);
    }
    setKeyName(113, "F10");
    setKeyName(133, "F11");
    setKeyName(134, "F12");
    for (int digit = 1; digit <= 10; digit++) {
        snprintf(name, sizeof name, "ALT+%d", digit % 10);
        setKeyName(ALT_DIGIT_FIRST_CODE + digit - 1, name);
    }
}

}  // namespace config
