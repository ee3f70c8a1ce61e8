// File access for content made on Windows: case-insensitive path resolution with "\"
// or "/" separators, whole-file reads and writes, copies, directory listing by
// wildcard, and a line reader over a file held in memory.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "platform/durable_write.h"

namespace platform {

namespace {

constexpr int64_t MAX_FILE_BYTES = int64_t(1) << 31;

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Appends text to the path under construction; false when it does not fit.
bool appendText(char* path, int* length, int capacity, const char* text, int count) {
    if (*length + count >= capacity) return false;
    std::memcpy(path + *length, text, size_t(count));
    *length += count;
    path[*length] = 0;
    return true;
}

// Finds in folder an entry named like name ignoring case; copies its real name.
bool findIgnoringCase(const char* folder, const char* name, char* found, int capacity) {
    DIR* dir = opendir(folder[0] ? folder : ".");
    if (dir == nullptr) return false;
    bool ok = false;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name) == 0 && int(std::strlen(entry->d_name)) < capacity) {
            std::strcpy(found, entry->d_name);
            ok = true;
            break;
        }
    }
    closedir(dir);
    return ok;
}

// Resolves into a MAX_PATH_LENGTH buffer; false when the path is too long.
bool resolveLocal(const char* path, char* out) {
    char resolved[MAX_PATH_LENGTH];
    char name[MAX_PATH_LENGTH];
    int length = 0;
    resolved[0] = 0;
    if (path == nullptr) return false;
    if (isSeparator(path[0]) && !appendText(resolved, &length, MAX_PATH_LENGTH, "/", 1)) return false;
    bool parentExists = true;
    const char* p = path;
    while (*p) {
        while (isSeparator(*p)) p++;
        int count = 0;
        while (p[count] && !isSeparator(p[count])) count++;
        if (count == 0) break;
        if (count >= MAX_PATH_LENGTH) return false;
        std::memcpy(name, p, size_t(count));
        name[count] = 0;
        p += count;
        bool needSlash = length > 0 && resolved[length - 1] != '/';
        int parentLength = length;
        if (needSlash && !appendText(resolved, &length, MAX_PATH_LENGTH, "/", 1)) return false;
        if (!appendText(resolved, &length, MAX_PATH_LENGTH, name, count)) return false;
        struct stat info;
        if (!parentExists || lstat(resolved, &info) == 0) continue;
        char found[MAX_PATH_LENGTH];
        resolved[parentLength] = 0;
        bool match = findIgnoringCase(resolved, name, found, MAX_PATH_LENGTH);
        if (needSlash) resolved[parentLength] = '/';
        length = parentLength + (needSlash ? 1 : 0);
        resolved[length] = 0;
        if (!match) parentExists = false;
        const char* part = match ? found : name;
        if (!appendText(resolved, &length, MAX_PATH_LENGTH, part, int(std::strlen(part)))) return false;
    }
    if (length > 0 && isSeparator(path[std::strlen(path) - 1]) && resolved[length - 1] != '/' &&
        !appendText(resolved, &length, MAX_PATH_LENGTH, "/", 1)) {
        return false;
    }
    std::memcpy(out, resolved, size_t(length) + 1);
    return true;
}

bool statResolved(const char* path, char* resolved, struct stat* info) {
    return resolveLocal(path, resolved) && stat(resolved, info) == 0;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool wildcardMatch(const char* pattern, const char* name) {
    const char* starPattern = nullptr;
    const char* starName = nullptr;
    while (*name) {
        if (*pattern == '*') {
            starPattern = ++pattern;
            starName = name;
        } else if (*pattern == '?' || lowerAscii(*pattern) == lowerAscii(*name)) {
            pattern++;
            name++;
        } else if (starPattern) {
            pattern = starPattern;
            name = ++starName;
        } else {
            return false;
        }
    }
    while (*pattern == '*') pattern++;
    return *pattern == 0;
}

// As on Windows, a pattern ending in ".*" also matches names without an extension, so
// "*.*" lists every file.
bool nameMatches(const char* pattern, const char* name) {
    if (wildcardMatch(pattern, name)) return true;
    int length = int(std::strlen(pattern));
    if (length < 2 || std::strcmp(pattern + length - 2, ".*") != 0 || std::strchr(name, '.')) return false;
    char stem[MAX_PATH_LENGTH];
    if (length - 2 >= MAX_PATH_LENGTH) return false;
    std::memcpy(stem, pattern, size_t(length - 2));
    stem[length - 2] = 0;
    return wildcardMatch(stem, name);
}

}  // namespace

bool resolvePath(const char* path, char* out, int capacity) {
    char resolved[MAX_PATH_LENGTH];
    if (out == nullptr || capacity <= 0 || !resolveLocal(path, resolved)) return false;
    int length = int(std::strlen(resolved));
    if (length >= capacity) return false;
    std::memcpy(out, resolved, size_t(length) + 1);
    return true;
}

bool readWholeFile(const char* path, uint8_t** bytes, int64_t* size) {
    char resolved[MAX_PATH_LENGTH];
    struct stat info;
    if (bytes == nullptr || size == nullptr) return false;
    *bytes = nullptr;
    *size = 0;
    if (!statResolved(path, resolved, &info) || !S_ISREG(info.st_mode)) return false;
    if (info.st_size < 0 || info.st_size >= MAX_FILE_BYTES) return false;
    FILE* f = std::fopen(resolved, "rb");
    if (f == nullptr) return false;
    int64_t length = info.st_size;
    uint8_t* block = static_cast<uint8_t*>(std::malloc(size_t(length) + 1));
    bool ok = block != nullptr && std::fread(block, 1, size_t(length), f) == size_t(length);
    std::fclose(f);
    if (!ok) {
        std::free(block);
        return false;
    }
    *bytes = block;
    *size = length;
    return true;
}

void freeFileData(uint8_t* bytes) { std::free(bytes); }

// Every file is written durably: see durable_write.h.
bool writeWholeFile(const char* path, const uint8_t* bytes, int64_t size) {
    return writeFileDurably(path, bytes, size);
}

bool fileExists(const char* path) {
    char resolved[MAX_PATH_LENGTH];
    struct stat info;
    return statResolved(path, resolved, &info) && S_ISREG(info.st_mode);
}

bool directoryExists(const char* path) {
    char resolved[MAX_PATH_LENGTH];
    struct stat info;
    return statResolved(path, resolved, &info) && S_ISDIR(info.st_mode);
}

bool copyFile(const char* from, const char* to) { return copyFileDurably(from, to); }

bool eraseFile(const char* path) {
    char resolved[MAX_PATH_LENGTH];
    struct stat info;
    return statResolved(path, resolved, &info) && !S_ISDIR(info.st_mode) && unlink(resolved) == 0;
}

bool renameFile(const char* from, const char* to) {
    char source[MAX_PATH_LENGTH], target[MAX_PATH_LENGTH];
    return resolveLocal(from, source) && resolveLocal(to, target) && std::rename(source, target) == 0;
}

bool makeDirectory(const char* path) {
    char resolved[MAX_PATH_LENGTH];
    struct stat info;
    if (!resolveLocal(path, resolved)) return false;
    if (stat(resolved, &info) == 0) return S_ISDIR(info.st_mode);
    return mkdir(resolved, 0755) == 0;
}

// "." and ".." are not listed. An entry is read-only when its owner may not write it
// (so it reads the same for root) or when this process may not.
bool listDirectory(const char* folder, const char* pattern, DirVisitor visit, void* user) {
    char resolved[MAX_PATH_LENGTH], entryPath[MAX_PATH_LENGTH];
    if (visit == nullptr || pattern == nullptr || !resolveLocal(folder, resolved)) return false;
    if (resolved[0] == 0) std::strcpy(resolved, ".");
    DIR* dir = opendir(resolved);
    if (dir == nullptr) return false;
    while (dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 || !nameMatches(pattern, name)) continue;
        int written = std::snprintf(entryPath, sizeof entryPath, "%s/%s", resolved, name);
        struct stat info;
        if (written < 0 || written >= int(sizeof entryPath) || stat(entryPath, &info) != 0) continue;
        DirEntry item{name, int64_t(info.st_size), 0};
        if (S_ISDIR(info.st_mode)) {
            item.attributes |= FILE_ATTR_DIRECTORY;
            item.size = 0;
        } else {
            item.attributes |= FILE_ATTR_ARCHIVE;
        }
        if ((info.st_mode & S_IWUSR) == 0 || access(entryPath, W_OK) != 0) item.attributes |= FILE_ATTR_READONLY;
        visit(item, user);
    }
    closedir(dir);
    return true;
}

// --- line reader -------------------------------------------------------------------

bool openLineReader(const char* path, LineReader* reader) {
    if (reader == nullptr) return false;
    reader->position = 0;
    return readWholeFile(path, &reader->bytes, &reader->size);
}

int readLine(LineReader* reader, char* out, int maxLength) {
    if (reader == nullptr || out == nullptr || maxLength < 0) return -1;
    out[0] = 0;
    if (reader->bytes == nullptr || reader->position >= reader->size) return -1;
    int length = 0;
    while (reader->position < reader->size) {
        uint8_t c = reader->bytes[reader->position++];
        if (c == '\n') break;
        if (c == '\r') {
            if (reader->position < reader->size && reader->bytes[reader->position] == '\n') reader->position++;
            break;
        }
        if (length < maxLength) out[length++] = char(c);
    }
    out[length] = 0;
    return length;
}

void closeLineReader(LineReader* reader) {
    if (reader == nullptr) return;
    freeFileData(reader->bytes);
    reader->bytes = nullptr;
    reader->size = 0;
    reader->position = 0;
}

}  // namespace platform
