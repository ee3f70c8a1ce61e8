// Reading keys from the platform's keyboard queue as KeyCodes.
#pragma once
#include "ui/key_codes.h"

namespace ui {

// Reads one waiting key into *key (an extended key reads as 0 then its code, returned x
// 256). Returns false without waiting when no key is waiting.
bool pollKey(KeyCode* key);

// Drops every waiting key.
void dropWaitingKeys();

}  // namespace ui
