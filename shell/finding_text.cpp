// Wording and collecting the findings of a container load.
#include "shell/finding_text.h"

#include <cstdio>
#include <cstring>

namespace shell {

// Collects the findings a load reports and turns each into one line of text. collectFindings
// installs keepFinding as the content's hook, the load then calls it for each finding, and
// stopCollectingFindings takes it out again while the list stays readable. The list is a single
// shared one, so starting with restart set discards the results of the load before.
FindingList lastLoadFindings;

namespace {

using content::FindingKind;
using content::LoadFinding;

void keepFinding(const LoadFinding& finding) {
    FindingList& list = lastLoadFindings;
    // Findings beyond the limit are only counted: after 1030 of them count is 1024 and total is
    // 1030, so loops over the array must use count.
    if (list.count < MAX_KEPT_FINDINGS) list.findings[list.count++] = finding;
    ++list.total;
}

// "polygon 12" / "texture 3 WALL" / "file".
void subject(const LoadFinding& f, char* out, int capacity) {
    const char* record = content::findingRecordName(f.record);
    // A negative index means that the finding concerns the record kind as a whole, so no number is
    // printed.
    if (f.index < 0) {
        snprintf(out, static_cast<size_t>(capacity), "%s", record);
    } else if (f.name[0] != '\0') {
        snprintf(out, static_cast<size_t>(capacity), "%s %d %s", record, f.index, f.name);
    } else {
        snprintf(out, static_cast<size_t>(capacity), "%s %d", record, f.index);
    }
}

}  // namespace

const char* findingKindName(FindingKind kind) {
    switch (kind) {
        case FindingKind::Changed: return "changed";
        case FindingKind::MissingTexture: return "missing texture";
        case FindingKind::MissingSound: return "missing sound";
        case FindingKind::DuplicateName: return "duplicated name";
        case FindingKind::Welded: return "welded";
        case FindingKind::Refused: return "refused";
    }
    // Reached only by a value outside the enumeration.
    return "finding";
}

void formatFinding(const LoadFinding& f, char* out, int capacity) {
    // The subject gets at most half of the usual text size, 64 bytes, and snprintf cuts longer
    // ones, leaving room for the message around it.
    char who[FINDING_TEXT_CAPACITY / 2];
    subject(f, who, sizeof who);
    size_t room = static_cast<size_t>(capacity);
    switch (f.kind) {
        case FindingKind::Changed:
            // Elements count from 0 but are printed from 1, so element 0 reads as 1; a negative
            // element means that the field has no number to show.
            if (f.element >= 0) {
                snprintf(out, room, "%s: %s %d changed %lld -> %lld", who, f.field, f.element + 1,
                         static_cast<long long>(f.before), static_cast<long long>(f.after));
            } else {
                snprintf(out, room, "%s: %s changed %lld -> %lld", who, f.field,
                         static_cast<long long>(f.before), static_cast<long long>(f.after));
            }
            return;
        case FindingKind::MissingTexture: snprintf(out, room, "%s: image file missing", who); return;
        case FindingKind::MissingSound: snprintf(out, room, "%s: sound file missing", who); return;
        case FindingKind::DuplicateName: snprintf(out, room, "%s: name repeats an earlier slot, read as it", who); return;
        case FindingKind::Welded:
            // The before value packs two numbers: 786433 is 12 * 65536 + 1 and prints as polygon
            // 12 corner 1.
            snprintf(out, room, "%s: corner %d welded to polygon %lld corner %lld", who, f.element + 1,
                     static_cast<long long>(f.before >> 16), static_cast<long long>(f.before & 0xFFFF));
            return;
        case FindingKind::Refused:
            // A refusal uses field for its reason, which may be null, and before for the byte
            // position.
            snprintf(out, room, "refused at %s (%s, byte %lld)", who, f.field != nullptr ? f.field : "",
                     static_cast<long long>(f.before));
            return;
    }
    snprintf(out, room, "%s", who);
}

void clearFindings() {
    // Resetting the counters is enough; old records stay in the array but lie beyond count.
    lastLoadFindings.count = 0;
    lastLoadFindings.total = 0;
}

void collectFindings(bool restart) {
    if (restart) clearFindings();
    content::loadFindingHook = keepFinding;
}

void stopCollectingFindings() {
    content::loadFindingHook = nullptr;
}

}  // namespace shell
