// Durable WAD writing: exclusive temporary file, its pieces written at their offsets,
// fsync, rename over the target, fsync of the folder.
#include "texwad/durable_file.h"

#include "texwad/folder_scan.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace texwad {

WriteCall wadWriteCall = ::write;

namespace {

constexpr int MAX_TEMPORARY_ATTEMPTS = 100;
constexpr mode_t NEW_FILE_MODE = 0666; // narrowed by the umask, as any new file

unsigned temporarySerial = 0; // makes each temporary name of this process new

// A hidden name beside the target with the process id and a serial, created
// exclusively so that no existing file of any name is touched.
int createTemporary(const char* folder, const char* name, char (&out)[MAX_PATH_LENGTH])
{
    for (int attempt = 0; attempt < MAX_TEMPORARY_ATTEMPTS; ++attempt) {
        int written = std::snprintf(out, sizeof out, "%s/.%s~%ld-%u.partial", folder, name, long(getpid()),
                                    temporarySerial++);
        if (written < 0 || size_t(written) >= sizeof out) return -1;
        int fd = open(out, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NEW_FILE_MODE);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(int fd, const uint8_t* bytes, size_t size)
{
    while (size > 0) {
        ssize_t written = wadWriteCall(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= size_t(written);
    }
    return true;
}

// Some file systems refuse to flush a folder; the file is renamed by then either way.
void flushFolder(const char* folder)
{
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

} // namespace

FileSave openDurably(const char* givenPath, DurableFile& file)
{
    file.fd = -1;
    file.failed = false;
    // A link at the path stays a link: the file it leads to is the one replaced.
    char real[PATH_MAX];
    struct stat link;
    const char* path = givenPath;
    if (lstat(givenPath, &link) == 0 && S_ISLNK(link.st_mode)) {
        if (!realpath(givenPath, real)) return FileSave::NOT_CREATED;
        path = real;
    }
    char folder[MAX_PATH_LENGTH];
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    int written = std::snprintf(folder, sizeof folder, "%.*s", slash ? int(slash - path) : 1, slash ? path : ".");
    struct stat target;
    if (written < 0 || size_t(written) >= sizeof folder || name[0] == '\0' ||
        std::strlen(path) >= sizeof file.target || (stat(path, &target) == 0 && !S_ISREG(target.st_mode)))
        return FileSave::NOT_CREATED;
    std::strcpy(file.target, path);
    std::strcpy(file.folder, folder);
    file.fd = createTemporary(folder, name, file.temporary);
    return file.fd < 0 ? FileSave::NOT_CREATED : FileSave::SAVED;
}

bool writeDurably(DurableFile& file, int64_t offset, const uint8_t* bytes, size_t size)
{
    if (file.fd < 0 || file.failed) return false;
    file.failed = lseek(file.fd, off_t(offset), SEEK_SET) != off_t(offset) || !writeAll(file.fd, bytes, size);
    // The disk starts on the piece now, so that the flush at the end waits for the last
    // pieces only.
    if (!file.failed) sync_file_range(file.fd, off_t(offset), off_t(size), SYNC_FILE_RANGE_WRITE);
    return !file.failed;
}

FileSave closeDurably(DurableFile& file)
{
    if (file.fd < 0) return FileSave::NOT_CREATED;
    bool ok = !file.failed && fsync(file.fd) == 0;
    ok = close(file.fd) == 0 && ok;
    file.fd = -1;
    if (!ok || std::rename(file.temporary, file.target) != 0) {
        unlink(file.temporary);
        return FileSave::NOT_WRITTEN;
    }
    flushFolder(file.folder);
    return FileSave::SAVED;
}

void abandonDurably(DurableFile& file)
{
    if (file.fd < 0) return;
    close(file.fd);
    unlink(file.temporary);
    file.fd = -1;
}

FileSave saveFileDurably(const char* path, const uint8_t* bytes, size_t size)
{
    DurableFile file;
    FileSave opened = openDurably(path, file);
    if (opened != FileSave::SAVED) return opened;
    writeDurably(file, 0, bytes, size);
    return closeDurably(file);
}

} // namespace texwad
