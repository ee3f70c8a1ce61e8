// The import buttons of the polygon panel: a Doom-format map or a 3DS model chosen from
// the import folder of the object directory, a model with the scale panel.
#pragma once

namespace panels {

void chooseWadMap();
void choose3dsModel();

}  // namespace panels
