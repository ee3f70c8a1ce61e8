// The shape buttons' action, until the shape programs are built: a notice.
#include "script/shape_chooser.h"

#include "ui/not_available.h"

namespace script {

void chooseAndRunShape(int32_t) {
    ui::showNotAvailable();
}

}  // namespace script
