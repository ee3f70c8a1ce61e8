// What the fuzz targets share: an editor started once on the headless canvas in a
// scratch program folder of its own, and scratch files for readers that take a path.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Starts the editor once (later calls do nothing): a fresh scratch program folder with
// empty working folders, start-up on the headless backend, new content.
void startEditorOnce();

// The scratch program folder, with its final separator (made on first use).
const std::string& scratchFolder();

// Writes bytes to name inside the scratch folder and returns the full path.
std::string writeScratchFile(const char* name, const uint8_t* bytes, size_t size);

}  // namespace fuzz
