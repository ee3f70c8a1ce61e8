// The images of a pass, taken a batch at a time: the files of a batch are read and
// measured on every core, placed in the output one after another in the order they were
// listed, with the same report and checks as if each were read and placed alone, then
// encoded into their places on every core and handed to the file.
#pragma once

namespace texwad {

// What a pass makes of each image.
enum class LumpKind { PATCH, FLAT };

// Starts the images of a pass found in folder (its real path).
void startBatches(const char* folder, LumpKind kind);

// Takes the next file found in the folder, processing the batch once it is full.
// False once the image table is full: the rest of the folder is not looked at.
bool addToBatch(const char* realName);

// Processes the files still waiting.
void finishBatches();

} // namespace texwad
