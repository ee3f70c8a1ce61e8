// The particle panel of mode 3: the controls below the views that edit the listed
// particle system, the switch between the system list and the particle sub-list, their
// refresh, and the mode's Insert (a system, or a particle in the sub-list).
#pragma once

namespace panels {

// Creates the controls, shows the listed system in them and applies key group 6.
void buildParticlePanel();
// Shows the listed system; nothing while the item picker has the list.
void refreshParticlePanel();
// Switches the item list to the particles of the current row's system (on) or back to
// the systems (off), each list returning to the row it was left at.
void setParticleSubSelect(bool on);
// Insert: a new system (or, in the sub-list, a particle) 64 units in front of the
// selected camera.
void addParticleAtCamera();

}  // namespace panels
