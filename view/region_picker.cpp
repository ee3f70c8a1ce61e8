// The picker buttons' action, until the region picker is built: a notice.
#include "view/region_picker.h"

#include "ui/not_available.h"

namespace view {

void openRegionPicker(int32_t) {
    ui::showNotAvailable();
}

}  // namespace view
