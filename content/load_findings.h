// What a container load refused or changed while it checked a file: clamped and masked
// fields, textures and sounds whose files are missing or whose names repeat an earlier
// slot, corners moved onto the corner they are welded to, and the place a refused file
// failed. The load reports each finding through one hook; with no hook installed the
// load does no extra work.
#pragma once
#include <cstdint>

#include "content/content_store.h"

namespace content {

enum class FindingKind : int32_t {
    Changed,         // a field was limited, masked or reset; before and after hold it
    MissingTexture,  // the texture's image file could not be read
    MissingSound,    // the sound's WAV file could not be read
    DuplicateName,   // a missing file whose name an earlier slot holds: read as that slot
    Welded,          // a linked corner was moved onto the corner it names (element = corner)
    Refused,         // the file was refused; before = byte offset in the file
};

enum class FindingRecord : int32_t {
    File, Texture, Sound, Sprite, ParticleSystem, Object, Polygon, Script, Bones, Animation,
    Definition, EditorState, Mask, Lightmap,
};

struct LoadFinding {
    FindingKind kind;
    FindingRecord record;
    int32_t index;       // record index in its table, -1 for the file as a whole
    const char* field;   // field name of a change, nullptr otherwise
    int32_t element;     // element of an array field (corner, axis), -1 for a plain field
    int64_t before;
    int64_t after;
    char name[NAME_LENGTH + 1];  // texture or sound name, empty otherwise
};

using LoadFindingHook = void (*)(const LoadFinding& finding);
// Called once per finding during a load; nullptr (the default) = nobody listens.
extern LoadFindingHook loadFindingHook;

inline bool findingsWanted() {
    return loadFindingHook != nullptr;
}

// A field of a record: its name, its first 32-bit word and how many words it spans.
struct FieldSpan {
    const char* name;
    int32_t firstWord;
    int32_t words;
};

void reportFinding(const LoadFinding& finding);
// Reports a named finding (missing file, repeated name) of a texture or sound slot.
void reportNamedFinding(FindingKind kind, FindingRecord record, int32_t index, const Name8& name);
// Reports every word of the listed fields that differs between two copies of a record.
void reportChangedFields(FindingRecord record, int32_t index, const void* before, const void* after,
                         const FieldSpan* fields, int fieldCount);
void reportChangedValue(FindingRecord record, int32_t index, const char* field, int64_t before,
                        int64_t after);

// Lower-case names of the record kinds for messages ("polygon", "sprite", ...).
const char* findingRecordName(FindingRecord record);

}  // namespace content
