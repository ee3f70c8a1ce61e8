// What every command of the command line shares: the parsed arguments, the one-line
// usage errors, the start-up on the headless canvas, loading a content file by its path
// and the one function through which every file a command writes goes.
#pragma once
#include <cstdint>

namespace shell {

constexpr int EXIT_DONE = 0;     // every file loaded and every step succeeded
constexpr int EXIT_REFUSED = 1;  // a file was refused or a step failed
constexpr int EXIT_USAGE = 2;    // bad arguments, missing file

constexpr int MAX_COMMAND_FILES = 64;
constexpr int MAX_COMMAND_OPTIONS = 16;

// An option a command takes; takesValue = it is followed by its value.
struct OptionRule {
    const char* name;  // "--view"
    bool takesValue;
};

struct CommandArgs {
    const char* command;  // the command word, for messages
    const char* files[MAX_COMMAND_FILES];
    int fileCount;
    const char* optionNames[MAX_COMMAND_OPTIONS];
    const char* optionValues[MAX_COMMAND_OPTIONS];  // "" for a switch
    int optionCount;
};

// Parses argv[first..] against the options of a command (plus --root, --log and
// --help, which every command takes). On a bad argument it prints one line and returns
// false.
bool parseCommandArgs(const char* command, int argc, char** argv, int first, const OptionRule* options,
                      int optionCount, CommandArgs& out);
// The value of an option, or nullptr when it was not given.
const char* optionValue(const CommandArgs& args, const char* name);
bool hasOption(const CommandArgs& args, const char* name);

// Prints "vkeditor COMMAND: text" on stderr and returns EXIT_USAGE.
int usageError(const char* command, const char* text, const char* detail = "");
// Prints "vkeditor COMMAND: text" on stderr and returns EXIT_REFUSED.
int commandFailure(const char* command, const char* text, const char* detail = "");

// Starts the editor on the headless canvas with the program folder (or --root) and
// new content, as the window does before its main loop; --log turns the log on.
// False (with a usage line printed) when --root names no folder.
bool startHeadlessEditor(const CommandArgs& args);

// True when the path names a space file (.vkr) or an object file (.vko), any case.
bool isSpacePath(const char* path);
bool isObjectPath(const char* path);

// Loads the content file at path in full through the container load (findings go to
// content::loadFindingHook). False when it cannot be read or is refused.
bool loadContentFile(const char* path);

// Rebuilds the main screen around the loaded content, as the window does after a load.
void showLoadedContent();

// Loads a content file and shows it, or says why not: EXIT_DONE, EXIT_REFUSED for a
// refused file, EXIT_USAGE for one that is missing or not a content file.
int openContentFile(const char* command, const char* path);

// Saves the content as a container file at path, with the backup of a previous file
// beside it; false on failure.
bool saveContentFile(const char* path);

// Every file a command writes goes through here: true when all bytes were written.
bool writeOutputFile(const char* path, const uint8_t* bytes, int64_t size);

}  // namespace shell
