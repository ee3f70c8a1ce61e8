// The named fields of the records a container load checks, as 32-bit word spans, so that
// a load can say which field of a record its checks changed.
#pragma once

#include "content/load_findings.h"

namespace content {

// Each row names a field, its first word in the record and how many words it spans. The record
// readers pass a table together with the raw and the checked record, so the offsets must follow
// the record layouts: a member that moves needs its row moved too. Here the corners lie four words
// apart, and "corner link" covers words 26 to 29.
constexpr FieldSpan POLYGON_FIELDS[] = {
    {"corner 1 x", 0, 1},  {"corner 1 y", 1, 1},  {"corner 1 z", 2, 1},
    {"corner 2 x", 4, 1},  {"corner 2 y", 5, 1},  {"corner 2 z", 6, 1},
    {"corner 3 x", 8, 1},  {"corner 3 y", 9, 1},  {"corner 3 z", 10, 1},
    {"corner 4 x", 12, 1}, {"corner 4 y", 13, 1}, {"corner 4 z", 14, 1},
    {"texture", 16, 1},    {"texture scale", 17, 1}, {"texture u", 18, 1}, {"texture v", 19, 1},
    {"shading", 20, 1},    {"group", 22, 1},      {"colours", 23, 1},  {"fill style", 24, 1},
    {"owner object", 25, 1}, {"corner link", 26, 4}, {"script", 30, 1},
};

constexpr FieldSpan SPRITE_FIELDS[] = {
    {"texture", 0, 1},      {"position", 2, 3},   {"shading", 6, 1},     {"colour", 7, 3},
    {"param40", 10, 1},     {"param48", 12, 3},   {"script", 17, 1},     {"rectangle u", 18, 1},
    {"rectangle v", 19, 1}, {"rectangle width", 20, 1}, {"rectangle height", 21, 1},
    {"param88", 22, 1},
};

constexpr FieldSpan PARTICLE_SYSTEM_FIELDS[] = {
    {"texture", 1, 1}, {"scale", 2, 1}, {"strip u", 7, 1}, {"strip width", 8, 1},
    {"param36", 9, 3}, {"script", 12, 1},
};

// Compared once for each particle, with offsets counted from that particle and not from the
// system.
constexpr FieldSpan PARTICLE_FIELDS[] = {
    {"particle x", 0, 1}, {"particle y", 1, 1}, {"particle z", 2, 1},
};

constexpr FieldSpan OBJECT_FIELDS[] = {
    {"param", 9, 1}, {"type", 10, 1}, {"script", 11, 1}, {"sound", 13, 1},
    {"value", 14, 1},
};

constexpr FieldSpan BONE_FIELDS[] = {
    {"position", 0, 3}, {"parent", 3, 1}, {"corner reference", 4, BONE_VERTEX_REFS},
};

constexpr FieldSpan ANIMATION_FIELDS[] = {
    {"bone map", 2, POSE_ENTRIES},
};

// Takes the count from the array type, so it needs no upkeep when rows are added.
template <int N>
constexpr int fieldCount(const FieldSpan (&)[N]) {
    return N;
}

}  // namespace content
