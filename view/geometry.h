// Shared geometry and record set-up operations: the whole-degree vector rotation, the
// free-slot finders of the content tables, and the checked set-up of sprites, particle
// systems and polygons that the view tools, panels, importers and shape programs use.
// Every set-up takes -1 for an optional value to mean "leave that field as it is".
#pragma once
#include <cstdint>

#include "session/view_session.h"

namespace view {

// A point or offset as four int32: x, y, z and a fourth word that travels with it (a
// polygon corner's extra word).
struct Vector4 {
    int32_t x, y, z, w;
};
static_assert(sizeof(Vector4) == 16);

// Turns v about the x axis by a degrees, then about y by b, then about z by c (each
// 0..360). The result carries v's fourth word unchanged. An angle of 0 is an exact
// identity step; 360 need not be.
Vector4 rotateVector(const Vector4& v, int32_t a, int32_t b, int32_t c);

// First free slot of a table, or -1 when the table is full.
int32_t findFreeObject();
int32_t findFreePolygon();
int32_t findFreeSprite();
int32_t findFreeParticleSystem();
// First dead particle of a live system below the system count, or -1.
int32_t findFreeParticle(int32_t system);

// Fills sprite slot 0..63 (see the field notes of the sprite record). Returns the new
// sprite count, or -1 for a bad slot, texture or scale, or a slot left without texture.
int32_t setUpSprite(int32_t slot, int32_t texture, int32_t scale, int32_t colourA,
                    int32_t colourB, int32_t colourC, int32_t levelOrScript, int32_t x,
                    int32_t y, int32_t z, int32_t extraA, int32_t extraB, int32_t extraC,
                    int32_t flags, int32_t param44Value, int32_t whole, int32_t perspective);

// Fills particle system slot 0..3; its particles are not touched. Returns the new
// particle system count, or -1 as for sprites.
int32_t setUpParticleSystem(int32_t slot, int32_t texture, int32_t scale, int32_t stripU,
                            int32_t x, int32_t y, int32_t z, int32_t stripWidth,
                            int32_t colourA, int32_t colourB, int32_t colourC,
                            int32_t script, int32_t param52Value);

// Writes the four corners of polygon slot 0..4095, clamped to the world. texture -1
// keeps the index, -2 keeps it but refuses a free slot. False (and the slot freed) when
// two corners coincide; false without change for a bad slot or texture.
bool setPolygonCorners(int32_t slot, int32_t texture, const Vector4& c0, const Vector4& c1,
                       const Vector4& c2, const Vector4& c3);

// Sets the attributes of polygon slot 0..4095. levelAndTransparent: low byte 0..64 is the
// shading level, bit 31 the transparent flag. notTiled: 0 = tiled mapping. False for a
// bad slot or texture.
bool setPolygonAttributes(int32_t slot, int32_t texture, int32_t lineColour,
                          int32_t fillColour, int32_t fillStyle, int32_t textureScale,
                          int32_t levelAndTransparent, int32_t rotation, int32_t texU,
                          int32_t texV, int32_t notTiled, int32_t drawFlags,
                          int32_t ownerObject, int32_t group);

// Plots the 44 x 44 thumbnail of a texture with its top left at window point (x, y).
void drawTextureThumbnail(int32_t texture, int32_t x, int32_t y);

}  // namespace view
