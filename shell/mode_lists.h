// The item list of each editing mode: the builders that fill the rows from the content
// tables, the row formatters, and the list-changed hooks that show the current row in
// the info labels and the mode's screen.
#pragma once
#include <cstdint>

#include "ui/item_list.h"

namespace shell {

// Widget ids of the labels the list-changed hooks write.
constexpr int ROW_COUNTER_LABEL = 70;
constexpr int INFO_LABEL_3 = 71;  // third value
constexpr int INFO_LABEL_2 = 72;  // second value
constexpr int INFO_LABEL_1 = 73;  // first value
constexpr int OBJECT_LABEL = 63;
constexpr int SCRIPT_LINE_FIELD = 154;  // the script editor's line

constexpr int SPACE_ROW_MESSAGE = 127;
constexpr int LEFT_CAMERA_MESSAGE = 170;   // the camera list's rows
constexpr int RIGHT_CAMERA_MESSAGE = 171;
constexpr int SOUND_LENGTH_MASK = 0xFFFF;

// Fills ui::modeListHooks with every mode's builder, formatter, colour and hook.
void installModeLists();

// --- builders: each installs itself as the list's builder, empties the list and
// appends one row per live element; a row whose record follows a free one is marked.
void buildObjectList();          // modes 0 and 1
void buildSpriteList();          // mode 2
void buildParticleList();        // mode 3: systems, or the particles of the listed system
void buildPolygonList();         // mode 4
void buildTextureList();         // mode 5, sorted
void buildSoundList();           // mode 6, sorted
void buildScriptList();          // mode 7, through scriptListing
void buildCameraList();          // mode 8

// Length of a sample in milliseconds, rounded: 1000 x length / ((bits / 8) x rate),
// with 8 bits taken for a resolution of 0; 0 for a rate of 0.
int32_t soundLengthMs(uint32_t lengthBytes, int bits, int frequency);

// The object list's formatter: the name and the live polygons owned.
ui::Text objectRowText(const ui::ListItem& row);
// The texture and sound lists' formatter: the name and the table index.
ui::Text namedRowText(const ui::ListItem& row);
// The particle list's formatter: the particle's index in the sub-selection.
ui::Text particleRowText(const ui::ListItem& row);
// The script listing's colour, held in info2.
int scriptRowColour(const ui::ListItem& row);

// --- list-changed hooks --------------------------------------------------------------
// Shows "row / count" ("0 / 0" for an empty list) in the row counter.
void showRowCounter();
// "0 / 0" for an empty list, else "1 / count".
ui::Text listStartText();
// Shows listStartText in the row counter and blanks the three info labels.
void showListStart();
void objectListChanged();
void spriteListChanged();
void particleListChanged();
void polygonListChanged();
void textureListChanged();
void soundListChanged();
void scriptListChanged();
void cameraListChanged();

}  // namespace shell
