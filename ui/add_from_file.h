// The Insert actions of the texture and sound modes: choose a file from the working
// directories and load it into the first free slot of the content.
#pragma once

namespace ui {

// Lists the PCX files of the graphics directory and of its ANIM subdirectory and loads
// the chosen one as a texture; a failed load says so in a message box.
void addTextureFromFile();
// Lists the WAV files of the sound directory and loads the chosen one as a sound.
void addSoundFromFile();

}  // namespace ui
