// Name comparison and the plain file name test.
#include "content/name_checks.h"

#include <cstring>

namespace content {

// Both names become terminated text first, and the comparison is case-sensitive.
bool sameName(const Name8& a, const Name8& b) {
    char textA[NAME_LENGTH + 1];
    char textB[NAME_LENGTH + 1];
    nameText(a, textA);
    nameText(b, textB);
    return strcmp(textA, textB) == 0;
}

// Two dots are refused anywhere, so "a..b" fails too.
bool isPlainFileName(const char* name) {
    return name[0] != '\0' && strchr(name, '\\') == nullptr && strchr(name, '/') == nullptr &&
           strstr(name, "..") == nullptr;
}

// Explicit ranges keep the answer independent of the locale.
bool isPathNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace content
