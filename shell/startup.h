// Start-up of the editor: window and palette, colour tables, shutdown procedure,
// command line, configuration files, audio, built-in textures and long-lived buffers.
#pragma once

#include "platform/window.h"

namespace shell {

constexpr int AUDIO_RATE = 44100;
constexpr const char* WINDOW_TITLE = "Velkor editor (content toolchain of Velkor)";

constexpr const char* MESSAGE_FILE = "editor.msg";
constexpr const char* KEY_REMAP_FILE = "edklav.cfg";
constexpr const char* DIRECTORY_FILE = "direct.cfg";
constexpr const char* MACRO_FILE = "edmakra.cfg";
constexpr const char* INSTRUCTION_FILE = "edinstr.cfg";

// Exit code of a program whose window cannot be opened.
constexpr int EXIT_NO_WINDOW = 2;

// Runs the whole start-up sequence once, reading the files from gfx::programDir, which
// the graphics library must have set. When the window cannot be opened it says why in
// one line on stderr and ends the program with EXIT_NO_WINDOW. Tests pass
// Backend::Headless.
void startUp(int argc, char** argv, platform::Backend backend = platform::Backend::Window);

}  // namespace shell
