// Paths of the files an import reads and writes inside a working directory.
#pragma once

namespace importer {

constexpr const char* IMPORT_FOLDER = "import\\";  // beside the objects and the images

// out (config::WORK_PATH_CAPACITY bytes) := the path of folder + name + extension inside
// the working directory dir; folder may be empty. False when the name is refused (it
// would leave the directory) or the path does not fit.
bool importFilePath(const char* dir, const char* folder, const char* name,
                    const char* extension, char* out);

}  // namespace importer
