// The sound mode's screen: only its key bindings.
#include "screens/sound_screen.h"

#include "ui/widgets.h"

namespace screens {

namespace {
constexpr int SOUND_KEY_GROUP = 9;
}

void buildSoundScreen() { ui::applyKeyGroup(SOUND_KEY_GROUP); }

}  // namespace screens
