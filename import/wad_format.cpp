// WAD header, directory and map lump checks, and the map record decoders.
#include "import/wad_format.h"

#include <cctype>
#include <cstring>

#include "content/byte_reader.h"

namespace importer {

namespace {

// Locates one map inside a WAD image and decodes its records on demand. findFirstWadMap checks the
// header and directory range, then takeMapLumps picks the four lumps behind the marker. The lumps
// point into the file's bytes, so those must outlive the WadMap. Each record function gets a
// reader limited to one record from recordReader and takes the fields in file order.
constexpr int MAP_LUMP_KINDS = 4;
// This order must match MAP_RECORD_BYTES and the order in which findFirstWadMap fills the WadMap
// members.
constexpr const char* MAP_LUMP_NAMES[MAP_LUMP_KINDS] = {"LINEDEFS", "SIDEDEFS", "SECTORS",
                                                       "VERTEXES"};
constexpr int MAP_RECORD_BYTES[MAP_LUMP_KINDS] = {LINEDEF_BYTES, SIDEDEF_BYTES, SECTOR_BYTES,
                                                  MAP_VERTEX_BYTES};

struct DirectoryEntry {
    int32_t offset;
    int32_t size;
    char name[WAD_NAME_LENGTH + 1];  // up to the first NUL
};

// Entry i of a directory already checked to lie inside the file.
DirectoryEntry directoryEntry(const uint8_t* directory, int32_t i) {
    content::ByteReader reader =
        content::makeReader(directory + int64_t{i} * WAD_DIRECTORY_ENTRY_BYTES,
                            WAD_DIRECTORY_ENTRY_BYTES);
    DirectoryEntry entry{};
    content::readI32(reader, entry.offset);
    content::readI32(reader, entry.size);
    content::readBytes(reader, entry.name, WAD_NAME_LENGTH);
    entry.name[WAD_NAME_LENGTH] = '\0';
    return entry;
}

bool isMapMarker(const char* name) {
    return strcmp(name, "MAP01") == 0 || strcmp(name, "E1M1") == 0;
}

// Takes the directory's lumps kind by kind, the first of each name behind the marker.
bool takeMapLumps(const uint8_t* file, int64_t size, const uint8_t* directory,
                  int32_t lumpCount, int32_t marker, WadLump* lumps) {
    int64_t total = 0;
    for (int kind = 0; kind < MAP_LUMP_KINDS; ++kind) {
        int32_t found = -1;
        DirectoryEntry entry{};
        // A match ends the loop before another entry is read, so entry still describes the lump
        // found.
        for (int32_t i = marker + 1; i < lumpCount && found < 0; ++i) {
            entry = directoryEntry(directory, i);
            if (strcmp(entry.name, MAP_LUMP_NAMES[kind]) == 0) found = i;
        }
        if (found < 0) return false;
        // A trailing partial record is dropped: 30 bytes of vertices give 7 records of 4. The next
        // check also refuses negative sizes and lumps without one whole record.
        int64_t count = entry.size / MAP_RECORD_BYTES[kind];
        if (entry.size < MAP_RECORD_BYTES[kind] || count > MAX_MAP_RECORDS) return false;
        // The sum is made in 64 bits because offset and size could together exceed the 32-bit
        // range.
        if (entry.offset < 0 || int64_t{entry.offset} + entry.size > size) return false;
        total += entry.size;
        lumps[kind] = WadLump{file + entry.offset, static_cast<int32_t>(count)};
    }
    return total <= WAD_BUFFER_BYTES;
}

// A reader over record index of a lump, or false when index lies outside it.
bool recordReader(const WadLump& lump, int64_t index, int recordBytes,
                  content::ByteReader& reader) {
    // Indices come from the file's own records, so a negative vertex or sector number is refused
    // here before any address is formed.
    if (index < 0 || index >= lump.recordCount) return false;
    reader = content::makeReader(lump.data + index * recordBytes, recordBytes);
    return true;
}

int32_t readI16(content::ByteReader& reader) {
    uint16_t raw = 0;
    content::readU16(reader, raw);
    // The cast restores the sign: 0xFFFF becomes -1.
    return static_cast<int16_t>(raw);
}

uint32_t readU16Value(content::ByteReader& reader) {
    uint16_t raw = 0;
    content::readU16(reader, raw);
    return raw;
}

// An 8-character name up to its first NUL, upper-cased; "-" becomes empty.
void readName(content::ByteReader& reader, char* out) {
    char raw[WAD_NAME_LENGTH] = {};
    content::readBytes(reader, raw, WAD_NAME_LENGTH);
    int length = 0;
    while (length < WAD_NAME_LENGTH && raw[length] != '\0') {
        out[length] = static_cast<char>(toupper(static_cast<unsigned char>(raw[length])));
        ++length;
    }
    // A name filling all 8 characters has no NUL in the file, so out needs room for 9.
    out[length] = '\0';
    if (strcmp(out, "-") == 0) out[0] = '\0';
}

}  // namespace

bool findFirstWadMap(const uint8_t* file, int64_t size, WadMap& map) {
    content::ByteReader reader = content::makeReader(file, size);
    bool known = content::nextBytesAre(reader, "IWAD", 4) || content::nextBytesAre(reader, "PWAD", 4);
    int32_t lumpCount = 0;
    int32_t directoryOffset = 0;
    if (!known || !content::skipBytes(reader, 4) || !content::readI32(reader, lumpCount) ||
        !content::readI32(reader, directoryOffset)) {
        return false;
    }
    // Multiplying in 64 bits keeps a huge lumpCount from wrapping before the range checks. The
    // limit of 2097152 bytes allows 131072 entries of 16 bytes.
    int64_t directoryBytes = int64_t{lumpCount} * WAD_DIRECTORY_ENTRY_BYTES;
    if (lumpCount < 1 || directoryOffset < 0 || directoryOffset > size ||
        directoryBytes > WAD_BUFFER_BYTES || directoryOffset + directoryBytes > size) {
        return false;
    }
    const uint8_t* directory = file + directoryOffset;
    for (int32_t i = 0; i < lumpCount; ++i) {
        if (!isMapMarker(directoryEntry(directory, i).name)) continue;
        WadLump lumps[MAP_LUMP_KINDS];
        // The first marker decides: if its lumps are unusable the search ends, and map stays
        // unchanged.
        if (!takeMapLumps(file, size, directory, lumpCount, i, lumps)) return false;
        map = WadMap{lumps[0], lumps[1], lumps[2], lumps[3]};
        return true;
    }
    return false;
}

bool readLineDef(const WadMap& map, int64_t index, LineDef& line) {
    content::ByteReader reader;
    if (!recordReader(map.lines, index, LINEDEF_BYTES, reader)) return false;
    line.startVertex = readI16(reader);
    line.endVertex = readI16(reader);
    line.flags = readU16Value(reader);
    line.special = static_cast<uint8_t>(readU16Value(reader));
    line.tag = readU16Value(reader);
    // Sides are read unsigned so that 0xFFFF stays 65535 and equals NO_SIDEDEF; a signed read
    // would turn it into -1.
    line.frontSide = readU16Value(reader);
    line.backSide = readU16Value(reader);
    return true;
}

bool readSideDef(const WadMap& map, int64_t index, SideDef& side) {
    content::ByteReader reader;
    if (!recordReader(map.sides, index, SIDEDEF_BYTES, reader)) return false;
    // Only the low byte is kept, so an offset of -8, stored as 0xFFF8, becomes 248.
    side.xOffset = static_cast<uint8_t>(readU16Value(reader));
    side.yOffset = static_cast<uint8_t>(readU16Value(reader));
    // Names must be read as upper, lower, middle, because each read moves the reader on by 8
    // bytes.
    readName(reader, side.upper);
    readName(reader, side.lower);
    readName(reader, side.middle);
    side.sector = readI16(reader);
    return true;
}

bool readSectorDef(const WadMap& map, int64_t index, SectorDef& sector) {
    content::ByteReader reader;
    if (!recordReader(map.sectors, index, SECTOR_BYTES, reader)) return false;
    // Heights are signed, so floors below zero keep their sign.
    sector.floorHeight = readI16(reader);
    sector.ceilingHeight = readI16(reader);
    readName(reader, sector.floorFlat);
    readName(reader, sector.ceilingFlat);
    sector.light = readI16(reader);
    sector.special = readI16(reader);
    sector.tag = readI16(reader);
    return true;
}

bool readMapVertex(const WadMap& map, int64_t index, MapVertex& vertex) {
    content::ByteReader reader;
    if (!recordReader(map.vertices, index, MAP_VERTEX_BYTES, reader)) return false;
    vertex.x = readI16(reader);
    vertex.y = readI16(reader);
    return true;
}

}  // namespace importer
