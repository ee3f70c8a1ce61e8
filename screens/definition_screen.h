// The definition record screen of mode 0: the space's sound, amount, variant, choice,
// limits, eighteen switches, the definition grid and the lightmap mask name.
#pragma once
#include <cstdint>

namespace screens {

// Widget ids.
constexpr int DEFINITION_SOUND_BUTTON = 150;
constexpr int DEFINITION_SOUND_CLEAR = 151;
constexpr int DEFINITION_AMOUNT_FIELD = 152;
constexpr int DEFINITION_VARIANT_BUTTON = 153;
constexpr int DEFINITION_CHOICE_BUTTON = 154;
constexpr int DEFINITION_LIMIT_A_FIELD = 155;
constexpr int DEFINITION_LIMIT_B_FIELD = 156;
constexpr int FIRST_SWITCH_C_BUTTON = 157;  // 157..162
constexpr int FIRST_SWITCH_B_BUTTON = 163;  // 163..168
constexpr int FIRST_SWITCH_A_BUTTON = 169;  // 169..174
constexpr int DEFINITION_GRID_BUTTON = 175;
constexpr int DEFINITION_MASK_FIELD = 176;
constexpr int DEFINITION_SOUND_LABEL = 200;

// Fields of the record's packed words.
constexpr uint32_t AMOUNT_MASK = 0xFFFF;
constexpr int32_t AMOUNT_MAX = 256;
constexpr int SWITCHES_A_SHIFT = 16;  // in packedA
constexpr int VARIANT_SHIFT = 24;     // in packedA
constexpr int32_t VARIANT_MAX = 4;
constexpr int32_t LIMIT_MAX = 64;
constexpr int SWITCHES_B_SHIFT = 0;   // in switchWord
constexpr int SWITCHES_C_SHIFT = 16;  // in switchWord
constexpr int SWITCHES_PER_GROUP = 6;

void buildDefinitionScreen();
void refreshDefinitionScreen();

}  // namespace screens
