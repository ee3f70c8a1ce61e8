// The choice panel of the definition screen: 26 buttons, one per choice, in two
// columns; the pressed one is the choice.
#pragma once
#include <cstdint>

namespace screens {

constexpr int32_t CHOICE_COUNT = 26;
constexpr int FIRST_CHOICE_MESSAGE = 310;
constexpr int FIRST_CHOICE_BUTTON = 256;  // 256..281

// Runs the panel until a choice is pressed; -1 when the panel could not open.
int32_t chooseFromPanel();

}  // namespace screens
