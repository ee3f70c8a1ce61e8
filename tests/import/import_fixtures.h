// Small WAD, 3DS and PCX files built by the import tests, and a fresh content and
// program folder for each test.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/content_store.h"

namespace importfix {

using Bytes = std::vector<uint8_t>;

// --- content and folders ---------------------------------------------------------------
// New space content with built-in texture 128 present, a reset view session, and a
// fresh program folder (OBJEKTY/import, GRAFIKA/import) set as the program directory.
void freshContent();
std::string programFolder();
void writeFile(const std::string& path, const Bytes& bytes);
void writeText(const std::string& path, const std::string& text);
bool exists(const std::string& path);
// Gives texture slot the name and an image of side x side texels (textureCount covers it).
void fakeTexture(int slot, const char* name, int side);
// Live polygons of the content.
int livePolygons();
// True when no live polygon has two corners at the same position.
bool noEqualCorners();

// --- PCX images ------------------------------------------------------------------------
Bytes pcxImage(int side, uint8_t value);

// --- WAD maps --------------------------------------------------------------------------
struct TSector {
    int16_t floor, ceiling;
    std::string floorFlat, ceilingFlat;
    int16_t light = 0, special = 0, tag = 0;
};
struct TSide {
    std::string upper, lower, middle;
    int16_t sector;
    int16_t xOffset = 0, yOffset = 0;
};
struct TLine {
    int16_t start, end;
    uint16_t front, back;  // 0xFFFF = none
    uint16_t flags = 0, special = 0, tag = 0;
};
struct TMap {
    std::vector<std::pair<int16_t, int16_t>> vertices;
    std::vector<TLine> lines;
    std::vector<TSide> sides;
    std::vector<TSector> sectors;
};
struct TLump {
    std::string name;
    Bytes data;
};

std::vector<TLump> mapLumps(const std::string& marker, const TMap& map);
// Header, lump data in order, then the directory.
Bytes wadImage(const std::vector<TLump>& lumps, const char* id = "PWAD");
Bytes wadOf(const TMap& map);
// A closed polygon sector of one-sided lines through the given corners.
TMap polygonRoom(const std::vector<std::pair<int16_t, int16_t>>& corners, TSector sector,
                 const std::string& wall = "WALL");

// --- 3DS models -------------------------------------------------------------------------
Bytes chunk(uint16_t id, const Bytes& body);
Bytes concat(std::initializer_list<Bytes> parts);
Bytes text(const std::string& s);  // with its NUL
Bytes u16(uint16_t v);
Bytes u32(uint32_t v);
Bytes vertexList(const std::vector<std::vector<float>>& xyz);
Bytes faceList(const std::vector<std::vector<uint16_t>>& faces, const Bytes& children = {});
Bytes faceMaterials(const std::string& material, const std::vector<uint16_t>& faces);
Bytes meshObject(const std::string& name, const Bytes& vertices, const Bytes& faces);
Bytes material(const std::string& name, const std::string& mapFile);
// Main chunk with a version chunk and the editor data holding the given chunks.
Bytes model(const std::vector<Bytes>& editorChunks, uint32_t version = 3);

}  // namespace importfix
