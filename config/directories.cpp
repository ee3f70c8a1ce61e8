// The working directories of direct.cfg and the building of paths inside them.
#include "config/directories.h"

#include <cstdio>
#include <cstring>

#include "gfxutil/gfxutil.h"
#include "platform/files.h"
#include "config/config_line.h"

namespace config {

// Turns the lines of direct.cfg into four directory texts and joins these with file names into
// full paths. readDirectoryFile passes each line to readDirectoryLine, whose counter picks the
// target buffer, and then tidies all four even when the file did not open. workPath checks the
// name before it joins anything and leaves the final form to platform::resolvePath.
char graphicsDir[DIRECTORY_MAX_LENGTH + 1];
char soundDir[DIRECTORY_MAX_LENGTH + 1];
char objectDir[DIRECTORY_MAX_LENGTH + 1];
char spaceDir[DIRECTORY_MAX_LENGTH + 1];

namespace {

constexpr int DIRECTORY_FILE_LINES = 5;

// Line k of direct.cfg goes to directoryOfLine[k]; the third line is not used.
char* const directoryOfLine[DIRECTORY_FILE_LINES] = {graphicsDir, soundDir, nullptr,
                                                     objectDir, spaceDir};

struct DirectoryReader {
    int lineNumber;
};

void setDirectory(char* dir, const char* text) {
    // Longer texts are cut to DIRECTORY_MAX_LENGTH characters and still terminated.
    snprintf(dir, DIRECTORY_MAX_LENGTH + 1, "%s", text);
}

bool readDirectoryLine(const char* line, int, void* user) {
    DirectoryReader& reader = *static_cast<DirectoryReader*>(user);
    char* dir = directoryOfLine[reader.lineNumber];
    if (dir != nullptr) setDirectory(dir, line);
    reader.lineNumber++;
    // Stopping after the fifth line keeps lineNumber a valid index into directoryOfLine.
    return reader.lineNumber < DIRECTORY_FILE_LINES;
}

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// Drops every final separator; an empty directory gets its default back.
void tidyDirectory(char* dir, const char* fallback) {
    size_t length = strlen(dir);
    while (length > 0 && isSeparator(dir[length - 1])) dir[--length] = '\0';
    // A line made only of separators has shrunk to length 0 by now and gets the default too.
    if (length == 0) setDirectory(dir, fallback);
}

// A name that stays inside its directory: not empty, not absolute, no ".." step.
bool staysInside(const char* fileName) {
    // The colon test refuses drive prefixes such as "C:".
    if (fileName[0] == '\0' || isSeparator(fileName[0]) || strchr(fileName, ':') != nullptr)
        return false;
    const char* step = fileName;
    for (;;) {
        size_t length = strcspn(step, "\\/");
        // Only a whole step of two dots is refused: "A\\..\\B" fails at its second step, while
        // "..B" has length 3 and passes.
        if (length == 2 && step[0] == '.' && step[1] == '.') return false;
        if (step[length] == '\0') return true;
        step += length + 1;
    }
}

}  // namespace

void setDefaultDirectories() {
    setDirectory(graphicsDir, DEFAULT_GRAPHICS_DIR);
    setDirectory(soundDir, DEFAULT_SOUND_DIR);
    setDirectory(objectDir, DEFAULT_OBJECT_DIR);
    setDirectory(spaceDir, DEFAULT_SPACE_DIR);
}

// With a shorter file, directories without a line keep their earlier value, so the defaults are
// normally set first.
void readDirectoryFile(const char* path) {
    DirectoryReader reader{0};
    forEachConfigLine(path, readDirectoryLine, &reader);
    tidyDirectory(graphicsDir, DEFAULT_GRAPHICS_DIR);
    tidyDirectory(soundDir, DEFAULT_SOUND_DIR);
    tidyDirectory(objectDir, DEFAULT_OBJECT_DIR);
    tidyDirectory(spaceDir, DEFAULT_SPACE_DIR);
}

bool workPath(const char* dir, const char* fileName, char* out) {
    out[0] = '\0';
    if (!staysInside(fileName)) return false;
    char joined[WORK_PATH_CAPACITY];
    int length = snprintf(joined, sizeof joined, "%s%s%c%s", gfx::programDir, dir,
                          gfx::PATH_SEPARATOR, fileName);
    // snprintf returns the length it needed, so a result of 1024 or more means the path was cut.
    if (length < 0 || length >= WORK_PATH_CAPACITY) return false;
    if (platform::resolvePath(joined, out, WORK_PATH_CAPACITY)) return true;
    // resolvePath may have written to out before it failed.
    out[0] = '\0';
    return false;
}

}  // namespace config
