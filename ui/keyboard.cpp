// Keys from the platform's two-step keyboard queue.
#include "ui/keyboard.h"

#include "platform/input.h"

namespace ui {

bool pollKey(KeyCode* key) {
    if (!platform::keyWaiting()) return false;
    int code = platform::readKeyByte();
    if (code == 0) code = extendedKey(platform::readKeyByte());
    *key = code;
    return true;
}

void dropWaitingKeys() {
    KeyCode key;
    while (pollKey(&key)) {
    }
}

}  // namespace ui
