// Internal to the polygon panel: the actions of its controls, and the captions of the
// controls that show a state.
#pragma once
#include <cstdint>

#include "content/content_store.h"

namespace panels {

// --- switches, rotation and scopes (polygon_switches.cpp) -------------------------------
void toggleSwitch();          // the action of every switch button; finds it by id
void rotateTexture();         // 168
void cycleCornerSelection();  // 172
void toggleGroupScope();      // 171
// Shows the captions of every switch, the rotation and both scope buttons for p.
void showSwitchCaptions(const content::Polygon& p);
// "P" while all corners are edited, else the letter of the current corner.
void showCornerScope();

// --- number fields (polygon_fields.cpp) ------------------------------------------------
void numberFieldAction();  // the action of every number field; finds it by id
void showNumberFields(const content::Polygon& p);

// --- element actions (polygon_actions.cpp) ---------------------------------------------
void pickTexture();            // 154
void assignToCurrentObject();  // 165
void copyColoursToGroup();     // 161
void copyDrawableToGroup();    // 163
void weldCorners();            // 173
void applyCornerLinks();       // 174
void linkScript();             // 195
void runShapeBank2();          // 151
void runShapeBank3();          // 152
void pickOffsetRegion();       // 155
void drawSketch();             // 196
void flipPolygon();            // 189
void attachCornersToBone();    // 219

// --- corners (polygon_corner_editor.cpp, polygon_corner_placing.cpp) --------------------
void editCornerCoordinates();  // 190
void placeCorners();           // 150

// --- pickers (polygon_colour_pickers.cpp) ---------------------------------------------
void pickLineColour();  // 158
void pickFillColour();  // 159
void pickFillStyle();   // 160

}  // namespace panels
