// The numbered interface texts read from editor.msg. Every visible text of the editor
// is looked up here by its message number.
#pragma once

namespace config {

constexpr int MESSAGE_COUNT = 1024;
constexpr int MESSAGE_MAX_LENGTH = 127;
constexpr const char* MISSING_MESSAGE = "???";

// Text of message n; MISSING_MESSAGE for a slot editor.msg did not set and for any n
// outside 0..MESSAGE_COUNT - 1.
const char* msgText(int n);

// Every slot back to MISSING_MESSAGE.
void resetMessages();

// Reads "number,text" lines into the slots; a missing file changes nothing.
void readMessageFile(const char* path);

}  // namespace config
