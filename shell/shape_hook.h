// The start-up step that turns the shape programs of edtvary.cfg into their tables.
#pragma once

namespace shell {

// Resets the shape program tables and translates programDir + edtvary.cfg.
void translateShapePrograms();

}  // namespace shell
