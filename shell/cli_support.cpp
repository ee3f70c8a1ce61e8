// Argument parsing, usage errors, the headless start-up, loading and saving content
// files by path and the output writer shared by the commands.
#include "shell/cli_support.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "content/container.h"
#include "gfxutil/gfxutil.h"
#include "platform/files.h"
#include "platform/window.h"
#include "shell/editor_hooks.h"
#include "shell/file_commands.h"
#include "shell/startup.h"

namespace shell {

namespace {

// Turns a command's words into checked arguments, brings the editor up without a window and moves
// content between files and the editor. Arguments go through parseCommandArgs first, and
// startHeadlessEditor then reads the parsed options. openContentFile belongs after that start,
// because showing loaded content rebuilds a screen of the running editor. Usage errors and refused
// files print one line on stderr and travel back as an exit code, or as false where the caller
// picks the code.
constexpr const char* PROGRAM = "vkeditor";
constexpr const char* DOTTED_SPACE = ".vkr";
constexpr const char* DOTTED_OBJECT = ".vko";
constexpr int EXTENSION_CHARS = 4;

constexpr OptionRule COMMON_OPTIONS[] = {{"--root", true}, {"--log", false}, {"--help", false}};

// The command's own rules are searched before the common ones, so a command that lists a common
// name gets its own rule. Names must match whole and in the same case.
const OptionRule* findOption(const char* name, const OptionRule* options, int count) {
    for (int i = 0; i < count; ++i)
        if (strcmp(options[i].name, name) == 0) return &options[i];
    for (const OptionRule& common : COMMON_OPTIONS)
        if (strcmp(common.name, name) == 0) return &common;
    return nullptr;
}

// The ending must be EXTENSION_CHARS long, as both callers' endings are. The length test keeps the
// pointer inside short paths: "a.VKR" has 5 characters, so the comparison starts at index 1 and
// matches.
bool endsWith(const char* path, const char* ending) {
    size_t length = strlen(path);
    return length >= EXTENSION_CHARS && strcasecmp(path + length - EXTENSION_CHARS, ending) == 0;
}

}  // namespace

bool parseCommandArgs(const char* command, int argc, char** argv, int first, const OptionRule* options,
                      int optionCount, CommandArgs& out) {
    // runCommandLine hands over an uninitialised struct, so both counts must be zero before they
    // serve as indexes below.
    memset(&out, 0, sizeof(out));
    out.command = command;
    for (int i = first; i < argc; ++i) {
        const char* word = argv[i];
        // A lone "-" has no second character and is kept as a file name.
        if (word[0] == '-' && word[1] != '\0') {
            const OptionRule* rule = findOption(word, options, optionCount);
            // usageError returns EXIT_USAGE (2), which differs from EXIT_DONE (0), so the
            // comparison is false and the parse fails.
            if (rule == nullptr) return usageError(command, "unknown option ", word) == EXIT_DONE;
            if (rule->takesValue && i + 1 >= argc) return usageError(command, "missing value of ", word) == EXIT_DONE;
            if (out.optionCount >= MAX_COMMAND_OPTIONS) return usageError(command, "too many options") == EXIT_DONE;
            out.optionNames[out.optionCount] = rule->name;
            // The extra ++i consumes the value word, so it is not read again as a file or option
            // even when it starts with a dash. A switch stores "" and not null, which hasOption
            // relies on.
            out.optionValues[out.optionCount++] = rule->takesValue ? argv[++i] : "";
        } else {
            if (out.fileCount >= MAX_COMMAND_FILES) return usageError(command, "too many files") == EXIT_DONE;
            out.files[out.fileCount++] = word;
        }
    }
    return true;
}

const char* optionValue(const CommandArgs& args, const char* name) {
    const char* value = nullptr;
    // The loop runs to the end, so the last of repeated options wins: --root a --root b gives b.
    for (int i = 0; i < args.optionCount; ++i)
        if (strcmp(args.optionNames[i], name) == 0) value = args.optionValues[i];
    return value;
}

bool hasOption(const CommandArgs& args, const char* name) {
    return optionValue(args, name) != nullptr;
}

int usageError(const char* command, const char* text, const char* detail) {
    fprintf(stderr, "%s %s: %s%s\n", PROGRAM, command, text, detail);
    return EXIT_USAGE;
}

int commandFailure(const char* command, const char* text, const char* detail) {
    fprintf(stderr, "%s %s: %s%s\n", PROGRAM, command, text, detail);
    return EXIT_REFUSED;
}

bool startHeadlessEditor(const CommandArgs& args) {
    if (const char* root = optionValue(args, "--root")) {
        if (!platform::directoryExists(root)) {
            usageError(args.command, "no such folder: ", root);
            return false;
        }
        char folder[gfx::PROGRAM_DIR_CAPACITY];
        size_t length = strlen(root);
        bool separated = length > 0 && root[length - 1] == gfx::PATH_SEPARATOR;
        snprintf(folder, sizeof folder, "%s%s", root, separated ? "" : "/");
        gfx::setProgramDir(folder);
    }
    // Start-up reads its log switch from the first argument; a command passes it only
    // when --log asks for it, so that no command word is ever taken for it.
    char program[] = "vkeditor";
    char logSwitch[] = "D";
    char* startArgs[] = {program, logSwitch, nullptr};
    startUp(hasOption(args, "--log") ? 2 : 1, startArgs, platform::Backend::Headless);
    // The hooks must be in place before newCommand builds the first content and its screen.
    installEditorHooks();
    newCommand();
    return true;
}

bool isSpacePath(const char* path) {
    return endsWith(path, DOTTED_SPACE);
}

bool isObjectPath(const char* path) {
    return endsWith(path, DOTTED_OBJECT);
}

bool loadContentFile(const char* path) {
    uint8_t* bytes = nullptr;
    int64_t size = 0;
    if (!platform::readWholeFile(path, &bytes, &size)) return false;
    bool ok = content::loadContainerBytes(bytes, size, true, isSpacePath(path));
    // The buffer is released whether the load accepted the bytes or refused them.
    platform::freeFileData(bytes);
    return ok;
}

void showLoadedContent() {
    // Both flags are set before the call, because newCommand is also what starts empty content in
    // startHeadlessEditor.
    skipNewQuestion = true;
    keepContent = true;
    newCommand();
}

int openContentFile(const char* command, const char* path) {
    if (!isSpacePath(path) && !isObjectPath(path)) return usageError(command, "not a .vkr or .vko file: ", path);
    if (!platform::fileExists(path)) return usageError(command, "cannot read ", path);
    if (!loadContentFile(path)) return commandFailure(command, "the file was refused by the load checks: ", path);
    showLoadedContent();
    return EXIT_DONE;
}

bool saveContentFile(const char* path) {
    return content::saveContainerAt(path);
}

bool writeOutputFile(const char* path, const uint8_t* bytes, int64_t size) {
    return platform::writeWholeFile(path, bytes, size);
}

}  // namespace shell
