// A started editor for the main screen tests: start-up on the headless backend in a
// temporary program folder holding the shipped messages, a new content, and helpers
// that drive the real event loop with injected keys and mouse events, also inside the
// modal loops of dialogs.
#pragma once
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/config/config_fixtures.h"
#include "ui/key_codes.h"

namespace config_test {

class EditorTest : public ::testing::Test {
public:
    TempProgramDir dir;

    void SetUp() override;     // start-up and a new empty object file in mode 4
    void TearDown() override;  // shutdown

    // New content of the kind, asking nothing.
    void startNew(bool spaceFile);
    void turns(int n);
    // Injects the key and runs one turn of the main loop (after drawing the dirty views,
    // which would swallow it).
    void press(ui::KeyCode key);
    void moveMouse(int x, int y);  // and one turn
    void click(int x, int y);      // press and release the left button, a turn each
    static int pixel(int x, int y);
    // Number of pixels of the colour in the inclusive rectangle.
    static int countColour(int x1, int y1, int x2, int y2, int colour);
    // Live polygons 0 .. n-1 with the given group and owner, texture 128.
    static void addPolygons(int n, int group = 0, int owner = 1);
};

// Caption of the first widget in use with the id (empty when there is none).
std::string caption(int id);

// Actions run one per step of the event loop while a dialog is shown (a widget with an
// id of 250..253 is in use): through the step hook while a message box is up, and
// through an area of the whole window while a panel is open. Tests queue the actions
// before the key that opens the dialog, then run the main loop.
void queueDialogActions(std::vector<std::function<void()>> actions);
// Installs the step hook again (a mode switch removes it) and the area.
void armDialogDriver();
bool dialogActionsDone();
// Dialogs that appeared with no action queued (each was answered No, or Esc in a panel).
int unexpectedDialogs();

// A mono PCM WAV file of frames silent samples in the program folder's ZVUKY.
void writeWav(const TempProgramDir& dir, const std::string& name, int bits, int rate, int frames);

}  // namespace config_test
