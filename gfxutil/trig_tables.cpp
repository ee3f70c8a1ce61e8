// Sine and cosine of the whole degrees 0..360, for the renderer and the view tools.
#include <cmath>

#include "gfxutil/gfxutil.h"

namespace gfx {

float sinTable[DEGREE_TABLE_SIZE];
float cosTable[DEGREE_TABLE_SIZE];

// The angle is accumulated entry by entry in steps of pi/180, in extended precision so
// the sum stays exact enough at 360 degrees.
void fillSineTables() {
    const long double step = 3.14159265358979323846264338327950288L / 180.0L;
    long double angle = 0.0L;
    for (int degree = 0; degree < DEGREE_TABLE_SIZE; ++degree) {
        sinTable[degree] = static_cast<float>(sinl(angle));
        cosTable[degree] = static_cast<float>(cosl(angle));
        angle += step;
    }
}

}  // namespace gfx
