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

// --- folder listings -------------------------------------------------------------------

// Inside a lookup batch each folder the case-insensitive lookup searches is read once and
// its names kept, sorted ignoring case; a listing is read again when the folder's
// modification or change time moves, and every listing (and every known folder below)
// is dropped when this process writes, erases or renames a file or makes a folder, and
// at the end of the batch.
constexpr int LISTING_CAPACITY = 16;
constexpr int LISTING_FIRST_BYTES = 4096;

struct FolderListing {
    char folder[MAX_PATH_LENGTH];  // the folder as the lookup names it; "" = unused slot
    dev_t device;
    ino_t inode;
    timespec modified;
    timespec changed;
    char* names;      // malloc block: the names one after another, each zero-terminated
    int32_t* sorted;  // malloc block: offsets into names, ignoring case, then listing order
    int32_t count;
};

FolderListing listings[LISTING_CAPACITY];
int batchDepth = 0;
int nextListing = 0;  // the slot a new listing takes when all are used
int64_t directoryReads = 0;

// Inside a batch, folders on the way to a name that were seen to exist exactly as named
// are not looked at again.
constexpr int KNOWN_FOLDER_CAPACITY = 16;
char knownFolders[KNOWN_FOLDER_CAPACITY][MAX_PATH_LENGTH];
int nextKnownFolder = 0;

void dropListing(FolderListing& listing) {
    std::free(listing.names);
    std::free(listing.sorted);
    listing = FolderListing{};
}

void dropListings() {
    for (FolderListing& listing : listings) dropListing(listing);
    for (char* folder : knownFolders) folder[0] = 0;
}

// True when path names an existing entry with exactly this spelling.
bool existsAsNamed(const char* path) {
    if (batchDepth > 0) {
        for (const char* folder : knownFolders) {
            if (folder[0] != 0 && std::strcmp(folder, path) == 0) return true;
        }
    }
    struct stat info;
    if (lstat(path, &info) != 0) return false;
    if (batchDepth > 0 && S_ISDIR(info.st_mode)) {
        std::snprintf(knownFolders[nextKnownFolder], MAX_PATH_LENGTH, "%s", path);
        nextKnownFolder = (nextKnownFolder + 1) % KNOWN_FOLDER_CAPACITY;
    }
    return true;
}

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool listingHolds(const FolderListing& listing, const char* folder, const struct stat& info) {
    return listing.names != nullptr && std::strcmp(listing.folder, folder) == 0 &&
           listing.device == info.st_dev && listing.inode == info.st_ino &&
           sameTime(listing.modified, info.st_mtim) && sameTime(listing.changed, info.st_ctim);
}

// Appends a name to a growing malloc block; false when memory runs out.
bool appendName(char** block, int64_t* used, int64_t* capacity, const char* name) {
    int64_t length = int64_t(std::strlen(name)) + 1;
    if (*used + length > *capacity) {
        int64_t grown = *capacity * 2 > *used + length ? *capacity * 2 : *used + length;
        char* bigger = static_cast<char*>(std::realloc(*block, size_t(grown)));
        if (bigger == nullptr) return false;
        *block = bigger;
        *capacity = grown;
    }
    std::memcpy(*block + *used, name, size_t(length));
    *used += length;
    return true;
}

const char* sortingNames = nullptr;  // the block the sort below compares in

int compareListed(const void* a, const void* b) {
    int32_t left = *static_cast<const int32_t*>(a);
    int32_t right = *static_cast<const int32_t*>(b);
    int order = strcasecmp(sortingNames + left, sortingNames + right);
    return order != 0 ? order : (left < right ? -1 : (left > right ? 1 : 0));
}

// Reads the folder into listing; false (listing left empty) when it cannot be read.
bool readListing(FolderListing& listing, const char* folder, const struct stat& info) {
    dropListing(listing);
    DIR* dir = opendir(folder[0] ? folder : ".");
    if (dir == nullptr) return false;
    directoryReads++;
    int64_t used = 0, capacity = LISTING_FIRST_BYTES;
    char* names = static_cast<char*>(std::malloc(size_t(capacity)));
    int32_t count = 0;
    bool ok = names != nullptr;
    while (ok) {
        dirent* entry = readdir(dir);
        if (entry == nullptr) break;
        ok = appendName(&names, &used, &capacity, entry->d_name) && used < INT32_MAX;
        count++;
    }
    closedir(dir);
    int32_t* sorted = ok ? static_cast<int32_t*>(std::malloc(sizeof(int32_t) * size_t(count + 1))) : nullptr;
    if (sorted == nullptr) {
        std::free(names);
        return false;
    }
    for (int32_t i = 0, offset = 0; i < count; ++i) {
        sorted[i] = offset;
        offset += int32_t(std::strlen(names + offset)) + 1;
    }
    sortingNames = names;
    std::qsort(sorted, size_t(count), sizeof(int32_t), compareListed);
    std::snprintf(listing.folder, sizeof listing.folder, "%s", folder);
    listing.device = info.st_dev;
    listing.inode = info.st_ino;
    listing.modified = info.st_mtim;
    listing.changed = info.st_ctim;
    listing.names = names;
    listing.sorted = sorted;
    listing.count = count;
    return true;
}

// The up-to-date listing of folder, read if needed; nullptr when it cannot be read.
const FolderListing* currentListing(const char* folder) {
    struct stat info;
    if (std::strlen(folder) >= MAX_PATH_LENGTH || stat(folder[0] ? folder : ".", &info) != 0) return nullptr;
    for (FolderListing& listing : listings) {
        if (listingHolds(listing, folder, info)) return &listing;
    }
    FolderListing* slot = nullptr;
    for (FolderListing& listing : listings) {
        if (slot == nullptr && (listing.names == nullptr || std::strcmp(listing.folder, folder) == 0)) slot = &listing;
    }
    if (slot == nullptr) {
        slot = &listings[nextListing];
        nextListing = (nextListing + 1) % LISTING_CAPACITY;
    }
    return readListing(*slot, folder, info) ? slot : nullptr;
}

// The first name in listing order that equals name ignoring case, or nullptr.
const char* findListed(const FolderListing& listing, const char* name) {
    int32_t low = 0, high = listing.count;
    while (low < high) {
        int32_t middle = low + (high - low) / 2;
        if (strcasecmp(listing.names + listing.sorted[middle], name) < 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (low < listing.count && strcasecmp(listing.names + listing.sorted[low], name) == 0) {
        return listing.names + listing.sorted[low];
    }
    return nullptr;
}

// Finds in folder an entry named like name ignoring case; copies its real name. Without a
// batch the folder is read for every lookup.
bool findIgnoringCase(const char* folder, const char* name, char* found, int capacity) {
    if (batchDepth > 0) {
        const FolderListing* listing = currentListing(folder);
        const char* match = listing != nullptr ? findListed(*listing, name) : nullptr;
        if (match == nullptr || int(std::strlen(match)) >= capacity) return false;
        std::strcpy(found, match);
        return true;
    }
    DIR* dir = opendir(folder[0] ? folder : ".");
    if (dir == nullptr) return false;
    directoryReads++;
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
        if (!parentExists || existsAsNamed(resolved)) continue;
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

void beginLookupBatch() {
    batchDepth++;
}

void endLookupBatch() {
    if (batchDepth > 0) batchDepth--;
    if (batchDepth == 0) dropListings();
}

int64_t directoryReadCount() {
    return directoryReads;
}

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
    bool written = writeFileDurably(path, bytes, size);
    dropListings();
    return written;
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

bool copyFile(const char* from, const char* to) {
    bool copied = copyFileDurably(from, to);
    dropListings();
    return copied;
}

bool eraseFile(const char* path) {
    char resolved[MAX_PATH_LENGTH];
    struct stat info;
    if (!statResolved(path, resolved, &info) || S_ISDIR(info.st_mode)) return false;
    dropListings();
    return unlink(resolved) == 0;
}

bool renameFile(const char* from, const char* to) {
    char source[MAX_PATH_LENGTH], target[MAX_PATH_LENGTH];
    if (!resolveLocal(from, source) || !resolveLocal(to, target)) return false;
    dropListings();
    return std::rename(source, target) == 0;
}

bool makeDirectory(const char* path) {
    char resolved[MAX_PATH_LENGTH];
    struct stat info;
    if (!resolveLocal(path, resolved)) return false;
    if (stat(resolved, &info) == 0) return S_ISDIR(info.st_mode);
    dropListings();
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
    directoryReads++;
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
