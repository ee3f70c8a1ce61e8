// The object screen of mode 1: the object's name, type, numbers, switches, texture,
// sound, value and script link, and in object files the skeleton and animation controls;
// and the new object 64 units in front of the camera, the Insert action of modes 0 and 1.
#pragma once
#include <cstdint>

namespace screens {

// Widget ids.
constexpr int OBJECT_NAME_FIELD = 150;
constexpr int OBJECT_TEXTURE_BUTTON = 151;
constexpr int OBJECT_TEXTURE_CLEAR = 152;
constexpr int OBJECT_SOUND_BUTTON = 153;
constexpr int OBJECT_SOUND_CLEAR = 154;
constexpr int OBJECT_TYPE_FIELD = 155;
constexpr int OBJECT_PARAM48_FIELD = 156;
constexpr int OBJECT_PARAM_LOW_FIELD = 157;
constexpr int OBJECT_PARAM_HIGH_FIELD = 158;
constexpr int OBJECT_SWITCH_O = 159;  // type bit 8
constexpr int OBJECT_SWITCH_F = 160;  // bit 9
constexpr int OBJECT_SWITCH_K = 161;  // bit 10, which a space file does not keep
constexpr int OBJECT_SWITCH_M = 162;  // bit 15
constexpr int OBJECT_SWITCH_P = 163;  // bit 11
constexpr int OBJECT_VALUE_FIELD = 164;
constexpr int OBJECT_SCRIPT_BUTTON = 165;
constexpr int OBJECT_TEXTURE_LABEL = 200;
constexpr int OBJECT_SOUND_LABEL = 201;

constexpr int NO_FREE_OBJECT_MESSAGE = 370;
constexpr int32_t OBJECT_VALUE_LIMIT = 9999;

void buildObjectScreen();
void refreshObjectScreen();

// The record the screen edits: the object of the current row (record 0 in an object
// file), or -1 for the space row of a space file, an empty list or a free record.
int32_t editedObjectIndex();

// Takes the first free object record, puts it 64 units in front of the selected camera
// (inside the world box) and moves the list to it; message 370 when all 16 are in use.
// An object file keeps its single object.
void createObjectAtCamera();

}  // namespace screens
