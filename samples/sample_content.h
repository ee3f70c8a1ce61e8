// The sample space and object file: content built in the editor's tables from the
// sample textures and sounds, ready to be saved.
#pragma once

namespace samples {

constexpr const char* SAMPLE_NAME = "SAMPLE";

// A lit room: walls, floor, ceiling, a pillar and a wall panel, two glowing lamp sprites,
// a spark fountain, and an object with a script and a sound. False when a texture or
// sound cannot be loaded or a record cannot be set up.
bool buildSampleSpace();

// A small robot: its polygons, a skeleton of four bones with the arms bound to their
// bones, and a waving animation of three frames.
bool buildSampleObject();

}  // namespace samples
