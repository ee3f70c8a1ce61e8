// What the element clipboard holds: the editing mode it was filled in, or none. New
// content and every load empty it.
#pragma once
#include <cstdint>

namespace shell {

constexpr int32_t CLIPBOARD_EMPTY = -1;

extern int32_t clipboardKind;  // the currentMode of the copy, CLIPBOARD_EMPTY = nothing

}  // namespace shell
