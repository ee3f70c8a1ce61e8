// The sketch button's action, until the sketch dialog is built: a notice.
#include "screens/sketch_dialog.h"

#include "ui/not_available.h"

namespace screens {

void openSketchDialog() {
    ui::showNotAvailable();
}

}  // namespace screens
