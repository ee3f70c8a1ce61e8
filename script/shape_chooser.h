// Choosing and running a shape program: the action of the polygon panel's shape buttons.
#pragma once
#include <cstdint>

namespace script {

constexpr int32_t SHAPE_BANK_POLYGONS = 2;
constexpr int32_t SHAPE_BANK_OTHERS = 3;

// Lets the designer pick a shape of bank 2 or 3, set its parameters and run it.
void chooseAndRunShape(int32_t bank);

}  // namespace script
