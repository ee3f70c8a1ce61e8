// The problems dialog of the main screen: what the load of the content in memory refused
// or changed, one row each, and the budget of the content as bars that turn red near
// their limits. A row takes the item list and both views to its element.
#pragma once

#include "content/load_findings.h"

namespace shell {

constexpr int PROBLEMS_BUTTON = 5;

// Draws the budget of the content in its place in the dialog: a name, the numbers and a
// bar per line, red at or above the near-limit share.
void drawBudgetBars();

// Opens the dialog and runs it until it is closed or a row is chosen.
void openProblemsDialog();

// Switches to the mode that lists the finding's element, makes its row current and turns
// the cameras to look at it from where they stand; false when the element is gone or has
// no mode of its own.
bool goToFinding(const content::LoadFinding& finding);

}  // namespace shell
