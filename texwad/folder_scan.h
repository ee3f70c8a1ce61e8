// Folder access on case-sensitive file systems: finds names in any letter case
// and lists the .bmp files of a folder in the order the system returns them.
#pragma once

#include <cstddef>

namespace texwad {

constexpr size_t MAX_PATH_LENGTH = 4096;

// Called for each file found; returning false stops the listing.
using FileVisitor = bool (*)(void* context, const char* realName);

// Joins folder and name with "/" into out; false when the result would not fit.
bool joinPath(char* out, size_t capacity, const char* folder, const char* name);

// Copies into realName the first entry of folder whose name equals name in any
// letter case; false when there is none or it does not fit.
bool findEntryAnyCase(const char* folder, const char* name, char* realName, size_t capacity);

// Visits every ordinary file of folder whose name ends in ".bmp" in any case.
// A folder that cannot be opened lists nothing.
void listBmpFiles(const char* folder, FileVisitor visit, void* context);

} // namespace texwad
