// texwad program: packs textury/*.bmp and flats/*.bmp of the current folder into
// velkortx.wad and zeredoda.wad. Takes no arguments; always ends with exit code 0.
#include "texwad/texwad_run.h"

int main()
{
    texwad::runTexwad(texwad::defaultRunSettings("."));
    return 0;
}
