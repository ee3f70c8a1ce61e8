// Reporting the findings of a container load to the hook that listens.
#include "content/load_findings.h"

#include <cstring>

namespace content {

LoadFindingHook loadFindingHook = nullptr;

namespace {

// Clearing the whole struct leaves field null, name empty and both values 0, so callers set only
// what their kind of finding uses. The element is -1 because 0 would mean the first element of an
// array.
LoadFinding blankFinding(FindingKind kind, FindingRecord record, int32_t index) {
    LoadFinding finding;
    memset(&finding, 0, sizeof(finding));
    finding.kind = kind;
    finding.record = record;
    finding.index = index;
    finding.element = -1;
    return finding;
}

}  // namespace

// The functions below pass a finding from their own stack, so a listener has to copy whatever it
// keeps beyond the call.
void reportFinding(const LoadFinding& finding) {
    if (loadFindingHook != nullptr) loadFindingHook(finding);
}

void reportNamedFinding(FindingKind kind, FindingRecord record, int32_t index, const Name8& name) {
    // Leaving early spares building the name text when nobody listens.
    if (!findingsWanted()) return;
    LoadFinding finding = blankFinding(kind, record, index);
    nameText(name, finding.name);
    reportFinding(finding);
}

// Both copies must span every word listed in fields. A span with firstWord 2 and 3 words compares
// bytes 8..19, one finding for each word that differs.
void reportChangedFields(FindingRecord record, int32_t index, const void* before, const void* after,
                         const FieldSpan* fields, int fieldCount) {
    if (!findingsWanted()) return;
    for (int f = 0; f < fieldCount; ++f) {
        for (int w = 0; w < fields[f].words; ++w) {
            int32_t old = 0;
            int32_t now = 0;
            size_t at = static_cast<size_t>(fields[f].firstWord + w) * sizeof(int32_t);
            // Copying the bytes reads a word from any record type without alignment or aliasing
            // trouble; the value is reported as a signed integer whatever type the field has.
            memcpy(&old, static_cast<const uint8_t*>(before) + at, sizeof(old));
            memcpy(&now, static_cast<const uint8_t*>(after) + at, sizeof(now));
            if (old == now) continue;
            LoadFinding finding = blankFinding(FindingKind::Changed, record, index);
            finding.field = fields[f].name;
            finding.element = fields[f].words > 1 ? w : -1;
            finding.before = old;
            finding.after = now;
            reportFinding(finding);
        }
    }
}

// For a single value the caller already holds in both states. The field pointer is stored, not
// copied, so its text must live as long as the listener uses it.
void reportChangedValue(FindingRecord record, int32_t index, const char* field, int64_t before,
                        int64_t after) {
    if (!findingsWanted() || before == after) return;
    LoadFinding finding = blankFinding(FindingKind::Changed, record, index);
    finding.field = field;
    finding.before = before;
    finding.after = after;
    reportFinding(finding);
}

const char* findingRecordName(FindingRecord record) {
    // The texts are indexed by the enum value and must follow the order of FindingRecord; a new
    // record kind needs its text at the same position. Values outside the table give "record".
    static const char* const NAMES[] = {"file",   "texture",    "sound",  "sprite", "particle system",
                                        "object", "polygon",    "script", "bones",  "animation",
                                        "definition", "editor state", "mask", "lightmap"};
    int i = static_cast<int>(record);
    return i >= 0 && i < static_cast<int>(sizeof(NAMES) / sizeof(NAMES[0])) ? NAMES[i] : "record";
}

}  // namespace content
