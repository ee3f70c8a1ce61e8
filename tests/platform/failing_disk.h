// Test helpers for writes that must survive a full disk: a stand-in for the system write
// call that takes a given number of bytes in all and then fails like a full disk, a
// small real file system that fills up (a tmpfs mounted for the test), and a listing
// of a folder to show that no temporary file was left behind. Header only, so the
// editor's tests and texwad's tests share it without linking each other.
#pragma once
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace failing_disk {

// Bytes the disk still takes; every write past them fails with "no space left".
inline int64_t bytesLeft = 0;

inline ssize_t write(int fd, const void* bytes, size_t count) {
    if (bytesLeft <= 0) {
        errno = ENOSPC;
        return -1;
    }
    size_t allowed = count < size_t(bytesLeft) ? count : size_t(bytesLeft);
    ssize_t done = ::write(fd, bytes, allowed);
    if (done > 0) bytesLeft -= done;
    return done;
}

// The names in a folder.
inline std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

inline std::vector<uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void putBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A tmpfs of the given size mounted on an existing empty folder (a fresh one when none
// is given), unmounted at the end. Needs the right to mount (root); `mounted` is false
// where the test cannot have one.
struct SmallDisk {
    explicit SmallDisk(int64_t size, const std::string& folder = "") : path(folder) {
        if (path.empty()) {
            char pattern[] = "/tmp/vk_small_disk_XXXXXX";
            if (mkdtemp(pattern) == nullptr) return;
            path = pattern;
            madeFolder = true;
        }
        std::string options = "size=" + std::to_string(size);
        mounted = mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted) umount2(path.c_str(), MNT_DETACH);
        if (madeFolder) rmdir(path.c_str());
    }
    int64_t freeBytes() const {
        struct statvfs info;
        return statvfs(path.c_str(), &info) == 0 ? int64_t(info.f_bavail) * int64_t(info.f_bsize) : 0;
    }
    // Fills the disk with a file named filler until only `free` bytes are left.
    void leaveFree(int64_t free) {
        std::error_code ignored;
        std::filesystem::remove(path + "/filler", ignored);
        int64_t fill = freeBytes() - free;
        if (fill > 0) putBytes(path + "/filler", std::vector<uint8_t>(size_t(fill), 0x55));
    }
    void removeFiller() {
        std::error_code ignored;
        std::filesystem::remove(path + "/filler", ignored);
    }
    std::string path;
    bool mounted = false;
    bool madeFolder = false;
};

inline const char* const NO_MOUNT_MESSAGE = "a small tmpfs cannot be mounted here (needs root and the right to mount)";

}  // namespace failing_disk
