// Deleting the element under the item list's cursor, and what each editing mode does
// after a deletion: it cuts the references to the deleted element (camera targets,
// script code, corner links, bones) and, after a question, deletes what depended on it.
// Shift held skips the questions that have a short-cut.
#pragma once
#include <cstdint>

namespace shell {

// The action of the Delete button: asks (unless Shift is held), frees the record of the
// current row, runs the mode's follow-up, and rebuilds and redraws the list.
void deleteListedElement();

// A follow-up gets the deleted element (the current row's element) and the number of
// live elements of its kind that remain.
using DeletionFollowUp = void (*)(int32_t element, int32_t liveCount);

// The follow-up of a mode (none for modes 7 and 8).
DeletionFollowUp followUpOfMode(int mode);

// Set by the mode switch: the current mode's follow-up.
extern DeletionFollowUp deletionFollowUp;

void objectDeleted(int32_t number, int32_t liveCount);
void spriteDeleted(int32_t sprite, int32_t liveCount);
void particleDeleted(int32_t particle, int32_t liveCount);  // only in the particle sub-list
void polygonDeleted(int32_t polygon, int32_t liveCount);
void textureDeleted(int32_t texture, int32_t liveCount);
void soundDeleted(int32_t sound, int32_t liveCount);

}  // namespace shell
