// The start-up step for the shape programs of edtvary.cfg.
#include "shell/shape_hook.h"

namespace shell {

// The shape program language, its tables and the translator arrive with the shape
// programs; until then there are no shape tables to reset and edtvary.cfg is not read.
void translateShapePrograms() {}

}  // namespace shell
