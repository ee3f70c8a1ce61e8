// The main loop: redrawing the 3D views, one event step, presenting what was drawn and
// serving the window's close request, for as long as the program runs.
#pragma once

namespace shell {

constexpr int LOOP_WAIT_MS = 10;

// One turn of the loop. A close request runs the close handler (the quit question), or
// ends the program with exit code 0 when none is installed.
void mainLoopTurn();

// Runs turns until the program ends; never returns.
[[noreturn]] void mainLoop();

}  // namespace shell
