// Sounds of the content: loading mono WAV files from the sound directory as samples,
// previewing one at a time, releasing them; and the position of the selected bone.
#pragma once
#include <cstdint>

#include "content/content_store.h"
#include "content/texture_images.h"

namespace content {

// Channel of the last previewed sound; 0 when none.
extern uint32_t lastChannel;

// Loads name (".wav" appended unless it already ends so) from the sound directory into
// the given slot, or with NO_SLOT into the first slot of 0..31 without sample. Returns
// the slot, or -1 for no free slot, an empty name, a name with a path separator or a
// ".." step, a file that is not a loadable WAV, a sample that is not mono, or a name
// another slot below soundCount already holds with a sample.
int loadSound(const char* name, int slot = NO_SLOT, ContentStore& s = store);

// Plays sound index from the start after stopping the last preview; false for an index
// outside the table or a slot without sample.
bool playSound(int index, const ContentStore& s = store);
// Stops the last previewed channel; true when it was still playing.
bool stopLastSound();
// Frees every sample below soundCount and sets soundCount to 0 (output paused meanwhile).
void releaseAllSounds(ContentStore& s = store);

// The x, y, z of the selected bone: its rest position with animation frame 0, else its
// pose in that frame of the current animation. None without a skeleton, for a bone that
// is not present or a bone no pose entry animates.
const int32_t* selectedBonePoint(const ContentStore& s = store);

}  // namespace content
