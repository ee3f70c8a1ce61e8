// A notice for a control whose function this build does not have yet.
#pragma once

namespace ui {

constexpr int NOT_AVAILABLE_MESSAGE = 1000;

// Shows message NOT_AVAILABLE_MESSAGE in a box with an OK button and waits for it.
void showNotAvailable();

}  // namespace ui
