// Per-screen hotkey changes read from edklav.cfg, and the names shown for hotkeys.
#pragma once
#include <cstdint>

namespace config {

constexpr int KEY_REMAP_GROUP_COUNT = 10;
constexpr int KEY_REMAP_GROUP_CAPACITY = 64;
constexpr int KEY_NAME_COUNT = 256;
constexpr int KEY_NAME_MAX_LENGTH = 7;

// One hotkey change: the first widget matching `match` gets `newKey` as its hotkey.
// kind 'H' compares the hint message, 'I' the slot, 'K' the hotkey, 'N' the id.
struct KeyRemapEntry {
    char kind;
    int32_t match;   // from a signed 16-bit value in the file
    int32_t newKey;  // KeyCode 0..65535
};

struct KeyRemapGroup {
    int32_t count;  // 0..KEY_REMAP_GROUP_CAPACITY, entries in file order
    KeyRemapEntry entries[KEY_REMAP_GROUP_CAPACITY];
};

extern KeyRemapGroup keyRemapGroups[KEY_REMAP_GROUP_COUNT];

// Name of each key code (ordinary character) and extended code (KeyCode / 256), "?" for
// unnamed keys; zero-terminated.
extern char keyNames[KEY_NAME_COUNT][KEY_NAME_MAX_LENGTH + 1];

// All group counts to 0.
void clearKeyRemapGroups();

// Adds the entries of edklav.cfg to the groups; reads messages to check 'H' entries, so
// editor.msg must be read first. A missing file changes nothing.
void readKeyRemapFile(const char* path);

void fillKeyNames();

}  // namespace config
