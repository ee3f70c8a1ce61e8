// The mode of the element clipboard's content.
#include "shell/clipboard_state.h"

namespace shell {

int32_t clipboardKind = CLIPBOARD_EMPTY;

}  // namespace shell
