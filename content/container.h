// Container files: saving the content as a space file (.vkr) or an object file (.vko),
// loading one in full or merging one into the current content, the backup copy and the
// existence test. The byte layout is the one the game reads.
#pragma once
#include <cstdint>

namespace content {

constexpr const char* SPACE_EXTENSION = "vkr";
constexpr const char* OBJECT_EXTENSION = "vko";
constexpr const char* BACKUP_EXTENSION = "bak";
constexpr const char* RAW_LIGHTMAP_EXTENSION = ".raw";
constexpr int DEFAULT_OBJECT_NAME_MESSAGE = 70;

// Reports the item list position (listTop, listCursor) the save stores for the current
// mode; false when there is none. Set by the shell; the default reports none.
using ListPositionHook = bool (*)(int32_t* listTop, int32_t* listCursor);
extern ListPositionHook currentListPosition;

// Saves the content under name (anything from its first "." on is dropped) in the
// directory of its kind. The previous file is first copied to its .bak backup; the new
// file, and the backup, replace their previous versions only when complete and flushed
// to the disk, so a failed save leaves both as they were. Returns false on failure.
bool saveContainer(const char* name);
// The same save at a path that ends in the kind's extension; the object name of an
// object file is the path's file name up to its first ".".
bool saveContainerAt(const char* path);

// Loads the file name (with extension, from the file list) in full, replacing the
// content, or merges it into the current content. The whole file is checked into
// separate storage first: on failure the content stays exactly as it was.
bool loadContainer(const char* name, bool fullLoad);

// Loads or merges a container file held in memory, as loadContainer does with the file it
// reads: spaceFile says which kind a full load expects. The textures and sounds the file
// names are still read from their folders. On failure the content stays exactly as it was.
bool loadContainerBytes(const uint8_t* bytes, int64_t size, bool fullLoad, bool spaceFile);

// The bytes of a container file of the content as it stands, without changing the store,
// the view session or the lightmap: the tables are compacted in a copy and the lightmap
// is not baked. *bytes is a counted block the caller releases; false when it cannot be
// built.
bool containerSnapshot(uint8_t** bytes, int64_t* size);

// Loads the container file at path in full, the kind taken from its extension, with the
// checks of loadContainer; on failure the content stays exactly as it was.
bool loadContainerFile(const char* path);

// True when the file saveContainer(name) would write can be read.
bool containerExists(const char* name);

// Copies source to target; the target is replaced only by a complete copy, and an error
// silently ends the copy.
void copyFileBackup(const char* source, const char* target);

}  // namespace content
