// The recovery file: the content written beside the content folders every few minutes
// while it has unsaved changes, and when a termination signal ends the editor; offered
// back at the next start, removed by a save and by a clean quit.
#pragma once
#include <cstdint>

namespace shell {

constexpr const char* RECOVERY_NAME = "vkeditor-recovery";  // + ".vkr" or ".vko"
constexpr const char* RECOVERY_NAME_SUFFIX = ".name";        // holds the content's name
constexpr const char* SET_ASIDE_SUFFIX = ".old";
constexpr int RECOVERY_TITLE_MESSAGE = 971;
constexpr int RECOVERY_QUESTION_MESSAGE = 972;
constexpr int RECOVERY_DAMAGED_MESSAGE = 973;

// Path of the recovery file of the kind, and of the file beside it with the content's
// name; false when the path does not fit.
bool recoveryPath(bool spaceFile, char* out, int capacity);
bool recoveryNamePath(char* out, int capacity);

// Writes bytes to path durably (platform::writeFileDurably), so path holds either the
// old or the whole new file.
bool writeFileAtomically(const char* path, const uint8_t* bytes, int64_t size);

// Writes the content as it stands to the recovery file (the other kind's file goes);
// false when it could not be written.
bool writeRecoveryFile();
// Removes the recovery files of both kinds and the name file.
void removeRecoveryFile();

// Called every turn of the main loop: writes the recovery file once the interval has
// passed since the first unsaved change or the last autosave.
void autosaveTick(uint32_t nowMs);

// At start-up: a recovery file newer than the last save of its content is offered in a
// question box. Yes loads it as unsaved content, No keeps it aside as a .old file; a file
// that does not load is kept aside too, and a message says the editor starts anew.
void offerRecovery();

// Installs the writing of the recovery file before a termination signal ends the editor.
void installRecoveryOnSignal();

}  // namespace shell
