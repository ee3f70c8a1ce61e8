// The "not available yet" notice of controls whose function comes later.
#include "ui/not_available.h"

#include "ui/drawing.h"
#include "ui/message_box.h"

namespace ui {

namespace {
constexpr int BOX_X = 265, BOX_Y = 216, BOX_WIDTH = 250, BOX_HEIGHT = 80;
}

void showNotAvailable() {
    messageBox(BOX_X, BOX_Y, BOX_WIDTH, BOX_HEIGHT, NO_TITLE, NOT_AVAILABLE_MESSAGE, BUTTON_OK);
}

}  // namespace ui
