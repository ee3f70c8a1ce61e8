// The script link action, until the script editor is built: a notice.
#include "script/script_link.h"

#include "ui/not_available.h"

namespace script {

void scriptLinkAction(int32_t, int32_t) {
    ui::showNotAvailable();
}

}  // namespace script
