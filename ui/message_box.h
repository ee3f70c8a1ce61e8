// The message box: a numbered question or notice with up to four standard buttons,
// shown over everything and answered in a modal loop of its own.
#pragma once

namespace ui {

// Button bits and the results they give.
constexpr int BUTTON_OK = 1;
constexpr int BUTTON_YES = 2;
constexpr int BUTTON_NO = 4;
constexpr int BUTTON_CANCEL = 8;
constexpr int BOX_NOT_SHOWN = -1;

// Shows message textMessage ("/" separates lines) under title titleMessage (NO_TITLE for
// none) in the box x .. x + width, y .. y + height and waits for one of the buttons.
// Returns the pressed button's result, or BOX_NOT_SHOWN when the box cannot be shown.
int messageBox(int x, int y, int width, int height, int titleMessage, int textMessage,
               int buttons);

}  // namespace ui
