// Joining import file names into working-directory paths.
#include "import/import_paths.h"

#include <cstdio>

#include "config/directories.h"

namespace importer {

// Joins the name parts into a relative path and leaves the directory check to config::workPath; a
// join that would be cut gives an empty out and false, not a shortened name.
bool importFilePath(const char* dir, const char* folder, const char* name,
                    const char* extension, char* out) {
    char relative[config::WORK_PATH_CAPACITY];
    int length = snprintf(relative, sizeof relative, "%s%s%s", folder, name, extension);
    if (length < 0 || length >= config::WORK_PATH_CAPACITY) {
        out[0] = '\0';
        return false;
    }
    return config::workPath(dir, relative, out);
}

}  // namespace importer
