// The four working directories (relative to the program directory) and the paths of
// files inside them.
#pragma once

namespace config {

constexpr int DIRECTORY_MAX_LENGTH = 255;
constexpr int WORK_PATH_CAPACITY = 1024;  // bytes of a built path, terminator included

constexpr const char* DEFAULT_GRAPHICS_DIR = "GRAFIKA";
constexpr const char* DEFAULT_SOUND_DIR = "ZVUKY";
constexpr const char* DEFAULT_OBJECT_DIR = "OBJEKTY";
constexpr const char* DEFAULT_SPACE_DIR = "PROSTORY";

extern char graphicsDir[DIRECTORY_MAX_LENGTH + 1];  // images
extern char soundDir[DIRECTORY_MAX_LENGTH + 1];     // sounds
extern char objectDir[DIRECTORY_MAX_LENGTH + 1];    // object files
extern char spaceDir[DIRECTORY_MAX_LENGTH + 1];     // space files

void setDefaultDirectories();

// Reads direct.cfg: graphics, sound, (unused), object and space directory, one a line.
// Final backslashes are dropped and an empty directory gets its default back.
void readDirectoryFile(const char* path);

// out := programDir + dir + "/" + fileName, with the letter case of existing names as
// found on disk. fileName may name a subfolder ("ANIM\\FIRE1.PCX"); it is refused when
// it is empty, absolute or holds a ".." step, so a name taken from a content file cannot
// leave its working directory. Returns false when refused or when the path does not fit
// into WORK_PATH_CAPACITY bytes (out is then empty).
bool workPath(const char* dir, const char* fileName, char* out);

}  // namespace config
