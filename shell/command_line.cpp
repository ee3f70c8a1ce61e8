// Finding the command a command line names, the help texts and the usage checks every
// command shares before it runs.
#include "shell/command_line.h"

#include <cstdio>
#include <cstring>

#include "shell/cli_commands.h"

namespace shell {

namespace {

// Recognises a command word, checks the rest of the line against that command's description and
// runs it. isCommandLine must have returned true before runCommandLine is called, since the lookup
// there is used without a null test. Adding a command to this table makes it known to the lookup
// and to the general help alike.
const Command* const COMMANDS[] = {&CHECK_COMMAND,      &RENDER_COMMAND,     &BAKE_COMMAND,
                                   &IMPORT_WAD_COMMAND, &IMPORT_3DS_COMMAND, &EXPORT_OBJ_COMMAND};

constexpr const char* COMMON_HELP =
    "  --root DIR   use DIR as the program folder (configuration and working folders)\n"
    "  --log        write the translation log vkeditor.log\n"
    "  --help       show this help\n";

// The short forms count only as the first argument; after a command word, runCommandLine looks for
// --help alone.
bool isHelpWord(const char* word) {
    return strcmp(word, "--help") == 0 || strcmp(word, "-h") == 0 || strcmp(word, "help") == 0;
}

const Command* findCommand(const char* word) {
    for (const Command* command : COMMANDS)
        if (strcmp(command->word, word) == 0) return command;
    return nullptr;
}

int printGeneralHelp() {
    printf("Usage: vkeditor [D] [1|2|4|8]     open the editor window\n"
           "       vkeditor COMMAND [OPTIONS] run one command without a window\n\nCommands:\n");
    for (const Command* command : COMMANDS) printf("  vkeditor %s\n", command->synopsis);
    printf("\nOptions of every command:\n%sRun vkeditor COMMAND --help for the options of a command.\n",
           COMMON_HELP);
    return EXIT_DONE;
}

int printCommandHelp(const Command& command) {
    printf("Usage: vkeditor %s\n\n%s\nOptions of every command:\n%s", command.synopsis, command.help, COMMON_HELP);
    return EXIT_DONE;
}

}  // namespace

bool isCommandLine(int argc, char** argv) {
    return argc >= 2 && argv[1] != nullptr && (isHelpWord(argv[1]) || findCommand(argv[1]) != nullptr);
}

int runCommandLine(int argc, char** argv) {
    if (isHelpWord(argv[1])) return printGeneralHelp();
    // The reference is valid only because isCommandLine has already found this same word.
    const Command& command = *findCommand(argv[1]);
    CommandArgs args;
    if (!parseCommandArgs(command.word, argc, argv, 2, command.options, command.optionCount, args))
        return EXIT_USAGE;
    // Help comes before the file counts, so a command that needs files can still explain itself
    // without them. A bad option still ends in a usage error first.
    if (hasOption(args, "--help")) return printCommandHelp(command);
    if (args.fileCount < command.minFiles) return usageError(command.word, "missing file; usage: vkeditor ", command.synopsis);
    if (args.fileCount > command.maxFiles) return usageError(command.word, "too many files; usage: vkeditor ", command.synopsis);
    // Start-up waits until the usage checks have passed, so a mistyped line does not start the
    // editor.
    if (!startHeadlessEditor(args)) return EXIT_USAGE;
    return command.run(args);
}

}  // namespace shell
