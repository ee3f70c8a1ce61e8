// Durable, atomic file writes: a temporary file beside the target, flushed, renamed over
// the target, then the folder flushed so that the rename itself survives a power cut.
#include "platform/durable_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

WriteCall durableWriteCall = ::write;

namespace {

constexpr int COPY_BLOCK_BYTES = 262144;
constexpr int MAX_TEMPORARY_ATTEMPTS = 100;
constexpr int TEMPORARY_NAME_STEM = 120;  // characters of the target's name kept in it
constexpr mode_t NEW_FILE_MODE = 0666;    // narrowed by the umask, as any new file
constexpr mode_t PERMISSION_BITS = 07777;

// Counts temporary files made by this process, so each name is new.
unsigned temporarySerial = 0;

// The folder part of a path ("." for a bare name) and the name part.
void splitPath(const char* path, char* folder, const char** name) {
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr) {
        std::strcpy(folder, ".");
        *name = path;
        return;
    }
    size_t length = slash == path ? 1 : size_t(slash - path);
    std::memcpy(folder, path, length);
    folder[length] = 0;
    *name = slash + 1;
}

// A hidden name with the process id and a serial, ending in an extension no content
// file uses; created exclusively, so an existing file of any name is never touched.
int createTemporary(const char* folder, const char* name, char* out) {
    for (int attempt = 0; attempt < MAX_TEMPORARY_ATTEMPTS; ++attempt) {
        int written = std::snprintf(out, MAX_PATH_LENGTH, "%s/.%.*s~%ld-%u.partial", folder, TEMPORARY_NAME_STEM,
                                    name, long(getpid()), temporarySerial++);
        if (written < 0 || written >= MAX_PATH_LENGTH) return -1;
        int fd = open(out, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NEW_FILE_MODE);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Flushes a folder's entries; some file systems refuse this, which changes nothing for
// the file already renamed, so the result is not reported.
void flushFolder(const char* folder) {
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// A link at the path stays a link: the file it leads to is the one replaced.
bool followLink(char (&path)[MAX_PATH_LENGTH]) {
    struct stat info;
    if (lstat(path, &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    char real[PATH_MAX];
    if (realpath(path, real) == nullptr || std::strlen(real) >= sizeof path) return false;
    std::strcpy(path, real);
    return true;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

bool beginDurableWrite(const char* path, DurableFile* file) {
    file->fd = -1;
    file->failed = false;
    file->temporaryPath[0] = 0;
    if (!resolvePath(path, file->targetPath, MAX_PATH_LENGTH) || file->targetPath[0] == 0) return false;
    if (!followLink(file->targetPath)) return false;
    struct stat target;
    bool exists = stat(file->targetPath, &target) == 0;
    if (exists && !S_ISREG(target.st_mode)) return false;
    char folder[MAX_PATH_LENGTH];
    const char* name = nullptr;
    splitPath(file->targetPath, folder, &name);
    if (name[0] == 0) return false;
    file->fd = createTemporary(folder, name, file->temporaryPath);
    if (file->fd < 0) return false;
    if (exists) fchmod(file->fd, target.st_mode & PERMISSION_BITS);
    return true;
}

bool writeDurable(DurableFile* file, const uint8_t* bytes, int64_t size) {
    if (file->fd < 0 || file->failed || size < 0) return false;
    while (size > 0) {
        ssize_t written = durableWriteCall(file->fd, bytes, size_t(size));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            file->failed = true;
            return false;
        }
        bytes += written;
        size -= written;
    }
    return true;
}

bool finishDurableWrite(DurableFile* file) {
    if (file->fd < 0) return false;
    bool ok = !file->failed && fsync(file->fd) == 0;
    ok = close(file->fd) == 0 && ok;
    file->fd = -1;
    ok = ok && rename(file->temporaryPath, file->targetPath) == 0;
    if (!ok) {
        unlink(file->temporaryPath);
        return false;
    }
    char folder[MAX_PATH_LENGTH];
    const char* name = nullptr;
    splitPath(file->targetPath, folder, &name);
    flushFolder(folder);
    return true;
}

void abandonDurableWrite(DurableFile* file) {
    if (file->fd < 0) return;
    close(file->fd);
    file->fd = -1;
    unlink(file->temporaryPath);
}

bool writeFileDurably(const char* path, const uint8_t* bytes, int64_t size) {
    if (size < 0 || (bytes == nullptr && size > 0)) return false;
    DurableFile file;
    if (!beginDurableWrite(path, &file)) return false;
    writeDurable(&file, bytes, size);
    return finishDurableWrite(&file);
}

bool copyFileDurably(const char* from, const char* to) {
    char source[MAX_PATH_LENGTH];
    struct stat sourceInfo, targetInfo;
    if (!resolvePath(from, source, MAX_PATH_LENGTH) || stat(source, &sourceInfo) != 0 ||
        !S_ISREG(sourceInfo.st_mode)) {
        return false;
    }
    int in = open(source, O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    DurableFile file;
    if (!beginDurableWrite(to, &file)) {
        close(in);
        return false;
    }
    if (stat(file.targetPath, &targetInfo) == 0 && sameFile(sourceInfo, targetInfo)) {
        close(in);
        abandonDurableWrite(&file);
        return true;
    }
    static uint8_t block[COPY_BLOCK_BYTES];
    ssize_t got;
    while ((got = read(in, block, sizeof block)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 || !writeDurable(&file, block, got)) {
            file.failed = true;
            break;
        }
    }
    close(in);
    return finishDurableWrite(&file);
}

}  // namespace platform
