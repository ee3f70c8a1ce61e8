// The commands of the command line: each parses nothing itself; it gets its arguments
// checked against its options and returns the program's exit code.
#pragma once

#include "shell/cli_support.h"

namespace shell {

struct Command {
    const char* word;      // "check"
    const char* synopsis;  // the usage line after "vkeditor"
    const char* help;      // what it does and its options, one or more lines
    const OptionRule* options;
    int optionCount;
    int minFiles;
    int maxFiles;
    int (*run)(const CommandArgs& args);
};

extern const Command CHECK_COMMAND;
extern const Command RENDER_COMMAND;
extern const Command BAKE_COMMAND;
extern const Command IMPORT_WAD_COMMAND;
extern const Command IMPORT_3DS_COMMAND;
extern const Command EXPORT_OBJ_COMMAND;

}  // namespace shell
