// Comparing content names and checking file names taken from content or typed in.
#pragma once

#include "content/content_store.h"

namespace content {

// The same characters (length bytes above 8 read as 8).
bool sameName(const Name8& a, const Name8& b);

// A name that can only name a file of its own folder: not empty, no path separator and
// no "..".
bool isPlainFileName(const char* name);

// A character a name may hold where the name becomes part of a path: an ASCII letter, a
// digit, "_" or "-".
bool isPathNameChar(char c);

}  // namespace content
