// The optional text file beside an imported WAD that maps the map's texture and flat
// names to editor texture names, one "FROM,TO" line each.
#pragma once
#include <cstdint>

namespace importer {

constexpr int MAX_TEXTURE_MAPPINGS = 128;
constexpr int MAPPING_NAME_LENGTH = 8;

struct TextureMapping {
    char from[MAPPING_NAME_LENGTH + 1];  // upper case, zero-terminated
    char to[MAPPING_NAME_LENGTH + 1];
};

struct TextureMappingTable {
    TextureMapping entries[MAX_TEXTURE_MAPPINGS];
    int32_t count;
};

// Adds the mapping of one text line. Lines without a comma, or whose comma is the first
// or last character, are skipped; both names are cut to 8 characters and upper-cased.
// Returns false once the table is full.
bool addMappingLine(TextureMappingTable& table, const char* line);

// Reads the mapping file at path into table (emptied first); a missing file leaves the
// table empty.
void readMappingFile(const char* path, TextureMappingTable& table);

// The editor name for a map name: the to-name of the first entry whose from-name equals
// name, else name itself.
const char* mappedTextureName(const TextureMappingTable& table, const char* name);

}  // namespace importer
