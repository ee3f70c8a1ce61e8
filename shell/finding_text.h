// The text of one load finding, as the check command prints it and the problems dialog
// lists it, and a fixed list that collects the findings of a load.
#pragma once
#include <cstdint>

#include "content/load_findings.h"

namespace shell {

constexpr int FINDING_TEXT_CAPACITY = 128;
constexpr int MAX_KEPT_FINDINGS = 1024;

// "polygon 12: corner 1 x 600 -> 511", "texture 3 WALL: image missing", ...
void formatFinding(const content::LoadFinding& finding, char* out, int capacity);
// "changed", "missing texture", ... for tools.
const char* findingKindName(content::FindingKind kind);

// The findings of the last load that collectFindings listened to; total counts also
// those that did not fit.
struct FindingList {
    content::LoadFinding findings[MAX_KEPT_FINDINGS];
    int32_t count;
    int32_t total;
};
extern FindingList lastLoadFindings;

// Makes the load report into lastLoadFindings, emptied first when restart (a merge adds
// its findings to those of the content it joins).
void collectFindings(bool restart = true);
void clearFindings();
// The load reports to nobody again.
void stopCollectingFindings();

}  // namespace shell
