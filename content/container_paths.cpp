// Where container files live: their paths, the backup copy and the existence test.
#include <cstdio>
#include <cstring>

#include "content/container.h"
#include "content/container_format.h"
#include "platform/durable_write.h"
#include "platform/files.h"
#include "config/directories.h"

namespace content {

namespace {
// Builds the path of a container file in two steps: savedFileName gives the name the extension of
// its kind, then containerPath joins it to the folder of that kind. containerExists runs both for
// the kind the current store holds.
constexpr int NAME_CAPACITY = 256;
}

bool containerPath(const char* fileName, bool spaceFile, char* out) {
    return config::workPath(spaceFile ? config::spaceDir : config::objectDir, fileName, out);
}

void savedFileName(const char* name, bool spaceFile, char* out, int capacity) {
    // Everything from the first dot on is dropped, so "a.b.c" keeps only "a" before the extension
    // is added.
    size_t base = strcspn(name, ".");
    snprintf(out, static_cast<size_t>(capacity), "%.*s.%s", static_cast<int>(base), name,
             spaceFile ? SPACE_EXTENSION : OBJECT_EXTENSION);
}

bool replacePathEnd(const char* path, int count, const char* replacement, char* out) {
    int length = static_cast<int>(strlen(path));
    if (length < count) return false;
    int written = snprintf(out, config::WORK_PATH_CAPACITY, "%.*s%s", length - count, path,
                           replacement);
    // snprintf returns the length it needed, so a value that reaches the capacity means the path
    // was cut short.
    return written > 0 && written < config::WORK_PATH_CAPACITY;
}

bool containerExists(const char* name) {
    char fileName[NAME_CAPACITY];
    savedFileName(name, store.isSpaceFile, fileName, NAME_CAPACITY);
    char path[config::WORK_PATH_CAPACITY];
    return containerPath(fileName, store.isSpaceFile, path) && platform::fileExists(path);
}

void copyFileBackup(const char* source, const char* target) {
    platform::copyFileDurably(source, target);
}

}  // namespace content
