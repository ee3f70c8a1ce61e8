// The editor without a window: the commands that check, render, bake, import and export
// content from a shell, on the headless canvas.
#pragma once

namespace shell {

// True when the first argument is a command word or asks for help; otherwise the
// arguments belong to the window (its log switch and line oversampling).
bool isCommandLine(int argc, char** argv);

// Runs the command the arguments name and returns the program's exit code.
int runCommandLine(int argc, char** argv);

}  // namespace shell
