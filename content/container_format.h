// The byte layout of container files shared by the writer and the reader: the header,
// the chunk tags and the sizes of the stored part of each record.
#pragma once
#include <cstdint>

#include "content/content_store.h"

namespace content {

constexpr int CONTAINER_HEADER_BYTES = 8;
constexpr int CONTAINER_SIZE_OFFSET = 4;
constexpr int TAG_BYTES = 4;
constexpr int64_t MAX_BODY_BYTES = 2 * 1024 * 1024;
constexpr uint8_t KIND_TAG_MARK = 3;
constexpr char SPACE_KIND_TAG[TAG_BYTES] = {KIND_TAG_MARK, 'V', 'K', 'R'};
constexpr char OBJECT_KIND_TAG[TAG_BYTES] = {KIND_TAG_MARK, 'V', 'K', 'O'};

// Chunk kinds in the order the reader compares their tags.
enum ChunkKind {
    CHUNK_TEXT,
    CHUNK_SNDS,
    CHUNK_SPRT,
    CHUNK_PART,
    CHUNK_OBJS,
    CHUNK_MAPA,
    CHUNK_DEFR,
    CHUNK_POLY,
    CHUNK_SCRP,
    CHUNK_BONE,
    CHUNK_ANIM,
    CHUNK_EDIT,
    CHUNK_MASK,
    CHUNK_EXPD,
    CHUNK_KIND_COUNT,
    CHUNK_NONE = CHUNK_KIND_COUNT
};

constexpr char CHUNK_TAGS[CHUNK_KIND_COUNT][TAG_BYTES + 1] = {
    "TEXT", "SNDS", "SPRT", "PART", "OBJS", "MAPA", "DEFR",
    "POLY", "SCRP", "BONE", "ANIM", "EDIT", "MASK", "EXPD"};

constexpr int POLYGON_STORED_BYTES = sizeof(Polygon);
constexpr int OBJECT_STORED_BYTES = sizeof(ObjectRecord);
constexpr int DEFINITION_STORED_BYTES = sizeof(DefinitionRecord);
constexpr int BONES_STORED_BYTES = MAX_BONES * sizeof(Bone);
constexpr int PARTICLE_STORED_BYTES = sizeof(Particle);
constexpr int FRAME_STORED_BYTES = sizeof(AnimationFrame);
constexpr int EXPD_LENGTH_BYTES = 4;
static_assert(BONES_STORED_BYTES == 2048);

// Room for the largest file the tables can produce; the reader takes bodies up to
// MAX_BODY_BYTES, so every saved file can be read again.
constexpr int64_t CONTAINER_CAPACITY = CONTAINER_HEADER_BYTES + MAX_BODY_BYTES;

}  // namespace content

namespace content {

// Path of fileName in the directory of space files or of object files.
bool containerPath(const char* fileName, bool spaceFile, char* out);
// The name up to its first ".", with the kind's extension appended.
void savedFileName(const char* name, bool spaceFile, char* out, int capacity);
// path with its last `count` characters replaced by replacement (same length or not).
bool replacePathEnd(const char* path, int count, const char* replacement, char* out);

}  // namespace content
