// Shared fixture of the toolkit tests: a headless canvas, every toolkit table reset,
// numbered messages written for the test, and input helpers.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace ui_test {

class UiTest : public ::testing::Test {
public:

    // Replaces editor.msg by these messages (all others read "???").
    static void setMessages(std::initializer_list<std::pair<int, const char*>> messages);
    static int pixel(int x, int y);
    // Number of pixels of the colour inside the inclusive rectangle.
    static int countColourIn(int colour, int x1, int y1, int x2, int y2);
    // Puts the mouse at (x, y) with the buttons held.
    static void mouseAt(int x, int y, int buttons = 0);
    static void steps(int n);
    // Dialogs drop the keys waiting when they open, so these inject keys once the
    // dialog's loop runs: from the step hook (message boxes keep it; extra runs at every
    // step as well) or from the draw of an area (panels keep the areas).
    static void feedKeysFromStepHook(std::initializer_list<int> keys, void (*extra)() = nullptr);
    static void feedKeysFromArea(std::initializer_list<int> keys);

protected:
    void SetUp() override;
    void TearDown() override;

    std::string tempDir;  // a fresh folder for the test, ends with "/"
};

// A zero-terminated copy of the row texts, for comparisons.
std::string listTexts();

}  // namespace ui_test
