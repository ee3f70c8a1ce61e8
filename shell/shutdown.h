// The end-of-program procedure: releases what start-up took and closes the window.
#pragma once

namespace shell {

// Makes shutdown run when the program ends (std::exit or the end of main); procedures
// registered before it still run after it. Arms it again after it has run.
void installShutdown();

// Releases the long-lived buffers, the texture pixels and the sound samples, frees the
// audio output and closes the window. Does nothing unless installed and not yet run
// since, so calling it before the program ends is safe.
void shutdown();

}  // namespace shell
