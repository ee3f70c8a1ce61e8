// A started editor for the screen tests, with helpers that type into a control, press
// one with modifiers held, and act inside the modal loop of a panel.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tests/shell/editor_fixture.h"

namespace screens_test {

class ScreensTest : public config_test::EditorTest {
public:
    // A space file (with its row 0) or an object file, in mode 0 or 1.
    void openScreen(bool spaceFile, int mode);
    // Replaces the field's text with text, typed key by key with the mouse over it.
    void typeInto(int id, const std::string& text);
    // Clicks the control with Shift and Ctrl held as given.
    void pressWidget(int id, bool shift = false, bool ctrl = false);
    // Moves the item list's cursor to row and lets the screen show it.
    void selectRow(int row);
};

// Actions run one per step of the event loop while a panel is open; queue them before
// the press that opens the panel.
void queuePanelActions(std::vector<std::function<void()>> actions);
bool panelActionsDone();

// Puts the mouse over a control from inside a panel's loop, so that typed keys reach it.
void hoverNow(int id);

}  // namespace screens_test
