// File access for content made on Windows: paths accept "\" and "/" as separators and
// each name is looked up case-insensitively (an exact match first).
#pragma once
#include <cstdint>

namespace platform {

constexpr int MAX_PATH_LENGTH = 1024;

constexpr uint32_t FILE_ATTR_DIRECTORY = 0x10;
constexpr uint32_t FILE_ATTR_READONLY = 0x01;
// Set on every plain file, as Windows marks files that are not folders.
constexpr uint32_t FILE_ATTR_ARCHIVE = 0x20;

// Turns a path as stored or typed into the real path of an existing file or folder:
// separators become "/", and each name takes the letter case found on disk. A name that
// does not exist is kept as given (so new files can be created). Returns false when the
// result does not fit.
bool resolvePath(const char* path, char* out, int capacity);

// A lookup batch: between begin and end (they nest) the case-insensitive lookup reads
// each folder once and keeps its names, reading it again only when the folder changes;
// an operation that looks up many names (an import, a load) runs inside one. Outside a
// batch every lookup reads the folder afresh.
void beginLookupBatch();
void endLookupBatch();
// Folders read so far by the lookup and by listDirectory.
int64_t directoryReadCount();

// Reads a whole file into a block taken with malloc; the caller frees it with
// freeFileData. Returns false (and no block) when the file cannot be read.
bool readWholeFile(const char* path, uint8_t** bytes, int64_t* size);
void freeFileData(uint8_t* bytes);
// Writes and copies replace the target only with the complete new file, flushed to the
// disk (durable_write.h); on failure the target keeps its previous content.
bool writeWholeFile(const char* path, const uint8_t* bytes, int64_t size);
bool fileExists(const char* path);
bool directoryExists(const char* path);
bool copyFile(const char* from, const char* to);
bool eraseFile(const char* path);
bool renameFile(const char* from, const char* to);  // replaces an existing target
bool makeDirectory(const char* path);

// Calls visit for each entry of a folder whose name matches the wildcard pattern
// ("*" and "?", letter case ignored; a pattern ending in ".*" also matches names without
// an extension, so "*.*" matches all), in the order the system lists them. "." and ".."
// are left out; folders have size 0. Returns false when the folder cannot be read.
struct DirEntry {
    const char* name;
    int64_t size;
    uint32_t attributes;  // FILE_ATTR_*
};
using DirVisitor = void (*)(const DirEntry& entry, void* user);
bool listDirectory(const char* folder, const char* pattern, DirVisitor visit, void* user);

// Reads a text file line by line from memory. Each line is cut to maxLength characters
// (the rest of a longer line is dropped); CR LF, LF and CR end lines.
struct LineReader {
    uint8_t* bytes;
    int64_t size;
    int64_t position;
};
bool openLineReader(const char* path, LineReader* reader);
// Copies the next line into out (zero-terminated, at most maxLength characters; out
// holds maxLength + 1 bytes) and returns its length, or -1 at the end of the file.
int readLine(LineReader* reader, char* out, int maxLength);
void closeLineReader(LineReader* reader);

}  // namespace platform
