// Internal to platform/: finding and opening the text faces (done by openWindow).
#pragma once

namespace platform {

// Starts SDL_ttf and finds a usable font file for every face through fontconfig.
// False, with the reason written into reason, when one of them cannot be had.
bool openFonts(char* reason, int capacity);
void closeFonts();

}  // namespace platform
