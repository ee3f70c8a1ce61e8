// How the editor ends when it is told to from outside: a termination signal, or the
// display going away under it.
#pragma once

namespace platform {

constexpr int EXIT_DISPLAY_LOST = 3;
constexpr int EXIT_SIGNAL_BASE = 128;  // exit code of a termination signal: base + number

// Catches SIGTERM, SIGINT and SIGHUP: the next event pump ends the program with exit
// code EXIT_SIGNAL_BASE + signal, through the normal exit procedures.
void installTerminationHandlers();

// Makes a lost connection to the X server end the program at once with one line on
// stderr and exit code EXIT_DISPLAY_LOST, skipping the exit procedures, which would wait
// forever on the dead connection. Does nothing where the window is not on X11.
void endWhenDisplayIsLost();

// Ends the program when a termination signal has arrived since the last call, after
// running beforeSignalledEnd (none by default), which may still save work.
void endIfSignalled();
using EndHook = void (*)();
extern EndHook beforeSignalledEnd;

}  // namespace platform
