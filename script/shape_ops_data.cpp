// The shape instructions that reach outside the cells: registers, sprites and
// particles, the data file and its buffer, the current object, the log and the shown
// value.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "config/directories.h"
#include "config/log.h"
#include "content/content_store.h"
#include "content/name_checks.h"
#include "platform/files.h"
#include "platform/input.h"
#include "script/shape_machine_state.h"
#include "session/view_session.h"
#include "view/geometry.h"

namespace script {

namespace {

// Connects the cells with the registers, the content store, the session and the import folder. An
// instruction finds its inputs in consecutive cells from a, and several write their outcome back
// over one of these, so a program has to set that cell again before repeating the instruction.
// FILE fills the shared data buffer, from a file or with random bytes, and MEM then moves words
// between that buffer and the cells. A block starting too near the end of the cells is left alone,
// except that FILE still fills the buffer and reports 0.
constexpr int32_t LAST_SPRITE_START = 507;
constexpr int32_t LAST_FILE_START = 503;
constexpr int32_t LAST_MEM_START = 507;
constexpr int32_t LAST_OBJ_START = 508;
constexpr int32_t LAST_DEBUG_START = 507;
constexpr int DEBUG_CELLS = 5;
constexpr int FILE_NAME_MAX_LENGTH = 8;
constexpr uint32_t CHAR_MASK = 0xFFu;
constexpr int MEM_WORD_BYTES = 4;
constexpr int32_t LAST_MEM_OFFSET = SHAPE_DATA_BYTES - MEM_WORD_BYTES;
constexpr int32_t SPRITE_COLOUR = 64;
constexpr int32_t SPRITE_LEVEL_NONE = 64;
constexpr int32_t SPRITE_FLAGS = 1;
constexpr const char* IMPORT_FOLDER = "import";

content::ContentStore& store() { return content::store; }

// The cell reads 1 after success. The redraw flag is only ever raised here, so an earlier change
// in the run is not forgotten when sprites are hidden.
void noteSpriteOrParticleMade(int32_t sel) {
    cell(sel) = 1;
    machine.redraw = machine.redraw || view::session.spritesShown;
}

// A live current polygon lends the sprite its texture, scale and the low byte of its shading;
// otherwise the defaults stay. When no sprite can be made the selector cell remains 0.
void addSprite(int32_t a) {
    int32_t* m = machine.cells;
    int32_t slot = view::findFreeSprite();
    if (slot < 0) return;
    int32_t texture = content::DEFAULT_TEXTURE, scale = 0, level = SPRITE_LEVEL_NONE;
    int32_t p = machine.currentPolygon;
    if (p >= 0 && p < content::MAX_POLYGONS && store().polygons[p].textureIndex != content::FREE_TEXTURE_INDEX) {
        const content::Polygon& poly = store().polygons[p];
        texture = poly.textureIndex;
        scale = poly.textureScale;
        level = poly.shading & static_cast<int32_t>(CHAR_MASK);
    }
    if (view::setUpSprite(slot, texture, scale, SPRITE_COLOUR, SPRITE_COLOUR, SPRITE_COLOUR, level,
                          m[a], m[a + 1], m[a + 2], 0, 0, 0, SPRITE_FLAGS, 1, 1, 1) < 0)
        return;
    noteSpriteOrParticleMade(a + 3);
}

void addParticle(int32_t a) {
    const content::ContentStore& s = store();
    int32_t system = view::session.listedParticleSystem;
    if (!s.isSpaceFile || s.particleSystemCount == 0 || system < 0 || system >= s.particleSystemCount)
        return;
    int32_t f = view::findFreeParticle(system);
    if (f < 0) return;
    content::ParticleSystem& ps = store().particleSystems[system];
    int32_t* m = machine.cells;
    ps.particles[f] = {m[a], m[a + 1], m[a + 2], 1};
    // The free slot may lie past the counted ones, so the count grows to take it in; a reused slot
    // below it leaves the count alone.
    if (f >= ps.particleCount) ps.particleCount = f + 1;
    noteSpriteOrParticleMade(a + 3);
}

// The fourth cell chooses the kind, 0 for a sprite and anything else for a particle, and then
// holds the outcome, 1 for made and 0 for not.
void spriteOp(int32_t a) {
    if (a > LAST_SPRITE_START) return;
    if (machine.cells[a + 3] == 0) {
        addSprite(a);
        return;
    }
    // Cleared first so that each early return of addParticle reads as failure.
    machine.cells[a + 3] = 0;
    addParticle(a);
}

// The file name held in the low bytes of the cells from a: letters, digits, "_" and
// "-" only. False for none or for any other character.
bool dataFileName(int32_t a, char* name) {
    int n = 0;
    for (; n < FILE_NAME_MAX_LENGTH && a + n < SHAPE_CELLS; n++) {
        char c = static_cast<char>(static_cast<uint32_t>(machine.cells[a + n]) & CHAR_MASK);
        if (c == '\0') break;
        if (!content::isPathNameChar(c)) return false;
        name[n] = c;
    }
    name[n] = '\0';
    return n > 0;
}

// Must start zeroed: found tells keepFirstFile whether name already holds a candidate to compare
// with.
struct FirstMatch {
    char name[platform::MAX_PATH_LENGTH];
    bool found;
};

// Keeps the plain file whose name sorts first, so the choice does not depend on the
// order the system lists them in.
void keepFirstFile(const platform::DirEntry& entry, void* user) {
    FirstMatch* match = static_cast<FirstMatch*>(user);
    if (entry.attributes & platform::FILE_ATTR_DIRECTORY) return;
    if (match->found && strcmp(entry.name, match->name) >= 0) return;
    snprintf(match->name, sizeof match->name, "%s", entry.name);
    match->found = true;
}

// Bytes read from the import file of that name into the data buffer, 0 when none.
int32_t readDataFile(const char* name) {
    char folder[config::WORK_PATH_CAPACITY];
    if (!config::workPath(config::graphicsDir, IMPORT_FOLDER, folder)) return 0;
    // Exactly the longest name, ".*" and the terminator.
    char pattern[FILE_NAME_MAX_LENGTH + 3];
    snprintf(pattern, sizeof pattern, "%s.*", name);
    FirstMatch match{};
    platform::listDirectory(folder, pattern, keepFirstFile, &match);
    if (!match.found) return 0;
    char relative[platform::MAX_PATH_LENGTH + 16];
    char path[config::WORK_PATH_CAPACITY];
    snprintf(relative, sizeof relative, "%s\\%s", IMPORT_FOLDER, match.name);
    if (!config::workPath(config::graphicsDir, relative, path)) return 0;
    uint8_t* bytes = nullptr;
    int64_t size = 0;
    if (!platform::readWholeFile(path, &bytes, &size)) return 0;
    int64_t n = size < SHAPE_DATA_BYTES ? size : SHAPE_DATA_BYTES;
    if (n > 0) memcpy(machine.dataBuffer, bytes, static_cast<size_t>(n));
    platform::freeFileData(bytes);
    return static_cast<int32_t>(n);
}

void fillRandom() {
    // The xorshift steps below would stay at zero for ever from a zero seed, so the lowest bit is
    // set.
    uint32_t x = platform::ticksMs() | 1u;
    for (uint8_t& byte : machine.dataBuffer) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        byte = static_cast<uint8_t>(x >> 24);
    }
}

// A bad start cell, a bad name, a missing file and an empty file all end with random bytes and a
// count of 0. The count replaces the first character of the name.
void fileOp(int32_t a) {
    char name[FILE_NAME_MAX_LENGTH + 1];
    int32_t n = a <= LAST_FILE_START && dataFileName(a, name) ? readDataFile(name) : 0;
    if (n == 0) fillRandom();
    if (a <= LAST_FILE_START) machine.cells[a] = n;
    else cell(a) = 0;
}

// The four cells are direction, first cell, word count and byte offset. Direction 0 copies from
// the buffer to the cells, any other value the opposite way. The whole range is checked before
// anything moves, and the offset need not be a multiple of 4.
void memOp(int32_t a) {
    if (a > LAST_MEM_START) return;
    const int32_t* m = machine.cells;
    // Copied before the transfer, which may overwrite these very cells; 64 bits keep the sums
    // below from overflowing.
    int64_t c = m[a + 1], n = m[a + 2], o = m[a + 3];
    bool direction = m[a] != 0;
    if (c < 0 || n <= 0 || c + n > SHAPE_CELLS || o < 0 || o > LAST_MEM_OFFSET ||
        o + MEM_WORD_BYTES * n > SHAPE_DATA_BYTES)
        return;
    for (int64_t i = 0; i < n; i++) {
        uint8_t* bytes = machine.dataBuffer + o + MEM_WORD_BYTES * i;
        int32_t& word = machine.cells[c + i];
        if (!direction) {
            uint32_t v = 0;
            // Words are stored low byte first whatever the host order: bytes 1, 2, 0, 0 read as
            // 513.
            for (int k = MEM_WORD_BYTES - 1; k >= 0; k--) v = (v << 8) | bytes[k];
            word = static_cast<int32_t>(v);
        } else {
            uint32_t v = static_cast<uint32_t>(word);
            for (int k = 0; k < MEM_WORD_BYTES; k++) bytes[k] = static_cast<uint8_t>(v >> (8 * k));
        }
    }
}

void objectOp(int32_t a) {
    if (a > LAST_OBJ_START) return;
    // The session counts objects from 1, the store from 0. Without a live object the three cells
    // become 0.
    int32_t k = view::session.currentObject - 1;
    bool live = k >= 0 && k < content::MAX_OBJECTS && store().objects[k].inUse;
    for (int i = 0; i < 3; i++) machine.cells[a + i] = live ? store().objects[k].origin[i] : 0;
}

// The five cells hold cell numbers, not values, and one number outside the cells drops the whole
// log line. The first value is logged as text, the other four as numbers.
void debugOp(int32_t a) {
    if (a > LAST_DEBUG_START) return;
    const int32_t* m = machine.cells;
    for (int i = 0; i < DEBUG_CELLS; i++)
        if (m[a + i] < 0 || m[a + i] >= SHAPE_CELLS) return;
    char text[16];
    snprintf(text, sizeof text, "%d", m[m[a]]);
    config::appendLog(text, m[m[a + 1]], m[m[a + 2]], m[m[a + 3]], m[m[a + 4]], true);
}

}  // namespace

bool runDataOp(int32_t op, int32_t a, int32_t b) {
    switch (op) {
    // b selects a register directly, without the masking that cell does, so it must already be a
    // valid register number.
    case OP_LOAD: cell(a) = machine.registers[b]; return true;
    case OP_STORE: machine.registers[b] = cell(a); return true;
    case OP_SPRITE: spriteOp(a); return true;
    case OP_FILE: fileOp(a); return true;
    case OP_MEM: memOp(a); return true;
    case OP_OBJ: objectOp(a); return true;
    case OP_DEBUG: debugOp(a); return true;
    case OP_SHOW:
        // Only noted here; a later SHOW in the same run replaces the value.
        machine.show = true;
        machine.shownValue = cell(a);
        return true;
    default: return false;
    }
}

}  // namespace script
