// Folder listing and case-insensitive name lookup over POSIX directories.
#include "texwad/folder_scan.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace texwad {

namespace {

constexpr const char* BMP_EXTENSION = ".bmp";

bool hasBmpExtension(const char* name)
{
    size_t length = std::strlen(name);
    size_t extension = std::strlen(BMP_EXTENSION);
    return length >= extension && strcasecmp(name + length - extension, BMP_EXTENSION) == 0;
}

// The listing's own file type answers without a stat call; links (to a file or not)
// and file systems that do not tell the type are asked with stat.
bool isOrdinaryFile(const char* folder, const dirent& entry)
{
    if (entry.d_type == DT_REG) return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
    char path[MAX_PATH_LENGTH];
    struct stat info;
    return joinPath(path, sizeof path, folder, entry.d_name) && stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

bool joinPath(char* out, size_t capacity, const char* folder, const char* name)
{
    int written = std::snprintf(out, capacity, "%s/%s", folder, name);
    return written >= 0 && static_cast<size_t>(written) < capacity;
}

bool findEntryAnyCase(const char* folder, const char* name, char* realName, size_t capacity)
{
    DIR* dir = opendir(folder);
    if (!dir) return false;
    bool found = false;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name) != 0) continue;
        if (std::strlen(entry->d_name) < capacity) {
            std::strcpy(realName, entry->d_name);
            found = true;
        }
        break;
    }
    closedir(dir);
    return found;
}

void listBmpFiles(const char* folder, FileVisitor visit, void* context)
{
    DIR* dir = opendir(folder);
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        if (!hasBmpExtension(entry->d_name) || !isOrdinaryFile(folder, *entry)) continue;
        if (!visit(context, entry->d_name)) break;
    }
    closedir(dir);
}

} // namespace texwad
