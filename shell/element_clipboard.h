// The element clipboard: copying the element under the item list's cursor and pasting
// duplicates of it in place or in front of the camera of either view, in the mode it
// was copied in.
#pragma once
#include <cstdint>

namespace shell {

// How far ahead of a camera a paste in front of it puts the element.
constexpr int32_t PASTE_DISTANCE = 64;

// The action of the copy button: fills the clipboard in modes 0..4 and 7.
void copyElement();
// The action of the paste buttons: the left and right camera buttons put the duplicate in
// front of that view's camera, the others leave it where it was copied.
void pasteElement();

}  // namespace shell
