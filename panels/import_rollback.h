// Taking back a failed import: the polygon table, the texture slots the import filled
// and the import group counter go back to the state before the import began.
#pragma once

namespace panels {

// Remembers the state an import may change.
void rememberBeforeImport();
// Puts back what rememberBeforeImport saw; textures loaded since are released.
void takeBackImport();

}  // namespace panels
