// Reading the texture-name mapping file of a WAD import and looking names up in it.
#include "import/texture_mapping.h"

#include <cctype>
#include <cstring>

#include "platform/files.h"

namespace importer {

namespace {

// Loads name pairs into a fixed table and answers lookups by scanning it. readMappingFile hands
// each line to addMappingLine, whose false result ends the reading. The scan takes the first
// match, so an earlier line wins over a later one with the same from-name.
constexpr int MAPPING_LINE_LENGTH = 255;

// Copies at most MAPPING_NAME_LENGTH characters of text[0..length) in upper case.
void copyMappingName(const char* text, size_t length, char* out) {
    if (length > MAPPING_NAME_LENGTH) length = MAPPING_NAME_LENGTH;
    for (size_t i = 0; i < length; ++i) {
        out[i] = static_cast<char>(toupper(static_cast<unsigned char>(text[i])));
    }
    out[length] = '\0';
}

}  // namespace

bool addMappingLine(TextureMappingTable& table, const char* line) {
    if (table.count >= MAX_TEXTURE_MAPPINGS) return false;
    const char* comma = strchr(line, ',');
    // A skipped line still returns true, since only a full table should end the reading.
    if (comma == nullptr || comma == line || comma[1] == '\0') return true;
    TextureMapping& entry = table.entries[table.count];
    copyMappingName(line, static_cast<size_t>(comma - line), entry.from);
    // Only the first comma splits the line: "A,B,C" maps A to "B,C".
    copyMappingName(comma + 1, strlen(comma + 1), entry.to);
    ++table.count;
    return table.count < MAX_TEXTURE_MAPPINGS;
}

void readMappingFile(const char* path, TextureMappingTable& table) {
    table.count = 0;
    platform::LineReader reader;
    if (!platform::openLineReader(path, &reader)) return;
    char line[MAPPING_LINE_LENGTH + 1];
    while (platform::readLine(&reader, line, MAPPING_LINE_LENGTH) >= 0) {
        if (!addMappingLine(table, line)) break;
    }
    platform::closeLineReader(&reader);
}

// The result points into table or is name itself, so it must not outlive either.
const char* mappedTextureName(const TextureMappingTable& table, const char* name) {
    for (int32_t i = 0; i < table.count; ++i) {
        if (strcmp(table.entries[i].from, name) == 0) return table.entries[i].to;
    }
    return name;
}

}  // namespace importer
